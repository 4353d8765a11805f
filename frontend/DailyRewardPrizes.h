#pragma once
// The game's side of the daily reward calendar: when a day is claimed it grants that day's
// prize (coins or cash, outfit items, a vehicle) and shows the prize panel with the day's
// picture and a message ("You got 500 Coins!", or "You got Sunglasses!" when the record has
// no amount). The calendar decides whether a claim is allowed and records it in the same
// transaction as the grant.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kit/RewardCalendar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DailyRewardPrizes : public cc::Component {
 public:
  cc::Ref<cc::RewardCalendar> calendar;  // its claims come here once this is created
  cc::Ref<cc::GameObject> panelReward;   // the prize panel
  cc::Ref<cc::Image> imageReward;        // its picture
  cc::Ref<cc::Text> textReward;          // its message
  int characters = 2;                    // the game's characters, each of whom owns an item prize

  DailyRewardPrizes();  // named operation "OnClaimPrize"

  void OnClaimPrize(int day);  // grants day 1..7 and shows it; any other day grants nothing

  // "You got {0}!" with the unit when reward < 1, else "You got {0} {1}!" with amount and unit.
  static std::string message(const cc::DayReward& record);

  void onCreate() override;
};
