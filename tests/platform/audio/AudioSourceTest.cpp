// Audio sources on the silent backend: when sounds stop, what volume reaches the speaker,
// play on awake, pausing, one-shots.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cc::test {
namespace {

// Drives audio sources frame by frame and compares what each source says of itself with the voices
// the silent backend holds. The fixture owns the engine, its audio system and two clips; source()
// builds a source and run() advances time. Volume tests change a level, let a frame pass and read
// the voice. Listener levels are shared by the whole process, so they must be put back after use.
// The last test has an engine of its own without an audio system.
std::shared_ptr<const AudioClip> clipOf(const char* name, float seconds) {
  return AudioClip::make(name, synth::tone(440.0f, seconds));
}

// The order of the members matters: audio needs the engine and speaker needs audio, and members
// are initialised as declared. The log capture comes first, so it also outlives the engine.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() { AudioListener::setVolume(1.0f); }  // process-wide: reset for every case
  ~AudioTest() override { AudioListener::setVolume(1.0f); }

  Log::Capture log;
  Engine engine;
  AudioSystem* audio = engine.addSystem<AudioSystem>();
  SilentBackend& speaker = *audio->silent();
  std::shared_ptr<const AudioClip> coin = clipOf("coin", 0.5f);
  std::shared_ptr<const AudioClip> music = clipOf("music", 2.0f);

  // A source laid out as a scene would: fields first, then it comes alive.
  AudioSource* source(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false, bool loop = false,
                      GameObject* parent = nullptr) {
    AudioSource* s = nullptr;
    engine.layout([&] {
      s = engine.create("speaker", parent)->addComponent<AudioSource>();
      s->setClip(std::move(clip));
      // Set even when false, because a new source plays on awake by default.
      s->setPlayOnAwake(playOnAwake);
      s->setLoop(loop);
    });
    return s;
  }
  void run(double seconds, float dt = 1.0f / 60) {
    // Rounded, not truncated: 0.45 s at 1/60 s is 27 frames, and a quotient a hair below 27 must
    // not lose one.
    const long n = std::lround(seconds / dt);
    for (long i = 0; i < n; ++i) engine.frame(dt);
  }
};

TEST_F(AudioTest, OnePassSourceStopsAfterItsLengthOfRealTime) {
  for (float timeScale : {1.0f, 0.0f}) {  // a paused game does not hold the sound
    SCOPED_TRACE(timeScale);
    Time::setTimeScale(timeScale);
    AudioSource* s = source(coin);
    s->play();
    run(0.45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(speaker.audible("coin"));
    // Brings the total to 33 frames, or 0.55 s, just past the 0.5 s clip.
    run(0.1);
    EXPECT_FALSE(s->isPlaying());
    // Voice 0 means that the source has no voice.
    EXPECT_EQ(s->voice(), 0u);
    EXPECT_FALSE(speaker.audible("coin"));
    EXPECT_TRUE(speaker.voices().empty());
  }
}

TEST_F(AudioTest, LoopingSourcePlaysOnAndStopsWhenAsked) {
  AudioSource* s = source(music, false, true);
  s->play();
  run(5.25);
  EXPECT_TRUE(s->isPlaying());
  // 5.25 s into a 2 s loop is two full passes and 1.25 s of the third. The tolerance is a little
  // more than one frame.
  EXPECT_NEAR(s->time(), 1.25f, 0.02f);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(speaker.voices().empty());
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
  AudioSource* s = source(coin);
  s->play();
  run(0.3);
  s->play();
  run(0.3);
  EXPECT_TRUE(s->isPlaying());  // 0.6 s after the first start, 0.3 s after the second
  // A restart replaces the running voice instead of adding a second one.
  EXPECT_EQ(speaker.voices().size(), 1u);
  EXPECT_EQ(speaker.startCount("coin"), 2);
}

struct VolumeCase {
  const char* what;
  float source, listener;
  bool mute;
  float expected;
};

TEST_F(AudioTest, SpeakerGetsSourceVolumeTimesListenerVolume) {
  const VolumeCase cases[] = {
      {"both full", 1.0f, 1.0f, false, 1.0f},           {"music at 0.35", 0.35f, 1.0f, false, 0.35f},
      {"listener halves it", 0.5f, 0.5f, false, 0.25f}, {"listener 0 silences everything", 0.8f, 0.0f, false, 0.0f},
      {"muted source", 1.0f, 1.0f, true, 0.0f},         {"volume held to 1", 4.0f, 1.0f, false, 1.0f},
      {"listener held to 1", 0.5f, 7.0f, false, 0.5f},
  };
  AudioSource* s = source(music, false, true);
  s->play();
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.what);
    s->setVolume(c.source);
    s->setMute(c.mute);
    AudioListener::setVolume(c.listener);
    engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(speaker.voice(s->voice())->volume, c.expected);
    EXPECT_FLOAT_EQ(s->effectiveVolume(), c.expected);
  }
}

// The effects level turns every sound down but the music, and reaches sounds already playing.
TEST_F(AudioTest, TheEffectsVolumeTurnsDownEverythingButMusic) {
  AudioSource* tune = source(music, false, true);
  tune->setMusic(true);
  // Uses the same clip as the tune, so it is the music flag that makes the difference, not the
  // clip or its name.
  AudioSource* horn = source(music, false, true);
  tune->setVolume(0.8f);
  tune->play();
  horn->play();
  horn->playOneShot(coin, 0.5f);
  AudioListener::setVolume(0.5f);
  AudioListener::setEffectsVolume(0.5f);
  engine.frame(1.0f / 60);
  // The tune skips the effects level: 0.8 * 0.5 = 0.4. The horn takes both levels: 1 * 0.5 * 0.5 =
  // 0.25.
  EXPECT_FLOAT_EQ(speaker.voice(tune->voice())->volume, 0.4f);
  EXPECT_FLOAT_EQ(speaker.voice(horn->voice())->volume, 0.25f);
  AudioListener::setEffectsVolume(0.0f);
  engine.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(speaker.voice(horn->voice())->volume, 0.0f);
  EXPECT_FLOAT_EQ(speaker.voice(tune->voice())->volume, 0.4f);
  // The fixture resets only the main volume, so the effects level has to be restored here or it
  // would carry over into later tests of the same process.
  AudioListener::setEffectsVolume(1.0f);
  AudioListener::setVolume(1.0f);
}

TEST_F(AudioTest, ListenerAtZeroSilencesEverySourceAndOneShotUntilRestored) {
  AudioSource* a = source(music, false, true);
  AudioSource* b = source(music, false, true);
  a->setVolume(0.6f);
  a->play();
  b->play();
  b->playOneShot(coin, 0.5f);
  AudioListener::setVolume(0.0f);  // the pause screen
  engine.frame(1.0f / 60);
  for (auto& [id, v] : speaker.voices()) EXPECT_EQ(v.volume, 0.0f) << v.clip->name();
  EXPECT_FALSE(speaker.audible("music"));
  AudioSource* c = source(music, false, true);  // a sound started while silent starts silent
  c->play();
  // No frame has run since play(), so the starting volume must already include the listener's.
  EXPECT_EQ(speaker.voice(c->voice())->volume, 0.0f);
  AudioListener::setVolume(1.0f);
  engine.frame(1.0f / 60);
  EXPECT_FLOAT_EQ(speaker.voice(a->voice())->volume, 0.6f);
  EXPECT_FLOAT_EQ(speaker.voice(b->voice())->volume, 1.0f);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceComesAlive) {
  AudioSource* awake = source(music, true, true);
  AudioSource* quiet = source(music, false, true);
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());

  GameObject* panel = engine.create("panel");
  // Hidden before the source is added below it, so the source cannot come alive yet.
  panel->setActive(false);
  AudioSource* hidden = source(coin, true, false, panel);
  EXPECT_FALSE(hidden->isPlaying());
  panel->setActive(true);
  EXPECT_TRUE(hidden->isPlaying());
  // Longer than the 0.5 s coin, so the next showing has to start it afresh, which makes the start
  // count 2.
  run(1.0);
  EXPECT_FALSE(hidden->isPlaying());
  panel->setActive(false);  // shown again: plays again
  panel->setActive(true);
  EXPECT_TRUE(hidden->isPlaying());
  EXPECT_EQ(speaker.startCount("coin"), 2);
}

TEST_F(AudioTest, HidingOrDisablingASourceStopsItsSound) {
  AudioSource* s = source(music, false, true);
  s->play();
  s->playOneShot(coin);
  s->gameObject().setActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(speaker.voices().empty());
  s->gameObject().setActive(true);
  // Showing the object again does not resume the sound, as this source does not play on awake.
  s->play();
  s->setEnabled(false);
  EXPECT_TRUE(speaker.voices().empty());
  s->play();  // refused while disabled
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.contains("Can not play a disabled audio source on 'speaker'"));
}

TEST_F(AudioTest, DestroyedSourceFreesItsVoices) {
  AudioSource* s = source(music, true, true);
  engine.destroy(&s->gameObject());
  // Destruction waits for the end of a frame, so one has to run before the voices are counted.
  engine.frame(1.0f / 60);
  EXPECT_TRUE(speaker.voices().empty());
  EXPECT_EQ(audio->sourceCount(), 0u);
}

TEST_F(AudioTest, PausedSourceHoldsItsPlace) {
  AudioSource* s = source(coin);
  s->play();
  run(0.25);
  s->pause();
  EXPECT_FALSE(s->isPlaying());
  // A paused source keeps its voice even though isPlaying() is false.
  EXPECT_TRUE(speaker.voice(s->voice())->paused);
  // Four times the clip's length: the sound would be long over if paused time counted.
  run(2.0);
  s->unPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.25f, 0.02f);
  // 0.25 s before the pause and 0.3 s after it make 0.55 s, past the end of the clip.
  run(0.3);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource* s = source(music, false, true);
  s->play();
  s->playOneShot(coin);
  run(0.25);
  s->playOneShot(coin);
  EXPECT_EQ(s->oneShotCount(), 2);
  // The looping clip and two coins, each with a voice of its own.
  EXPECT_EQ(speaker.voices().size(), 3u);
  // The first coin is now 0.6 s old and the second 0.35 s, against a length of 0.5 s.
  run(0.35);  // the first coin is over, the second not
  EXPECT_EQ(s->oneShotCount(), 1);
  run(0.25);
  EXPECT_EQ(s->oneShotCount(), 0);
  EXPECT_TRUE(s->isPlaying());  // the clip itself goes on
  EXPECT_EQ(speaker.voices().size(), 1u);
}

TEST_F(AudioTest, PlayWithoutClipIsLoggedAndChangingTheClipStopsTheOldOne) {
  AudioSource* s = source(nullptr);
  s->play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.contains("The audio source on 'speaker' has no clip to play"));
  s->setClip(music);
  s->play();
  s->setClip(coin);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(speaker.voices().empty());
}

TEST_F(AudioTest, NamedOperationsPlayAndStop) {
  AudioSource* s = source(music, false, true);
  // Operations are reached by text, so a renamed one would still compile and fail at run time.
  EXPECT_TRUE(s->gameObject().sendMessage("Play"));
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(s->gameObject().sendMessage("Stop"));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, CopyOfATemplateStartsSilentAndPlaysOnItsOwn) {
  GameObject* prototype = nullptr;
  engine.layout([&] {
    prototype = engine.create("horn");
    prototype->setActive(false);
    auto* s = prototype->addComponent<AudioSource>();
    s->setClip(coin);
    s->setVolume(0.4f);
  });
  GameObject* copy = engine.instantiate(*prototype);
  AudioSource* s = copy->getComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());  // play on awake is the default
  EXPECT_FLOAT_EQ(speaker.voice(s->voice())->volume, 0.4f);
  // Only the copy is counted; the inactive template is not.
  EXPECT_EQ(audio->sourceCount(), 1u);
}

TEST(AudioWithoutSystem, SourceKeepsItsStateButNeverAdvances) {
  Engine engine;
  AudioSource* s = engine.create("speaker")->addComponent<AudioSource>();
  s->setClip(clipOf("coin", 0.1f));
  s->play();
  engine.runFrames(30);
  // Nothing moves the playback on without an audio system, so the source stays in the playing
  // state with no voice.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->voice(), 0u);
}

}  // namespace
}  // namespace cc::test
