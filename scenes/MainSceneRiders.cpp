// The people of the play scene: the rider root with its characters (each ready to be the one in
// use), and the humanoid figures and pizza boxes the other parts reuse.
#include <algorithm>

#include "levelplay/ArrowLook.h"
#include "levelplay/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "scenes/MainScenePalette.h"
#include "scenes/MainSceneParts.h"
#include "state/Keys.h"
#include "wardrobe/BodyShapes.h"
#include "wardrobe/Customizationapplyer.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/RiderModel.h"
#include "wardrobe/WardrobeFile.h"
#include "world/IkControll.h"

namespace mainscene {

namespace {

cc::Color partColor(cc::HumanBone b, const cc::Color& shirt, const bodyshapes::Look& look) {
  switch (b) {
    case cc::HumanBone::Head:
    case cc::HumanBone::LeftHand:
    case cc::HumanBone::RightHand: return look.skin;
    case cc::HumanBone::Hips:
    case cc::HumanBone::LeftUpperLeg:
    case cc::HumanBone::LeftLowerLeg:
    case cc::HumanBone::RightUpperLeg:
    case cc::HumanBone::RightLowerLeg: return look.trousers;
    case cc::HumanBone::LeftFoot:
    case cc::HumanBone::RightFoot: return look.shoes;
    default: return shirt;
  }
}

// Makes a rider model from the wardrobe a playable rider: its animator states, body, on-foot
// parts, posture and the rider controller.
void equip(Kit& kit, cc::GameObject* who, cc::GameObject* camera, const Town& town) {
  who->setTag("Player");  // roadside coins and pick-ups know the rider by it
  auto* anim = who->getComponent<cc::Animator>();
  anim->addState("Idle", 3.0f).motion = cc::HumanoidMotion::Idle;
  anim->addState("Drive Car", 1.0f, false).motion = cc::HumanoidMotion::Sit;
  anim->addState("Drive Bike", 1.0f, false).motion = cc::HumanoidMotion::Ride;
  // Off the vehicle again, the rider stands. Not before the getting-off sequence has ended: it
  // times its steps by the riding state's own clock.
  for (const char* riding : {"Drive Car", "Drive Bike"})
    anim->addTransition(
        {.from = riding,
         .to = "Idle",
         .conditions = {{std::string(riding) == "Drive Car" ? "DriveCar" : "DriveBike", cc::ConditionMode::IfNot}},
         .hasExitTime = true,
         .exitTime = 1.0f,
         .duration = 0.25f});

  auto* body = who->addComponent<cc::Rigidbody>();
  body->setMass(70.0f);
  body->setConstraints(cc::RigidbodyConstraints::FreezeRotation);
  auto* capsule = who->addComponent<cc::CapsuleCollider>(0.32f, 1.7f);
  capsule->setCenter({0.0f, 0.85f, 0.0f});
  auto* obstacle = who->addComponent<cc::NavObstacle>();
  auto* input = who->addComponent<cc::OnFootInput>();
  auto* motor = who->addComponent<cc::OnFootMotor>();
  motor->input = input;
  motor->cameraHeading = camera;

  auto* posture = who->addComponent<IkControll>();
  posture->ikActive = true;

  auto* rider = who->addComponent<DriveVehicle>();
  rider->Arrow = guidanceArrow(kit, "Guidance arrow", who, {0.0f, 2.45f, 0.0f}, 1.0f, kRiderArrow);
  // A step or two from what it points at (the get-in point beside the stowing spot, the counter),
  // the arrow would point down at the rider's own feet; the zone's pad shows the way there.
  rider->Arrow->getComponentInChildren<ArrowLook>(true)->clearWithin = 2.5f;
  rider->Pizza = pizzaBox(kit, "Pizza", who, {0.0f, 1.05f, 0.38f});
  rider->Shop_Pizza = pizzaBox(kit, "Shop pizza", who, {0.0f, 1.05f, 0.38f});
  rider->characterComponents = {body, capsule, obstacle, motor, input};
  auto* step = who->addComponent<KerbStep>();
  step->pavements = town.pavements;
  step->shadow = blobShadow(kit, who, 0.9f, 0.9f);
}

}  // namespace

cc::GameObject* figure(Kit& kit, const std::string& name, cc::GameObject* parent, const cc::Color& shirt, int look,
                       float height) {
  cc::GameObject* who = kit.object(name, parent);
  cc::HumanoidRig* rig = cc::HumanoidRig::build(*who, height);
  const bodyshapes::Look& dress = kit.streetLooks().look(look);
  for (int i = 0; i < cc::kHumanBoneCount; ++i) {
    const auto bone = static_cast<cc::HumanBone>(i);
    cc::Transform* part = rig->bone(bone);
    if (!part) continue;
    kit.shape("Shape", &part->gameObject(), bodyshapes::forBone(bone, bodyshapes::Detail::Far), glm::vec3(0.0f),
              glm::vec3(1.0f), partColor(bone, shirt, dress));
  }
  // What it wears comes coloured in its mesh: one white material draws it all.
  for (const auto& [bone, mesh] : dress.worn)
    if (cc::Transform* part = rig->bone(bone))
      kit.shape("Worn", &part->gameObject(), mesh, glm::vec3(0.0f), glm::vec3(1.0f), cc::colors::white);
  who->addComponent<cc::Animator>();
  who->addComponent<cc::SightBlocker>()->height = height;
  return who;
}

cc::GameObject* pizzaBox(Kit& kit, const std::string& name, cc::GameObject* parent, const glm::vec3& localPosition) {
  cc::GameObject* box = kit.object(name, parent, localPosition);
  // The grips first: the errand and the walker take child 0 as the right hold, child 1 the left.
  // A hand follows its grip's place at the wrist and its turn: each hand lies flat along a side
  // of the box, from its near edge forward, at the box's height (held level the hands hung
  // down below the box from its corners, and the box seemed to float beside them).
  for (float side : {1.0f, -1.0f}) {
    cc::GameObject* grip = kit.object(side > 0 ? "Right grip" : "Left grip", box, {side * 0.235f, 0.0f, -0.2f});
    grip->transform().setLocalRotation(cc::eulerToQuat({-90.0f, 0.0f, 0.0f}));
  }
  kit.box("Box", box, {0.0f, 0.0f, 0.0f}, {0.42f, 0.07f, 0.42f}, kPizzaBox);
  return box;
}

Rider buildRiders(Kit& kit, const LevelFile& file, cc::GameObject* camera, const Town& town) {
  Rider r;
  r.root = kit.object("Player", nullptr, file.riderStart.position, file.riderStart.yaw);
  // The riders are the character shop's models, in its order; the outfit applier shows the
  // chosen, owned one in its bought outfit when the layout is done (before the level starts).
  const WardrobeFile& wardrobe = WardrobeFile::current();
  const OutfitArt art(wardrobe, OutfitArt::Pictures::WornOnly);  // no shop buttons here
  auto* applyer = r.root->addComponent<Customizationapplyer>();
  applyer->Character = RiderModel::buildAll(kit.engine, wardrobe, art, r.root, {});
  for (Characters& c : applyer->Character) equip(kit, c.Character.get(), camera, town);
  return r;
}

}  // namespace mainscene
