#include "levelplay/AutoplayAll.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "levelplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ShownControls.h"
#include "progress/LevelManger.h"
#include "progress/Levels.h"
#include "state/Keys.h"

namespace {

constexpr double kScreenWaitSeconds = 12.0;  // the loading screen takes about four
constexpr int kNextButtonPosition = 2;       // where the result panel's next button goes

// Makes a JSON string: quotes and backslashes are escaped, control characters are dropped, so a"b
// followed by a newline becomes "a\"b".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // The cast keeps UTF-8 bytes of 0x80 and up, which a signed char would hold as negative
    // numbers and lose here.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

class Runner {
 public:
  // The options, result and callback are kept as references and must outlive the Runner. Waits are
  // counted in frames: 12 s at 60 fps gives 720 frames of 1/60 s.
  Runner(cc::Engine& engine, const AutoplayAllOptions& options, AutoplayAllResult& result,
         const AutoplayAll::LevelDone& done)
      : engine_(engine),
        options_(options),
        result_(result),
        done_(done),
        dt_(1.0f / options.fps),
        screenWait_(static_cast<int>(std::ceil(kScreenWaitSeconds * options.fps))) {}

  void playMode(const std::string& mode) {
    cc::Prefs::setString(keys::Modeselection, mode);
    engine_.scenes().load(sceneNames::LevelSelection);
    if (!reachLevelSelection()) return stop(mode + ": the level-select screen never came");
    const int count = iconCount();
    // Added before any level is played, so a mode that stops early leaves won() below the expected
    // count.
    result_.levelsExpected += count;
    for (int n = 1; n <= count; ++n)
      if (!playLevel(mode, n, count)) return;
  }

  void stop(const std::string& why) {
    cc::Log::warn("autoplay --all: " + why);
    result_.stopped += (result_.stopped.empty() ? "" : "; ") + why;
  }

 private:
  // The condition is tested before each frame and once more at the end, so one that already holds
  // costs no frame and one met by the last frame still counts.
  bool frameUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) engine_.frame(dt_);
    return done();
  }

  Levels* icon(int n) {
    for (Levels* l : engine_.findObjectsOfType<Levels>())
      if (l->levelNumber() == n && l->gameObject().activeInHierarchy()) return l;
    return nullptr;
  }

  // Where each level icon on screen can be tapped: the middle of the points where the hit
  // test finds it on top. Inside a laid-out scroll list this is what a player sees, which the
  // icon's own rectangle does not give.
  static std::map<int, glm::vec2> iconsShown(cc::EventSystem& events) {
    // Hit-tests a grid of points 80 apart, starting at 40, and sums the points per level number;
    // the average is where the icon is tapped.
    const glm::vec2 screen = cc::Canvas::screenSize();
    constexpr float kStep = 80.0f;  // well under an icon's size
    std::map<int, std::pair<glm::vec2, int>> found;
    for (float y = kStep / 2; y < screen.y; y += kStep)
      for (float x = kStep / 2; x < screen.x; x += kStep) {
        cc::GameObject* hit = events.raycast({x, y});
        Levels* l = hit ? hit->getComponentInParent<Levels>() : nullptr;
        const std::optional<int> n = l ? l->levelNumber() : std::nullopt;
        if (!n) continue;
        auto& [sum, count] = found[*n];
        sum += glm::vec2(x, y);
        ++count;
      }
    std::map<int, glm::vec2> shown;
    for (const auto& [n, acc] : found) {
      const glm::vec2 centre = acc.first / static_cast<float>(acc.second);
      // The average can land on something else when an icon is partly covered, so it is hit-tested
      // again and the icon left out unless it is on top there.
      cc::GameObject* hit = events.raycast(centre);
      Levels* l = hit ? hit->getComponentInParent<Levels>() : nullptr;
      if (l && l->levelNumber() == n) shown[n] = centre;
    }
    return shown;
  }

  // Drags the level list, as a player would, until the icon of level n is on screen.
  std::optional<glm::vec2> bringIntoView(cc::EventSystem& events, int n) {
    constexpr int kDrags = 20;
    constexpr float kDrag = 360.0f;
    for (int i = 0;; ++i) {
      const std::map<int, glm::vec2> shown = iconsShown(events);
      if (auto it = shown.find(n); it != shown.end()) return it->second;
      // With no icon on screen there is nothing to grab. The limit is checked after the search, so
      // the view after the twentieth drag is still examined.
      if (shown.empty() || i == kDrags) return std::nullopt;
      // Dragging to the right brings the lower numbers in.
      const float dx = n < shown.begin()->first ? kDrag : -kDrag;
      // The lowest-numbered visible icon is the grip.
      const glm::vec2 from = shown.begin()->second;
      events.pointerDown(from);
      engine_.frame(dt_);
      // The drag is spread over six moves of 60 with a frame after each, so the list sees a moving
      // pointer and not a single jump.
      for (int k = 1; k <= 6; ++k) {
        events.pointerMove(from + glm::vec2(dx * static_cast<float>(k) / 6.0f, 0.0f));
        engine_.frame(dt_);
      }
      events.pointerUp(from + glm::vec2(dx, 0.0f));
      // Lets the list come to rest before the icons are located again; at 60 fps this is half a
      // second.
      for (int k = 0; k < 30; ++k) engine_.frame(dt_);
    }
  }

  // Counts upward from 1 and stops at the first number without an active icon, so icons 1, 2 and 4
  // would count as 2. Locked icons count too, as long as they are active.
  int iconCount() {
    int count = 0;
    while (icon(count + 1)) ++count;
    return count;
  }

  // True when a tap at the button's middle lands on it, not on a panel in front of it.
  static bool onTop(cc::EventSystem& events, const cc::ShownButton& b) {
    cc::GameObject* hit = events.raycast(b.rect.center());
    return hit && hit->getComponentInParent<cc::Button>() == b.button;
  }

  // From the main menu to the mode's level list, as a player goes: past what a first visit puts
  // in front (the privacy question, the menu's and the garage's tutorials), "Play" into the
  // garage, "Ride it!" on the vehicle it opens on (the one ridden, when it is owned), the mode.
  bool menuToLevelList(const std::string& mode) {
    auto* events = engine_.system<cc::EventSystem>();
    if (!events) return false;
    const std::vector<std::string> taps = {"Agree", "Let's go!", "Got it!",
                                           "Play",  "Ride it!",  mode == "Ramps" ? "Ramps" : "Pizza Delivery"};
    const int decideEvery = std::max(1, static_cast<int>(std::lround(0.3 * options_.fps)));  // a person's pace
    for (int frame = 0; frame < 4 * screenWait_; ++frame) {
      cc::SceneManager& scenes = engine_.scenes();
      if (scenes.activeName() == sceneNames::LevelSelection && !scenes.hasPending()) return reachLevelSelection();
      if (frame % decideEvery == 0 && !scenes.hasPending() && scenes.activeName() == sceneNames::MainMenu) {
        const std::vector<cc::ShownButton> shown = cc::shownButtons();
        for (const std::string& label : taps) {
          const cc::ShownButton* b = cc::findShownButton(shown, label);
          if (b && onTop(*events, *b)) {
            events->tap(b->rect.center());
            break;
          }
        }
      }
      engine_.frame(dt_);
    }
    return false;
  }

  // The pending check matters when the level-select scene is loaded while it is already open:
  // until the load happens, the old scene still has the right name and icons.
  bool reachLevelSelection() {
    return frameUntil(
        [&] {
          return !engine_.scenes().hasPending() && engine_.scenes().activeName() == sceneNames::LevelSelection &&
                 LevelManger::ins && icon(1);
        },
        screenWait_);
  }

  bool playLevel(const std::string& mode, int n, int count) {
    const std::string which = mode + " level " + std::to_string(n) + " of " + std::to_string(count);
    Levels* target = icon(n);
    if (!target || !target->btn || !target->btn->interactable()) {
      stop(which + " is locked on the level-select screen");
      return false;
    }
    auto* events = engine_.system<cc::EventSystem>();
    const auto wallStart = std::chrono::steady_clock::now();
    const int coinsBefore = cc::Wallet::getFunds(currency::coins);
    const std::optional<glm::vec2> at = events ? bringIntoView(*events, n) : std::nullopt;
    if (!at) {
      stop(which + ": its icon is nowhere on the screen to be tapped");
      return false;
    }
    events->tap(*at);
    if (!frameUntil([&] { return engine_.scenes().activeName() == sceneNames::MainScene; }, 2 * screenWait_)) {
      stop(which + ": the play scene never came");
      return false;
    }
    if (cc::Prefs::getString(keys::Modeselection) != mode || cc::Prefs::getInt(keys::CurrentLevel) != n) {
      stop(which + ": the icon stored " + cc::Prefs::getString(keys::Modeselection) + " level " +
           std::to_string(cc::Prefs::getInt(keys::CurrentLevel)));
      return false;
    }

    // The session is not begun: the icon has stored the level and the scene is already open.
    AutoplaySession session(engine_, AutoplayOptions{mode, n, options_.frames, options_.fps, options_.pace,
                                                     options_.device, options_.leaveBy});
    while (session.afterFrame()) engine_.frame(dt_);
    AutoplayReport report = session.report();
    report.coins_before = coinsBefore;
    if (report.result == "unfinished") report.coins_after = cc::Wallet::getFunds(currency::coins);

    bool ok = report.result == "won";
    const bool home = options_.leaveBy == SelfPlay::LeaveBy::Home;
    const std::string button = home ? "home" : "next";
    if (!ok) {
      stop(which + " was " + report.result);
    } else {
      // The self-player has pressed the result panel's button. A button that asked for no
      // scene has not reported the result either, so the run does what the button is for
      // rather than stopping the whole game at the first win.
      if (!engine_.scenes().hasPending() && engine_.scenes().activeName() == sceneNames::MainScene) {
        ++result_.nextFallbacks;
        cc::Log::warn("autoplay --all: the " + button + " button of " + which +
                      " asked for no scene; reporting the result directly");
        GameManager* gm = GameManager::Ins.get();
        if (LevelManger::ins) LevelManger::ins->LevelCompleted(gm ? gm->stars : report.stars);
        if (home)
          engine_.scenes().load(sceneNames::MainMenu);
        else
          engine_.scenes().load(kNextButtonPosition);
      }
      if (home &&
          !frameUntil(
              [&] { return !engine_.scenes().hasPending() && engine_.scenes().activeName() == sceneNames::MainMenu; },
              screenWait_)) {
        stop(which + ": the home button did not lead to the main menu");
        ok = false;
      } else if (home && !menuToLevelList(mode)) {
        stop(which + ": no way from the main menu back to the level-select screen");
        ok = false;
      } else if (!home && !reachLevelSelection()) {
        stop(which + ": the next button did not lead back to the level-select screen");
        ok = false;
      }
    }
    report.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    result_.simSeconds += report.sim_seconds;
    result_.wallSeconds += report.wall_seconds;
    result_.levels.push_back(report);
    cc::Log::line("autoplay --all: " + report.toJson());
    if (done_) done_(report);
    return ok;
  }

  cc::Engine& engine_;
  const AutoplayAllOptions& options_;
  AutoplayAllResult& result_;
  const AutoplayAll::LevelDone& done_;
  float dt_;
  int screenWait_;
};

}  // namespace

int AutoplayAllResult::won() const {
  int n = 0;
  for (const AutoplayReport& r : levels) n += r.result == "won";
  return n;
}

// The first level with a nonzero code decides, so a failed level gives 3. If every played level
// was won but the run stopped, for instance at a locked icon, the loop finds nothing and 4 is
// returned.
int AutoplayAllResult::exitCode() const {
  if (allWon()) return 0;
  for (const AutoplayReport& r : levels)
    if (r.exitCode() != 0) return r.exitCode();
  return 4;
}

std::string AutoplayAllResult::summaryJson() const {
  char numbers[320];
  // The speed is simulated seconds per real second: 120 simulated in 10 real gives 12.0, and no
  // real time gives 0.0.
  std::snprintf(numbers, sizeof numbers,
                "\"levels\":%d,\"expected\":%d,\"won\":%d,\"next_fallbacks\":%d,\"sim_seconds\":%.3f,"
                "\"wall_seconds\":%.3f,\"speed\":%.1f",
                static_cast<int>(levels.size()), levelsExpected, won(), nextFallbacks, simSeconds, wallSeconds,
                wallSeconds > 0 ? simSeconds / wallSeconds : 0.0);
  return std::string("{\"summary\":true,\"result\":") + quoted(allWon() ? "won" : "stopped") + "," + numbers +
         ",\"stopped\":" + quoted(stopped) + "}";
}

AutoplayAllResult AutoplayAll::runHeadless(cc::Engine& engine, const AutoplayAllOptions& options,
                                           const LevelDone& levelDone) {
  AutoplayAllResult result;
  Runner runner(engine, options, result, levelDone);
  // An empty list leaves a reason in the result, and the exit code is then 4.
  if (options.modes.empty()) runner.stop("no mode to play");
  for (const std::string& mode : options.modes) runner.playMode(mode);
  return result;
}
