#pragma once
// Small value types shared by the physics components and their world.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "platform/core/Bounds.h"

namespace cc {

class Collider;
class GameObject;
class Rigidbody;

// Bit flags that lock a body's movement along world axes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) == static_cast<std::uint32_t>(flag);
}

// How Rigidbody::addForce reads its vector.
enum class ForceMode {
  Force,           // newtons, spread over the next physics step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// What a ray found.
struct RaycastHit {
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // unit, facing the ray's origin
  float distance = 0.0f;   // from the origin along the ray
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;  // the body the collider belongs to, or null
};

struct RaycastOptions {
  bool hitTriggers = false;               // trigger colliders are skipped unless set
  std::uint32_t layerMask = 0xffffffffu;  // bit n lets colliders of layer n be hit
  const GameObject* ignore = nullptr;     // colliders in this object's subtree are skipped
  bool staticOnly = false;                // only colliders without a rigid body (the town, not what moves in it)
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace cc
