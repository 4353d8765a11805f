// The game's standard sounds: all there, audible, of sensible lengths, the same every run.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"

namespace cc::test {
namespace {

struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
  bool loop;  // meant to be played looping: it joins its own end instead of starting silent
};

const Expected kStandard[] = {
    {"horn", 0.3f, 1.5f, false},   {"coin", 0.15f, 0.6f, false},      {"checkpoint", 0.25f, 1.0f, false},
    {"win", 1.0f, 4.0f, false},    {"door_open", 0.2f, 1.0f, false},  {"door_close", 0.1f, 0.6f, false},
    {"engine", 0.5f, 2.0f, true},  {"menu_music", 5.0f, 30.0f, true}, {"level_music", 5.0f, 30.0f, true},
    {"click", 0.01f, 0.1f, false},
};

TEST(ClipLibrary, StandardClipsExistAreAudibleAndPlausiblyLong) {
  const ClipLibrary& lib = ClipLibrary::standard();
  EXPECT_EQ(lib.names().size(), std::size(kStandard));
  for (const Expected& e : kStandard) {
    SCOPED_TRACE(e.name);
    auto clip = lib.get(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), e.name);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    EXPECT_GT(clip->rms(), 0.02f);   // not silent
    EXPECT_LE(clip->peak(), 0.81f);  // headroom for mixing
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
    if (!e.loop) {  // starts and ends without a click
      EXPECT_LT(std::abs(clip->samples().front()), 0.05f);
      EXPECT_LT(std::abs(clip->samples().back()), 0.05f);
    }
  }
}

TEST(ClipLibrary, SynthesisIsDeterministic) {
  const ClipLibrary again = ClipLibrary::makeStandard();
  for (const Expected& e : kStandard) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(again.get(e.name)->samples(), ClipLibrary::standard().get(e.name)->samples());
  }
}

TEST(ClipLibrary, LoopsJoinWithoutAJump) {
  for (const Expected& e : kStandard) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    const auto& s = ClipLibrary::standard().get(e.name)->samples();
    // The jump from the last sample back to the first is no larger than the clip's own steps.
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep + 1e-6f);
  }
}

TEST(ClipLibrary, HigherRateGivesTheSameLengths) {
  const ClipLibrary hi = ClipLibrary::makeStandard(44100);
  for (const Expected& e : kStandard) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(hi.get(e.name)->sampleRate(), 44100);
    EXPECT_NEAR(hi.get(e.name)->length(), ClipLibrary::standard().get(e.name)->length(), 0.001f);
  }
}

TEST(ClipLibrary, UnknownNameIsLoggedAndAddedClipsReplaceByName) {
  Log::Capture log;
  ClipLibrary lib;
  EXPECT_EQ(lib.get("siren"), nullptr);
  EXPECT_TRUE(log.contains("No sound clip named siren"));
  lib.add(AudioClip::make("siren", std::vector<float>(100, 0.1f)));
  lib.add(AudioClip::make("siren", std::vector<float>(200, 0.1f)));
  EXPECT_EQ(lib.get("siren")->samples().size(), 200u);
}

}  // namespace
}  // namespace cc::test
