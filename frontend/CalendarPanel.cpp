#include "frontend/CalendarPanel.h"

CalendarPanel::CalendarPanel() { expose("Claim", &CalendarPanel::Claim); }

void CalendarPanel::Claim() {
  if (calendar) calendar->claim();
  refresh();
}

void CalendarPanel::refresh() {
  if (!calendar) return;
  const bool open = calendar->canClaim();
  const int due = calendar->dueDay();
  // While a claim is open the days before the due one are done; once today's is taken, every
  // day up to the last claim is (all seven after day 7, until the cycle starts again).
  const int doneUpTo = open ? due - 1 : calendar->lastClaimedDay();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    cc::GameObject* tile = tiles[i].get();
    if (!tile) continue;
    const int day = static_cast<int>(i) + 1;
    if (cc::Transform* mark = tile->transform().find(kClaimedMark)) mark->gameObject().setActive(day <= doneUpTo);
    if (cc::Transform* mark = tile->transform().find(kDueMark)) mark->gameObject().setActive(open && day == due);
  }
  if (claimButton) claimButton->setInteractable(open);
  if (countdown)
    countdown->text = open ? "Your prize is ready!"
                           : "Next prize in " + cc::RewardCalendar::formatCountdown(calendar->timeToNextClaim());
}
