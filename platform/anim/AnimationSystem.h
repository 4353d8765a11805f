#pragma once
// Drives every enabled animator on an active object once per frame, in the engine's animation
// step (after late update), with scaled game time. Add it to the engine before the scene's
// objects are made: an animator looks the system up once, when it is created, and without one
// it stands still.
#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace cc {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  void animate(float dt) override;  // advances the animators in the order they were enabled
  std::size_t animatorCount() const { return animators_.size(); }  // those registered now

  // Whether anyone sees the bodies. With nothing drawn (a headless run) animators still keep
  // time, fire their events and take their transitions, but pose no rig and run no IK pass:
  // those only place body parts for the eye.
  void setPosesShown(bool on) { posesShown_ = on; }
  bool posesShown() const { return posesShown_; }

 private:
  friend class Animator;
  void add(Animator& a);
  void remove(Animator& a);

  std::vector<Animator*> animators_;
  std::vector<Ref<Animator>> pass_;  // this frame's list: animators may come and go mid-frame
  bool posesShown_ = true;
};

}  // namespace cc
