#pragma once
// The analytic two-bone limb solver (shoulder-elbow-wrist, hip-knee-ankle), by the law of
// cosines. Segment lengths never change; an unreachable target straightens the limb toward it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cc {

class Transform;

struct TwoBoneResult {
  glm::vec3 mid;  // where the middle joint goes
  glm::vec3 end;  // where the end joint goes: on the target when it is reachable
};

// Joint positions for a limb rooted at root whose joints are now at mid and end. The limb
// bends in the plane it bends in now; a straight limb bends toward bendHint. Never NaN for
// finite input.
TwoBoneResult solveTwoBone(const glm::vec3& root, const glm::vec3& mid, const glm::vec3& end, const glm::vec3& target,
                           const glm::vec3& bendHint);

// Turns upper and lower (world rotations) so that the end joint of the chain reaches toward
// target as solveTwoBone says. end is the transform at the tip joint (a hand, a foot).
void applyTwoBone(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint);

// The shortest rotation taking direction from onto direction to (neither needs unit length).
glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to);

}  // namespace cc
