/*
 * Turns a finger's place on the stick into a vector no longer than 1; each change ends in hand(),
 * which passes it to the current rider's input and moves the knob.
 */
#include "platform/drive/TouchStick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/drive/InputState.h"
#include "platform/ui/RectTransform.h"

namespace cc {

void TouchStick::follow(glm::vec2 p) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  const Rect onScreen = r->screenRect();
  const glm::vec2 half = onScreen.size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  glm::vec2 v = (p - onScreen.center()) / half;
  v.y = -v.y;  // the screen's y runs down
  const float len = glm::length(v);
  // Past the rim only direction counts: 150 pixels right of centre with a half-size of 100 gives
  // 1.5, cut to 1.
  value_ = len > 1.0f ? v / len : v;
  InputState::current().used(InputDevice::Touch);  // walking by the stick: the hints speak of it
  hand();
}

OnFootInput* TouchStick::target() const {
  if (const GameObject* root = riders.get()) {
    const Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (GameObject& who = t.child(i).gameObject(); who.activeInHierarchy())
        if (auto* in = who.getComponent<OnFootInput>()) return in;
    // No fallback to input once riders is set.
    return nullptr;
  }
  return input.get();
}

void TouchStick::hand() {
  OnFootInput* in = target();
  // Without this, a rider swapped out mid-press would keep the last move.
  if (OnFootInput* before = handedTo_.get(); before && before != in) before->touchStick = glm::vec2(0.0f);
  handedTo_ = in;
  if (in) in->touchStick = value_;
  // Sizes 200 and 80 shift the knob at most 60, keeping it inside the stick.
  if (RectTransform* k = knob.get())
    if (const RectTransform* r = rectTransform()) k->anchoredPosition = value_ * (r->sizeDelta - k->sizeDelta) * 0.5f;
}

void TouchStick::onCreate() {
  onPointerUp.addListener([this] {
    value_ = glm::vec2(0.0f);
    hand();
  });
}

void TouchStick::onUpdate() {
  if (!isPressed()) value_ = glm::vec2(0.0f);
  hand();
}

void TouchStick::onDisable() {
  Selectable::onDisable();
  value_ = glm::vec2(0.0f);
  hand();
}

}  // namespace cc
