#pragma once
// The main menu's controller: switches its panels, holds the sound settings (music volume and
// the global sound switch), shows the first-launch tutorial, opens the store pages, pays the
// rewarded bonuses and quits. Buttons are wired in the scene to the operations below; most go
// through Panel_Buttons with the button's name.
#include <cstdint>
#include <string>

#include "frontend/StoreLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

class MainMenu : public cc::Component {
 public:
  cc::Ref<cc::GameObject> MenuPanel;
  cc::Ref<cc::GameObject> ShopPanel;  // opened by "Play"
  cc::Ref<cc::GameObject> SettingPanel;
  cc::Ref<cc::GameObject> ExitPanel;     // quit confirmation
  cc::Ref<cc::GameObject> ProfilePanel;  // hidden at start; opened by its own button wiring
  cc::Ref<cc::GameObject> CustomizationPanel;
  cc::Ref<cc::GameObject> Tutorial;  // first-launch overlay
  cc::Ref<cc::GameObject> Banners;   // ad placements, shown 3 s after the menu starts
  cc::Ref<cc::GameObject> btnon;     // "sound on" button, shown while sound is off
  cc::Ref<cc::GameObject> btnoff;    // "sound off" button, shown while sound is on
  cc::Ref<cc::Slider> soundslider;   // music volume, 0 to 1
  cc::Ref<cc::AudioSource> music;
  frontend::StoreLinks links;  // the pages "Rate" and "More" open

  MainMenu();  // named operations for the scene's buttons

  void Panel_Buttons(std::string val);   // dispatches on a button name; unknown names do nothing
  void Tutorial_end();                   // the tutorial is done for good
  void changeVolume(float sliderValue);  // music volume, stored
  // Pays bonus val (0: 1000 coins, 1: 1 cash, else nothing) at once, then asks for a video.
  void Ad(int val);
  void AfterWatchVideo();  // pays the bonus chosen by the last Ad call
  void Exit();             // quits the game

  void onCreate() override;
  void onStart() override;

 private:
  cc::Routine showBannersLater();

  std::int32_t ad = 0;
};
