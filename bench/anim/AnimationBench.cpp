// One animation step of a town's figures: riders and pedestrians walking, each with both hands
// on a goal and a look-at point, and plain animators with no rig.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"

namespace {

using namespace cc;

// Two benchmarks time AnimationSystem::animate called directly, with no Engine::frame around it.
// Each builds its own Engine, adds the system and creates its objects inside layout before the
// timed loop starts, so setup is not measured. In the first, Grips feeds the IK work: its callback
// writes goals through the animator pointer it was given, which must be set before the first step.
class Grips : public Component {
 public:
  Animator* animator = nullptr;
  void onAnimatorIK(int) override {
    // The offsets are added in world axes, so turning the figure would not turn its goals. A
    // figure at (2, 0, 0) gets its right-hand goal at (2.2, 1.2, 0.35).
    const glm::vec3 p = transform().position();
    animator->setIKPosition(IKGoal::RightHand, p + glm::vec3(0.2f, 1.2f, 0.35f));
    animator->setIKPositionWeight(IKGoal::RightHand, 1.0f);
    animator->setIKPosition(IKGoal::LeftHand, p + glm::vec3(-0.2f, 1.2f, 0.35f));
    animator->setIKPositionWeight(IKGoal::LeftHand, 1.0f);
    animator->setLookAtPosition(p + glm::vec3(1.0f, 1.6f, 3.0f));
    animator->setLookAtWeight(1.0f);
  }
};

void BM_AnimateFigures(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  Engine engine;
  auto* system = engine.addSystem<AnimationSystem>();
  engine.layout([&] {
    for (int i = 0; i < figures; ++i) {
      GameObject* go = engine.create("figure");
      // Rows of ten, 2 units apart: i = 13 lands at (6, 0, 2).
      go->transform().setPosition({static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
      HumanoidRig::build(*go);
      auto* anim = go->addComponent<Animator>();
      anim->addState("walk", 1.0f, true).motion = HumanoidMotion::Walk;
      anim->addEvent("walk", 0.5f, "Step");
      // onAnimatorIK dereferences this pointer without a check.
      go->addComponent<Grips>()->animator = anim;
    }
  });
  for (auto _ : state) system->animate(1.0f / 60);
  // Counts figures, not steps, so the rates for 1 and 20 figures compare directly.
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_AnimateFigures)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_AnimateStatesOnly(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Engine engine;
  auto* system = engine.addSystem<AnimationSystem>();
  engine.layout([&] {
    for (int i = 0; i < count; ++i) {
      auto* anim = engine.create("prop")->addComponent<Animator>();
      anim->addState("Idle", 2.0f, true);
      anim->addState("Walk", 1.0f, true);
      anim->addTransition({"Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.5f}}});
    }
  });
  for (auto _ : state) system->animate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimateStatesOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
