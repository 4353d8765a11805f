// The synthesiser's building blocks: pitch, length, envelope, scores, mixing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

namespace cc::test {
namespace {

using namespace synth;

// Measures generated samples instead of listening to them: pitch by counting sign changes,
// loudness by peaks, and length by the number of samples, 22050 a second unless another rate is
// given. Pitch and filter tests use a flat envelope at full level so that fades do not disturb the
// figures. In signChanges a zero counts as positive, so touching zero from above is no crossing.
int signChanges(const Samples& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

TEST(Synth, ToneHasItsPitchAndLengthForEveryWave) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    SCOPED_TRACE(static_cast<int>(w));
    const Samples s = tone(440.0f, 0.5f, w, {0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(s.size(), 11025u);
    EXPECT_NEAR(signChanges(s), 440, 4);  // two crossings a cycle, 220 cycles
  }
  EXPECT_EQ(tone(440.0f, 0.5f, Wave::Sine, {}, 44100).size(), 22050u);
}

TEST(Synth, EnvelopeRisesAndFadesToSilence) {
  const Samples s = tone(300.0f, 0.4f, Wave::Square, {0.05f, 0.05f, 0.5f, 0.1f});
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
  float middle = 0.0f;
  // Samples 4410 to 6614 are 0.2 s to 0.3 s of the 0.4 s tone, after the opening stages and before
  // the final 0.1 s fade.
  for (size_t i = 4410; i < 6615; ++i) middle = std::max(middle, std::abs(s[i]));
  EXPECT_NEAR(middle, 0.5f, 0.01f);  // the sustain level
  // An envelope longer than the tone shrinks to fit instead of cutting the sound off.
  const Samples shortOne = tone(300.0f, 0.05f, Wave::Square, {0.1f, 0.1f, 0.5f, 0.1f});
  float top = 0.0f;
  for (float x : shortOne) top = std::max(top, std::abs(x));
  EXPECT_GT(top, 0.5f);
  EXPECT_LT(std::abs(shortOne.back()), 0.05f);
}

TEST(Synth, GlideEndsAtItsEndFrequency) {
  Tone t;
  t.frequency = 200.0f;
  t.endFrequency = 800.0f;
  t.seconds = 1.0f;
  t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  const Samples s = render(t);
  // The first and last 0.1 s. The frequency rises fourfold, so asking for more than twice the
  // crossings leaves room for the glide within each slice.
  const Samples first(s.begin(), s.begin() + 2205), last(s.end() - 2205, s.end());
  EXPECT_LT(signChanges(first), signChanges(last) / 2);
}

TEST(Synth, NoteNamesAndScores) {
  EXPECT_FLOAT_EQ(noteHz("A4"), 440.0f);
  EXPECT_NEAR(noteHz("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(noteHz("F#3"), noteHz("Gb3"), 0.001f);
  for (const char* bad : {"-", "H2", "C", "Cx4", "C44", ""}) EXPECT_EQ(noteHz(bad), 0.0f) << bad;

  const auto notes = score("C5 E5:0.5 | -:2 nonsense:1 G5:x", 0.5f);
  // The bar line yields no note, which leaves five.
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_FLOAT_EQ(notes[1].seconds, 0.25f);
  EXPECT_EQ(notes[2].frequency, 0.0f);
  EXPECT_FLOAT_EQ(notes[2].seconds, 1.0f);
  EXPECT_EQ(notes[3].frequency, 0.0f);      // an unreadable note keeps its time as a rest
  EXPECT_FLOAT_EQ(notes[4].seconds, 0.5f);  // unreadable beats count as one
  // The beats are 1 + 0.5 + 2 + 1 + 1 = 5.5, at 0.5 s each 2.75 s.
  EXPECT_EQ(sequence(notes, Wave::Sine).size(), static_cast<size_t>(std::lround(2.75 * 22050)));
}

TEST(Synth, MixGrowsAndNormalizeScalesToThePeak) {
  Samples a(100, 0.25f);
  // Adds the second sound from sample 50 at double gain, so the result grows to 150 samples. Where
  // they overlap the value is 0.25 + 2 * 0.5 = 1.25, and past the end of the first it is 1.
  mix(a, Samples(100, 0.5f), 50.0f / 22050.0f, 2.0f);
  ASSERT_EQ(a.size(), 150u);
  EXPECT_FLOAT_EQ(a[10], 0.25f);
  EXPECT_FLOAT_EQ(a[60], 1.25f);
  EXPECT_FLOAT_EQ(a[120], 1.0f);
  // The peak of 1.25 becomes 0.5, so every sample is multiplied by 0.4.
  normalize(a, 0.5f);
  EXPECT_FLOAT_EQ(a[60], 0.5f);
  Samples quiet(10, 0.0f);
  normalize(quiet);  // silence stays silence, no division by zero
  EXPECT_EQ(quiet, Samples(10, 0.0f));
}

TEST(Synth, LowPassTamesHighFrequencies) {
  Samples high = tone(5000.0f, 0.2f, Wave::Sine, {0.0f, 0.0f, 1.0f, 0.0f});
  Samples low = tone(100.0f, 0.2f, Wave::Sine, {0.0f, 0.0f, 1.0f, 0.0f});
  lowPass(high, 500.0f);
  lowPass(low, 500.0f);
  auto peakAfter = [](const Samples& s) {
    float p = 0.0f;
    // Looks at the second half alone, so the filter's settling at the start does not count.
    for (size_t i = s.size() / 2; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
  };
  EXPECT_LT(peakAfter(high), 0.2f);
  EXPECT_GT(peakAfter(low), 0.9f);
}

TEST(Synth, ClipClipsAndRejectsOddRates) {
  // Samples beyond the range are held to 1 and -1, a NaN becomes 0, and the rate of 8000 gives way
  // to the default.
  AudioClip c("x", {2.0f, -3.0f, std::nanf(""), 0.5f}, 8000);
  EXPECT_EQ(c.samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
  EXPECT_EQ(c.sampleRate(), AudioClip::kDefaultRate);
}

}  // namespace
}  // namespace cc::test
