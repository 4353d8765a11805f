/*
 * Passes a day claimed in the calendar on to the prize grant and then to the prize panel. A
 * missing record or widget drops only its part of the display, not the grant.
 */
#include "frontend/DailyRewardPrizes.h"

#include "frontend/Prizes.h"
#include "platform/core/Log.h"

DailyRewardPrizes::DailyRewardPrizes() { expose("OnClaimPrize", &DailyRewardPrizes::OnClaimPrize); }

void DailyRewardPrizes::onCreate() {
  if (!calendar) return;
  // The handler holds a Ref and tests it before the call, rather than relying on a bare this.
  calendar->claimHandler = [self = cc::Ref<DailyRewardPrizes>(this)](int day) {
    if (self) self->OnClaimPrize(day);
  };
}

std::string DailyRewardPrizes::message(const cc::DayReward& record) {
  if (record.reward < 1) return "You got " + record.unit + "!";
  return "You got " + std::to_string(record.reward) + " " + record.unit + "!";
}

void DailyRewardPrizes::OnClaimPrize(int day) {
  const cc::DayReward* record = calendar ? calendar->reward(day) : nullptr;
  if (day < 1 || day > cc::RewardCalendar::kDays) {
    cc::Log::line("DailyRewardPrizes: there is no prize for day " + std::to_string(day));
    return;
  }
  if (panelReward) panelReward->setActive(true);
  if (record && imageReward) imageReward->sprite = record->sprite;
  frontend::grant(frontend::prizeOfDay(day), characters);
  if (record && textReward) textReward->text = message(*record);
}
