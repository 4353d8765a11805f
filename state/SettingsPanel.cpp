/*
 * Carries the player's choices from a panel's controls to the stored settings and back. A control
 * calls a setter by its exposed name, the setter stores the value, and after() redraws every
 * control from the store before telling the screen. The panel keeps no copy of a setting, so
 * whatever is stored is what shows, also when another panel changed it.
 */
#include "state/SettingsPanel.h"

#include "platform/store/Prefs.h"
#include "platform/ui/UiSteps.h"
#include "state/Keys.h"
#include "state/Settings.h"

namespace {

const char* onOff(bool on) { return on ? "On" : "Off"; }

// Sets the slider without notifying, since refresh() also runs inside the setters and a notifying
// slider would call its setter again.
void place(const cc::Ref<cc::Slider>& slider, float v) {
  if (slider) slider->setValueWithoutNotify(v);
}

}  // namespace

SettingsPanel::SettingsPanel() {
  expose("setMusic", &SettingsPanel::setMusic);
  expose("setEffects", &SettingsPanel::setEffects);
  expose("setSteering", &SettingsPanel::setSteering);
  expose("setCamera", &SettingsPanel::setCamera);
  expose("toggleLeftHanded", &SettingsPanel::toggleLeftHanded);
  expose("nextQuality", &SettingsPanel::nextQuality);
  expose("toggleMoreTime", &SettingsPanel::toggleMoreTime);
}

void SettingsPanel::onEnable() { refresh(); }

void SettingsPanel::refresh() {
  place(musicSlider, settings::musicVolume());
  place(effectsSlider, settings::effectsVolume());
  place(steeringSlider, settings::steering());
  place(cameraSlider, settings::cameraDistance());
  cc::ui::setText(leftHandedCaption, std::string("Left-handed: ") + onOff(settings::leftHanded()));
  cc::ui::setText(qualityCaption, "3D quality: " + settings::qualityName(settings::quality()));
  cc::ui::setText(moreTimeCaption, std::string("More time: ") + onOff(settings::moreTime()));
}

void SettingsPanel::setMusic(float v) {
  // Settings.h offers no setter for the music, so the raw value is stored here and read back
  // through musicVolume(), held to 0..1, before it reaches the source.
  cc::Prefs::setFloat(keys::music, v);
  if (music) music->setVolume(settings::musicVolume());
  after();
}

void SettingsPanel::setEffects(float v) {
  settings::setEffectsVolume(v);
  after();
}

void SettingsPanel::setSteering(float v) {
  settings::setSteering(v);
  after();
}

void SettingsPanel::setCamera(float v) {
  settings::setCameraDistance(v);
  after();
}

void SettingsPanel::toggleLeftHanded() {
  settings::setLeftHanded(!settings::leftHanded());
  after();
}

void SettingsPanel::nextQuality() {
  settings::setQuality(settings::nextQuality(settings::quality()));
  after();
}

void SettingsPanel::toggleMoreTime() {
  settings::setMoreTime(!settings::moreTime());
  after();
}

void SettingsPanel::after() {
  refresh();
  if (changed) changed();
}
