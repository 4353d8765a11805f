#pragma once
// Ready-made vehicles and rider for scene layouts and tests: the object tree, its colliders, the
// physics, the driver and the seat rig with every boarding point, in the kit's proportions.
//
// A vehicle's root object stands on the ground at its origin, facing +Z. Its children:
//   "Body"           the chassis collider
//   "HandleTrigger"  the get-in zone on the left side: a trigger tagged "HandleTrigger"
//   "Seat"           where the rider sits; "Door" (cars) turns about its vertical axis
//   "RightHand", "LeftHand", "RightFoot", "LeftFoot", "LookAt"   the rider's posture targets
// They work inside and outside Engine::layout.
#include <string>

#include "platform/drive/CharacterComponents.h"

namespace cc {

class Engine;
class GameObject;

namespace drive {

GameObject* buildCar(Engine& e, std::string name, GameObject* parent = nullptr);
GameObject* buildBike(Engine& e, std::string name, GameObject* parent = nullptr);
// The rider on foot: a capsule 1.8 m tall on a dynamic body, with its input and motor.
CharacterComponents buildRider(Engine& e, std::string name, GameObject* parent = nullptr);

}  // namespace drive
}  // namespace cc
