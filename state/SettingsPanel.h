#pragma once
// The controls of the player's settings, on whichever panel shows them (the menu's settings
// panel, the pause panel): sliders for the volumes, the steering and the camera distance, and
// buttons that step the left-handed layout, the 3D quality and the more-time assist, each
// caption saying what is set. Every control stores its setting at once; a control the panel
// lacks is left out.
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SettingsPanel : public cc::Component {
 public:
  cc::Ref<cc::Slider> musicSlider, effectsSlider, steeringSlider, cameraSlider;
  cc::Ref<cc::Text> leftHandedCaption, qualityCaption, moreTimeCaption;
  cc::Ref<cc::AudioSource> music;  // the music playing here, which the music slider turns
  std::function<void()> changed;   // after any setting changed, for a screen that applies it at once

  SettingsPanel();  // named operations for the layout's controls

  void setMusic(float v);
  void setEffects(float v);
  void setSteering(float v);
  void setCamera(float v);
  void toggleLeftHanded();
  void nextQuality();
  void toggleMoreTime();

  void onEnable() override;  // the controls show what is stored, each time the panel opens
  void refresh();            // likewise, at any time

 private:
  void after();
};
