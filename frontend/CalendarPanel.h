#pragma once
// The seven-day calendar on screen: a tile per day with a "claimed" mark and a highlight on the
// day that is due, a claim button that works only while a claim is possible, and the countdown
// to the next one. It reads the calendar every frame, so it is right after a claim and when
// midnight passes with the screen open.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kit/RewardCalendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class CalendarPanel : public cc::Component {
 public:
  static constexpr const char* kClaimedMark = "Claimed";  // child of a tile
  static constexpr const char* kDueMark = "Due";          // child of a tile

  cc::Ref<cc::RewardCalendar> calendar;
  std::vector<cc::Ref<cc::GameObject>> tiles;  // day 1 first
  cc::Ref<cc::Button> claimButton;
  cc::Ref<cc::Text> countdown;

  CalendarPanel();  // named operation "Claim"

  void Claim();  // claims the due day if the calendar allows it

  void onEnable() override { refresh(); }
  void onUpdate() override { refresh(); }
  void refresh();
};
