/*
 * Lays out a body as a tree of scene objects from one table of joints and writes poses onto them.
 * Parts made by the builder are remembered at once; for a rig added some other way they are looked
 * up by name on first use and then cached. Posing goes through that same lookup, so a body with
 * missing parts is still posed as far as it exists.
 */
#include "platform/anim/HumanoidRig.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace cc {
namespace {

// A 1.7 m person: hips joint at 0.96 m, shoulders at 1.44 m, crown at 1.71 m, ankles at 0.07 m.
// Limb parts hang along -Y from their joint; the foot's box reaches forward along +Z.
constexpr float kUpperArm = 0.29f, kLowerArm = 0.26f, kHand = 0.17f;
constexpr float kUpperLeg = 0.43f, kLowerLeg = 0.42f;

// Rows must follow the order of HumanBone, which indexes them, and a parent must stand before its
// children, because build() looks up parents it has already made.
const std::array<HumanBoneInfo, kHumanBoneCount> kBones = {{
    {"Hips", -1, {0.0f, 0.96f, 0.0f}, {0.0f, 0.02f, 0.0f}, {0.32f, 0.18f, 0.2f}},
    {"Spine", 0, {0.0f, 0.08f, 0.0f}, {0.0f, 0.21f, 0.0f}, {0.36f, 0.44f, 0.2f}},
    {"Head", 1, {0.0f, 0.46f, 0.0f}, {0.0f, 0.12f, 0.01f}, {0.18f, 0.22f, 0.2f}},
    {"LeftUpperArm", 1, {-0.2f, 0.4f, 0.0f}, {0.0f, -kUpperArm / 2, 0.0f}, {0.09f, kUpperArm, 0.09f}},
    {"LeftLowerArm", 3, {0.0f, -kUpperArm, 0.0f}, {0.0f, -kLowerArm / 2, 0.0f}, {0.08f, kLowerArm, 0.08f}},
    {"LeftHand", 4, {0.0f, -kLowerArm, 0.0f}, {0.0f, -kHand / 2, 0.0f}, {0.05f, kHand, 0.09f}},
    {"RightUpperArm", 1, {0.2f, 0.4f, 0.0f}, {0.0f, -kUpperArm / 2, 0.0f}, {0.09f, kUpperArm, 0.09f}},
    {"RightLowerArm", 6, {0.0f, -kUpperArm, 0.0f}, {0.0f, -kLowerArm / 2, 0.0f}, {0.08f, kLowerArm, 0.08f}},
    {"RightHand", 7, {0.0f, -kLowerArm, 0.0f}, {0.0f, -kHand / 2, 0.0f}, {0.05f, kHand, 0.09f}},
    {"LeftUpperLeg", 0, {-0.1f, -0.04f, 0.0f}, {0.0f, -kUpperLeg / 2, 0.0f}, {0.14f, kUpperLeg, 0.14f}},
    {"LeftLowerLeg", 9, {0.0f, -kUpperLeg, 0.0f}, {0.0f, -kLowerLeg / 2, 0.0f}, {0.11f, kLowerLeg, 0.11f}},
    {"LeftFoot", 10, {0.0f, -kLowerLeg, 0.0f}, {0.0f, -0.035f, 0.06f}, {0.1f, 0.07f, 0.26f}},
    {"RightUpperLeg", 0, {0.1f, -0.04f, 0.0f}, {0.0f, -kUpperLeg / 2, 0.0f}, {0.14f, kUpperLeg, 0.14f}},
    {"RightLowerLeg", 12, {0.0f, -kUpperLeg, 0.0f}, {0.0f, -kLowerLeg / 2, 0.0f}, {0.11f, kLowerLeg, 0.11f}},
    {"RightFoot", 13, {0.0f, -kLowerLeg, 0.0f}, {0.0f, -0.035f, 0.06f}, {0.1f, 0.07f, 0.26f}},
}};

Transform* findByName(Transform& from, std::string_view name) {
  std::vector<Transform*> stack{&from};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t != &from && t->gameObject().name() == name) return t;
    // Pushed in reverse so the first child is popped first: with duplicate names, the first match
    // in depth-first order wins. The starting object itself never matches.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

}  // namespace

const HumanBoneInfo& HumanoidRig::info(HumanBone bone) { return kBones[static_cast<size_t>(bone)]; }

HumanoidRig* HumanoidRig::build(GameObject& root, float height) {
  const float s = height > 0.0f ? height / kReferenceHeight : 1.0f;
  std::array<GameObject*, kHumanBoneCount> made{};
  Engine& engine = root.engine();
  for (int i = 0; i < kHumanBoneCount; ++i) {
    const HumanBoneInfo& b = kBones[static_cast<size_t>(i)];
    GameObject* parent = b.parent < 0 ? &root : made[static_cast<size_t>(b.parent)];
    GameObject* part = engine.create(std::string(b.name), parent);
    // Only the hips sit in the root's unscaled space, so only their offset is multiplied here; the
    // others inherit the hips' scale. At height 3.4, s is 2 and the hips go to 1.92 m.
    part->transform().setLocalPosition(b.parent < 0 ? b.offset * s : b.offset);
    made[static_cast<size_t>(i)] = part;
  }
  // The whole body scales from the hips, so every part's own space (and a mesh hung in it)
  // keeps the 1.7 m layout.
  made[0]->transform().setLocalScale(glm::vec3(s));
  auto* rig = root.addComponent<HumanoidRig>();
  rig->scale_ = s;
  rig->restHips_ = kBones[0].offset * s;
  rig->restKnown_ = true;
  for (int i = 0; i < kHumanBoneCount; ++i) rig->bones_[static_cast<size_t>(i)] = made[static_cast<size_t>(i)];
  return rig;
}

Transform* HumanoidRig::bone(HumanBone which) {
  Ref<GameObject>& ref = bones_[static_cast<size_t>(which)];
  if (GameObject* go = ref.get()) return &go->transform();
  Transform* found = findByName(transform(), boneName(which));
  if (!found) return nullptr;
  ref = &found->gameObject();
  // The rest place is measured once, before a pose moves the hips. Measuring again after a later
  // lookup could take a seated position for the rest one.
  if (which == HumanBone::Hips && !restKnown_) {
    restHips_ = found->localPosition();
    restKnown_ = true;
  }
  return found;
}

bool HumanoidRig::complete() {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (!bone(static_cast<HumanBone>(i))) return false;
  return true;
}

void HumanoidRig::applyPose(const HumanoidPose& pose) {
  for (int i = 0; i < kHumanBoneCount; ++i)
    if (Transform* t = bone(static_cast<HumanBone>(i))) t->setLocalRotation(pose.rotation[static_cast<size_t>(i)]);
  // Starts from the rest place each time, so offsets do not add up over frames. The pose's offset
  // is in metres of a 1.7 m person and is scaled, while lift is added as it is: at scale 2, an
  // offset of -0.86 lowers the hips by 1.72.
  if (Transform* hips = bone(HumanBone::Hips))
    hips->setLocalPosition(restHips_ + pose.hipsOffset * scale_ + glm::vec3(0.0f, lift, 0.0f));
}

}  // namespace cc
