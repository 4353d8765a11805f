#include "levelplay/Bodies.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace bodies {

// The body follows its Transform: a dynamic body whose Transform was moved is put there before
// the next physics step, so placing is a matter of the Transform alone.
void place(cc::GameObject& object, const glm::vec3& position, const glm::quat& rotation) {
  object.transform().setPositionAndRotation(position, rotation);
}

void placePosition(cc::GameObject& object, const glm::vec3& position) { object.transform().setPosition(position); }

void freezeAll(cc::GameObject& object) {
  if (auto* rb = object.getComponent<cc::Rigidbody>()) rb->setConstraints(cc::RigidbodyConstraints::FreezeAll);
}

void unfreeze(cc::GameObject& object) {
  if (auto* rb = object.getComponent<cc::Rigidbody>()) rb->setConstraints(cc::RigidbodyConstraints::None);
}

void stop(cc::GameObject& object) {
  if (auto* rb = object.getComponent<cc::Rigidbody>()) {
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(glm::vec3(0.0f));
  }
}

bool isFrozen(const cc::GameObject& object) {
  auto* rb = object.getComponent<cc::Rigidbody>();
  return rb && rb->constraints() == cc::RigidbodyConstraints::FreezeAll;
}

}  // namespace bodies
