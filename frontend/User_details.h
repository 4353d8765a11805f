#pragma once
// The player profile of the main menu: a generated id, a name, an age and an avatar, shown in
// the menu header, the profile editor and the driver's licence card; the balances; the
// progress of each mode with a rank badge on the card; and the mode buttons, which store the
// mode and open the level-select screen a second later.
//
// A profile counts as new until its tutorial has been shown once (Tutori): until then every
// start draws a fresh id and writes the first-run defaults again.
#include <memory>
#include <string>
#include <vector>

#include "frontend/StoreLinks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class User_details : public cc::Component {
 public:
  static constexpr int kFirstId = 11111111;  // ids are drawn from [kFirstId, kIdEnd)
  static constexpr int kIdEnd = 99999999;

  std::vector<int> Mode_total_levels;                     // level count of each mode
  std::vector<std::string> Mode_File_names;               // file name of each mode, same order
  std::vector<cc::Ref<cc::Text>> Current;                 // per mode: progress in the header
  std::vector<cc::Ref<cc::Text>> Profile_Toatl_Levels;    // per mode: progress in the editor
  std::vector<cc::Ref<cc::Slider>> Level_Slider_Values;   // per mode: progress bar
  std::vector<std::shared_ptr<cc::Sprite>> Avatars;       // the pictures to choose from, by name
  std::vector<cc::Ref<cc::Image>> Avatar_Buttons;         // one per avatar; first child: the mark
  std::vector<std::shared_ptr<cc::Sprite>> Rank_License;  // rank badges, lowest first
  cc::Ref<cc::Image> Licsense_Image;                      // the badge on the licence card
  cc::Ref<cc::Text> Coins, Cash;
  cc::Ref<cc::Text> Main_id;
  cc::Ref<cc::InputField> Profile_Id;
  cc::Ref<cc::Text> License_Id;
  cc::Ref<cc::Text> Main_Name;
  cc::Ref<cc::InputField> Profile_Name;
  cc::Ref<cc::Text> License_Name;
  cc::Ref<cc::InputField> Profile_Age;
  cc::Ref<cc::Text> License_Age;
  cc::Ref<cc::Image> Main_Avatar, Profile_Avatar, License_Avatar;
  cc::Ref<cc::GameObject> Tutorial;  // the profile tutorial overlay
  frontend::StoreLinks links;        // the sibling game's page, for promo and CrossPromo

  User_details();  // named operations for the scene's controls

  void Tutori();                       // shows the tutorial the first time; from then on the profile is kept
  void Avatar_Changer();               // takes the avatar of the button just pressed
  void Name_updater(std::string val);  // stored as typed
  void Age_updater(std::string val);   // stored as typed
  void Mode_button(std::string val);   // stores the mode, opens level select 1 s later
  void SelectecMode();                 // opens level select 1 s later, mode unchanged
  void promo();                        // the sibling game's store page
  void CrossPromo();                   // the same page

  void onStart() override;
  void onUpdate() override;  // the balances follow the wallet: prizes and bonuses land while the menu is open

  const std::string& playerId() const { return id; }

 private:
  void showBalances();
  int avatarIndex() const;  // of the stored "AvatarId"; 0 when it names no picture
  void showAvatar(const std::shared_ptr<cc::Sprite>& picture);
  void showName(const std::string& name);
  void showId();
  void showAge(const std::string& age);
  void rankCheck();
  int modeCount() const;  // modes with both a level count and a file name
  cc::Routine openLevelSelect();

  std::string id;
};
