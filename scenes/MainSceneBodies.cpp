// The physics parts of the play scene's layout.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/MainSceneParts.h"

namespace mainscene {

void solidBox(cc::GameObject* o, const glm::vec3& size, const glm::vec3& center) {
  o->addComponent<cc::BoxCollider>(size)->setCenter(center);
}

void triggerBox(cc::GameObject* o, const glm::vec3& size, const glm::vec3& center) {
  auto* c = o->addComponent<cc::BoxCollider>(size);
  c->setCenter(center);
  c->setTrigger(true);
}

void solidMesh(cc::GameObject* o, const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices) {
  o->addComponent<cc::MeshCollider>(vertices, indices);
}

void walkerBody(cc::GameObject* o, float radius, float height) {
  // Held by its constraints so nothing pushes it, yet it meets the stop marker as a solid does.
  auto* body = o->addComponent<cc::Rigidbody>();
  body->setUseGravity(false);
  body->setConstraints(cc::RigidbodyConstraints::FreezeAll);
  o->addComponent<cc::CapsuleCollider>(radius, height)->setCenter({0.0f, height * 0.5f, 0.0f});
}

}  // namespace mainscene
