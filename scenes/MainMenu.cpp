/*
 * Builds the main menu scene in code: one canvas with a header, the menu, garage, settings, exit
 * and profile panels, the tutorial and the daily prizes, and a second canvas for the privacy
 * consent. The panels are created up front; buttons then show and hide them or call handlers by
 * name on components such as MainMenu and User_details. layoutMainMenu makes those two first and
 * passes them on in a Menu, and the builders store what they make in the components' fields. Some
 * builders need what an earlier one made, so their order matters.
 */
#include "scenes/MainMenu.h"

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
#include "frontend/StoreLinks.h"
#include "frontend/User_details.h"
#include "frontend/privacy.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kit/RewardCalendar.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelSelectData.h"
#include "scenes/MenuStyle.h"
#include "state/Keys.h"

namespace scenes {
namespace {

using cc::ui::Place;
using frontend::menuSprites;

using namespace scenes::style;

// What each day of the calendar shows; what it grants is the game's prize table.
struct DayShown {
  const char* unit;
  int reward;
};
// A tile prints the reward above the unit, so the second entry reads 5 over Cash & a Motorbike.
// Entries must match kDays in number: too many do not compile, while too few leave a null unit.
constexpr std::array<DayShown, cc::RewardCalendar::kDays> kDays = {{
    {"Coins & Glasses", 500},
    {"Cash & a Motorbike", 5},
    {"Coins & a Hat", 1000},
    {"Cash & Cool Eyes", 2},
    {"Coins & a Beanie", 1500},
    {"Cash & two Glasses", 5},
    {"Cash & a Car", 10},
}};

using cc::ui::onClick;
using cc::ui::showOnClick;

// Plain pointers to objects the engine holds, shared by the builders below. The struct lives on
// layoutMainMenu's stack, so click handlers must not capture it by reference.
struct Menu {
  MainMenu* menu;
  User_details* profile;
  cc::GameObject* canvas;
};

// Creates the header's texts empty and hands them to the profile component as fields to write to.
// The left and right groups are anchored to their own edges, so they stay there when the canvas
// width changes.
void header(cc::Engine& e, Menu& m) {
  const auto& art = menuSprites();
  User_details* p = m.profile;
  cc::GameObject* bar = cc::ui::element(e, "Header", m.canvas, {{0, 1}, {1, 1}, {0, -80}, {0, 160}});

  cc::Button* avatar = cc::ui::button(e, "ProfileButton", bar, Place::at({0, 0.5f}, {100, 0}, {130, 130}));
  p->Main_Avatar = avatar->gameObject().getComponent<cc::Image>();
  p->Main_Avatar->preserveAspect = true;
  // ProfilePanel is read at click time because profilePanel fills it in only after the header is
  // built. The copied Ref lets the handler check that the menu is still there.
  onClick(avatar, [mm = cc::Ref<MainMenu>(m.menu)] {
    if (mm && mm->ProfilePanel) mm->ProfilePanel->setActive(true);
  });
  avatar->onClick.addPersistentListener(p, "Tutori");
  // The pivot at {0, 0.5} makes 190 the label's left edge rather than its centre, so the name and
  // the id below it start in line.
  p->Main_Name = label(e, "Name", bar, {{0, 0.5f}, {0, 0.5f}, {190, 22}, {520, 60}, {0, 0.5f}}, "", 46, cc::colors::white, true);
  p->Main_Name->alignment = cc::TextAnchor::MiddleLeft;
  p->Main_id = label(e, "Id", bar, {{0, 0.5f}, {0, 0.5f}, {190, -32}, {520, 44}, {0, 0.5f}}, "", 32, kCream);
  p->Main_id->alignment = cc::TextAnchor::MiddleLeft;

  const char* captions[] = {"Delivery", "Ramps"};
  for (int i = 0; i < 2; ++i) {
    // Half steps centre the pair: i = 0 gives x = -150 and i = 1 gives 150.
    const float x = (static_cast<float>(i) - 0.5f) * 300.0f;
    label(e, std::string(captions[i]) + "Caption", bar, Place::at({0.5f, 0.5f}, {x, 26}, {280, 44}), captions[i], 32, kCream);
    p->Current.emplace_back(label(e, std::string(captions[i]) + "Progress", bar, Place::at({0.5f, 0.5f}, {x, -22}, {280, 56}),
                                  "", 46, cc::colors::white, true));
  }

  picture(e, "CoinIcon", bar, Place::at({1, 0.5f}, {-520, 0}, {70, 70}), art.coin);
  p->Coins = label(e, "Coins", bar, {{1, 0.5f}, {1, 0.5f}, {-475, 0}, {200, 60}, {0, 0.5f}}, "", 46, cc::colors::white, true);
  p->Coins->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "CashIcon", bar, Place::at({1, 0.5f}, {-220, 0}, {90, 60}), art.cash);
  p->Cash = label(e, "Cash", bar, {{1, 0.5f}, {1, 0.5f}, {-165, 0}, {150, 60}, {0, 0.5f}}, "", 46, cc::colors::white, true);
  p->Cash->alignment = cc::TextAnchor::MiddleLeft;
}

// calendarPanel has to exist already, since the Daily Prize button is wired to it here; that is
// why dailyPrizes runs before this builder.
void menuPanel(cc::Engine& e, Menu& m, cc::GameObject* calendarPanel) {
  MainMenu* menu = m.menu;
  cc::GameObject* panel = cc::ui::element(e, "MenuPanel", m.canvas, Place::fill());
  menu->MenuPanel = panel;
  label(e, "Title", panel, Place::at({0.5f, 0.74f}, {0, 0}, {1400, 170}), "Crust Courier", 150, cc::colors::white, true);
  label(e, "Tagline", panel, Place::at({0.5f, 0.64f}, {0, 0}, {1400, 70}), "Hot pizza. Fast wheels. Happy town.", 48, kCream);

  // The object's name is also the argument Panel_Buttons receives, so renaming a button here
  // changes what the handler is told, while the caption can change freely. More, for example, is
  // captioned More Games but sends More.
  auto panelButton = [&](const char* name, const std::string& text, const Place& place, const cc::Color& color, int size) {
    cc::Button* b = pill(e, name, panel, place, text, color, size);
    b->onClick.addPersistentListener(menu, "Panel_Buttons", cc::OpArg(std::string(name)));
    return b;
  };
  panelButton("Play", "Play", Place::at({0.5f, 0.45f}, {0, 0}, {560, 170}), kCheese, 84);
  cc::Button* riders = panelButton("Customization", "Riders", Place::at({0.5f, 0.27f}, {-330, 0}, {300, 110}), kCream, 44);
  // This adds to the Panel_Buttons call, so one click both reports Customization and loads the
  // scene. The lambda refers to the engine itself, not to a local, so it stays valid after this
  // function returns.
  onClick(riders, [&e] { e.scenes().load(sceneNames::Customization); });
  panelButton("Settings", "Settings", Place::at({0.5f, 0.27f}, {330, 0}, {300, 110}), kCream, 44);
  cc::Button* prizes = pill(e, "DailyPrize", panel, Place::at({0.5f, 0.27f}, {0, 0}, {300, 110}), "Daily Prize", kBasil, 44);
  showOnClick(prizes, calendarPanel, true);
  panelButton("Rate", "Rate", Place::at({0, 0}, {170, 160}, {260, 100}), kCream, 40);
  panelButton("More", "More Games", Place::at({0, 0}, {450, 160}, {260, 100}), kCream, 40);
  panelButton("Exit", "Exit", Place::at({1, 0}, {-170, 160}, {260, 100}), kTomato, 40);

  cc::Button* coins = pill(e, "FreeCoins", panel, Place::at({0, 0.5f}, {190, 40}, {320, 110}), "+1000 Coins", kCheese, 38);
  // The argument tells Ad which offer was chosen: 0 for the coins, 1 for the cash.
  coins->onClick.addPersistentListener(menu, "Ad", cc::OpArg(0));
  cc::Button* cash = pill(e, "FreeCash", panel, Place::at({0, 0.5f}, {190, -90}, {320, 110}), "+1 Cash", kBasil, 38);
  cash->onClick.addPersistentListener(menu, "Ad", cc::OpArg(1));
  label(e, "AdNote", panel, Place::at({0, 0.5f}, {190, -175}, {340, 40}), "watch a short ad", 28, kCream);

  cc::Button* promo = pill(e, "Promo", panel, Place::at({1, 0.5f}, {-200, 0}, {340, 130}), "Try Ramp Racer!", kCream, 36);
  promo->onClick.addPersistentListener(m.profile, "promo");
}

// The garage: the showroom fills it; until then it offers the modes and the character shop.
void shopPanel(cc::Engine& e, Menu& m) {
  MainMenu* menu = m.menu;
  cc::GameObject* panel = cc::ui::element(e, "ShopPanel", m.canvas, Place::fill());
  menu->ShopPanel = panel;
  label(e, "Title", panel, Place::at({0.5f, 0.78f}, {0, 0}, {1200, 140}), "Garage", 120, cc::colors::white, true);
  // Right of the rider, who stands on the left of the rider corner.
  cc::GameObject* modes = cc::ui::element(e, "ModePanel", panel, Place::at({0.5f, 0.42f}, {220, 0}, {1300, 400}));
  label(e, "Choose", modes, Place::at({0.5f, 1}, {0, -40}, {1000, 70}), "Choose a mode", 56, kCream, true);
  // The mode constant serves as the object's name and as Mode_button's argument; the caption is
  // separate text, so rewording it does not affect the mode chosen.
  cc::Button* delivery = pill(e, std::string(modes::PizzaDelivery), modes, Place::at({0.5f, 0.45f}, {-320, 0}, {560, 160}),
                              "Pizza Delivery", kCheese, 60);
  delivery->onClick.addPersistentListener(m.profile, "Mode_button", cc::OpArg(std::string(modes::PizzaDelivery)));
  cc::Button* ramps = pill(e, std::string(modes::Ramps), modes, Place::at({0.5f, 0.45f}, {320, 0}, {560, 160}), "Ramps",
                           kBasil, 60);
  ramps->onClick.addPersistentListener(m.profile, "Mode_button", cc::OpArg(std::string(modes::Ramps)));
  cc::Button* rider = pill(e, "ChangeRider", modes, Place::at({0.5f, 0}, {0, 40}, {460, 110}), "Change Rider", kCream, 44);
  onClick(rider, [&e] { e.scenes().load(sceneNames::Customization); });

  cc::Button* back = pill(e, "Back", panel, Place::at({0, 0}, {170, 90}, {260, 100}), "Back", kCream, 40);
  showOnClick(back, panel, false);
  // The menu panel is taken from the field now, not at click time, so menuPanel has to have run
  // before this builder.
  showOnClick(back, menu->MenuPanel.get(), true);
  layoutShowroom(e, panel);  // the garage's vehicle stage; it takes the mode panel as its rider corner
}

void customizationPanel(cc::Engine& e, Menu& m) {
  cc::GameObject* panel = cc::ui::element(e, "CustomizationPanel", m.canvas, Place::fill());
  m.menu->CustomizationPanel = panel;
  label(e, "Opening", panel, Place::at({0.5f, 0.5f}, {0, 0}, {1200, 100}), "Opening the rider shop...", 64, cc::colors::white, true);
}

void settingPanel(cc::Engine& e, Menu& m) {
  MainMenu* menu = m.menu;
  cc::GameObject* box = dialog(e, "SettingPanel", m.canvas, {900, 620});
  // dialog returns the inner box, whose parent is the cover around it. The cover is what gets
  // stored, shown and hidden; hiding the box alone would leave the cover up.
  cc::GameObject* panel = &box->transform().parent()->gameObject();
  menu->SettingPanel = panel;
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -80}, {800, 100}), "Settings", 80, kInk, true);
  label(e, "MusicLabel", box, Place::at({0.5f, 0.62f}, {-280, 0}, {240, 60}), "Music", 48);
  cc::Slider* slider = cc::ui::slider(e, "MusicSlider", box, Place::at({0.5f, 0.62f}, {90, 0}, {460, 36}));
  slider->onValueChanged.addPersistentListener(menu, "changeVolume");
  menu->soundslider = slider;

  // The two sound buttons share a place; each swaps itself for the other and the slider goes
  // with the sound.
  cc::Button* soundOff = pill(e, "btnoff", box, Place::at({0.5f, 0.38f}, {0, 0}, {420, 110}), "Sound: On", kBasil, 44);
  // The objects are named for what pressing them does, while the captions tell the present state:
  // btnoff reads Sound: On and sends Voloff.
  cc::Button* soundOn = pill(e, "btnon", box, Place::at({0.5f, 0.38f}, {0, 0}, {420, 110}), "Sound: Off", cc::colors::gray, 44);
  soundOff->onClick.addPersistentListener(menu, "Panel_Buttons", cc::OpArg(std::string("Voloff")));
  // Pressing btnoff hides it, shows btnon in the same place and hides the slider; the matching
  // three lines for btnon undo exactly that.
  showOnClick(soundOff, &soundOff->gameObject(), false);
  showOnClick(soundOff, &soundOn->gameObject(), true);
  showOnClick(soundOff, &slider->gameObject(), false);
  soundOn->onClick.addPersistentListener(menu, "Panel_Buttons", cc::OpArg(std::string("Volon")));
  showOnClick(soundOn, &soundOn->gameObject(), false);
  showOnClick(soundOn, &soundOff->gameObject(), true);
  showOnClick(soundOn, &slider->gameObject(), true);
  // Both start hidden, since nothing here reads whether sound is on; the menu component gets both
  // through btnoff and btnon.
  soundOff->gameObject().setActive(false);
  soundOn->gameObject().setActive(false);
  menu->btnoff = &soundOff->gameObject();
  menu->btnon = &soundOn->gameObject();

  cc::Button* close = pill(e, "Close", box, Place::at({0.5f, 0}, {0, 90}, {300, 100}), "Close", kCream, 40);
  showOnClick(close, panel, false);
  // A house rectangle keeps the settings company.
  cc::ui::element(e, "SettingsAd", panel, Place::fill())->addComponent<ShowMRecAd>();
}

void exitPanel(cc::Engine& e, Menu& m) {
  MainMenu* menu = m.menu;
  cc::GameObject* box = dialog(e, "ExitPanel", m.canvas, {900, 460});
  cc::GameObject* panel = &box->transform().parent()->gameObject();
  menu->ExitPanel = panel;
  label(e, "Question", box, Place::at({0.5f, 0.68f}, {0, 0}, {800, 120}), "Leave Crust Courier?", 64, kInk, true);
  cc::Button* yes = pill(e, "Yes", box, Place::at({0.5f, 0.28f}, {-200, 0}, {320, 110}), "Yes", kTomato, 48);
  yes->onClick.addPersistentListener(menu, "Exit");
  cc::Button* no = pill(e, "No", box, Place::at({0.5f, 0.28f}, {200, 0}, {320, 110}), "No", kBasil, 48);
  showOnClick(no, panel, false);
  // Staying shows a house interstitial.
  no->gameObject().addComponent<ShowInterstitialAd>()->onButtonClick = true;
}

// Fills three areas: an editor for the player's details, a licence card with fields for the same
// details, and a tutorial laid over both. The widgets are stored in the profile component's
// fields, and the name and age inputs call back into it when an edit ends.
void profilePanel(cc::Engine& e, Menu& m) {
  User_details* p = m.profile;
  const auto& art = menuSprites();
  cc::GameObject* box = dialog(e, "ProfilePanel", m.canvas, {1700, 900});
  cc::GameObject* panel = &box->transform().parent()->gameObject();
  m.menu->ProfilePanel = panel;
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -70}, {900, 90}), "Profile", 72, kInk, true);

  // The editor, on the left.
  cc::GameObject* editor = cc::ui::element(e, "Editor", box, {{0, 0}, {0.5f, 1}, {0, 0}, {0, -140}, {0.5f, 0.5f}});
  p->Profile_Avatar = picture(e, "Avatar", editor, Place::at({0.5f, 0.86f}, {-250, -30}, {190, 190}), nullptr);
  const auto& avatars = frontend::avatarPictures();
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    // The first button sits at x = -70 and the next ones 120 further right each time, so 105-wide
    // buttons keep gaps of 15.
    const float x = -70.0f + static_cast<float>(i) * 120.0f;
    cc::Button* b = cc::ui::button(e, "AvatarButton" + std::to_string(i), editor,
                                   Place::at({0.5f, 0.86f}, {x, -30}, {105, 105}));
    b->gameObject().getComponent<cc::Image>()->preserveAspect = true;
    b->onClick.addPersistentListener(p, "Avatar_Changer");
    // The selection mark must be the first child.
    cc::Image* mark = picture(e, "Mark", &b->gameObject(), Place::fill(-8), art.mark);
    mark->gameObject().transform().setSiblingIndex(0);
    mark->gameObject().setActive(false);
    p->Avatar_Buttons.emplace_back(b->gameObject().getComponent<cc::Image>());
  }
  // The same list and order as the loop above, so index i means the same avatar in Avatars and in
  // Avatar_Buttons.
  p->Avatars = avatars;

  // Makes a caption and its input box on one line, stores the box in the profile field passed as
  // out, and returns it so the caller can add limits and listeners.
  auto field = [&](const char* caption, float y, cc::Ref<cc::InputField>& out) {
    label(e, std::string(caption) + "Label", editor, Place::at({0.5f, y}, {-300, 0}, {200, 70}), caption, 40);
    cc::InputField* input = cc::ui::inputField(e, std::string(caption) + "Input", editor, Place::at({0.5f, y}, {90, 0}, {520, 80}));
    input->gameObject().getComponent<cc::Image>()->color = cc::hexColor(0xF1E4CF);
    out = input;
    return input;
  };
  cc::InputField* name = field("Name", 0.6f, p->Profile_Name);
  name->characterLimit = 20;
  name->onEndEdit.addPersistentListener(p, "Name_updater");
  cc::InputField* age = field("Age", 0.48f, p->Profile_Age);
  age->characterLimit = 3;
  age->contentType = cc::InputField::ContentType::IntegerNumber;
  age->onEndEdit.addPersistentListener(p, "Age_updater");
  // The id uses the same kind of box but cannot be edited, so it needs no listener.
  field("Id", 0.36f, p->Profile_Id)->setInteractable(false);

  const char* captions[] = {"Delivery", "Ramps"};
  for (int i = 0; i < 2; ++i) {
    const float y = 0.22f - 0.11f * static_cast<float>(i);
    label(e, std::string(captions[i]) + "Label", editor, Place::at({0.5f, y}, {-300, 0}, {200, 60}), captions[i], 36);
    cc::Slider* bar = cc::ui::slider(e, std::string(captions[i]) + "Bar", editor, Place::at({0.5f, y}, {40, 0}, {380, 28}));
    bar->setInteractable(false);
    bar->gameObject().getComponent<cc::Slider>()->fillRect->gameObject().getComponent<cc::Image>()->color = kBasil;
    p->Level_Slider_Values.emplace_back(bar);
    p->Profile_Toatl_Levels.emplace_back(label(e, std::string(captions[i]) + "Levels", editor,
                                               Place::at({0.5f, y}, {320, 0}, {160, 60}), "", 36, kInk, true));
  }

  // The licence card, on the right.
  cc::Image* card = cc::ui::image(e, "License", box, Place::at({0.75f, 0.5f}, {0, 10}, {720, 440}), cc::hexColor(0xA8DADC),
                                  art.panel);
  card->type = cc::Image::ImageType::Sliced;
  cc::GameObject* c = &card->gameObject();
  label(e, "Heading", c, Place::at({0.5f, 1}, {0, -45}, {680, 60}), "COURIER LICENCE", 40, kInk, true);
  p->License_Avatar = picture(e, "Avatar", c, Place::at({0, 0.5f}, {130, -20}, {200, 200}), nullptr);
  // Lines run from x = 260, clear of the avatar, whose right edge is at 130 + 100 = 230.
  auto cardLine = [&](const char* name, float y) {
    cc::Text* t = label(e, name, c, {{0, 0.5f}, {0, 0.5f}, {260, y}, {420, 56}, {0, 0.5f}}, "", 38);
    t->alignment = cc::TextAnchor::MiddleLeft;
    return t;
  };
  p->License_Name = cardLine("Name", 60);
  p->License_Id = cardLine("Id", 0);
  p->License_Age = cardLine("Age", -60);
  p->Licsense_Image = picture(e, "Rank", c, Place::at({1, 0}, {-80, 80}, {120, 120}), nullptr);
  p->Rank_License = frontend::rankBadges();

  cc::Button* close = pill(e, "Close", box, Place::at({1, 1}, {-120, -70}, {180, 90}), "Close", kCream, 36);
  showOnClick(close, panel, false);

  // The profile tutorial, shown once by Tutori.
  cc::GameObject* tips = dialog(e, "ProfileTutorial", panel, {1000, 420});
  // The tutorial's cover belongs to the profile panel and is added last, so it is drawn over the
  // editor and card and goes when the panel closes.
  cc::GameObject* tipsCover = &tips->transform().parent()->gameObject();
  label(e, "Tips", tips, Place::at({0.5f, 0.62f}, {0, 0}, {900, 220}),
        "This is your courier licence.\nType your name and age, pick an avatar,\nand deliver to earn higher ranks!", 42);
  cc::Button* ok = pill(e, "OK", tips, Place::at({0.5f, 0}, {0, 80}, {260, 100}), "OK", kCheese, 44);
  showOnClick(ok, tipsCover, false);
  tipsCover->setActive(false);
  p->Tutorial = tipsCover;
}

void tutorial(cc::Engine& e, Menu& m) {
  cc::GameObject* box = dialog(e, "Tutorial", m.canvas, {1200, 620});
  cc::GameObject* cover = &box->transform().parent()->gameObject();
  m.menu->Tutorial = cover;
  label(e, "Welcome", box, Place::at({0.5f, 1}, {0, -90}, {1100, 110}), "Welcome, courier!", 80, kInk, true);
  label(e, "Steps", box, Place::at({0.5f, 0.5f}, {0, 10}, {1100, 280}),
        "Press Play, pick Pizza Delivery or Ramps, then a level.\nWalk to the counter, carry the pizza to your ride\n"
        "and deliver it before the clock runs out!",
        42);
  cc::Button* go = pill(e, "Go", box, Place::at({0.5f, 0}, {0, 90}, {380, 110}), "Let's go!", kCheese, 48);
  // There is no showOnClick for this button: putting the cover away is left to Tutorial_end.
  go->onClick.addPersistentListener(m.menu, "Tutorial_end");
  cover->setActive(false);
}

// Keeps the calendar's logic apart from its view: the controller object stays active, while the
// panel that displays it is shown and hidden. The view and the prize handler point at the same
// RewardCalendar. Returns the cover, for the menu's button to open.
cc::GameObject* dailyPrizes(cc::Engine& e, Menu& m) {
  const auto& art = menuSprites();
  const auto& pictures = frontend::prizePictures();

  // Claims need the calendar and the handler whether or not the panel is open.
  cc::GameObject* controller = e.create("DailyRewards", m.canvas);
  auto* calendar = controller->addComponent<cc::RewardCalendar>();
  for (int d = 0; d < cc::RewardCalendar::kDays; ++d)
    calendar->rewards[static_cast<std::size_t>(d)] = {kDays[static_cast<std::size_t>(d)].unit,
                                                      kDays[static_cast<std::size_t>(d)].reward,
                                                      pictures[static_cast<std::size_t>(d)]};
  auto* prizes = controller->addComponent<DailyRewardPrizes>();
  prizes->calendar = calendar;

  cc::GameObject* box = dialog(e, "CalendarPanel", m.canvas, {1760, 760});
  cc::GameObject* panel = &box->transform().parent()->gameObject();
  auto* view = panel->addComponent<CalendarPanel>();
  view->calendar = calendar;
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -70}, {1000, 90}), "Daily Prizes", 72, kInk, true);
  for (int d = 0; d < cc::RewardCalendar::kDays; ++d) {
    // Centres the row on the box: d = 0 gives x = -705, d = 3 gives 0 and d = 6 gives 705. Tiles
    // 215 wide at steps of 235 leave gaps of 20, and the row's outer edge at 812.5 stays inside
    // the box's half width of 880.
    const float x = (static_cast<float>(d) - 3.0f) * 235.0f;
    cc::Image* tile = cc::ui::image(e, "Day" + std::to_string(d + 1), box, Place::at({0.5f, 0.55f}, {x, 0}, {215, 300}),
                                    cc::hexColor(0xF1E4CF), art.tile);
    tile->type = cc::Image::ImageType::Sliced;
    cc::GameObject* t = &tile->gameObject();
    // The name comes from CalendarPanel's own constant, so layout and view agree on it. The
    // negative inset makes the mark 8 larger than the tile on each side, so it shows as a rim.
    cc::Image* due = cc::ui::image(e, CalendarPanel::kDueMark, t, Place::fill(-8), cc::hexColor(0xF2C230, 0.7f), art.tile);
    due->type = cc::Image::ImageType::Sliced;
    due->raycastTarget = false;
    due->transform().setSiblingIndex(0);  // drawn behind the tile's contents
    label(e, "DayLabel", t, Place::at({0.5f, 1}, {0, -34}, {200, 50}), "Day " + std::to_string(d + 1), 38, kInk, true);
    picture(e, "Picture", t, Place::at({0.5f, 0.5f}, {0, 4}, {130, 130}), pictures[static_cast<std::size_t>(d)]);
    const DayShown& shown = kDays[static_cast<std::size_t>(d)];
    label(e, "Amount", t, Place::at({0.5f, 0}, {0, 44}, {200, 70}),
          std::to_string(shown.reward) + "\n" + shown.unit, 22, kInk);
    cc::Image* claimed = picture(e, CalendarPanel::kClaimedMark, t, Place::at({1, 1}, {-30, -30}, {64, 64}), art.tick);
    claimed->gameObject().setActive(false);
    view->tiles.emplace_back(t);
  }
  view->countdown = label(e, "Countdown", box, Place::at({0.5f, 0.27f}, {0, 0}, {1000, 60}), "", 40);
  view->claimButton = pill(e, "Claim", box, Place::at({0.5f, 0}, {-170, 80}, {300, 100}), "Claim", kCheese, 44);
  view->claimButton->onClick.addPersistentListener(view, "Claim");
  cc::Button* close = pill(e, "Close", box, Place::at({0.5f, 0}, {170, 80}, {300, 100}), "Close", kCream, 40);
  showOnClick(close, panel, false);

  // Parented to the calendar panel and built after its box, so a won prize appears over the
  // calendar and needs that panel open to be seen.
  cc::GameObject* prizeBox = dialog(e, "PrizePanel", panel, {760, 560});
  cc::GameObject* prizePanel = &prizeBox->transform().parent()->gameObject();
  prizes->panelReward = prizePanel;
  prizes->imageReward = picture(e, "Picture", prizeBox, Place::at({0.5f, 0.62f}, {0, 0}, {240, 240}), nullptr);
  prizes->textReward = label(e, "Message", prizeBox, Place::at({0.5f, 0.3f}, {0, 0}, {700, 90}), "", 44, kInk, true);
  cc::Button* ok = pill(e, "OK", prizeBox, Place::at({0.5f, 0}, {0, 70}, {260, 96}), "Great!", kCheese, 40);
  showOnClick(ok, prizePanel, false);
  prizePanel->setActive(false);

  panel->setActive(false);
  return panel;
}

// Sets the consent up on a canvas of its own, apart from MenuCanvas, with the handling component
// on that canvas. The panel is left active here, unlike the tutorial and the calendar, and is
// handed to the component as priv_Policy.
void privacyPanel(cc::Engine& e) {
  cc::GameObject* canvas = cc::ui::canvas(e, "PrivacyCanvas", 20);
  auto* consent = canvas->addComponent<privacy>();
  consent->links = frontend::StoreLinks::current();
  cc::GameObject* box = dialog(e, "PrivacyPolicy", canvas, {1200, 640});
  cc::GameObject* panel = &box->transform().parent()->gameObject();
  consent->priv_Policy = panel;
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -80}, {1100, 100}), "Your privacy", 72, kInk, true);
  label(e, "Body", box, Place::at({0.5f, 0.55f}, {0, 0}, {1050, 220}),
        "Crust Courier keeps your profile and progress on this device.\nPlease read and accept our privacy policy to play.", 40);
  cc::Button* read = pill(e, "ReadPolicy", box, Place::at({0.5f, 0}, {-380, 90}, {330, 100}), "Privacy Policy", kCream, 36);
  read->onClick.addPersistentListener(consent, "link");
  cc::Button* agree = pill(e, "Agree", box, Place::at({0.5f, 0}, {0, 90}, {330, 100}), "Agree", kBasil, 44);
  agree->onClick.addPersistentListener(consent, "Agree");
  // Agree does two things: the component's handler takes the answer, and this hides the panel. The
  // other two buttons get no such hiding here.
  showOnClick(agree, panel, false);
  cc::Button* leave = pill(e, "Exit", box, Place::at({0.5f, 0}, {380, 90}, {330, 100}), "Exit", kTomato, 44);
  leave->onClick.addPersistentListener(consent, "Exit");
}

}  // namespace

// Runs in three stages: the components the builders write to, then the canvas panels, then the
// banners and the consent. Children created later are drawn over earlier ones, so the order of
// calls is also the stacking order, from the background up.
void layoutMainMenu(cc::Engine& e) {
  const LevelSelectData& levels = LevelSelectData::current();
  const frontend::StoreLinks& links = frontend::StoreLinks::current();

  e.create("NeverSleep")->addComponent<NeverSleep>();
  e.create("Ads")->addComponent<InitAds>();

  Menu m{};
  cc::GameObject* controller = e.create("MainMenu");
  m.menu = controller->addComponent<MainMenu>();
  m.menu->links = links;
  auto* music = controller->addComponent<cc::AudioSource>();
  music->setClip(cc::ClipLibrary::standard().get("menu_music"));
  music->setLoop(true);
  music->setPlayOnAwake(true);
  m.menu->music = music;

  m.canvas = cc::ui::canvas(e, "MenuCanvas");
  // Full-screen and first on the canvas, so it lies behind the rest; it is taken out of pointer
  // hits because it has nothing to click.
  cc::ui::image(e, "Background", m.canvas, Place::fill(), cc::colors::white, menuSprites().backdrop)->raycastTarget = false;

  cc::GameObject* profileObject = e.create("Profile", m.canvas);
  m.profile = profileObject->addComponent<User_details>();
  m.profile->links = links;
  // These two lists are parallel: index 0 is the delivery mode and index 1 the ramps, the same
  // order as the progress widgets in the header and the profile.
  m.profile->Mode_File_names = {std::string(progressFiles::simple), std::string(progressFiles::parking)};
  m.profile->Mode_total_levels = {levels.deliveryLevels, levels.rampLevels};

  header(e, m);
  cc::GameObject* calendar = dailyPrizes(e, m);
  menuPanel(e, m, calendar);
  // The last index puts it above the MenuPanel made after it: with six children so far, it goes
  // from 4 to 5. Panels built later still land above it.
  calendar->transform().setSiblingIndex(m.canvas->transform().childCount() - 1);  // over the menu
  shopPanel(e, m);
  customizationPanel(e, m);
  settingPanel(e, m);
  exitPanel(e, m);
  profilePanel(e, m);
  tutorial(e, m);

  cc::GameObject* banners = cc::ui::element(e, "Banners", m.canvas, Place::fill());
  cc::GameObject* banner = cc::ui::element(e, "BottomBanner", banners, Place::fill());
  banner->addComponent<ShowBannerAd>()->bannerPosition = cc::BannerPosition::Bottom;
  // Made inactive and handed to the menu, so the banner stays off until something switches Banners
  // on.
  banners->setActive(false);
  m.menu->Banners = banners;

  privacyPanel(e);
}

}  // namespace scenes
