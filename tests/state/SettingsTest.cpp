/*
 * Checks the player's settings on their way through Prefs: what a getter makes of a missing,
 * out-of-range or non-number value, and what a setter stores and passes on. Each test has an
 * in-memory store, put in scope by the fixture, so it starts with no settings saved. The effects
 * volume also reaches the audio listener, which is shared by all tests and has to be put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"
#include "state/Settings.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  // The listener's volume is static and would carry over into the next test.
  ~Settings() override { cc::AudioListener::setEffectsVolume(1.0f); }
  std::unique_ptr<cc::SaveStore> store = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope{*store};
};

// What a stored float reads as: missing gives the default, nonsense from an old or edited save
// is held to the range or read as the default.
TEST_F(Settings, StoredSlidersReadWithinTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Here missing is expected before anything is stored and reads afterwards. Finite values go to
  // the nearest end, so effects -2 reads 0, but infinite steering reads the default 1, not the
  // maximum.
  const struct {
    std::string_view key;
    float (*read)();
    float missing;
    float stored, reads;
  } cases[] = {
      {keys::effects, settings::effectsVolume, 1.0f, 0.3f, 0.3f},
      {keys::effects, settings::effectsVolume, 1.0f, -2.0f, 0.0f},
      {keys::effects, settings::effectsVolume, 1.0f, nan, 1.0f},
      {keys::steering, settings::steering, 1.0f, 1.7f, 1.7f},
      {keys::steering, settings::steering, 1.0f, 0.0f, settings::kSteeringMin},
      {keys::steering, settings::steering, 1.0f, inf, 1.0f},
      {keys::cameraDistance, settings::cameraDistance, 1.0f, 9.0f, settings::kCameraMax},
      {keys::cameraDistance, settings::cameraDistance, 1.0f, 0.8f, 0.8f},
      {keys::music, settings::musicVolume, 0.0f, 1.5f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Several rows share a key, so the last row's value must go before the default can be seen.
    cc::Prefs::deleteKey(c.key);
    EXPECT_FLOAT_EQ(c.read(), c.missing);
    cc::Prefs::setFloat(c.key, c.stored);
    EXPECT_FLOAT_EQ(c.read(), c.reads);
  }
}

TEST_F(Settings, SwitchesAndTheQualityReadWhatWasStored) {
  EXPECT_FALSE(settings::leftHanded());
  EXPECT_FALSE(settings::moreTime());
  EXPECT_EQ(settings::quality(), settings::Quality::Auto);
  settings::setLeftHanded(true);
  settings::setMoreTime(true);
  settings::setQuality(settings::Quality::Low);
  EXPECT_EQ(cc::Prefs::getInt(keys::leftHanded), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::moreTime), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::quality), 1);
  // A quality this game does not know (a later version's) is drawn as Auto.
  cc::Prefs::setInt(keys::quality, 7);
  EXPECT_EQ(settings::quality(), settings::Quality::Auto);
  // The cycle wraps: after High comes Auto again.
  EXPECT_EQ(settings::nextQuality(settings::Quality::High), settings::Quality::Auto);
}

TEST_F(Settings, SettingAVolumeOutOfRangeStoresItHeldAndTheListenerHearsIt) {
  settings::setEffectsVolume(3.0f);
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::effects), 1.0f);
  settings::setEffectsVolume(0.4f);
  EXPECT_FLOAT_EQ(cc::AudioListener::effectsVolume(), 0.4f);
  settings::setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
  // The 0.4 is left from the call before.
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::effects), 0.4f) << "not a number changes nothing";
}

TEST_F(Settings, TheQualityWatcherHearsTheQualityNowAndEachChange) {
  std::vector<settings::Quality> heard;
  settings::setQuality(settings::Quality::High);
  // Registering calls the watcher at once, which gives the first High in the list.
  settings::watchQuality([&](settings::Quality q) { heard.push_back(q); });
  settings::setQuality(settings::nextQuality(settings::quality()));
  settings::setQuality(settings::Quality::Low);
  // The watcher holds a reference to the local heard, so it is removed before the test ends. The
  // High set next must not be recorded.
  settings::watchQuality(nullptr);
  settings::setQuality(settings::Quality::High);
  EXPECT_EQ(heard,
            (std::vector<settings::Quality>{settings::Quality::High, settings::Quality::Auto, settings::Quality::Low}));
}

}  // namespace
