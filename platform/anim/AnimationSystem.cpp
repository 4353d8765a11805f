#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace cc {

void AnimationSystem::add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) { std::erase(animators_, &a); }

void AnimationSystem::animate(float dt) {
  pass_.assign(animators_.begin(), animators_.end());
  for (Ref<Animator>& ref : pass_) {
    Animator* a = ref.get();
    // An event of an earlier animator may have switched this one off.
    if (a && a->isActiveAndEnabled()) a->update(dt);
  }
  pass_.clear();
}

}  // namespace cc
