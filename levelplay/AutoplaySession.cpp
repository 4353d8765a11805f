/*
 * Follows one level from the scene request to a finished report, as a state machine that the
 * caller steps. After each engine frame, afterFrame() first waits for the play scene, then adds
 * the player, then watches for an outcome and for the player to finish; started_, resultSeen_ and
 * over_ mark these phases. begin() can be skipped by a caller that has already stored the choice
 * and opened the scene, but coins_before and wall_seconds are then the caller's to fill in.
 */
#include "levelplay/AutoplaySession.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Time.h"
#include "platform/drive/RoadGraph.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "state/Keys.h"
#include "state/LevelChoice.h"

std::string AutoplayReport::toJson() const {
  // Seconds to the millisecond; keys in this order, so a line reads level, result, vehicle first.
  auto ms = [](double s) { return std::round(s * 1000.0) / 1000.0; };
  nlohmann::ordered_json j;
  j["mode"] = mode;
  j["level"] = level;
  j["result"] = result;
  j["vehicle"] = vehicle;
  j["customers"] = customers;
  j["time_allowed"] = time_allowed;
  j["time_left"] = ms(time_left);
  j["coins_before"] = coins_before;
  j["coins_after"] = coins_after;
  j["stars"] = stars;
  j["frames"] = frames;
  j["sim_seconds"] = ms(sim_seconds);
  j["wall_seconds"] = ms(wall_seconds);
  // Indent -1 keeps the object on one line; the replace handler substitutes invalid UTF-8 in a
  // string, where the default would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AutoplayReport::writeTo(const std::filesystem::path& file, std::string& error) const {
  std::string problem;
  if (cc::replaceFile(file, toJson() + '\n', problem)) return true;
  error = "cannot write " + file.string() + ": " + problem;
  return false;
}

int AutoplayReport::exitCode() const {
  if (result == "won") return 0;
  if (result == "failed") return 3;
  return 4;
}

AutoplaySession::AutoplaySession(cc::Engine& engine, AutoplayOptions options)
    : engine_(engine), options_(std::move(options)) {
  // Reads the member, because the parameter has already been moved from.
  report_.mode = options_.mode;
  report_.level = options_.level;
}

void AutoplaySession::begin() {
  report_.coins_before = cc::Wallet::getFunds(currency::coins);
  report_.coins_after = report_.coins_before;
  state::storeLevelChoice(options_.mode, options_.level);
  engine_.scenes().load("MainScene");
  wallStart_ = std::chrono::steady_clock::now();
}

void AutoplaySession::finish(const std::string& result) {
  report_.result = result;
  if (GameManager* gm = GameManager::Ins.get()) report_.vehicle = gm->Vehicle_index;
  report_.coins_after = cc::Wallet::getFunds(currency::coins);
  report_.sim_seconds = cc::Time::time() - startTime_;
  report_.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

bool AutoplaySession::afterFrame() {
  if (over_) return false;
  ++report_.frames;
  GameManager* gm = GameManager::Ins.get();
  if (!started_) {
    if (!gm || engine_.scenes().activeName() != "MainScene") {
      // Waiting frames count too: the 601st without the scene ends the run, about 10 s at 60 fps.
      if (report_.frames > 600) {  // the play scene never came
        finish("unfinished");
        over_ = true;
      }
      return !over_;
    }
    started_ = true;
    startTime_ = cc::Time::time();
    const LevelFile& file = LevelFile::current();
    cc::GameObject* o = engine_.create("Self-play");
    auto* p = o->addComponent<SelfPlay>();
    p->roads = std::make_shared<const cc::RoadGraph>(file.roadGraph());
    p->shop = file.shop;
    p->pace = options_.pace;
    p->device = options_.device;
    p->leaveBy = options_.leaveBy;
    player_ = p;
    const Level_Info& level = gm->Levels[static_cast<std::size_t>(gm->Level_Index)];
    report_.customers = level.Delivery_Customers + 1;
    report_.time_allowed = gm->clockAllowance();
    // An allowance of 120 s at 60 fps gives (120 + 60) * 60 = 10800 frames. The limit is compared
    // with report_.frames, so frames spent waiting for the scene use it up as well.
    limit_ = options_.frames >= 0 ? options_.frames
                                  : static_cast<long long>(std::ceil((report_.time_allowed + 60.0) * options_.fps));
  }
  if (gm && !resultSeen_ && gm->outcome() != GameManager::Outcome::Playing) {
    // The result as the panel shows it: the clock at the win or the fail, the stars, the coins.
    resultSeen_ = true;
    report_.time_left = gm->time;
    report_.stars = gm->outcome() == GameManager::Outcome::Won ? gm->stars : 0;
    // Runs once per session, guarded by resultSeen_, so sim_seconds stops at the outcome and
    // leaves out the time on the result panel.
    finish(gm->outcome() == GameManager::Outcome::Won ? "won" : "failed");
  }
  // From the outcome on, the frame limit no longer applies: the run lasts until the player has
  // finished or its reference is empty, and wall_seconds is measured again to include that
  // stretch.
  if (resultSeen_ && (!player_ || player_->finished())) {
    report_.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    over_ = true;
  } else if (report_.frames >= limit_ && !resultSeen_) {
    if (gm) report_.time_left = gm->time;
    finish("unfinished");
    over_ = true;
  }
  return !over_;
}

AutoplayReport AutoplaySession::runHeadless(cc::Engine& engine, const AutoplayOptions& options) {
  AutoplaySession session(engine, options);
  session.begin();
  const float dt = 1.0f / options.fps;
  do {
    // The frame comes first, since afterFrame() judges a frame already run; its step is fixed at 1
    // / fps, however long it really takes.
    engine.frame(dt);
  } while (session.afterFrame());
  return session.report();
}
