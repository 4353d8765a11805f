#pragma once
// The pavements beside every road stand on the ground, their kerbs a little higher, and so does
// the pizza shop's floor: people who stand or walk there are placed on top, not in them.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/LevelFile.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

constexpr float kPavementTop = 0.08f;
constexpr float kKerbTop = 0.14f;
constexpr float kKerbWidth = 0.24f;
constexpr float kShopFloorTop = 0.04f;

class Pavements {
 public:
  explicit Pavements(const LevelFile& file);
  float heightAt(const glm::vec3& world) const;  // the top under a point; 0 off the pavements

 private:
  struct Strip {
    glm::vec2 mid, along;  // along: unit, from one end node to the other
    float halfLength;      // of the pavement, which stops short of the junctions
  };
  std::vector<Strip> strips_;
  Strip floor_{};  // the shop's, as long as it is deep
  float floorHalfWidth_ = 0.0f;
  float roadHalfWidth_ = 0.0f, pavementWidth_ = 0.0f;
};

// Keeps a walking figure's feet on the pavement or kerb it steps onto: the body rises by the
// height under it while the object, which its walk moves (and may collide), stays where it is put.
// Its blob shadow, if it has one, goes with the feet and is hidden while it is carried (seated).
class KerbStep : public cc::Component {
 public:
  std::shared_ptr<const Pavements> pavements;
  cc::Ref<cc::GameObject> shadow;
  static constexpr float kOffTheGround = 0.3f;  // metres above what is under it
  static constexpr float kShadowLift = 0.05f;   // the shadow, clear of the shop's floor

  void onLateUpdate() override;
};
