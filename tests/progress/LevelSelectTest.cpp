// The level-select controller and its icons on a small fixture screen: what a visit shows,
// what a result records, and what reaches the progress files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTree.h"
#include "progress/LevelManger.h"
#include "progress/Levels.h"
#include "progress/NrbfWriter.h"
#include "progress/UnsavedProgress.h"
#include "state/Keys.h"
#include "tests/progress/ProgressWorld.h"

namespace {

using namespace progress_test;
namespace ui = cc::ui;

// Runs the level-select controller through engine frames on a small screen and compares both its
// icons and the bytes or records on disk. A typical test stores a record, visits the screen, names
// the played level by an icon press or the Complete preference, reports stars through
// LevelCompleted and reads the file back. Preferences, LevelManger::ins, the writeAll hook,
// notices and held-back progress live outside the fixture object. Tests that replace the hook or
// hold progress back therefore restore that state before they end.
struct ScreenSettings {
  int32_t simplemode = 15;
  int32_t parking = 5;
  int32_t TotalLevels = 15;  // the scene's own values, used for any other mode
  std::string filename = "simple";
  bool zigzag = true;
  bool icons = false;
  float offset = 0.0f;
};

// The fixture screen: a canvas with a scroll list that carries the controller, its content,
// and an icon template in the locked look with three star images.
void buildScreen(cc::Engine& e, const ScreenSettings& s, std::vector<std::shared_ptr<cc::Sprite>> pictures) {
  // The screen is built anew on every load of its scene, so a second visit gets a new controller
  // that has to read its progress again.
  cc::GameObject* canvas = ui::canvas(e, "Canvas");
  cc::ScrollRect* list = ui::horizontalList(e, "List", canvas, ui::Place::fill(), 10.0f);
  cc::GameObject* listObject = &list->gameObject();
  auto* lm = listObject->addComponent<LevelManger>();
  lm->simplemode = s.simplemode;
  lm->parking = s.parking;
  lm->TotalLevels = s.TotalLevels;
  lm->filename = s.filename;
  lm->zigzag = s.zigzag;
  lm->icons = s.icons;
  lm->offset = s.offset;
  // The vector was passed by value, so moving from it leaves the fixture's own pictures intact for
  // later loads and comparisons.
  lm->icon = std::move(pictures);
  lm->parentFirst = &list->content->gameObject();
  lm->music = listObject->addComponent<cc::AudioSource>();

  // The template hangs under the list object and not under its content. iconsOf walks the
  // content's children and so counts only the icons made for levels.
  cc::Button* button = ui::button(e, "Icon", listObject, ui::Place::at({0.5f, 0.5f}, {0, 0}, {100, 120}));
  button->setInteractable(false);
  cc::GameObject* icon = &button->gameObject();
  auto* levels = icon->addComponent<Levels>();
  levels->btn = button;
  // The listener is bound by the method's name, so renaming Levels::Play needs the same change
  // here. A press on the third icon must store level 3, which means that a copy's listener has to
  // reach the copy's own Levels.
  button->onClick.addPersistentListener(levels, "Play");
  cc::Text* number = ui::text(e, "No", icon, ui::Place::fill(), "");
  number->gameObject().setActive(false);
  levels->LevelNo = number;
  levels->LockIcon = e.create("Lock", icon);
  for (int i = 0; i < 3; ++i) {
    cc::GameObject* star = e.create("Star" + std::to_string(i + 1), icon);
    star->setActive(false);
    levels->Stars.emplace_back(star);
  }
  cc::GameObject* marker = e.create("Marker", icon);
  marker->setActive(false);
  levels->CurrentLevel = marker;
  icon->setActive(false);
  lm->IconPrefab = icon;
}

// What an icon shows.
struct Look {
  // These defaults are the locked look, which is why kLocked is written without any values.
  bool pressable = false;
  bool lock = true;
  bool number = false;
  bool marker = false;
  int stars = 0;
  bool operator==(const Look&) const = default;
};

// Lets a failed comparison print the fields by name, which matters when fifteen looks are compared
// at once.
std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "{pressable " << l.pressable << ", lock " << l.lock << ", number " << l.number << ", marker " << l.marker
            << ", stars " << l.stars << "}";
}

const Look kLocked{};
// The values are given by position, so the order of Look's fields matters here: unlocked(2) is
// {true, false, true, false, 2}, an open icon with two stars and no marker.
Look unlocked(int stars = 0, bool marker = false) { return Look{true, false, true, marker, stars}; }

class LevelSelect : public ProgressWorld {
 protected:
  void SetUp() override {
    // Tests run in the delivery mode unless they set another one before their visit, since the
    // controller picks its file and level count while the screen is set up.
    cc::Prefs::setString(keys::Modeselection, modes::PizzaDelivery);
    auto& s = engine_.scenes();
    s.add(
        std::string(sceneNames::MainMenu), [](cc::Engine&) {}, 1);
    // The builder captures the fixture and reads settings and pictures when the scene loads, so a
    // test can change them right up to its visit. The number 2 is the position by which a later
    // test loads this scene.
    s.add(
        std::string(sceneNames::LevelSelection), [this](cc::Engine& e) { buildScreen(e, settings, pictures); }, 2);
    s.add(
        std::string(sceneNames::Loading), [](cc::Engine&) {}, 3);
    s.add(
        std::string(sceneNames::MainScene), [](cc::Engine&) {}, 4);
  }

  // Opens the level-select screen and lets its set-up and the icons' start run.
  LevelManger& visit() {
    // The load is only a request, and the frame after it makes the switch. The returned controller
    // stays usable through Loading and MainScene, but a later visit puts another in its place, so
    // a reference must not be used after that.
    engine_.scenes().load(sceneNames::LevelSelection);
    engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.scenes().activeName(), sceneNames::LevelSelection);
    EXPECT_TRUE(LevelManger::ins);
    return *LevelManger::ins;
  }

  void open(std::string_view scene) {
    engine_.scenes().load(scene);
    engine_.frame(1.0f / 60.0f);
  }

  std::vector<Levels*> iconsOf(LevelManger& lm) const {
    std::vector<Levels*> out;
    cc::Transform& content = lm.parentFirst->transform();
    // Children are read in order, so element i belongs to level i + 1. The list is collected again
    // on every call and holds plain pointers that do not outlive the screen.
    for (int i = 0; i < content.childCount(); ++i) out.push_back(content.child(i).gameObject().getComponent<Levels>());
    return out;
  }

  Look lookOf(const Levels& icon) const {
    Look l;
    l.pressable = icon.btn->interactable();
    l.lock = icon.LockIcon->activeSelf();
    // A number counts only when it is visible and equals the object's name. The first-visit test
    // checks those names against the level numbers, so a visible but wrong number also shows up as
    // a mismatch.
    l.number = icon.LevelNo->gameObject().activeSelf() && icon.LevelNo->text == icon.gameObject().name();
    l.marker = icon.CurrentLevel->activeSelf();
    // An active star adds 1, so a look records how many stars are lit and not which of the three.
    for (auto& star : icon.Stars) l.stars += star->activeSelf();
    return l;
  }

  std::vector<Look> looks(LevelManger& lm) const {
    std::vector<Look> out;
    for (Levels* icon : iconsOf(lm)) out.push_back(lookOf(*icon));
    return out;
  }

  ScreenSettings settings;
  std::vector<std::shared_ptr<cc::Sprite>> pictures;
};

TEST_F(LevelSelect, FirstVisitWritesFreshProgressWithOnlyLevelOneOpen) {
  struct Case {
    std::string_view mode, file, otherFile;
    int levels;
  };
  for (const Case& c :
       {Case{modes::PizzaDelivery, "simple", "parking", 15}, Case{modes::Ramps, "parking", "simple", 5}}) {
    SCOPED_TRACE(std::string(c.mode));
    std::filesystem::remove(fileOf(c.file));
    // The first pass writes simple.dat, which is the other file of the second pass. Without this
    // removal the check that the other mode's file does not exist would fail there.
    std::filesystem::remove(fileOf(c.otherFile));
    cc::Prefs::setString(keys::Modeselection, c.mode);
    cc::Time::setTimeScale(0.0f);  // left paused by the play scene
    LevelManger& lm = visit();

    // The scene itself says 15 levels and the name "simple" in both passes, so 5 and "parking" for
    // the ramps can only come from the mode.
    EXPECT_EQ(lm.TotalLevels, c.levels);
    EXPECT_EQ(lm.filename, c.file);
    EXPECT_EQ(lm.currentLevel, 1);
    std::optional<LevelData> file = stored(c.file);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, opened(c.levels, 1));
    EXPECT_FALSE(file->IsGameStartedFirstTime);
    EXPECT_EQ(file->highScore, 0);
    EXPECT_FALSE(std::filesystem::exists(fileOf(c.otherFile)));

    // A fresh record opens level 1 alone, with its marker and no stars, and the remaining icons
    // keep the look of the template.
    std::vector<Look> expected(static_cast<size_t>(c.levels), kLocked);
    expected[0] = unlocked(0, true);
    EXPECT_EQ(looks(lm), expected);
    for (size_t i = 0; i < iconsOf(lm).size(); ++i)
      EXPECT_EQ(iconsOf(lm)[i]->gameObject().name(), std::to_string(i + 1));
    EXPECT_FLOAT_EQ(lm.scrollRect->horizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(cc::Time::timeScale(), 1.0f);
  }
}

TEST_F(LevelSelect, WinningTheHighestLevelUnlocksTheNextAndTheNextVisitMarksIt) {
  // The arguments read as 15 levels, the first 3 open, and 3 and 1 stars on levels 1 and 2. Levels
  // without a value have no stars.
  store("simple", opened(15, 3, {3, 1}));
  LevelManger& first = visit();
  EXPECT_EQ(first.currentLevel, 3);
  ASSERT_TRUE(iconsOf(first)[2]->btn->press());  // plays level 3
  EXPECT_EQ(cc::Prefs::getInt(keys::Complete), 3);
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentLevel), 3);
  open(sceneNames::Loading);
  open(sceneNames::MainScene);

  ASSERT_EQ(LevelManger::ins.get(), &first);  // still there for the play scene
  LevelManger::ins->LevelCompleted(2);
  // The press stored level 3, so the two stars go to the third slot. Level 3 was also the highest
  // open one, and so level 4 opens.
  EXPECT_EQ(*stored("simple"), opened(15, 4, {3, 1, 2}));
  EXPECT_EQ(first.currentLevel, 3);  // as computed at the screen's set-up
  engine_.frame(1.0f / 60.0f);
  EXPECT_EQ(engine_.scenes().activeName(), sceneNames::MainScene);  // the caller's scene again

  LevelManger& second = visit();
  // The kept controller is replaced and not reused. This is what moves currentLevel from 3 to 4,
  // as the new one computes it from the stored record.
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.currentLevel, 4);
  std::vector<Look> expected(15, kLocked);
  expected[0] = unlocked(3);
  expected[1] = unlocked(1);
  expected[2] = unlocked(2);
  expected[3] = unlocked(0, true);
  EXPECT_EQ(looks(second), expected);
}

TEST_F(LevelSelect, EveryResultIsRecordedAndAReplayNeverLowersIt) {
  struct Case {
    const char* what;
    LevelData before;
    int played, stars;
    LevelData after;
  };
  // Stars only rise, are capped at 3, and open a level only when the highest open one was played.
  // With levels 1 to 3 open, 7 stars on level 3 are stored as 3 and open level 4, while 2 stars on
  // level 2 of 5 open ones unlock nothing.
  const Case cases[] = {
      {"a replay with fewer stars", opened(15, 2, {3, 2}), 1, 1, opened(15, 2, {3, 2})},
      {"a replay with more stars", opened(15, 2, {1, 2}), 1, 3, opened(15, 2, {3, 2})},
      {"a level below the highest open one", opened(15, 5), 2, 2, opened(15, 5, {0, 2})},
      {"the last level", opened(15, 15), 15, 2, opened(15, 15, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})},
      {"every level open", opened(15, 15, std::vector<int32_t>(15, 1)), 4, 3,
       opened(15, 15, {1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
      {"more stars than there are", opened(15, 3), 3, 7, opened(15, 4, {0, 0, 3})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record has to be on disk before the visit, because the controller reads it during the
    // screen's set-up.
    store("simple", c.before);
    const std::vector<uint8_t> before = bytesOf(fileOf("simple"));
    LevelManger& lm = visit();
    EXPECT_EQ(bytesOf(fileOf("simple")), before);  // the visit itself writes nothing
    // LevelCompleted is given only the stars; the level they belong to is taken from this
    // preference.
    cc::Prefs::setInt(keys::Complete, c.played);
    lm.LevelCompleted(c.stars);
    EXPECT_EQ(*stored("simple"), c.after);
    // No frame follows, so the request stays pending into the next pass. There visit asks for its
    // own scene, and that later request has to win.
    EXPECT_TRUE(engine_.scenes().hasPending());  // the caller's scene is asked for again
  }
}

TEST_F(LevelSelect, AReportAfterTheCallerAskedForAnotherSceneKeepsThatScene) {
  // "Home" asks for the menu, then reports; "Next" reports, then asks for position 2.
  store("simple", opened(15, 2));
  visit();
  cc::Prefs::setInt(keys::Complete, 2);
  open(sceneNames::MainScene);
  engine_.scenes().load(sceneNames::MainMenu);
  // The menu is already pending at this point, so the report must record the stars without
  // replacing that request by a reload of the play scene.
  LevelManger::ins->LevelCompleted(2);
  engine_.frame(1.0f / 60.0f);
  EXPECT_EQ(engine_.scenes().activeName(), sceneNames::MainMenu);
  EXPECT_EQ(*stored("simple"), opened(15, 3, {0, 2}));

  open(sceneNames::MainScene);
  LevelManger::ins->LevelCompleted(3);
  // Here the order is reversed: the report has asked for the play scene again, and this later load
  // by position has to override it.
  engine_.scenes().load(2);
  engine_.frame(1.0f / 60.0f);
  EXPECT_EQ(engine_.scenes().activeName(), sceneNames::LevelSelection);
}

TEST_F(LevelSelect, CompletedRecordsAgainstTheHighestOpenLevel) {
  store("simple", opened(15, 5));
  LevelManger& lm = visit();
  cc::Prefs::setInt(keys::Complete, 2);  // whatever was played
  // Completed takes the highest open level instead of the preference. The 3 stars therefore land
  // on level 5 and open level 6, although the preference says 2.
  lm.Completed(3);
  EXPECT_EQ(*stored("simple"), opened(15, 6, {0, 0, 0, 0, 3}));
}

TEST_F(LevelSelect, ResetStoresTheFlagAndTheReloadedScreenStartsAfresh) {
  store("simple", opened(15, 6, {3, 3, 2, 1, 1}));
  LevelManger& lm = visit();
  lm.Reset();
  // Reset saves at once, before the screen reloads. The file therefore holds the raised flag
  // together with fresh arrays, a state that the next set-up turns into normal progress.
  std::optional<LevelData> afterReset = stored("simple");
  ASSERT_TRUE(afterReset);
  EXPECT_TRUE(afterReset->IsGameStartedFirstTime);
  EXPECT_EQ(*afterReset->Levels, *opened(15, 1).Levels);
  EXPECT_EQ(lm.currentLevel, 1);

  engine_.frame(1.0f / 60.0f);  // the screen reloads
  ASSERT_TRUE(LevelManger::ins);
  // The frame has destroyed the old controller, so lm may be used only for its address here.
  EXPECT_NE(LevelManger::ins.get(), &lm);
  EXPECT_EQ(*stored("simple"), opened(15, 1));  // flag false again, fresh arrays
  std::vector<Look> expected(15, kLocked);
  expected[0] = unlocked(0, true);
  EXPECT_EQ(looks(*LevelManger::ins), expected);
  // One screen only: the reset one is gone, not drawn under the new one.
  EXPECT_EQ(engine_.findObjectsOfType<LevelManger>(true).size(), 1u);
}

TEST_F(LevelSelect, AShortStoredRecordIsLengthenedAndNeverOverrun) {
  store("simple", record({1, 2, 3}, {true, true, true}));  // from a build with three levels
  LevelManger& lm = visit();
  // Both arrays grow to the mode's 15 levels in memory, so that an icon or a result for level 15
  // has a slot. The added levels are locked and have no stars.
  EXPECT_EQ(lm.Stars->size(), 15u);
  EXPECT_EQ(lm.Levels->size(), 15u);
  std::vector<Look> expected(15, kLocked);
  expected[0] = unlocked(1);
  expected[1] = unlocked(2);
  expected[2] = unlocked(3, true);  // the plain style shows the marker and the stars
  EXPECT_EQ(looks(lm), expected);

  cc::Prefs::setInt(keys::Complete, 3);
  // Level 3 keeps its 3 stars because 2 would lower them. It was the highest open level, so level
  // 4 opens, for which the stored record had no slot.
  lm.LevelCompleted(2);
  EXPECT_EQ(*stored("simple"), opened(15, 4, {1, 2, 3}));
}

TEST_F(LevelSelect, AResultForALevelOutsideTheArraysWritesNothingPastThem) {
  struct Case {
    int complete;
    LevelData expected;
  };
  const Case cases[] = {
      {15, opened(15, 14, std::vector<int32_t>(14, 0))},  // the last level: stars kept, nothing to unlock
      {0, opened(15, 14)},                                // never set: nothing recorded
      {16, opened(15, 14)},
      {-3, opened(15, 14)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complete);
    store("simple", opened(15, 14));
    LevelManger& lm = visit();
    cc::Prefs::setInt(keys::Complete, c.complete);
    lm.LevelCompleted(2);
    LevelData expected = c.expected.clone();
    // Level 15 uses index 14, the last slot, so its 2 stars are stored while the level itself
    // stays locked. There is no slot after it to open. The table is const, hence the clone.
    if (c.complete == 15) (*expected.Stars)[14] = 2;
    EXPECT_EQ(*stored("simple"), expected);
    EXPECT_EQ(lm.Stars->size(), 15u);
    EXPECT_EQ(lm.Levels->size(), 15u);
  }
}

// The damaged files each lie beside the fresh one, byte for byte as they were found.
std::vector<std::filesystem::path> setAside(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  // Only set-aside copies of simple.dat match. The directory's order is unspecified, so a caller
  // may rely on the first entry only when there is exactly one.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("simple.dat.corrupt-")) out.push_back(entry.path());
  return out;
}

bool noticeSays(std::string_view part) {
  for (const std::string& n : cc::Notices::current())
    if (n.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(LevelSelect, UnusableFilesAreKeptAsideAndReplacedByFreshProgress) {
  std::vector<uint8_t> valid = *nrbf::writeLevelData(opened(15, 4, {3, 3, 3}));
  std::vector<uint8_t> foreign = valid;
  const std::string name = "LevelData";
  auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
  ASSERT_NE(at, foreign.end());
  // Index 8 is the last letter of the nine-letter name. Replacing it keeps the lengths in the file
  // right, so only the class name can give the file away.
  at[8] = 'X';  // "LevelDatX": another class
  std::vector<uint8_t> trailing = valid;
  // The record before this byte is complete, so the reader has to check that nothing is left over
  // after it.
  trailing.push_back(0);
  // Records that read well but hold what the game never writes.
  LevelData negativeScore = opened(15, 4, {3, 3, 3});
  negativeScore.highScore = -1;
  LevelData resetWithProgress = opened(15, 4, {3, 3, 3});
  // A reset writes the flag with cleared stars and only level 1 open. The flag beside earned
  // stars, or beside an open level 2 as in the next record, is a contradiction and counts as
  // damage.
  resetWithProgress.IsGameStartedFirstTime = true;
  LevelData resetWithOpenLevels = opened(15, 2);
  resetWithOpenLevels.IsGameStartedFirstTime = true;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2))},
      {"random", {0x13, 0x37, 0xFE, 0x00, 0x42, 0x42, 0x99}},
      {"another class", foreign},
      {"one trailing byte", trailing},
      {"four stars", *nrbf::writeLevelData(opened(15, 4, {3, 4, 3}))},
      {"negative stars", *nrbf::writeLevelData(opened(15, 4, {3, -1, 3}))},
      {"stars past the last level", *nrbf::writeLevelData(record({3, 3, 2, 9}, {true, true, true, true}))},
      {"a negative high score", *nrbf::writeLevelData(negativeScore)},
      {"a reset request holding stars", *nrbf::writeLevelData(resetWithProgress)},
      {"a reset request holding open levels", *nrbf::writeLevelData(resetWithOpenLevels)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies from earlier cases must go first, or the count of exactly one below would say nothing
    // about this case.
    for (const auto& old : setAside(folder())) std::filesystem::remove(old);
    cc::Notices::clearAll();
    writeBytes(fileOf("simple"), c.bytes);
    LevelManger& lm = visit();
    EXPECT_EQ(lm.currentLevel, 1);
    EXPECT_EQ(*stored("simple"), opened(15, 1));
    const auto kept = setAside(folder());
    ASSERT_EQ(kept.size(), 1u);
    // The damaged file is kept byte for byte, so whatever can still be recovered from it is not
    // lost when fresh progress takes its place.
    EXPECT_EQ(bytesOf(kept[0]), c.bytes);
    EXPECT_TRUE(noticeSays("simple.dat could not be read; it was kept as " + kept[0].filename().string()));
  }
  cc::Notices::clearAll();
}

TEST_F(LevelSelect, AFileThatCannotBeOpenedIsLeftAloneAndTheSessionKeptInMemory) {
  const std::filesystem::path file = fileOf("simple");
  // This record has four open levels, yet the visit below must start at level 1, as the controller
  // cannot read the file.
  std::vector<uint8_t> saved = *nrbf::writeLevelData(opened(15, 4, {3, 3, 3}));
  struct Case {
    const char* what;
    std::function<void()> make;
    std::function<bool()> untouched;
  };
  const Case cases[] = {
      {"no permission",
       [&] {
         writeBytes(file, saved);
         std::filesystem::permissions(file, std::filesystem::perms::none);
       },
       [&] { return std::filesystem::status(file).permissions() == std::filesystem::perms::none; }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, [&] { return std::filesystem::is_fifo(file); }},
      {"a folder", [&] { std::filesystem::create_directory(file); },
       [&] { return std::filesystem::is_directory(file); }},
      {"a link to itself", [&] { std::filesystem::create_symlink(file.filename(), file); },
       [&] { return std::filesystem::is_symlink(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reading a file is no test of permissions for root, who may read anything.
    if (std::string_view(c.what) == "no permission" && ::geteuid() == 0) continue;
    // Clears whatever the last case left at this path, be it a file, a pipe, a folder or a link.
    // The link itself is removed and not followed.
    std::filesystem::remove_all(file);
    // Progress held in memory would otherwise carry over from the previous case, and the first
    // visit would start at level 2 instead of 1.
    ProgressFile::forgetHeldBack();
    cc::Notices::clearAll();
    c.make();

    // A plain open of a pipe for reading waits until somebody opens it for writing, which would
    // never happen here.
    LevelManger& first = visit();  // must not hang on the pipe
    EXPECT_EQ(first.currentLevel, 1);
    EXPECT_TRUE(noticeSays("progress can't be saved: "));
    EXPECT_TRUE(c.untouched());
    ASSERT_TRUE(iconsOf(first)[0]->btn->press());
    open(sceneNames::Loading);
    open(sceneNames::MainScene);
    LevelManger::ins->LevelCompleted(3);
    engine_.frame(1.0f / 60.0f);
    EXPECT_TRUE(c.untouched());
    // A file that cannot be opened is not treated as damaged, so nothing is renamed and no copy
    // may appear.
    EXPECT_TRUE(setAside(folder()).empty());

    // The next screen has this session's progress although nothing reached the disk.
    LevelManger& second = visit();
    // The file still cannot be read, so level 2 and the three stars can only come from the
    // progress held in memory.
    EXPECT_EQ(second.currentLevel, 2);
    EXPECT_EQ((*second.Stars)[0], 3);
    EXPECT_TRUE(c.untouched());
  }
  std::filesystem::remove_all(file);
  // Held-back progress outlives the fixture, so a later test would see this session's levels if it
  // were not dropped.
  ProgressFile::forgetHeldBack();
  cc::Notices::clearAll();
}

// What the disk answers a write with: 0 takes it, an errno refuses it.
int diskRefusal = 0;
// Replaces the real writer while a test plays a refusing disk. The notice has to give a reason
// that fits the error, so errno is set right before the failure is returned. With diskRefusal at 0
// the bytes go through as usual.
bool diskWrite(int fd, std::span<const uint8_t> bytes) {
  if (diskRefusal == 0) return ProgressFile::writeFully(fd, bytes);
  errno = diskRefusal;
  return false;
}

TEST_F(LevelSelect, AFolderThatCannotBeWrittenKeepsTheSessionsLevelsAndSavesThemOnceItCan) {
  enum class Freed { ByTheNextVisit, WhilePlaying, AtClose };
  struct Case {
    const char* what;
    int refusal;
    std::string_view reason;
    Freed freed;
  };
  const Case cases[] = {
      {"read-only, made writable before the next visit", EROFS, " is read-only", Freed::ByTheNextVisit},
      {"full, room made while playing on", ENOSPC, "the disk is full", Freed::WhilePlaying},
      {"full, room made before the game closes", ENOSPC, "the disk is full", Freed::AtClose},
  };
  // Added once for all cases. The case that plays on visits no further level list, so the
  // held-back progress has to be saved while frames run.
  engine_.addSystem<UnsavedProgress>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cc::Notices::clearAll();
    store("simple", opened(15, 1));
    const std::vector<uint8_t> before = bytesOf(fileOf("simple"));
    LevelManger::writeAll = &diskWrite;
    // The refusal starts only after the starting record is on disk and its bytes are noted, so
    // those bytes are what has to survive.
    diskRefusal = c.refusal;

    ASSERT_TRUE(iconsOf(visit())[0]->btn->press());
    open(sceneNames::Loading);
    open(sceneNames::MainScene);
    LevelManger::ins->LevelCompleted(3);
    engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(bytesOf(fileOf("simple")), before);
    EXPECT_TRUE(noticeSays("progress can't be saved: "));
    EXPECT_TRUE(noticeSays(c.reason));

    // Later in the same session the level list shows the win, though the disk still refuses it.
    LevelManger& again = visit();
    EXPECT_EQ(again.currentLevel, 2);
    EXPECT_EQ(lookOf(*iconsOf(again)[0]), unlocked(3));
    EXPECT_EQ(lookOf(*iconsOf(again)[1]), unlocked(0, true));
    EXPECT_EQ(bytesOf(fileOf("simple")), before);
    EXPECT_TRUE(noticeSays("progress can't be saved: "));

    // From here the hook writes normally. It stays installed, so the retry takes the same path
    // that failed before.
    diskRefusal = 0;
    switch (c.freed) {
      case Freed::ByTheNextVisit: visit(); break;
      case Freed::WhilePlaying:
        open(sceneNames::MainScene);
        // Allows at most 240 frames of a sixtieth of a second, about four seconds, and stops as
        // soon as nothing is unsaved. If the time runs out, the check after the switch fails.
        for (int i = 0; i < 4 * 60 && ProgressFile::unsaved(); ++i) engine_.frame(1.0f / 60.0f);
        break;
      // The temporary is created and destroyed in this one statement, as happens to the object
      // when the game closes. The held-back record has to be on disk once it is gone.
      case Freed::AtClose: UnsavedProgress{}; break;
    }
    EXPECT_FALSE(ProgressFile::unsaved());
    EXPECT_EQ(*stored("simple"), opened(15, 2, {3}));
    // A successful save must also withdraw the warning, or the player would go on reading that
    // progress is being lost.
    EXPECT_FALSE(noticeSays("progress can't be saved: "));
  }
  // The hook is static and would keep serving later tests if it were not put back.
  LevelManger::writeAll = &ProgressFile::writeFully;
  ProgressFile::forgetHeldBack();
  cc::Notices::clearAll();
}

TEST_F(LevelSelect, ARecordWithLevelOneLockedGetsItBack) {
  // All fifteen levels are locked in this record. Taken as it stands, it would leave no icon to
  // press and no way to make progress.
  store("simple", record(std::vector<int32_t>(15, 0), std::vector<bool>(15, false)));
  LevelManger& lm = visit();
  EXPECT_EQ(lm.currentLevel, 1);
  EXPECT_EQ(lookOf(*iconsOf(lm)[0]), unlocked(0, true));
}

// On a screen too narrow for every icon, the list opens scrolled just far enough to show the
// highest open level whole: level 1 stays in view as long as both fit, and the last level is
// never cut off at the right end.
TEST_F(LevelSelect, TheListOpensWithTheHighestOpenLevelWholeInViewAndLevelOneAsLongAsItFits) {
  // The icon width follows from the fixture: 15 icons of 100 units and 14 gaps of 10 make 1640, so
  // about 570 units do not fit.
  cc::Canvas::setScreenSize({600, 1080});  // the list is about 1070 units wide, its icons 1640
  struct Case {
    int open;
    bool firstInView;
  };
  // Icon n ends at 110 * n - 10 units. Level 6 ends at 650 and fits without scrolling, whereas
  // level 12 ends at 1310 and needs about 240 units of scroll, which pushes level 1, ending at
  // 100, out of view.
  for (const Case& c : {Case{1, true}, Case{3, true}, Case{6, true}, Case{12, false}, Case{15, false}}) {
    SCOPED_TRACE(c.open);
    store("simple", opened(15, c.open));
    LevelManger& lm = visit();
    std::vector<cc::UiElement> shown;
    cc::UiTree::collect(cc::Canvas::screenSize(), shown);  // lays the list out
    // The visible area is the viewport if the list has one, otherwise the scroll rect itself.
    const cc::Rect view = lm.scrollRect->viewport ? lm.scrollRect->viewport->screenRect()
                                                  : lm.scrollRect->rectTransform()->screenRect();
    auto whole = [&](int level) {
      const cc::Rect r = iconsOf(lm)[static_cast<std::size_t>(level - 1)]
                             ->gameObject()
                             .getComponent<cc::RectTransform>()
                             ->screenRect();
      // Both edges have to lie inside the view, with half a unit of slack for rounding in the
      // layout.
      return r.min.x >= view.min.x - 0.5f && r.max.x <= view.max.x + 0.5f;
    };
    EXPECT_TRUE(whole(c.open));
    EXPECT_EQ(whole(1), c.firstInView);
  }
  // The screen size is shared by all canvases, and later tests expect the wide list that shows
  // every icon.
  cc::Canvas::setScreenSize({1920, 1080});
}

TEST_F(LevelSelect, TheOffsetIsAddedToTheScrollAndAListThatFitsStaysAtItsStart) {
  for (float offset : {0.0f, 0.05f}) {
    SCOPED_TRACE(offset);
    settings.offset = offset;
    store("simple", opened(15, 15));
    LevelManger& lm = visit();  // every icon fits the fixture's full-width list
    // With level 15 open a narrow list would scroll to its end. Here 1640 units fit, the scroll
    // starts from 0, and the result is the offset itself.
    EXPECT_FLOAT_EQ(lm.scrollRect->horizontalNormalizedPosition(), offset);
  }
}

TEST_F(LevelSelect, PictureStyleShowsEachLevelsPictureWithoutScrolling) {
  settings.zigzag = false;
  settings.icons = true;
  // One picture is made for each level before the visit, because the scene's builder copies the
  // vector when it runs.
  for (int i = 0; i < 15; ++i)
    pictures.push_back(cc::Sprite::create("level" + std::to_string(i + 1), cc::Texture::create("t", 4, 4)));
  store("simple", opened(15, 3, {2, 1}));
  LevelManger& lm = visit();
  std::vector<Levels*> icons = iconsOf(lm);
  ASSERT_EQ(icons.size(), 15u);
  // Compares the shared pointers, so an icon must hold the very sprite of its level and not merely
  // one that looks the same.
  for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i]->btn->image()->sprite, pictures[i]);
  std::vector<Look> expected(15, kLocked);
  expected[0] = unlocked(2);
  expected[1] = unlocked(1);
  expected[2] = unlocked(0, true);  // the marker only
  EXPECT_EQ(looks(lm), expected);
  EXPECT_FLOAT_EQ(lm.scrollRect->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(LevelSelect, PressingAnIconStoresTheLevelAndOpensLoading) {
  struct Case {
    std::string_view mode;
    bool storesCurrentLevel;
  };
  for (const Case& c : {Case{modes::PizzaDelivery, true}, Case{modes::Ramps, true}, Case{"Sandbox", false}}) {
    SCOPED_TRACE(std::string(c.mode));
    cc::Prefs::setString(keys::Modeselection, c.mode);
    // The 7 is a leftover that no press in this test would store, so it shows whether the
    // preference was written. In the unknown mode it has to stay.
    cc::Prefs::setInt(keys::CurrentLevel, 7);
    cc::Prefs::setInt(keys::Complete, 7);
    LevelManger& lm = visit();
    ASSERT_TRUE(iconsOf(lm)[0]->btn->press());
    EXPECT_EQ(cc::Prefs::getInt(keys::Complete), 1);
    EXPECT_EQ(cc::Prefs::getInt(keys::CurrentLevel), c.storesCurrentLevel ? 1 : 7);
    engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.scenes().activeName(), sceneNames::Loading);
  }
}

TEST_F(LevelSelect, ALockedIconCannotBePressed) {
  LevelManger& lm = visit();
  // With no record stored, only level 1 is open. The 9 must survive, which shows that the refused
  // press never reached the handler.
  cc::Prefs::setInt(keys::Complete, 9);
  EXPECT_FALSE(iconsOf(lm)[1]->btn->press());
  EXPECT_EQ(cc::Prefs::getInt(keys::Complete), 9);
  EXPECT_FALSE(engine_.scenes().hasPending());
}

TEST_F(LevelSelect, AnUnknownModeKeepsTheScenesFileAndLevelCount) {
  cc::Prefs::setString(keys::Modeselection, "Sandbox");
  // Four differs from the 15 and 5 of the known modes, so the count can only have come from the
  // scene.
  settings.TotalLevels = 4;
  LevelManger& lm = visit();
  EXPECT_EQ(lm.TotalLevels, 4);
  EXPECT_EQ(iconsOf(lm).size(), 4u);
  EXPECT_EQ(*stored("simple"), opened(4, 1));
  EXPECT_FALSE(std::filesystem::exists(fileOf("parking")));

  // A scene that names no file writes none at all (no nameless ".dat").
  settings.filename = "";
  // The first half of the test wrote this file. It has to go before the second visit, or its
  // absence afterwards could not be checked.
  std::filesystem::remove(fileOf("simple"));
  visit();
  EXPECT_FALSE(std::filesystem::exists(folder() / ".dat"));
  EXPECT_FALSE(std::filesystem::exists(fileOf("simple")));
}

TEST_F(LevelSelect, EachModeChangesOnlyItsOwnFile) {
  store("simple", opened(15, 2));
  store("parking", opened(5, 2));
  // The untouched mode is compared by bytes, so even rewriting it with equal content in another
  // form would be noticed.
  const std::vector<uint8_t> parkingBefore = bytesOf(fileOf("parking"));

  visit();
  cc::Prefs::setInt(keys::Complete, 2);
  open(sceneNames::MainScene);
  LevelManger::ins->LevelCompleted(3);
  EXPECT_EQ(*stored("simple"), opened(15, 3, {0, 3}));
  EXPECT_EQ(bytesOf(fileOf("parking")), parkingBefore);

  // The player goes home and picks the other mode: the delivery screen's controller must not
  // be the one the ramp course reports to.
  open(sceneNames::MainMenu);
  cc::Prefs::setString(keys::Modeselection, modes::Ramps);
  const std::vector<uint8_t> simpleBefore = bytesOf(fileOf("simple"));
  visit();
  cc::Prefs::setInt(keys::Complete, 2);
  open(sceneNames::MainScene);
  LevelManger::ins->LevelCompleted(1);
  // The star lands on level 2 of the ramps and opens level 3, which shows that the visit
  // registered a controller for the new mode.
  EXPECT_EQ(*stored("parking"), opened(5, 3, {0, 1}));
  EXPECT_EQ(bytesOf(fileOf("simple")), simpleBefore);
}

TEST_F(LevelSelect, TheRegisteredControllerOutlivesItsScreenButIsNotShownElsewhere) {
  LevelManger& lm = visit();
  cc::GameObject& screen = lm.transform().root().gameObject();
  EXPECT_EQ(cc::Canvas::all().size(), 1u);
  open(sceneNames::Loading);
  ASSERT_EQ(LevelManger::ins.get(), &lm);
  // The whole screen is kept from its root down, since the controller sits on a child. It is
  // switched off so that its canvas drops out of the list of canvases while the controller stays
  // reachable.
  EXPECT_TRUE(screen.isPersistent());
  EXPECT_FALSE(screen.activeSelf());
  EXPECT_TRUE(cc::Canvas::all().empty());
  open(sceneNames::MainScene);
  ASSERT_EQ(LevelManger::ins.get(), &lm);
  EXPECT_EQ(lm.Stars->size(), 15u);  // progress still at hand for the result
}

TEST_F(LevelSelect, TheScreenSetsMusicAndSoundFromTheSettings) {
  struct Case {
    float music;
    int volume;
    float listener;
  };
  // The music value is passed through as it is, while the volume setting works as a switch: 0
  // silences the listener, and both 1 and 5 give full volume.
  for (const Case& c : {Case{0.4f, 0, 0.0f}, Case{0.75f, 1, 1.0f}, Case{1.0f, 5, 1.0f}}) {
    cc::Prefs::setFloat(keys::music, c.music);
    cc::Prefs::setInt(keys::volume, c.volume);
    // Half volume is none of the expected results, so a visit that left the listener alone would
    // fail in every case.
    cc::AudioListener::setVolume(0.5f);
    LevelManger& lm = visit();
    EXPECT_FLOAT_EQ(lm.music->volume(), c.music);
    EXPECT_FLOAT_EQ(cc::AudioListener::volume(), c.listener);
  }
  cc::AudioListener::setVolume(1.0f);
}

// Saves that fail half-way must leave the progress that was there.
TEST_F(LevelSelect, AFailedSaveKeepsThePreviousFile) {
  store("simple", opened(15, 3, {3, 2}));
  const std::vector<uint8_t> before = bytesOf(fileOf("simple"));
  LevelManger& lm = visit();
  // Behaves like a disk that fills up during the write: half of the bytes go out, then the call
  // fails with the matching error. The stored file survives because the new bytes go to a
  // temporary file first.
  LevelManger::writeAll = [](int fd, std::span<const uint8_t> bytes) {
    (void)!::write(fd, bytes.data(), bytes.size() / 2);
    errno = ENOSPC;
    return false;
  };
  cc::Prefs::setInt(keys::Complete, 3);
  lm.LevelCompleted(3);
  // The real writer has to be back before the Save below, which is meant to succeed.
  LevelManger::writeAll = &ProgressFile::writeFully;
  EXPECT_EQ(bytesOf(fileOf("simple")), before);
  EXPECT_FALSE(std::filesystem::exists(fileOf("simple").string() + ".tmp"));
  EXPECT_EQ((*lm.Stars)[2], 3);  // still in memory, saved by the next good save
  lm.Save();
  EXPECT_EQ(*stored("simple"), opened(15, 4, {3, 2, 3}));
}

TEST_F(LevelSelect, ACrashAfterTheTemporaryFileIsWrittenKeepsThePreviousFile) {
  // The default death-test style forks without exec, so the child works in this test's folder.
  store("simple", opened(15, 3, {3, 2}));
  const std::vector<uint8_t> before = bytesOf(fileOf("simple"));
  visit();
  // Set before the fork, so the child inherits it and the parent still has it for the last report
  // in this test.
  cc::Prefs::setInt(keys::Complete, 3);
  EXPECT_EXIT(
      {
        // The whole new file reaches the temporary file, then the process dies.
        LevelManger::writeAll = [](int fd, std::span<const uint8_t> bytes) {
          // The child ends after the data is written and synced, but before the temporary file can
          // replace the real one. Only the child's copy of the hook is changed, so the parent has
          // nothing to restore.
          ProgressFile::writeFully(fd, bytes);
          ::fsync(fd);
          ::_exit(3);
          // Not reached, but it gives the lambda the bool result that the hook expects.
          return true;
        };
        LevelManger::ins->LevelCompleted(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(bytesOf(fileOf("simple")), before);
  EXPECT_TRUE(std::filesystem::exists(fileOf("simple").string() + ".tmp"));

  // The next start reads the old progress, and its next save replaces the leftover.
  LevelManger& again = visit();
  // The leftover temporary file holds a record with level 4 open. Reading level 3 shows that it is
  // ignored at the start.
  EXPECT_EQ(again.currentLevel, 3);
  again.LevelCompleted(3);
  EXPECT_EQ(*stored("simple"), opened(15, 4, {3, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists(fileOf("simple").string() + ".tmp"));
}

}  // namespace
