#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace cc {
namespace {

constexpr float kTiny = 1e-6f;

// Any unit vector at right angles to the unit vector d.
glm::vec3 anyPerpendicular(const glm::vec3& d) {
  const glm::vec3 axis = std::abs(d.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
  return glm::normalize(glm::cross(d, axis));
}

// The part of v at right angles to the unit vector d, normalized; zero when v lies along d.
glm::vec3 perpendicularPart(const glm::vec3& v, const glm::vec3& d) {
  const glm::vec3 p = v - d * glm::dot(v, d);
  const float len = glm::length(p);
  return len > 1e-4f * std::max(1.0f, glm::length(v)) ? p / len : glm::vec3(0.0f);
}

}  // namespace

glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < kTiny || lt < kTiny) return glm::quat(1, 0, 0, 0);
  const glm::vec3 a = from / lf, b = to / lt;
  const float c = glm::dot(a, b);
  if (c < -0.999999f) return glm::angleAxis(3.14159265f, anyPerpendicular(a));  // opposite
  const glm::vec3 axis = glm::cross(a, b);
  const float s = std::sqrt((1.0f + c) * 2.0f);
  return glm::normalize(glm::quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

TwoBoneResult solveTwoBone(const glm::vec3& root, const glm::vec3& mid, const glm::vec3& end, const glm::vec3& target,
                           const glm::vec3& bendHint) {
  const float l1 = glm::length(mid - root), l2 = glm::length(end - mid);
  if (l1 < kTiny || l2 < kTiny) return {mid, end};
  glm::vec3 toTarget = target - root;
  float d = glm::length(toTarget);
  glm::vec3 dir;
  if (d > kTiny) {
    dir = toTarget / d;
  } else {  // target on the root joint: keep the limb's present heading
    const glm::vec3 now = end - root;
    dir = glm::length(now) > kTiny ? glm::normalize(now) : glm::normalize(mid - root);
  }
  // Reach no further than the straight limb, and no closer than the folded one.
  d = std::clamp(d, std::abs(l1 - l2) + 1e-5f, l1 + l2);

  glm::vec3 pole = perpendicularPart(mid - root, dir);
  if (pole == glm::vec3(0.0f)) pole = perpendicularPart(bendHint, dir);
  if (pole == glm::vec3(0.0f)) pole = anyPerpendicular(dir);

  const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d), -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
  return {root + l1 * (cosA * dir + sinA * pole), root + dir * d};
}

void applyTwoBone(Transform& upper, Transform& lower, const Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint) {
  const glm::vec3 a = upper.position(), b = lower.position(), c = end.position();
  const TwoBoneResult r = solveTwoBone(a, b, c, target, bendHint);
  upper.setRotation(rotationBetween(b - a, r.mid - a) * upper.rotation());
  const glm::vec3 bNow = lower.position(), cNow = end.position();
  lower.setRotation(rotationBetween(cNow - bNow, r.end - bNow) * lower.rotation());
}

}  // namespace cc
