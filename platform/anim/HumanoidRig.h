#pragma once
// A humanoid skeleton made of scene objects, one per body part, for a person of about 1.7 m.
//
// The rig stands on its object's origin facing +Z with its right side toward +X, arms hanging
// along the body. A rig of another height is the same layout scaled at the hips. Every part is a child object named after its bone ("Hips", "LeftLowerArm",
// ...), placed at the joint it turns about; in the rest pose every part's local rotation is the
// identity. Drawing is left to whoever builds the character: each part's box (partShape) says
// where a mesh of that part belongs in the part's own space, so a renderer can hang a mesh on
// each part without this library knowing about meshes.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class GameObject;
class Transform;

enum class HumanBone : int {
  Hips,
  Spine,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};
inline constexpr int kHumanBoneCount = 15;

struct HumanBoneInfo {
  std::string_view name;  // the part's object name
  int parent;             // index of the parent bone, -1 for the hips (a child of the rig)
  glm::vec3 offset;       // rest position of the joint in the parent's space, metres
  glm::vec3 shapeCenter;  // centre of the part's box in the part's own space
  glm::vec3 shapeSize;    // edge lengths of that box
};

// Local rotations of every bone (identity = rest) and how far the hips move from rest.
struct HumanoidPose {
  std::array<glm::quat, kHumanBoneCount> rotation;
  glm::vec3 hipsOffset{0.0f};  // in the rig's space, in metres of a 1.7 m person
  HumanoidPose() { rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
  glm::quat& operator[](HumanBone b) { return rotation[static_cast<size_t>(b)]; }
  const glm::quat& operator[](HumanBone b) const { return rotation[static_cast<size_t>(b)]; }
};

class HumanoidRig : public Component {
 public:
  static constexpr float kReferenceHeight = 1.7f;

  // Makes the part objects under root (the 1.7 m layout, scaled at the hips to height) and
  // adds the rig.
  static HumanoidRig* build(GameObject& root, float height = kReferenceHeight);
  static const HumanBoneInfo& info(HumanBone bone);  // the rest layout of a 1.7 m person
  static std::string_view boneName(HumanBone bone) { return info(bone).name; }

  // The part's transform; found by name under the rig's object if it was not built here.
  // nullptr when the part is missing or destroyed.
  Transform* bone(HumanBone bone);
  bool complete();                        // every part is present
  float scale() const { return scale_; }  // height / 1.7

  void applyPose(const HumanoidPose& pose);  // sets every part's local rotation, and the hips' place

  // How far the head may turn toward a look-at point from where the animation points it.
  float lookAtLimitDegrees = 80.0f;
  // Metres the body stands above its object's origin (a kerb under the feet of a figure that
  // something else moves along the ground); added to the hips' place by every pose.
  float lift = 0.0f;

 private:
  std::array<Ref<GameObject>, kHumanBoneCount> bones_;
  float scale_ = 1.0f;
  glm::vec3 restHips_{0.0f};  // the hips' local position in the rest pose
  bool restKnown_ = false;
};

}  // namespace cc
