// Rigid bodies: resting, freezing, kinematic motion, teleports and compound bodies.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "tests/platform/physics/PhysicsScene.h"

namespace cc::test {
namespace {

// A 60 x 60 floor at y = 0: a grid of 2 m cells, two triangles each, as terrain is built.
MeshCollider* meshFloor(PhysicsScene& s) {
  constexpr int n = 30;
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> idx;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) v.push_back({-30.0f + 2.0f * i, 0.0f, -30.0f + 2.0f * j});
  for (std::uint32_t i = 0; i < n; ++i)
    for (std::uint32_t j = 0; j < n; ++j) {
      const std::uint32_t a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  GameObject* g = s.engine.create("ground");
  return g->addComponent<MeshCollider>(std::move(v), std::move(idx));
}

TEST(Body, ShapesDroppedOnTheGroundComeToRestOnIt) {
  struct Case {
    const char* name;
    bool meshGround;
    int shape;  // 0 box 1 m, 1 ball r 0.5, 2 capsule r 0.3 h 1.8
    float restHeight;
  };
  const Case cases[] = {{"box on box", false, 0, 0.5f},     {"ball on box", false, 1, 0.5f},
                        {"capsule on box", false, 2, 0.9f}, {"box on mesh", true, 0, 0.5f},
                        {"ball on mesh", true, 1, 0.5f},    {"capsule on mesh", true, 2, 0.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    if (c.meshGround)
      meshFloor(s);
    else
      s.ground();
    GameObject* b = s.engine.create("body");
    b->transform().setPosition({1, 3, 2});
    if (c.shape == 0) b->addComponent<BoxCollider>();
    if (c.shape == 1) b->addComponent<SphereCollider>(0.5f);
    if (c.shape == 2) b->addComponent<CapsuleCollider>(0.3f, 1.8f);
    auto* rb = b->addComponent<Rigidbody>();
    if (c.shape == 2) rb->setConstraints(RigidbodyConstraints::FreezeRotation);  // stands like a rider
    s.steps(200);
    const glm::vec3 p = b->transform().position();
    EXPECT_NEAR(p.y, c.restHeight, 0.03f);
    EXPECT_NEAR(p.x, 1.0f, 0.05f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
    EXPECT_LT(rb->speed(), 0.05f);
    s.steps(200);  // Bullet puts a body to sleep after two still seconds
    EXPECT_TRUE(rb->isSleeping());
    rb->addForce({0, 0, 50}, ForceMode::Impulse);
    EXPECT_FALSE(rb->isSleeping());
  }
}

TEST(Body, FrozenBodyDoesNotMoveUnderAnyPush) {
  PhysicsScene s;
  s.ground();
  GameObject* target = s.body("target", {0, 2, 0}, 5.0f);  // in the air: gravity pulls too
  target->transform().setEulerAngles({0, 30, 0});
  auto* rb = target->getComponent<Rigidbody>();
  rb->setConstraints(RigidbodyConstraints::FreezeAll);
  const glm::vec3 p0 = target->transform().position();
  const glm::quat q0 = target->transform().rotation();

  GameObject* ball = s.engine.create("ball");
  ball->transform().setPosition({-4, 2.2f, 0});
  ball->addComponent<SphereCollider>(0.4f);
  auto* ballBody = ball->addComponent<Rigidbody>();
  ballBody->setMass(50.0f);
  ballBody->setUseGravity(false);
  ballBody->setVelocity({15, 0, 0});
  s.log(target, "target");

  for (int i = 0; i < 60; ++i) {
    rb->addForce({400, 300, -200});
    rb->addTorque({0, 500, 0});
    rb->setVelocity({3, 3, 3});
    s.steps(1);
  }
  EXPECT_EQ(s.count("target:hit:ball"), 1);  // it was hit
  EXPECT_EQ(target->transform().position(), p0);
  EXPECT_EQ(target->transform().rotation(), q0);
  EXPECT_EQ(rb->velocity(), glm::vec3(0));
  EXPECT_LT(ballBody->velocity().x, 5.0f);  // stopped by the oblique face, sliding off it

  // Placing a frozen body by its Transform still works (a respawn), and it stays put there.
  target->transform().setPosition({10, 3, 0});
  s.steps(20);
  EXPECT_EQ(target->transform().position(), glm::vec3(10, 3, 0));

  rb->setConstraints(RigidbodyConstraints::None);
  s.steps(100);
  EXPECT_NEAR(target->transform().position().y, 0.5f, 0.03f);  // free again, it falls
}

TEST(Body, PartialConstraintsLockSomeAxes) {
  PhysicsScene s;
  GameObject* b = s.body("b", {0, 5, 0});
  auto* rb = b->getComponent<Rigidbody>();
  rb->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->setVelocity({2, 7, 0});
  rb->setAngularVelocity({0, 3, 0});
  s.steps(50);
  EXPECT_NEAR(b->transform().position().x, 2.0f, 0.01f);
  EXPECT_EQ(b->transform().position().y, 5.0f);
  EXPECT_EQ(b->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST(Body, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  PhysicsScene s;
  s.ground();
  GameObject* pusher = s.box("pusher", {-3, 0.5f, 0}, {1, 1, 3});
  auto* kin = pusher->addComponent<Rigidbody>();
  kin->setKinematic(true);
  GameObject* crate = s.body("crate", {0, 0.5f, 0});
  s.steps(5);
  for (int i = 0; i < 100; ++i) {  // 2 m/s along +X, moved by game code
    pusher->transform().translate({0.04f, 0, 0}, true);
    s.steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);  // never moved by the simulation
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-6f);
  EXPECT_NEAR(kin->velocity().x, 2.0f, 0.01f);
  EXPECT_GT(crate->transform().position().x, 1.9f);  // pushed ahead of it
}

TEST(Body, GameCodeMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
  PhysicsScene s;
  GameObject* b = s.body("b", {0, 10, 0});
  auto* rb = b->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  s.steps(10);
  EXPECT_NEAR(b->transform().position().x, 0.2f, 1e-3f);
  b->transform().setPosition({50, 20, 0});
  s.steps(10);
  EXPECT_NEAR(b->transform().position().x, 50.2f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 20.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST(Body, ChildCollidersMakeOneCompoundBody) {
  PhysicsScene s;
  s.ground();
  // A "car": the body on the root, its shape on two children, its root lifted over the wheels.
  GameObject* car = s.engine.create("car");
  car->transform().setPosition({0, 3, 0});
  auto* rb = car->addComponent<Rigidbody>();
  rb->setMass(800);
  GameObject* front = s.box("front", {0, 3, 1}, {2, 1, 2}, car);
  GameObject* back = s.box("back", {0, 3, -1}, {2, 1, 2}, car);
  s.steps(150);
  EXPECT_NEAR(car->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(front->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(front->transform().position().z, 1.0f, 0.03f);
  EXPECT_EQ(front->getComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_EQ(back->getComponent<BoxCollider>()->attachedRigidbody(), rb);

  // Hiding a piece shrinks the body to the other one, which stays resting where it was.
  front->setActive(false);
  s.steps(100);
  EXPECT_NEAR(back->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(back->transform().position().z, -1.0f, 0.05f);

  // Without its body the remaining piece is a static collider where it stands.
  rb->setEnabled(false);
  EXPECT_EQ(back->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  GameObject* crate = s.body("crate", back->transform().position() + glm::vec3(0, 3, 0));
  s.steps(100);
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.03f);  // landed on top of it
}

TEST(Body, ReparentingAColliderUnderABodyMakesItPartOfIt) {
  PhysicsScene s;
  s.ground();
  GameObject* parcel = s.box("parcel", {5, 4, 0}, {0.5f, 0.5f, 0.5f});  // static, in the air
  GameObject* carrier = s.body("carrier", {0, 4, 0});
  s.steps(5);
  EXPECT_EQ(parcel->transform().position(), glm::vec3(5, 4, 0));
  parcel->transform().setParent(&carrier->transform());
  parcel->transform().setLocalPosition({0, 0.75f, 0});
  s.steps(150);
  EXPECT_NEAR(carrier->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(parcel->transform().position().y, 1.25f, 0.05f);  // carried down with it
  EXPECT_EQ(parcel->getComponent<BoxCollider>()->attachedRigidbody(), carrier->getComponent<Rigidbody>());

  parcel->transform().setParent(nullptr);  // static again where it was let go
  const glm::vec3 at = parcel->transform().position();
  carrier->getComponent<Rigidbody>()->setVelocity({0, 0, 4});
  s.steps(50);
  EXPECT_EQ(parcel->transform().position(), at);
}

TEST(Body, CentreOfMassShiftsTheBodyFrameNotTheObject) {
  PhysicsScene s;
  s.ground();
  GameObject* b = s.body("b", {0, 0.5f, 0});
  auto* rb = b->getComponent<Rigidbody>();
  rb->setCenterOfMass({0, -0.4f, 0});
  s.steps(50);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  rb->setAngularVelocity({0, 2, 0});  // spins about the shifted centre: the object stays put
  s.steps(10);
  EXPECT_NEAR(b->transform().position().x, 0.0f, 0.02f);
  EXPECT_NEAR(b->transform().position().z, 0.0f, 0.02f);
}

TEST(Body, ScaleEntersTheShapeAtRegistration) {
  PhysicsScene s;
  s.ground();
  GameObject* b = s.body("b", {0, 0.5f, 0});
  s.steps(20);
  b->transform().setLocalScale({2, 2, 2});
  s.steps(50);  // not simulated yet: still a 1 m box resting on the ground
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  auto* box = b->getComponent<BoxCollider>();
  box->setEnabled(false);
  b->transform().setPosition({0, 3, 0});
  box->setEnabled(true);  // registered again: now 2 m
  s.steps(150);
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->bounds().size().x, 2.0f, 1e-3f);
}

TEST(Body, TemplateCopiesAndLateWorldsAreSimulated) {
  // A world added after the objects were made adopts them.
  Journal j;
  Engine e;
  GameObject* proto = e.create("proto");
  proto->setActive(false);
  proto->addComponent<BoxCollider>();
  auto* protoBody = proto->addComponent<Rigidbody>();
  protoBody->setMass(3.0f);
  GameObject* early = e.create("early");
  early->transform().setPosition({5, 3, 0});
  early->addComponent<SphereCollider>();
  early->addComponent<Rigidbody>();
  e.addSystem<PhysicsWorld>();
  GameObject* copy = e.instantiate(*proto);
  copy->transform().setPosition({0, 3, 0});
  e.runFrames(50, Time::fixedDeltaTime);
  EXPECT_LT(copy->transform().position().y, 0.0f);  // falls: no ground here
  EXPECT_LT(early->transform().position().y, 0.0f);
  EXPECT_FLOAT_EQ(copy->getComponent<Rigidbody>()->mass(), 3.0f);
  EXPECT_EQ(proto->transform().position(), glm::vec3(0));  // the template never moves
}

// Pushes its kinematic body 4 cm along +X every physics step.
class Pusher : public Component {
 public:
  void onFixedUpdate() override { transform().translate({0.04f, 0, 0}, true); }
};

TEST(Body, SameStepsGiveTheSamePathAtAnyFrameRate) {
  const auto run = [](float frameTime) {
    PhysicsScene s;
    s.ground();
    for (int i = 0; i < 5; ++i) s.body("crate" + std::to_string(i), {0.3f * i, 0.5f + 1.1f * i, 0.1f * i});
    GameObject* pusher = s.box("pusher", {-3, 0.5f, 0}, {1, 1, 3});
    pusher->addComponent<Rigidbody>()->setKinematic(true);
    pusher->addComponent<Pusher>();
    while (s.world->stepCount() < 150) s.engine.frame(frameTime);
    std::vector<glm::vec3> at;
    for (int i = 0; i < 5; ++i) at.push_back(s.engine.find("crate" + std::to_string(i))->transform().position());
    return at;
  };
  const std::vector<glm::vec3> sixty = run(1.0f / 60.0f);
  EXPECT_GT(sixty[0].x, 1.0f);  // the pile was pushed over
  EXPECT_EQ(run(1.0f / 30.0f), sixty);
  EXPECT_EQ(run(1.0f / 144.0f), sixty);
}

TEST(Body, BadMeshIsLoggedAndMakesNoShape) {
  Log::Capture log;
  PhysicsScene s;
  GameObject* g = s.engine.create("ramp");
  g->addComponent<MeshCollider>(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}, std::vector<std::uint32_t>{0, 1, 2});
  GameObject* b = s.body("b", {0, 2, 0});
  s.steps(50);
  EXPECT_LT(b->transform().position().y, -1.0f);  // nothing to land on
  EXPECT_TRUE(log.contains("The mesh collider of ramp refers to vertex 2 of 2; it makes no shape"));
}

}  // namespace
}  // namespace cc::test
