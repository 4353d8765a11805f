// The level clock, the result computation and the win and fail sequences of the hub.
#include <charconv>
#include <cstdio>
#include <string>

#include "levelplay/DataOfLevel.h"
#include "levelplay/GameManager.h"
#include "levelplay/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/store/Wallet.h"
#include "state/Keys.h"

using screen::setText;
using screen::show;

namespace {

// A whole number held in a float, written as the game's texts write it ("7", "-1").
std::string wholeText(float v) { return std::to_string(static_cast<long long>(v)); }

// The number a result label shows, read back as the player sees it; 0 for a label that is not
// a number.
int readInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string percentText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void GameManager::onUpdate() { time_updater(); }

void GameManager::time_updater() {
  if (!istimeActivate) return;
  if (time < 0) {
    time = 10;
    istimeActivate = false;
    Message_panel_fun("Time Up!\nTry Again.");
    startRoutine(LevelFail());
    return;
  }
  time -= cc::Time::deltaTime();
  showClock();
}

void GameManager::showClock() {
  sec = static_cast<float>(static_cast<int>(time) % 60);
  min = static_cast<float>(static_cast<int>(time / 60.0f) % 60);
  seconds = (sec < 10 ? ":0" : ":") + wholeText(sec);
  minutes = min > 9 ? wholeText(min) : "0" + wholeText(min);
  setText(Min_Sec, minutes + seconds);
}

void GameManager::scoring_system() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  show(Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle, false);
  const int customers = level.Delivery_Customers + 1;
  setText(total_customers, std::to_string(customers));
  setText(level_score, std::to_string(100 * customers));
  remaining_time = time;
  setText(time_bonus, std::to_string(static_cast<int>(remaining_time) / 2));
  setText(Total_Coins, std::to_string(readInt(screen::textOf(level_score)) + readInt(screen::textOf(time_bonus))));
  cc::Wallet::increaseFunds(currency::coins, readInt(screen::textOf(Total_Coins)));
  // The share of the clock the player was given: with the assist, of the longer clock, so the
  // extra half counts toward the stars only as far as it was left unused.
  totaltime = remaining_time / clockAllowance() * 100.0f;
  show(AssistMark, moreTime_);
  // Not-a-number (no allowance and no time left) fails both tests and so gives one star.
  stars = totaltime >= 30 ? 3 : totaltime >= 10 ? 2 : 1;
  for (auto& star : Uistars) show(star, false);
  for (int i = 0; i < stars && i < static_cast<int>(Uistars.size()); ++i)
    show(Uistars[static_cast<std::size_t>(i)], true);
  setText(Total_Score, std::to_string(cc::Wallet::getFunds(currency::coins)));
  cc::Log::debug(percentText(totaltime));
  cc::Log::debug(percentText(remaining_time));
  cc::Log::debug("these are stars");
  cc::Log::debug(std::to_string(stars));
}

void GameManager::levelomplete() {
  // A level pays once: the walker's schedule, a goal and the timed win can all ask, and a level
  // that has already failed is not won afterwards.
  if (outcome() != Outcome::Playing) return;
  decide(Outcome::Won);
  Big_Map_on_of(false);  // the result is read on the play view, not over the town map
  // The clock stops with the win, so the result keeps the time it was won with and a clock
  // left running cannot fail a won level.
  istimeActivate = false;
  if (cc::VehicleDriver* d = currentDriver()) d->vehicleStatus = cc::VehicleStatus::EmptyOff;
  show(Controls_Canvas, false);
  if (GamplaySource) GamplaySource->stop();
  if (CompleteSource) CompleteSource->play();
  screen::enableCanvas(Controls_Canvas, false);
  show(Complete_Panel, true);
  scoring_system();
  if (cc::VehicleDriver* d = currentDriver()) d->vehicleStatus = cc::VehicleStatus::EmptyOff;
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = cc::VehicleStatus::EmptyOff;
  if (Banner) Banner->setActive(false);
  if (MediumBanner) MediumBanner->setActive(true);
}

void GameManager::decide(Outcome outcome) {
  advanceErrand(outcome == Outcome::Won ? Errand::Event::Won : Errand::Event::Failed);
  // The guidance arrows and the route's chevrons see to themselves (they look at the outcome
  // every frame, as the errand may show an arrow again); the level's markers stand still.
  if (DataOfLevel* data = levelData())
    for (const cc::Ref<cc::GameObject>& marker : data->markers) show(marker, false);
}

cc::Routine GameManager::LevelFail() {
  if (outcome() == Outcome::Won) co_return;
  decide(Outcome::Failed);
  // The cause ("Time Up!", water) is on the message strip, which the open town map would hide.
  Big_Map_on_of(false);
  co_await cc::WaitForSeconds(2.0f);
  show(Controls_Canvas, false);
  show(Other_Canvas, true);
  // The balance as it is now, with the roadside coins picked up on the way: the menu shows the
  // same figure next, and a ramp course has no balance of its own written at its start.
  setText(failTotal_Scpre, std::to_string(cc::Wallet::getFunds(currency::coins)));
  show(Fail_Panel, true);
  if (Banner) Banner->setActive(false);
  if (MediumBanner) MediumBanner->setActive(true);
}

cc::Routine GameManager::LevelComplete() {
  co_await cc::WaitForSeconds(1.5f);
  if (outcome() != Outcome::Playing) co_return;
  if (cc::DrivingControls* c = controls()) c->getOut();
  if (cc::VehicleDriver* d = currentDriver()) {
    d->vehicleStatus = cc::VehicleStatus::EmptyOff;
    cc::Log::debug("vehicle status: EmptyOff");
  }
  islevelcomplete = true;
  decide(Outcome::Won);
  Big_Map_on_of(false);
  istimeActivate = false;
  screen::enableCanvas(Controls_Canvas, false);
  if (GamplaySource) GamplaySource->stop();
  if (CompleteSource) CompleteSource->play();
  show(Complete_Panel, true);
  scoring_system();
}

void GameManager::startLevelComplete() { startRoutine(LevelComplete()); }
