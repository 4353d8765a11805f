// The rider's posture: hands and feet pinned to targets on top of the animation, the head
// turned to a point, all of it off with the master switch.
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "world/IkControll.h"

namespace {

// Each test gets a fresh engine with one humanoid figure, an animator with a single state, and the
// posture component switched on but given no targets. A test then assigns targets, runs frames and
// compares the bones with the targets or with the recorded rest pose.
class Posture : public ::testing::Test {
 protected:
  Posture() {
    engine.addSystem<cc::AnimationSystem>();
    figure = engine.create("Figure");
    rig = cc::HumanoidRig::build(*figure);
    figure->addComponent<cc::Animator>()->addState("Idle", 2.0f);
    ik = figure->addComponent<IkControll>();
    ik->ikActive = true;
    // Grips in front of the chest, within reach.
    right = engine.create("Right grip");
    right->transform().setPosition({0.2f, 1.1f, 0.35f});
    left = engine.create("Left grip");
    left->transform().setPosition({-0.2f, 1.1f, 0.35f});
    look = engine.create("Look here");
    look->transform().setPosition({3.0f, 1.6f, 3.0f});
    // The frames run before any target is set, so the hand positions recorded next are those of
    // the animation alone. Recorded after a grip was assigned, they could not tell a free hand
    // from a held one.
    engine.runFrames(2);
    restRight = hand(cc::HumanBone::RightHand);
    restLeft = hand(cc::HumanBone::LeftHand);
  }

  glm::vec3 hand(cc::HumanBone b) { return rig->bone(b)->position(); }
  void frames(int n = 2) { engine.runFrames(n); }

  cc::Engine engine;
  cc::GameObject* figure = nullptr;
  cc::HumanoidRig* rig = nullptr;
  IkControll* ik = nullptr;
  cc::GameObject *right = nullptr, *left = nullptr, *look = nullptr;
  glm::vec3 restRight{0.0f}, restLeft{0.0f};
};

TEST_F(Posture, HandsHoldTheirTargetsAndLetGoOneAtATime) {
  ik->rightHandObj = right;
  ik->leftHandObj = left;
  frames();
  EXPECT_LT(glm::length(hand(cc::HumanBone::RightHand) - right->transform().position()), 0.01f);
  EXPECT_LT(glm::length(hand(cc::HumanBone::LeftHand) - left->transform().position()), 0.01f);

  ik->rightHandObj = nullptr;  // the right hand is free again, the left keeps its grip
  frames();
  EXPECT_LT(glm::length(hand(cc::HumanBone::RightHand) - restRight), 0.01f);
  EXPECT_LT(glm::length(hand(cc::HumanBone::LeftHand) - left->transform().position()), 0.01f);
}

TEST_F(Posture, WithTheSwitchOffTheAnimationAloneMovesTheLimbs) {
  ik->rightHandObj = right;
  ik->leftHandObj = left;
  ik->headLookAt = look;
  ik->ikActive = false;
  // All three targets are assigned here, so only the master switch can account for hands that stay
  // at rest.
  frames();
  EXPECT_LT(glm::length(hand(cc::HumanBone::RightHand) - restRight), 1e-4f);
  EXPECT_LT(glm::length(hand(cc::HumanBone::LeftHand) - restLeft), 1e-4f);
  // Disabled, it gets no passes at all.
  ik->ikActive = true;
  // The switch is on again and the grips are still set, which leaves the disabled component as the
  // only reason for a resting hand.
  ik->setEnabled(false);
  frames();
  EXPECT_LT(glm::length(hand(cc::HumanBone::RightHand) - restRight), 1e-4f);
}

TEST_F(Posture, OnlyALookAtTargetTurnsTheHeadAndLeavesTheLimbs) {
  const glm::quat before = rig->bone(cc::HumanBone::Head)->rotation();
  ik->headLookAt = look;
  frames();
  EXPECT_LT(glm::length(hand(cc::HumanBone::RightHand) - restRight), 1e-4f);
  const glm::vec3 toLook = glm::normalize(look->transform().position() - rig->bone(cc::HumanBone::Head)->position());
  const glm::vec3 facing = rig->bone(cc::HumanBone::Head)->forward();
  // The absolute value is taken because a quaternion and its negative are the same rotation. A dot
  // below 0.9999 means a turn of more than about 1.6 degrees.
  EXPECT_LT(std::abs(glm::dot(rig->bone(cc::HumanBone::Head)->rotation(), before)), 0.9999f);
  // The point lies about 45 degrees to the side, where an unturned head would score near 0.71, so
  // 0.9 needs a real turn but not an exact aim.
  EXPECT_GT(glm::dot(facing, toLook), 0.9f);
}

}  // namespace
