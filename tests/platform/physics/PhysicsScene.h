#pragma once
// Small physics fixtures: an engine with a physics world, a ground, boxes and zones, and a
// component that writes every contact callback into a journal.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {

// Journals "label:kind:other" for each contact callback, and keeps the last collider it got.
class ContactLog : public Component {
 public:
  ContactLog(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  Journal* journal;
  std::string label;
  Collider* lastOther = nullptr;

  void onTriggerEnter(Collider& other) override { say("enter", other); }
  void onTriggerStay(Collider& other) override { say("stay", other); }
  void onTriggerExit(Collider& other) override { say("exit", other); }
  void onCollisionEnter(Collider& other) override { say("hit", other); }

 private:
  void say(const char* kind, Collider& other) {
    lastOther = &other;
    journal->add(label + ":" + kind + ":" + other.gameObject().name());
  }
};

struct PhysicsScene {
  Journal journal;  // before the engine: the engine's destructor still runs callbacks
  Engine engine;
  PhysicsWorld* world;

  PhysicsScene() : world(engine.addSystem<PhysicsWorld>()) {}

  // A 60 x 60 floor whose top face is at y = 0.
  GameObject* ground() {
    GameObject* g = engine.create("ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>(glm::vec3(60, 1, 60));
    return g;
  }

  GameObject* box(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(1),
                  GameObject* parent = nullptr) {
    GameObject* b = engine.create(name, parent);
    b->transform().setPosition(at);
    b->addComponent<BoxCollider>(size);
    return b;
  }

  // A static trigger box.
  GameObject* zone(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(2),
                   GameObject* parent = nullptr) {
    GameObject* z = box(name, at, size, parent);
    z->getComponent<BoxCollider>()->setTrigger(true);
    return z;
  }

  // A dynamic 1 m box with a rigid body.
  GameObject* body(const std::string& name, const glm::vec3& at, float mass = 1.0f) {
    GameObject* b = box(name, at);
    b->addComponent<Rigidbody>()->setMass(mass);
    return b;
  }

  ContactLog* log(GameObject* go, const std::string& label) { return go->addComponent<ContactLog>(&journal, label); }

  // Whole physics steps: one frame of exactly one step each.
  void steps(int n) { engine.runFrames(n, Time::fixedDeltaTime); }

  int count(const std::string& line) const { return journal.count(line); }
  std::vector<std::string> lines() const { return journal.lines; }
};

}  // namespace cc::test
