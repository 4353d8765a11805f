#include "platform/kit/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace cc {
namespace {
// Summed frame times fall a rounding error short of a duration they should meet exactly; a
// microsecond is far below one frame, so no glide lands a frame early because of it.
constexpr double kArrivalSlack = 1e-6;
}  // namespace

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::InOut: return t * t * (3.f - 2.f * t);
    case Ease::Linear: break;
  }
  return t;
}

Tween::Tween(const Tween& other) : Component(other), ease_(other.ease_) {}

Tween& Tween::move(GameObject& object, const glm::vec3& position, const glm::quat& rotation, float seconds, Ease ease,
                   Done onDone) {
  Tween* tween = object.getComponent<Tween>();
  if (!tween) tween = object.addComponent<Tween>();
  tween->start(position, rotation, seconds, ease, std::move(onDone));
  return *tween;
}

Tween& Tween::to(GameObject& object, const Transform& target, float seconds, Ease ease, Done onDone) {
  return move(object, target.position(), target.rotation(), seconds, ease, std::move(onDone));
}

void Tween::cancel(GameObject& object) {
  if (Tween* tween = object.getComponent<Tween>()) {
    tween->moving_ = false;
    tween->onDone_ = nullptr;
  }
}

bool Tween::isMoving(const GameObject& object) {
  const Tween* tween = object.getComponent<Tween>();
  return tween && tween->moving_;
}

float Tween::progress() const {
  if (!moving_ || duration_ <= 0.0) return 1.f;
  return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void Tween::start(const glm::vec3& position, const glm::quat& rotation, float seconds, Ease ease, Done onDone) {
  const Transform& t = transform();
  fromPos_ = t.position();
  fromRot_ = t.rotation();
  toPos_ = position;
  toRot_ = glm::normalize(rotation);
  duration_ = seconds > 0.f ? seconds : 0.0;  // also turns NaN into "land now"
  elapsed_ = 0.0;
  ease_ = ease;
  onDone_ = std::move(onDone);
  startFrame_ = Time::frameCount();
  moving_ = true;
  if (duration_ <= 0.0) land();
}

void Tween::onLateUpdate() {
  if (!moving_ || Time::frameCount() == startFrame_) return;
  elapsed_ += Time::deltaTime();
  if (elapsed_ + kArrivalSlack >= duration_) return land();
  const float e = applyEase(ease_, static_cast<float>(elapsed_ / duration_));
  // glm::slerp negates one end when their dot product is negative: the short way round.
  transform().setPositionAndRotation(glm::mix(fromPos_, toPos_, e), glm::slerp(fromRot_, toRot_, e));
}

void Tween::land() {
  transform().setPositionAndRotation(toPos_, toRot_);
  moving_ = false;
  // The callback may start the next glide of this object, so it must not find this one's.
  Done done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done();
}

}  // namespace cc
