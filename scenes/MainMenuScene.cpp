#include "scenes/MainMenuScene.h"

#include "scenes/Customization.h"
#include "scenes/Showroom.h"

#include <array>
#include <string>
#include <vector>

#include "ads/InitAds.h"
#include "ads/ShowBannerAd.h"
#include "ads/ShowInterstitialAd.h"
#include "ads/ShowMRecAd.h"
#include "frontend/CalendarPanel.h"
#include "frontend/DailyRewardPrizes.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuArt.h"
#include "frontend/NeverSleep.h"
#include "frontend/Prizes.h"
#include "frontend/StoreLinks.h"
#include "frontend/User_details.h"
#include "frontend/privacy.h"
#include "platform/kit/RewardCalendar.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelSelectData.h"
#include "scenes/Layouts.h"
#include "scenes/MenuStyle.h"
#include "state/Keys.h"
#include "state/SettingsPanel.h"
#include "wardrobe/WardrobeFile.h"

namespace scenes {
namespace {

// What each day of the calendar shows; what it grants is the game's prize table.

using cc::ui::onClick;

constexpr const char* kCalendar = "MenuCanvas/CalendarPanel";
constexpr const char* kCalendarBox = "MenuCanvas/CalendarPanel/Box";
constexpr const char* kPrize = "MenuCanvas/CalendarPanel/PrizePanel";

// What the profile shows that is not in the layout: the pictures it picks from.
void pictureProfile(User_details* p) {
  p->Avatars = frontend::avatarPictures();
  p->Rank_License = frontend::rankBadges();
}

// The player's settings beside the sound switch and the music slider, which stay the menu's.
SettingsPanel* settingsControls(const cc::ui::Layout& ui) {
  constexpr const char* box = "MenuCanvas/SettingPanel/Box/";
  auto* panel = ui.object("MenuCanvas/SettingPanel")->addComponent<SettingsPanel>();
  panel->effectsSlider = ui.slider(cc::ui::under(box, "EffectsSlider"));
  panel->steeringSlider = ui.slider(cc::ui::under(box, "SteeringSlider"));
  panel->cameraSlider = ui.slider(cc::ui::under(box, "CameraSlider"));
  panel->leftHandedCaption = ui.text(cc::ui::under(box, "LeftHanded/Text"));
  panel->qualityCaption = ui.text(cc::ui::under(box, "Quality/Text"));
  panel->moreTimeCaption = ui.text(cc::ui::under(box, "MoreTime/Text"));
  return panel;
}

// Claims need the calendar and the handler whether or not the panel is open.
CalendarPanel* dailyPrizes(const cc::ui::Layout& ui) {
  const auto& pictures = frontend::prizePictures();
  cc::GameObject* controller = ui.object("MenuCanvas/DailyRewards");
  auto* calendar = controller->addComponent<cc::RewardCalendar>();
  const auto& days = frontend::PrizeFile::current().days;
  for (int d = 0; d < cc::RewardCalendar::kDays; ++d)
    calendar->rewards[static_cast<std::size_t>(d)] = {days[static_cast<std::size_t>(d)].label,
                                                      days[static_cast<std::size_t>(d)].amount,
                                                      pictures[static_cast<std::size_t>(d)]};
  auto* prizes = controller->addComponent<DailyRewardPrizes>();
  prizes->calendar = calendar;
  prizes->characters = static_cast<int>(WardrobeFile::current().characters.size());

  auto* view = ui.object(kCalendar)->addComponent<CalendarPanel>();
  view->calendar = calendar;
  for (int d = 0; d < cc::RewardCalendar::kDays; ++d) {
    const std::string tile = std::string(kCalendarBox) + "/Day" + std::to_string(d + 1);
    const frontend::DayPrize& shown = days[static_cast<std::size_t>(d)];
    ui.image(tile + "/Picture")->sprite = pictures[static_cast<std::size_t>(d)];
    ui.text(tile + "/Amount")->text = std::to_string(shown.amount) + "\n" + shown.label;
    view->tiles.emplace_back(ui.object(tile));
  }
  view->countdown = ui.text(std::string(kCalendarBox) + "/Countdown");
  view->claimButton = ui.button(std::string(kCalendarBox) + "/Claim");

  prizes->panelReward = ui.object(kPrize);
  prizes->imageReward = ui.image(std::string(kPrize) + "/Box/Picture");
  prizes->textReward = ui.text(std::string(kPrize) + "/Box/Message");
  return view;
}

}  // namespace

void layoutMainMenu(cc::Engine& e) {
  const LevelSelectData& levels = LevelSelectData::current();
  const frontend::StoreLinks& links = frontend::StoreLinks::current();

  e.create("NeverSleep")->addComponent<NeverSleep>();
  e.create("Ads")->addComponent<InitAds>();

  cc::GameObject* controller = e.create("MainMenu");
  auto* menu = controller->addComponent<MainMenu>();
  menu->links = links;
  menu->music = style::menuMusic(*controller);

  cc::ui::LayoutKit kit = style::menuKit();
  std::vector<std::string>& avatars = kit.lists["avatars"];
  for (std::size_t i = 0; i < frontend::avatarPictures().size(); ++i) avatars.push_back(std::to_string(i));
  cc::ui::Layout ui = layout(layoutFiles::MainMenu).build(e, kit);

  auto* profile = ui.object("MenuCanvas/Profile")->addComponent<User_details>();
  profile->links = links;
  profile->Mode_File_names = {std::string(progressFiles::simple), std::string(progressFiles::parking)};
  profile->Mode_total_levels = {levels.deliveryLevels, levels.rampLevels};
  pictureProfile(profile);
  CalendarPanel* calendar = dailyPrizes(ui);
  SettingsPanel* settings = settingsControls(ui);
  // A house rectangle keeps the settings company; staying in the game shows a house interstitial.
  ui.object("MenuCanvas/SettingPanel/SettingsAd")->addComponent<ShowMRecAd>();
  ui.object("MenuCanvas/ExitPanel/Box/No")->addComponent<ShowInterstitialAd>()->onButtonClick = true;
  ui.object("MenuCanvas/Banners/BottomBanner")->addComponent<ShowBannerAd>()->bannerPosition =
      cc::BannerPosition::Bottom;
  auto* consent = ui.object("PrivacyCanvas")->addComponent<privacy>();
  consent->links = links;
  consent->priv_Policy = ui.object("PrivacyCanvas/PrivacyPolicy");

  ui.bind({{"menu", menu}, {"profile", profile}, {"calendar", calendar}, {"consent", consent}, {"settings", settings}});
  for (const char* path : {"MenuCanvas/MenuPanel/Customization", "MenuCanvas/ShopPanel/ModePanel/ChangeRider"})
    onClick(ui.button(path), [&e] { e.scenes().load(sceneNames::Customization); });
  // The garage's vehicle stage; it takes the mode panel as its rider corner.
  layoutShowroom(e, ui.object("MenuCanvas/ShopPanel"));
  // The shop is one press away: what it would make in the frame it opens is made now, and
  // uploaded while the menu shows.
  keepForShop(e);
}

}  // namespace scenes
