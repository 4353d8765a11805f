#include "platform/drive/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace cc {

namespace {
constexpr float kDeadZone = 0.12f;

template <class Arr, class E>
auto& slot(Arr& a, E e) {
  return a[static_cast<std::size_t>(e)];
}
}  // namespace

InputState& InputState::current() {
  static InputState state;
  return state;
}

namespace {
// A press and its release inside one frame (a quick tap, or two events in one poll) still shows
// as held for the frame that reads it: otherwise a tapped Esc would never pause.
void press(InputState::Held& h, bool down) {
  const std::uint64_t now = Time::frameCount();
  if (down) {
    h.down = true;
    h.since = now;
    h.releaseAfter = 0;
  } else if (h.down && h.since == now) {
    h.releaseAfter = now + 1;  // held through the frame that reads it, then up
  } else {
    h.down = false;
  }
}
bool isHeld(const InputState::Held& h) {
  return h.down && (h.releaseAfter == 0 || Time::frameCount() <= h.releaseAfter);
}
}  // namespace

void InputState::setKey(Key k, bool held) { press(slot(keys_, k), held); }
bool InputState::held(Key k) const { return isHeld(slot(keys_, k)); }
void InputState::setButton(PadButton b, bool held) { press(slot(buttons_, b), held); }
bool InputState::held(PadButton b) const { return isHeld(slot(buttons_, b)); }

void InputState::setAxis(PadAxis a, float v) {
  const bool trigger = a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight;
  slot(axes_, a) = std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
}

float InputState::axis(PadAxis a) const {
  float v = slot(axes_, a);
  if (std::abs(v) < kDeadZone) return 0.0f;
  // Rescale so the stick still reaches full travel past the dead zone.
  return std::copysign((std::abs(v) - kDeadZone) / (1.0f - kDeadZone), v);
}

void InputState::addPointerDrag(float dx, float dy) {
  if (dragFrame_ != Time::frameCount()) drag_ = glm::vec2(0.0f);
  dragFrame_ = Time::frameCount();
  drag_ += glm::vec2(dx, dy);
}

glm::vec2 InputState::pointerDrag() const { return dragFrame_ == Time::frameCount() ? drag_ : glm::vec2(0.0f); }

void InputState::clear() {
  const InputDevice device = lastDevice_;
  *this = InputState{};
  lastDevice_ = device;
}

}  // namespace cc
