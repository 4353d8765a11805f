#pragma once
// Glides: an object's world position and rotation move together to a target pose over a span
// of game time, the rotation turning the short way.
//
//     cc::Tween::to(*camera, campos->transform(), 1.5f);
//     cc::Tween::move(*door, openPos, openRot, 0.4f, cc::Ease::InOut, [this] { opened(); });
//
// Rules:
//   - A glide advances in the late update (frame step 7) by the frame's game time, starting
//     with the frame after the one it was asked in; time scale 0 holds it where it is.
//   - It lands exactly on the target in the first frame whose game time completes its
//     duration, never before, then calls its completion callback once. A duration of 0 (or
//     less) lands at once, inside the call that asked for it.
//   - One glide per object: a new one starts from wherever the object is and replaces the old,
//     whose callback is dropped.
//   - The target is taken when the glide starts; a target object that moves later is not
//     followed.
//   - The glide lives in a Tween component that the first glide adds to the object. While the
//     object is hidden its glide waits; destroying the object ends it without a callback.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Transform;

enum class Ease {
  Linear,  // constant speed
  InOut,   // starts and ends gently (smoothstep)
};

float applyEase(Ease ease, float t);  // eased progress for t in [0, 1]; 0 and 1 stay put

class Tween : public Component {
 public:
  using Done = std::function<void()>;

  // Glides object to a world position and rotation over seconds of game time.
  static Tween& move(GameObject& object, const glm::vec3& position, const glm::quat& rotation, float seconds,
                     Ease ease = Ease::Linear, Done onDone = {});
  // Glides object to target's world position and rotation as they are now.
  static Tween& to(GameObject& object, const Transform& target, float seconds, Ease ease = Ease::Linear,
                   Done onDone = {});
  static void cancel(GameObject& object);          // stops where it is; no callback
  static bool isMoving(const GameObject& object);  // a glide of object is under way

  Tween() = default;
  Tween(const Tween& other);  // a copy (of a template) starts with no glide

  bool moving() const { return moving_; }
  float progress() const;  // share of the duration elapsed, 0 to 1 (1 when idle)
  const glm::vec3& targetPosition() const { return toPos_; }
  const glm::quat& targetRotation() const { return toRot_; }

  void onLateUpdate() override;

 private:
  void start(const glm::vec3& position, const glm::quat& rotation, float seconds, Ease ease, Done onDone);
  void land();

  glm::vec3 fromPos_{0.f}, toPos_{0.f};
  glm::quat fromRot_{1.f, 0.f, 0.f, 0.f}, toRot_{1.f, 0.f, 0.f, 0.f};
  double duration_ = 0.0;
  double elapsed_ = 0.0;  // summed in double so that long glides keep their precision
  Ease ease_ = Ease::Linear;
  Done onDone_;
  std::uint64_t startFrame_ = 0;  // the frame the glide was asked in does not advance it
  bool moving_ = false;
};

}  // namespace cc
