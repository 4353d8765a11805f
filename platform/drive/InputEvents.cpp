/*
 * One function-local queue, built on first use, collects posted events; take() swaps in an empty
 * one and returns the batch.
 */
#include "platform/drive/InputEvents.h"

#include <utility>

namespace cc {

namespace {
std::vector<InputEvent>& queue() {
  static std::vector<InputEvent> q;
  return q;
}
}  // namespace

void InputEvents::post(InputEvent e) { queue().push_back(std::move(e)); }

std::vector<InputEvent> InputEvents::take() { return std::exchange(queue(), {}); }

void InputEvents::clear() { queue().clear(); }

}  // namespace cc
