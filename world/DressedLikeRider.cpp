#include "world/DressedLikeRider.h"

#include <set>
#include <vector>

#include "levelplay/GameManager.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

std::set<const cc::Transform*> bonesOf(cc::HumanoidRig& rig) {
  std::set<const cc::Transform*> bones;
  for (int i = 0; i < cc::kHumanBoneCount; ++i)
    if (cc::Transform* t = rig.bone(static_cast<cc::HumanBone>(i))) bones.insert(t);
  return bones;
}

// What a bone carries that is not the next bone: its shape, a worn item, the mouth.
std::vector<cc::GameObject*> piecesOn(cc::Transform& bone, const std::set<const cc::Transform*>& bones) {
  std::vector<cc::GameObject*> pieces;
  for (int k = 0; k < bone.childCount(); ++k) {
    cc::Transform& c = bone.child(k);
    if (!bones.contains(&c) && c.gameObject().getComponentInChildren<cc::MeshRenderer>(true))
      pieces.push_back(&c.gameObject());
  }
  return pieces;
}

}  // namespace

void DressedLikeRider::onEnable() {
  GameManager* gm = GameManager::Ins.get();
  cc::GameObject* rider = gm ? gm->ActivePlayer.get() : nullptr;
  if (!rider) return;
  if (rider != dressedAs_.get()) dress(*rider);
  // The body is everything under the hips; the rider's object itself stays active, so his
  // controller, posture and seat keep running and he is back as he was when the figure goes.
  if (auto* rig = rider->getComponent<cc::HumanoidRig>())
    if (cc::Transform* hips = rig->bone(cc::HumanBone::Hips); hips && hips->gameObject().activeSelf()) {
      hips->gameObject().setActive(false);
      hiddenBody_ = &hips->gameObject();
    }
}

void DressedLikeRider::onDisable() {
  if (cc::GameObject* body = hiddenBody_.get()) body->setActive(true);
  hiddenBody_ = nullptr;
}

void DressedLikeRider::dress(cc::GameObject& rider) {
  cc::HumanoidRig* from = rider.getComponent<cc::HumanoidRig>();
  cc::HumanoidRig* to = gameObject().getComponent<cc::HumanoidRig>();
  if (!from || !to) return;
  const std::set<const cc::Transform*> riderBones = bonesOf(*from), ownBones = bonesOf(*to);
  for (int i = 0; i < cc::kHumanBoneCount; ++i) {
    const auto b = static_cast<cc::HumanBone>(i);
    cc::Transform* src = from->bone(b);
    cc::Transform* dst = to->bone(b);
    if (!src || !dst) continue;
    for (cc::GameObject* own : piecesOn(*dst, ownBones)) {
      own->setActive(false);
      engine().destroy(own);
    }
    for (cc::GameObject* piece : piecesOn(*src, riderBones)) {
      if (!piece->activeSelf()) continue;  // an item the rider does not wear
      cc::GameObject* copy = engine().instantiate(*piece, &dst->gameObject());
      cc::Transform& t = copy->transform();
      t.setLocalPosition(piece->transform().localPosition());
      t.setLocalRotation(piece->transform().localRotation());
      t.setLocalScale(piece->transform().localScale());
    }
  }
  dressedAs_ = &rider;
}
