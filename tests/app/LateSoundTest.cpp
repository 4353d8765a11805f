// The sound card opens after the first frame: voices started before it reach the device with
// their volume and pause, stopped ones never do, and a missing device leaves the game silent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LateSound.h"
#include "platform/audio/AudioClip.h"

namespace app {
namespace {

// A device that writes down what it is asked to do.
struct Device : cc::AudioBackend {
  std::vector<std::string>* calls;
  cc::VoiceId next = 100;
  explicit Device(std::vector<std::string>* c) : calls(c) {}
  cc::VoiceId play(const std::shared_ptr<const cc::AudioClip>& clip, float volume, bool loop) override {
    calls->push_back("play " + clip->name() + " " + std::to_string(static_cast<int>(volume * 10)) +
                     (loop ? " loop" : ""));
    return next++;
  }
  void setVolume(cc::VoiceId v, float volume) override {
    calls->push_back("volume " + std::to_string(v) + " " + std::to_string(static_cast<int>(volume * 10)));
  }
  void setPaused(cc::VoiceId v, bool paused) override {
    calls->push_back((paused ? "pause " : "resume ") + std::to_string(v));
  }
  void stop(cc::VoiceId v) override { calls->push_back("stop " + std::to_string(v)); }
  void update(float) override {}
};

std::shared_ptr<const cc::AudioClip> clip(const char* name) {
  return std::make_shared<cc::AudioClip>(name, std::vector<float>(64, 0.0f));
}

TEST(LateSound, OpensAfterTheFirstFrameAndStartsWhatIsStillPlaying) {
  std::vector<std::string> calls;
  int opens = 0;
  LateSound sound([&]() -> std::unique_ptr<cc::AudioBackend> {
    ++opens;
    return std::make_unique<Device>(&calls);
  });
  const cc::VoiceId music = sound.play(clip("music"), 0.5f, true);
  const cc::VoiceId click = sound.play(clip("click"), 1.0f, false);
  const cc::VoiceId engine = sound.play(clip("engine"), 0.2f, true);
  ASSERT_NE(music, 0u);
  sound.setVolume(music, 0.8f);
  sound.setPaused(engine, true);
  sound.stop(click);
  sound.update(0.016f);  // the first frame: drawn before the device opens
  EXPECT_EQ(opens, 0);
  EXPECT_FALSE(sound.opened());

  sound.update(0.016f);
  EXPECT_EQ(opens, 1);
  ASSERT_TRUE(sound.opened());
  EXPECT_EQ(calls, (std::vector<std::string>{"play music 8 loop", "play engine 2 loop", "pause 101"}));

  calls.clear();
  sound.setVolume(music, 0.3f);
  sound.stop(engine);
  const cc::VoiceId later = sound.play(clip("horn"), 1.0f, false);
  sound.setPaused(later, true);
  sound.update(0.016f);
  EXPECT_EQ(opens, 1) << "the device opens once";
  EXPECT_EQ(calls, (std::vector<std::string>{"volume 100 3", "stop 101", "play horn 10", "pause 102"}))
      << "the game's voice ids keep naming the device's voices";
}

TEST(LateSound, WithoutADeviceTheGameIsSilent) {
  int opens = 0;
  LateSound sound([&]() -> std::unique_ptr<cc::AudioBackend> {
    ++opens;
    return nullptr;
  });
  const cc::VoiceId before = sound.play(clip("music"), 1.0f, true);
  for (int i = 0; i < 5; ++i) sound.update(0.016f);
  EXPECT_EQ(opens, 1) << "a missing device is asked for once, not every frame";
  EXPECT_FALSE(sound.opened());
  EXPECT_EQ(sound.play(clip("click"), 1.0f, false), 0u);
  sound.setVolume(before, 0.5f);  // a voice from before the attempt is forgotten, harmlessly
  sound.stop(before);
}

}  // namespace
}  // namespace app
