#pragma once
// Pins a humanoid's hands and feet to target points and turns its head toward a point, on top
// of whatever the animator plays. The rider holds the pizza box by its grips with it and sits on
// a vehicle with it; the hand-over walker holds the box until it gives it away. Others switch it
// on and off and change its targets; it acts only in the animator's IK pass.
//
// The errand and boarding code (levelplay) reach it through RiderPosture.
#include "levelplay/RiderPosture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class IkControll : public RiderPosture {
 public:
  cc::Ref<cc::Animator> animator;  // found on the same object at start
  bool ikActive = false;           // master switch, a scene setting
  // Targets followed in world position and rotation; empty leaves that limb to the animation.
  cc::Ref<cc::GameObject> rightHandObj;
  cc::Ref<cc::GameObject> rightfootObj;
  cc::Ref<cc::GameObject> leftHandObj;
  cc::Ref<cc::GameObject> leftfootObj;
  cc::Ref<cc::GameObject> headLookAt;

  void onStart() override { animator = gameObject().getComponent<cc::Animator>(); }

  void setHands(const cc::Ref<cc::GameObject>& right, const cc::Ref<cc::GameObject>& left) override {
    rightHandObj = right;
    leftHandObj = left;
  }
  void setFeet(const cc::Ref<cc::GameObject>& right, const cc::Ref<cc::GameObject>& left) override {
    rightfootObj = right;
    leftfootObj = left;
  }
  void setLookAt(const cc::Ref<cc::GameObject>& head) override { headLookAt = head; }

  // Sets the animator's goals from the targets, limbs first, then the head.
  void onAnimatorIK(int /*layer*/) override {
    cc::Animator* a = animator.get();
    if (!a) return;
    if (!ikActive) {
      for (cc::IKGoal g : {cc::IKGoal::RightHand, cc::IKGoal::LeftHand, cc::IKGoal::RightFoot, cc::IKGoal::LeftFoot}) {
        a->setIKPositionWeight(g, 0.0f);
        a->setIKRotationWeight(g, 0.0f);
      }
      return;
    }
    follow(*a, cc::IKGoal::RightHand, rightHandObj);
    follow(*a, cc::IKGoal::LeftHand, leftHandObj);
    follow(*a, cc::IKGoal::RightFoot, rightfootObj);
    follow(*a, cc::IKGoal::LeftFoot, leftfootObj);
    if (cc::GameObject* head = headLookAt.get()) {
      a->setLookAtPosition(head->transform().position());
      a->setLookAtWeight(1.0f);
    }
  }

 private:
  static void follow(cc::Animator& a, cc::IKGoal goal, const cc::Ref<cc::GameObject>& target) {
    cc::GameObject* t = target.get();
    if (!t) return;
    a.setIKPositionWeight(goal, 1.0f);
    a.setIKRotationWeight(goal, 1.0f);
    a.setIKPosition(goal, t->transform().position());
    a.setIKRotation(goal, t->transform().rotation());
  }
};
