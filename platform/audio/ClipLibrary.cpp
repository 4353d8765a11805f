/*
 * Builds a set of sounds from synthesised tones and short scores, and looks clips up by name. Each
 * recipe function takes a sample rate and returns bare samples; makeStandard() runs the recipes
 * from a table, scales each result to the peak listed there and wraps it in a clip. Gains inside a
 * recipe therefore only set the balance between its parts, not the final loudness.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace cc {
namespace {

using namespace synth;

Samples horn(int rate) {
  // Two square voices a third apart, softened: the dissonant pair of a car horn.
  Envelope env{0.01f, 0.05f, 0.9f, 0.06f};
  Tone low{Wave::Square, 415.0f, 0.0f, 0.6f, 0.5f, env};
  Tone high{Wave::Square, 523.0f, 0.0f, 0.6f, 0.4f, env};
  Samples s = render(low, rate);
  mix(s, render(high, rate), 0.0f, 1.0f, rate);
  // Filtering after the mix softens both voices alike.
  lowPass(s, 2500.0f, rate);
  return s;
}

Samples coin(int rate) {
  Samples s = tone(noteHz("B5"), 0.07f, Wave::Square, {0.002f, 0.0f, 1.0f, 0.01f}, rate);
  // The second note starts at 0.07 s, just as the first ends, and the clip lasts 0.35 s. Its
  // envelope adds up to 0.282 s, slightly more than the 0.28 s tone, so the stages shrink a little
  // to fit.
  mix(s, tone(noteHz("E6"), 0.28f, Wave::Square, {0.002f, 0.26f, 0.0f, 0.02f}, rate), 0.07f, 1.0f, rate);
  return s;
}

Samples checkpoint(int rate) {
  const float beat = 0.09f;
  Samples s = sequence(score("C5 E5 G5", beat), Wave::Triangle, {0.005f, 0.03f, 0.7f, 0.02f}, 1.0f, rate);
  // Three notes of one beat end at 0.27 s, which is where the long last note comes in.
  mix(s, tone(noteHz("C6"), 0.3f, Wave::Triangle, {0.005f, 0.1f, 0.5f, 0.15f}, rate), 3 * beat, 1.0f, rate);
  return s;
}

Samples win(int rate) {
  const float beat = 0.12f;
  Samples s = sequence(score("C5 E5 G5 C6 -:0.5 G5:0.5 C6:5", beat), Wave::Square, {0.005f, 0.05f, 0.6f, 0.08f}, 0.6f,
                       rate, 0.25f);
  // Melody and bass both add up to ten beats, 1.2 s. If one is lengthened, mix() grows the clip
  // and the other part falls silent early.
  mix(s, sequence(score("C3:4 G3:2 C4:6", beat), Wave::Triangle, {0.01f, 0.1f, 0.8f, 0.2f}, 0.8f, rate), 0.0f, 1.0f,
      rate);
  return s;
}

Samples doorOpen(int rate) {
  // Noise ignores the phase, so its frequency can stay 0; the fixed seed makes the burst the same
  // on each run.
  Samples s = render({Wave::Noise, 0.0f, 0.0f, 0.03f, 0.8f, {0.001f, 0.02f, 0.0f, 0.005f}, 0, 0, 0.5f, 7u}, rate);
  Tone creak{Wave::Saw, 180.0f, 320.0f, 0.35f, 0.5f, {0.04f, 0.05f, 0.7f, 0.1f}, 9.0f, 0.05f};
  // The creak begins when the 0.03 s noise burst is over, making 0.38 s in all.
  mix(s, render(creak, rate), 0.03f, 1.0f, rate);
  lowPass(s, 1500.0f, rate);
  return s;
}

Samples doorClose(int rate) {
  Tone thump{Wave::Sine, 90.0f, 50.0f, 0.22f, 1.0f, {0.002f, 0.18f, 0.0f, 0.03f}};
  Samples s = render(thump, rate);
  Samples slam = render({Wave::Noise, 0.0f, 0.0f, 0.06f, 0.7f, {0.001f, 0.05f, 0.0f, 0.005f}, 0, 0, 0.5f, 11u}, rate);
  // The noise is filtered on its own before mixing, so the low thump keeps its shape.
  lowPass(slam, 800.0f, rate);
  mix(s, slam, 0.0f, 1.0f, rate);
  return s;
}

Samples engine(int rate) {
  // Whole cycles of every part fit in one second, so the clip loops without a seam; it is
  // rendered twice as long and the second half kept, where the filter has settled.
  Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
  // The kept second holds 55 cycles of the saw, 110 of the square and 6 of the throb. A frequency
  // such as 55.5 would break the wave at the loop point, and so would an attack or release in the
  // envelope.
  Samples s = render({Wave::Saw, 55.0f, 0.0f, 2.0f, 0.6f, flat}, rate);
  mix(s, render({Wave::Square, 110.0f, 0.0f, 2.0f, 0.25f, flat}, rate), 0.0f, 1.0f, rate);
  const Samples throb = render({Wave::Sine, 6.0f, 0.0f, 2.0f, 1.0f, flat}, rate);
  // The throb swings between -1 and 1, so the level moves between 0.6 and 1. Both arrays last 2 s
  // at the same rate, which keeps the index in range.
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.8f + 0.2f * throb[i];
  lowPass(s, 600.0f, rate);
  return Samples(s.begin() + static_cast<long>(s.size() / 2), s.end());
}

// Each character is half a beat and 'x' is a hit: with a beat of 0.5 s, index 3 sounds at 0.75 s.
// An empty pattern adds nothing. The result ends with the tail of its last hit, not with the
// pattern, so callers set the final length themselves.
Samples drums(const std::string& kicks, const std::string& hats, float beat, int rate) {
  Samples s;
  const Tone kick{Wave::Sine, 120.0f, 45.0f, 0.12f, 0.9f, {0.002f, 0.1f, 0.0f, 0.02f}};
  const Tone hat{Wave::Noise, 0.0f, 0.0f, 0.03f, 0.25f, {0.001f, 0.02f, 0.0f, 0.005f}, 0, 0, 0.5f, 3u};
  for (size_t i = 0; i < kicks.size(); ++i)
    if (kicks[i] == 'x') mix(s, render(kick, rate), static_cast<float>(i) * beat / 2, 1.0f, rate);
  for (size_t i = 0; i < hats.size(); ++i)
    if (hats[i] == 'x') mix(s, render(hat, rate), static_cast<float>(i) * beat / 2, 1.0f, rate);
  return s;
}

Samples menuMusic(int rate) {
  const float beat = 0.5f;  // 120 beats a minute, four bars of four
  // Melody and bass must both total sixteen beats to stay together; the bars are only for the
  // reader, since score() skips them.
  Samples s = sequence(score("E5 G5 A5 G5 | E5 D5 C5:2 | D5 E5 G5 E5 | D5:2 C5:2", beat), Wave::Triangle,
                       {0.01f, 0.1f, 0.6f, 0.1f}, 0.5f, rate);
  Samples bass = sequence(score("C3:2 G2:2 | A2:2 F2:2 | C3:2 G2:2 | F2:2 G2:2", beat), Wave::Square,
                          {0.01f, 0.2f, 0.5f, 0.1f}, 0.35f, rate);
  lowPass(bass, 700.0f, rate);
  mix(s, bass, 0.0f, 1.0f, rate);
  const std::string hats = ".x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x";
  mix(s, drums("", hats, beat, rate), 0.0f, 1.0f, rate);
  // Fixes the length at sixteen beats, 8 s here, so that a loop comes round on the beat whatever
  // the tails of the parts do.
  s.resize(static_cast<size_t>(16 * beat * static_cast<float>(rate)), 0.0f);
  return s;
}

Samples levelMusic(int rate) {
  const float beat = 60.0f / 140.0f;  // livelier: 140 beats a minute, four bars of four
  // The closing "-" is a rest that fills the last bar to four beats; without it the melody would
  // be a beat short.
  Samples s = sequence(score("A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5 E5 | F5:0.5 E5:0.5 D5:0.5 C5:0.5 D5 E5 |"
                             " A4:0.5 C5:0.5 E5:0.5 A5:0.5 B5 G5 | A5:2 E5 -",
                             beat),
                       Wave::Square, {0.005f, 0.06f, 0.5f, 0.05f}, 0.3f, rate, 0.25f);
  Samples bass = sequence(score("A2 A2 A2 A2 | F2 F2 F2 F2 | C3 C3 G2 G2 | A2 A2 E2 E2", beat), Wave::Saw,
                          {0.005f, 0.1f, 0.6f, 0.05f}, 0.4f, rate);
  lowPass(bass, 500.0f, rate);
  mix(s, bass, 0.0f, 1.0f, rate);
  const std::string kicks = "x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.";
  const std::string hats = ".x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x";
  mix(s, drums(kicks, hats, beat, rate), 0.0f, 1.0f, rate);
  // Sixteen beats at this tempo come to about 6.86 s.
  s.resize(static_cast<size_t>(16 * beat * static_cast<float>(rate)), 0.0f);
  return s;
}

Samples click(int rate) {
  Samples s = tone(2000.0f, 0.025f, Wave::Square, {0.001f, 0.02f, 0.0f, 0.004f}, rate);
  mix(s, render({Wave::Noise, 0.0f, 0.0f, 0.01f, 0.5f, {0.0005f, 0.008f, 0.0f, 0.001f}, 0, 0, 0.5f, 5u}, rate), 0.0f,
      1.0f, rate);
  return s;
}

}  // namespace

ClipLibrary ClipLibrary::makeStandard(int sampleRate) {
  // Only 44100 is taken as asked; any other rate falls back to the default.
  const int rate = sampleRate == 44100 ? 44100 : AudioClip::kDefaultRate;
  struct Entry {
    const char* name;
    Samples (*make)(int);
    float peak;
  };
  const Entry entries[] = {
      {"horn", horn, 0.8f},
      {"coin", coin, 0.7f},
      {"checkpoint", checkpoint, 0.7f},
      {"win", win, 0.8f},
      {"door_open", doorOpen, 0.7f},
      {"door_close", doorClose, 0.8f},
      {"engine", engine, 0.6f},
      {"menu_music", menuMusic, 0.7f},
      {"level_music", levelMusic, 0.7f},
      {"click", click, 0.6f},
  };
  ClipLibrary lib;
  for (const Entry& e : entries) {
    Samples s = e.make(rate);
    normalize(s, e.peak);
    lib.add(AudioClip::make(e.name, std::move(s), rate));
  }
  return lib;
}

const ClipLibrary& ClipLibrary::standard() {
  // The first caller waits while the whole set is rendered; later calls just return the same
  // object.
  static const ClipLibrary lib = makeStandard();
  return lib;
}

void ClipLibrary::add(std::shared_ptr<const AudioClip> clip) {
  // Dropping null here means that an entry found by get() always holds a clip.
  if (!clip) return;
  const std::string name = clip->name();
  clips_[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) const {
  // The map's std::less<> comparator lets find() take the string_view without building a string.
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  Log::line("No sound clip named " + std::string(name));
  return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace cc
