/*
 * Shows and edits the player's profile, with the preferences as the lasting copy and the widgets
 * as its display. At start it publishes the mode table to the preferences, then either restores
 * the stored profile or creates and stores a new one, and finally picks the rank badge from the
 * progress of the modes. Edits made later write the preferences and refresh the places that show
 * the value. Balances are read from the wallet on every update, and mode buttons load the level
 * selection after a delay.
 */
#include "frontend/User_details.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSteps.h"
#include "state/Keys.h"

namespace {

// Gives null both for an index past the end and for an unset reference, so the per-mode lists may
// differ in length and callers need just one test.
template <class T>
T* at(const std::vector<cc::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

using cc::ui::setText;

void setPicture(const cc::Ref<cc::Image>& image, const std::shared_ptr<cc::Sprite>& picture) {
  if (image) image->sprite = picture;
}

// The selection mark of an avatar button: its first child.
cc::GameObject* markOf(const cc::GameObject& button) {
  // Child order matters: whatever sits first under the button is switched on and off as its mark.
  // A button without children gives null, and callers skip it.
  const cc::Transform& t = button.transform();
  return t.childCount() > 0 ? &t.child(0).gameObject() : nullptr;
}

}  // namespace

User_details::User_details() {
  // Operations and fields are registered under string names, so renaming a member does not change
  // the name it is registered by. The avatar, badge and mode lists are not registered here and
  // have to be filled directly.
  expose("Tutori", &User_details::Tutori);
  expose("Avatar_Changer", &User_details::Avatar_Changer);
  expose("Name_updater", &User_details::Name_updater);
  expose("Age_updater", &User_details::Age_updater);
  expose("Mode_button", &User_details::Mode_button);
  expose("SelectecMode", &User_details::SelectecMode);
  expose("promo", &User_details::promo);
  expose("CrossPromo", &User_details::CrossPromo);
  exposeField("Main_Avatar", &User_details::Main_Avatar);
  exposeField("Main_Name", &User_details::Main_Name);
  exposeField("Main_id", &User_details::Main_id);
  exposeField("Current", &User_details::Current);
  exposeField("Coins", &User_details::Coins);
  exposeField("Cash", &User_details::Cash);
  exposeField("Profile_Avatar", &User_details::Profile_Avatar);
  exposeField("Avatar_Buttons", &User_details::Avatar_Buttons);
  exposeField("Profile_Name", &User_details::Profile_Name);
  exposeField("Profile_Age", &User_details::Profile_Age);
  exposeField("Profile_Id", &User_details::Profile_Id);
  exposeField("Level_Slider_Values", &User_details::Level_Slider_Values);
  exposeField("Profile_Toatl_Levels", &User_details::Profile_Toatl_Levels);
  exposeField("License_Avatar", &User_details::License_Avatar);
  exposeField("License_Name", &User_details::License_Name);
  exposeField("License_Id", &User_details::License_Id);
  exposeField("License_Age", &User_details::License_Age);
  exposeField("Licsense_Image", &User_details::Licsense_Image);
  exposeField("Tutorial", &User_details::Tutorial);
}

int User_details::modeCount() const {
  if (Mode_total_levels.size() != Mode_File_names.size())
    cc::Log::line("User_details: " + std::to_string(Mode_total_levels.size()) + " level counts but " +
                  std::to_string(Mode_File_names.size()) + " file names; the extra entries are left out");
  // The shorter list decides, so an index below this count is valid in both: 4 level counts and 3
  // file names give 3 modes.
  return static_cast<int>(std::min(Mode_total_levels.size(), Mode_File_names.size()));
}

void User_details::showBalances() {
  setText(Cash, std::to_string(cc::Wallet::getFunds(currency::cash)));
  setText(Coins, std::to_string(cc::Wallet::getFunds(currency::coins)));
}

void User_details::onUpdate() { showBalances(); }

void User_details::onStart() {
  showBalances();

  const int modes = modeCount();
  {
    // The inner braces end this batch before the rest of the start-up runs.
    cc::Prefs::Batch batch;
    for (int i = 0; i < modes; ++i) {
      cc::Prefs::setInt(keys::TotalLevels(Mode_File_names[i]), Mode_total_levels[i]);
      cc::Prefs::setString(keys::FileName(i), Mode_File_names[i]);
    }
  }
  // Buttons and avatars are paired by index; whichever list is longer has its extra entries left
  // untouched. Avatar_Changer later reads the picture back from the pressed button.
  for (std::size_t i = 0; i < Avatar_Buttons.size() && i < Avatars.size(); ++i)
    setPicture(Avatar_Buttons[i], Avatars[i]);
  cc::Prefs::setInt(keys::TotalFiles, static_cast<int>(Mode_File_names.size()));

  // The header list limits the loops below: a mode without an entry in Current gets no editor text
  // or slider update either.
  const std::size_t shownModes = std::min<std::size_t>(Current.size(), modes);
  // The id is drawn once, at the very first start, and kept from then on: a profile exists as
  // soon as its id is stored, whether or not its tutorial has been shown.
  if (cc::Prefs::getInt(keys::FirsttimeUser) != 0 || !cc::Prefs::getString(keys::UserId).empty()) {
    id = cc::Prefs::getString(keys::UserId);
    cc::Log::line("running");
    showAge(cc::Prefs::getString(keys::Age));
    cc::Log::line("running");
    showName(cc::Prefs::getString(keys::UserName));
    showId();
    const int k = avatarIndex();
    // avatarIndex gives 0 even when there are no avatars, so the index still has to be checked
    // here.
    if (k < static_cast<int>(Avatars.size())) showAvatar(Avatars[k]);
    if (cc::Image* button = at(Avatar_Buttons, k))
      if (cc::GameObject* mark = markOf(button->gameObject())) mark->setActive(true);
    for (std::size_t i = 0; i < shownModes; ++i) {
      const int c = cc::Prefs::getInt(keys::Current(Mode_File_names[i]));
      // Stored progress counts from 0 and the display from 1: a stored 4 in a mode of 20 levels
      // reads 5/20.
      const std::string progress = std::to_string(c + 1) + "/" + std::to_string(Mode_total_levels[i]);
      if (cc::Text* t = at(Current, i)) t->text = progress;
      if (cc::Text* t = at(Profile_Toatl_Levels, i)) t->text = progress;
      if (cc::Slider* s = at(Level_Slider_Values, i)) {
        // The maximum goes first, so that the value is set against this mode's range and not the
        // previous one.
        s->setMaxValue(static_cast<float>(Mode_total_levels[i]));
        s->setValue(static_cast<float>(c + 1));
      }
    }
  } else {
    // The upper bound is exclusive, so ids run from 11111111 to 99999998 and always have eight
    // digits.
    id = std::to_string(cc::Random::range(kFirstId, kIdEnd));
    showId();
    if (!Avatars.empty()) showAvatar(Avatars[0]);
    const std::string name = "User" + id;
    showName(name);
    showAge("6");
    {
      // One transaction: a crash never leaves half a profile behind.
      cc::Prefs::Batch batch;
      cc::Prefs::setString(keys::Age, "6");
      cc::Prefs::setString(keys::UserName, name);
      // With no first avatar an empty name is stored; when it matches no picture later,
      // avatarIndex falls back to 0.
      cc::Prefs::setString(keys::AvatarId, Avatars.empty() || !Avatars[0] ? "" : Avatars[0]->name());
      // Storing the id is what makes the next start take the restoring branch.
      cc::Prefs::setString(keys::UserId, id);
    }
    for (std::size_t i = 0; i < shownModes; ++i) {
      const std::string progress = "1/" + std::to_string(Mode_total_levels[i]);
      if (cc::Text* t = at(Current, i)) t->text = progress;
      if (cc::Text* t = at(Profile_Toatl_Levels, i)) t->text = progress;
      if (cc::Slider* s = at(Level_Slider_Values, i)) {
        s->setMaxValue(static_cast<float>(Mode_total_levels[i]));
        s->setValue(1.0f);
      }
    }
  }
  // Runs after both branches, since a new profile needs a badge too.
  rankCheck();
}

int User_details::avatarIndex() const {
  const std::string wanted = cc::Prefs::getString(keys::AvatarId);
  // The first picture with the stored name wins, so avatar names need to be unique for a choice to
  // come back correctly. Null entries are skipped.
  for (std::size_t i = 0; i < Avatars.size(); ++i)
    if (Avatars[i] && Avatars[i]->name() == wanted) return static_cast<int>(i);
  return 0;
}

void User_details::showAvatar(const std::shared_ptr<cc::Sprite>& picture) {
  setPicture(License_Avatar, picture);
  setPicture(Profile_Avatar, picture);
  setPicture(Main_Avatar, picture);
}

void User_details::showName(const std::string& name) {
  setText(License_Name, name);
  setText(Profile_Name, name);
  setText(Main_Name, name);
}

void User_details::showId() {
  setText(License_Id, id);
  setText(Profile_Id, id);
  setText(Main_id, id);
}

void User_details::showAge(const std::string& age) {
  setText(Profile_Age, age);
  setText(License_Age, age);
}

void User_details::rankCheck() {
  int sum = 0;
  // Each mode adds its progress counted from 1: stored values 0, 4 and 6 give 1 + 5 + 7 = 13,
  // which selects badge 1. Even an untouched mode therefore contributes 1.
  for (int i = 0, n = modeCount(); i < n; ++i) sum += cc::Prefs::getInt(keys::Current(Mode_File_names[i])) + 1;
  int badge = -1;  // from 20 on the badge stays as it is
  if (sum <= 4) {
    badge = 0;
  } else if (sum <= 14) {
    badge = 1;
  } else if (sum <= 19) {
    badge = 2;
  }
  if (badge < 0) return;
  // The badge list may be shorter than the ranks used here; the card then keeps its picture and
  // the gap is logged.
  if (badge >= static_cast<int>(Rank_License.size())) {
    cc::Log::line("User_details: no rank badge " + std::to_string(badge));
    return;
  }
  setPicture(Licsense_Image, Rank_License[badge]);
}

void User_details::Tutori() {
  // The flag makes this a one-time step. It is set even when no overlay is assigned, so later
  // calls return here.
  if (cc::Prefs::getInt(keys::FirsttimeUser) != 0) return;
  if (Tutorial) Tutorial->setActive(true);
  cc::Prefs::setInt(keys::FirsttimeUser, 1);
}

void User_details::Avatar_Changer() {
  cc::EventSystem* events = cc::EventSystem::current();
  // The button is not passed in; it is taken from the event system's current selection, so this
  // has to run while the pressed button is still selected and carries the Image itself.
  cc::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  cc::Image* image = pressed ? pressed->getComponent<cc::Image>() : nullptr;
  if (!image) {
    cc::Log::line("User_details: Avatar_Changer without a pressed avatar button");
    return;
  }
  const std::shared_ptr<cc::Sprite> picture = image->sprite;
  showAvatar(picture);
  // All marks are cleared before the pressed one is set, which leaves a single choice marked
  // without remembering the previous button.
  for (const auto& button : Avatar_Buttons)
    if (button)
      if (cc::GameObject* mark = markOf(button->gameObject())) mark->setActive(false);
  if (cc::GameObject* mark = markOf(*pressed)) mark->setActive(true);
  // The name is taken from the header picture just set, or from the button's picture if there is
  // no header image. The name is stored rather than an index, so reordering the avatars keeps the
  // choice.
  const cc::Sprite* shown = Main_Avatar ? Main_Avatar->sprite.get() : picture.get();
  cc::Prefs::setString(keys::AvatarId, shown ? shown->name() : "");
}

void User_details::Name_updater(std::string val) {
  // The text is neither trimmed nor checked, so an empty name is stored and shown as such.
  cc::Prefs::setString(keys::UserName, val);
  showName(val);
}

void User_details::Age_updater(std::string val) {
  cc::Prefs::setString(keys::Age, val);
  showAge(val);
}

void User_details::Mode_button(std::string val) {
  // Written before the routine starts, so the choice is already stored when the level selection
  // loads.
  cc::Prefs::setString(keys::Modeselection, val);
  startRoutine(openLevelSelect());
}

void User_details::SelectecMode() { startRoutine(openLevelSelect()); }

cc::Routine User_details::openLevelSelect() {
  // The routine suspends here, so the button handler returns at once and the menu keeps running
  // during the wait.
  co_await cc::WaitForSeconds(1.0f);
  engine().scenes().load(sceneNames::LevelSelection);
}

// Uses this component's own links member, not the installed set, so links must be filled in before
// the button is pressed.
void User_details::promo() { cc::Application::current().openURL(links.siblingGamePage()); }

void User_details::CrossPromo() { cc::Application::current().openURL(links.siblingGamePage()); }
