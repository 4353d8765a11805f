#pragma once
// Procedural body motions that stand in for authored animation clips. Each motion is a pure
// function of the phase within the state (0 at its start, 1 at its end; a looping state runs
// one cycle per pass), so the same state at the same moment always gives the same pose.
#include "platform/anim/HumanoidRig.h"

namespace cc {

enum class HumanoidMotion {
  None,   // drives nothing: on the base layer the rig holds its rest pose, on upper layers it
          // leaves the layers below alone
  Idle,   // standing, breathing
  Walk,   // a stride cycle: legs and arms swing in opposition
  Sit,    // seated on the rig's origin (a seat), thighs level, hands forward on a wheel
  Ride,   // astride a bike: leaning forward, knees bent, arms out to the bars
  Reach,  // both arms rise to hold something out in front (handing over, taking)
  Emote,  // a gesture chosen by the state's variant (see kEmoteCount)
};

inline constexpr int kEmoteCount = 8;  // wave, cheer, clap, hands on hips, shrug, point, bow, dance

// The pose of motion at phase (0..1); variant picks the emote (modulo kEmoteCount).
HumanoidPose motionPose(HumanoidMotion motion, int variant, float phase);

// Each bone rotated from a toward b by t in 0..1 (the hips offset likewise).
HumanoidPose blendPoses(const HumanoidPose& a, const HumanoidPose& b, float t);

}  // namespace cc
