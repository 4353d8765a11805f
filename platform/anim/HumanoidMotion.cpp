/*
 * Turns a motion and a phase into a full-body pose, using sine waves, eased ramps and fixed joint
 * angles. The public entry clamps the phase, picks one builder and returns its pose by value,
 * keeping nothing between calls. A builder starts from the rest pose or a still idle and
 * overwrites just the bones it moves, mostly through two limb helpers that mirror left and right.
 * Cyclic motions run whole cycles per pass, so a loop joins without a jump.
 */
#include "platform/anim/HumanoidMotion.h"

#include <algorithm>
#include <cmath>

namespace cc {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kLeft = -1.0f, kRight = 1.0f;  // which way "outward" is along X

// A positive angle tips an upright part such as the spine forward but swings a hanging limb
// backward, hence the negated forward angles below.
glm::quat rx(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(1, 0, 0)); }
glm::quat ry(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(0, 1, 0)); }
glm::quat rz(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1)); }

float smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// An arm raised `forward` degrees in front, `out` degrees to its side, turned `yawIn` degrees
// toward the body's midline, with the elbow bent `elbow` degrees.
void arm(HumanoidPose& p, float side, float forward, float out, float elbow, float yawIn = 0.0f) {
  const bool right = side > 0;
  // Products apply right to left: the arm swings forward, then out, then yaws. Yaw comes last
  // because it carries a raised arm inward, while a hanging one would merely twist.
  p[right ? HumanBone::RightUpperArm : HumanBone::LeftUpperArm] = ry(-side * yawIn) * rz(side * out) * rx(-forward);
  p[right ? HumanBone::RightLowerArm : HumanBone::LeftLowerArm] = rx(-elbow);
}

// A leg swung `forward` degrees, spread `out` degrees, the knee bent `knee` degrees.
void leg(HumanoidPose& p, float side, float forward, float out, float knee, float foot = 0.0f) {
  const bool right = side > 0;
  p[right ? HumanBone::RightUpperLeg : HumanBone::LeftUpperLeg] = rz(side * out) * rx(-forward);
  p[right ? HumanBone::RightLowerLeg : HumanBone::LeftLowerLeg] = rx(knee);
  p[right ? HumanBone::RightFoot : HumanBone::LeftFoot] = rx(foot);
}

// Seated: the hips come down so that the thighs rest on the rig's origin.
constexpr float kSeatDrop = -0.86f;

HumanoidPose idle(float t) {
  HumanoidPose p;
  const float breath = std::sin(kTau * t);
  p[HumanBone::Spine] = rx(1.5f * breath);
  p[HumanBone::Head] = rx(-1.5f * breath);
  arm(p, kLeft, 2.0f, 6.0f + breath, 8.0f);
  arm(p, kRight, 2.0f, 6.0f + breath, 8.0f);
  return p;
}

HumanoidPose walk(float t) {
  HumanoidPose p;
  const float s = std::sin(kTau * t), c = std::cos(kTau * t);
  // A knee bends further just while its leg travels forward: at t = 0 the left leg passes under
  // the hips with its knee at 40 degrees, the right knee at 5.
  leg(p, kLeft, 25.0f * s, 2.0f, 5.0f + 35.0f * std::max(0.0f, c), -5.0f * s);
  leg(p, kRight, -25.0f * s, 2.0f, 5.0f + 35.0f * std::max(0.0f, -c), 5.0f * s);
  arm(p, kLeft, -20.0f * s, 6.0f, 15.0f);
  arm(p, kRight, 20.0f * s, 6.0f, 15.0f);
  p[HumanBone::Spine] = ry(5.0f * s) * rx(3.0f);
  p.hipsOffset.y = -0.025f * s * s;
  return p;
}

HumanoidPose sit() {
  HumanoidPose p;
  p.hipsOffset.y = kSeatDrop;
  p[HumanBone::Spine] = rx(-8.0f);
  leg(p, kLeft, 88.0f, 4.0f, 85.0f, -3.0f);
  leg(p, kRight, 88.0f, 4.0f, 85.0f, -3.0f);
  arm(p, kLeft, 50.0f, 8.0f, 35.0f, 10.0f);
  arm(p, kRight, 50.0f, 8.0f, 35.0f, 10.0f);
  return p;
}

HumanoidPose ride() {
  HumanoidPose p;
  p.hipsOffset.y = kSeatDrop;
  p[HumanBone::Spine] = rx(25.0f);
  p[HumanBone::Head] = rx(-20.0f);
  leg(p, kLeft, 60.0f, 12.0f, 80.0f);
  leg(p, kRight, 60.0f, 12.0f, 80.0f);
  arm(p, kLeft, 70.0f, 8.0f, 20.0f);
  arm(p, kRight, 70.0f, 8.0f, 20.0f);
  return p;
}

HumanoidPose reach(float t) {
  HumanoidPose p;
  // The rise ends at 30% of the pass and then holds; at t = 0.15, r is 0.5 and the arms are 45
  // degrees forward.
  const float r = smooth(0.0f, 0.3f, t);
  p[HumanBone::Spine] = rx(5.0f * r);
  arm(p, kLeft, 5.0f + 80.0f * r, 4.0f, 20.0f - 10.0f * r, 8.0f * r);
  arm(p, kRight, 5.0f + 80.0f * r, 4.0f, 20.0f - 10.0f * r, 8.0f * r);
  return p;
}

HumanoidPose emote(int variant, float t) {
  HumanoidPose p = idle(0.0f);
  switch (variant) {
    case 0: {  // wave with the right hand
      arm(p, kRight, 0.0f, 150.0f, 15.0f);
      // Replaces the forearm rotation that arm() has just written, so it must come after that
      // call.
      p[HumanBone::RightLowerArm] = rz(25.0f * std::sin(3.0f * kTau * t)) * rx(-15.0f);
      break;
    }
    case 1: {  // cheer, both arms pumping overhead
      const float pump = 10.0f * std::sin(2.0f * kTau * t);
      arm(p, kLeft, 0.0f, 160.0f + pump, 10.0f);
      arm(p, kRight, 0.0f, 160.0f + pump, 10.0f);
      p[HumanBone::Head] = rx(-10.0f);
      break;
    }
    case 2: {  // clap in front of the chest
      const float clap = 8.0f * std::sin(4.0f * kTau * t);
      arm(p, kLeft, 60.0f, 0.0f, 50.0f, 20.0f + clap);
      arm(p, kRight, 60.0f, 0.0f, 50.0f, 20.0f + clap);
      break;
    }
    case 3: {  // hands on hips
      arm(p, kLeft, 0.0f, 40.0f, 0.0f);
      arm(p, kRight, 0.0f, 40.0f, 0.0f);
      // Bends the elbow sideways instead of forward: 40 degrees out at the shoulder less 80 here
      // leaves the forearm slanting 40 degrees back toward the body.
      p[HumanBone::LeftLowerArm] = rz(-kLeft * 80.0f);
      p[HumanBone::RightLowerArm] = rz(-kRight * 80.0f);
      break;
    }
    case 4: {  // shrug, palms turned out
      // The ry turn acts first, about the hanging arm's own length, so it changes only where the
      // bent forearm points: 40 degrees outward from straight ahead.
      p[HumanBone::LeftUpperArm] = rz(kLeft * 15.0f) * ry(kLeft * 40.0f);
      p[HumanBone::RightUpperArm] = rz(kRight * 15.0f) * ry(kRight * 40.0f);
      p[HumanBone::LeftLowerArm] = rx(-90.0f);
      p[HumanBone::RightLowerArm] = rx(-90.0f);
      p[HumanBone::Head] = rz(8.0f * std::sin(kTau * t));
      break;
    }
    case 5: {  // point ahead with the right arm
      arm(p, kRight, 90.0f, 0.0f, 0.0f);
      p[HumanBone::Head] = ry(10.0f);
      break;
    }
    case 6: {  // bow
      // Half a sine wave: upright at both ends, deepest at t = 0.5.
      const float b = std::sin(3.14159265f * t);
      p[HumanBone::Spine] = rx(45.0f * b);
      p[HumanBone::Head] = rx(10.0f * b);
      arm(p, kLeft, 10.0f * b, 4.0f, 5.0f);
      arm(p, kRight, 10.0f * b, 4.0f, 5.0f);
      break;
    }
    default: {  // dance: sway the hips, arms up and bent, knees bobbing
      // The absolute value makes the knees dip four times per pass against one sway of the hips.
      const float s = std::sin(kTau * t), bob = std::abs(std::sin(2.0f * kTau * t));
      p[HumanBone::Hips] = ry(20.0f * s);
      p[HumanBone::Spine] = rz(8.0f * std::sin(2.0f * kTau * t));
      arm(p, kLeft, 30.0f * s, 70.0f, 90.0f);
      arm(p, kRight, -30.0f * s, 70.0f, 90.0f);
      leg(p, kLeft, 10.0f * bob, 4.0f, 20.0f * bob);
      leg(p, kRight, 10.0f * bob, 4.0f, 20.0f * bob);
      p.hipsOffset.y = -0.04f * bob;
      break;
    }
  }
  return p;
}

}  // namespace

HumanoidPose motionPose(HumanoidMotion motion, int variant, float phase) {
  // Phases past 1 hold the end pose and do not wrap, so a looping caller must pass the fraction
  // within the current pass.
  const float t = std::clamp(phase, 0.0f, 1.0f);
  switch (motion) {
    case HumanoidMotion::None: return HumanoidPose{};
    case HumanoidMotion::Idle: return idle(t);
    case HumanoidMotion::Walk: return walk(t);
    case HumanoidMotion::Sit: return sit();
    case HumanoidMotion::Ride: return ride();
    case HumanoidMotion::Reach: return reach(t);
    // The remainder of a negative number is negative in C++, so the count is added back: -1
    // becomes 7, and 9 becomes 1.
    case HumanoidMotion::Emote: return emote(((variant % kEmoteCount) + kEmoteCount) % kEmoteCount, t);
  }
  return HumanoidPose{};
}

HumanoidPose blendPoses(const HumanoidPose& a, const HumanoidPose& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  HumanoidPose out;
  // slerp takes the shorter arc and keeps unit length, which a plain mix of quaternions would not.
  for (size_t i = 0; i < out.rotation.size(); ++i) out.rotation[i] = glm::slerp(a.rotation[i], b.rotation[i], t);
  out.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
  return out;
}

}  // namespace cc
