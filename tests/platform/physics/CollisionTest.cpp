// Solid contacts: collision enter, once per contact.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsScene.h"

namespace cc::test {
namespace {

TEST(Collision, SolidContactReportsEnterOnceOnBothSides) {
  PhysicsScene s;
  GameObject* ground = s.ground();
  GameObject* box = s.body("box", {0, 2, 0});
  GameObject* top = s.body("top", {0.2f, 4, 0});
  for (GameObject* go : {ground, box, top}) s.log(go, go->name());
  s.steps(300);  // fall, settle, rest, sleep
  EXPECT_EQ(s.count("box:hit:ground"), 1);
  EXPECT_EQ(s.count("ground:hit:box"), 1);
  EXPECT_EQ(s.count("top:hit:box"), 1);
  EXPECT_EQ(s.count("box:hit:top"), 1);
  EXPECT_EQ(s.count("top:hit:ground"), 0);
  EXPECT_EQ(s.lines().size(), 4u);  // no trigger callbacks for solid contacts

  // Lifted off and dropped again: a new contact.
  box->transform().setPosition({5, 1.5f, 0});
  s.steps(100);
  EXPECT_EQ(s.count("box:hit:ground"), 2);
}

TEST(Collision, KinematicBodyReportsTouchingAStaticCollider) {
  // A walker moved by code toward a stop marker hears the touch, once, and walks on.
  PhysicsScene s;
  GameObject* marker = s.box("marker", {0, 1, 3}, {2, 2, 0.2f});
  marker->setTag("pizamanstop");
  GameObject* walker = s.engine.create("walker");
  walker->transform().setPosition({0, 1, 0});
  walker->addComponent<CapsuleCollider>(0.3f, 1.8f);
  walker->addComponent<Rigidbody>()->setKinematic(true);
  ContactLog* log = s.log(walker, "walker");
  for (int i = 0; i < 100; ++i) {
    walker->transform().translate({0, 0, 0.05f}, true);
    s.steps(1);
  }
  EXPECT_EQ(s.count("walker:hit:marker"), 1);
  ASSERT_NE(log->lastOther, nullptr);
  EXPECT_TRUE(log->lastOther->compareTag("pizamanstop"));
  EXPECT_NEAR(walker->transform().position().z, 5.0f, 1e-3f);  // nothing stopped it
}

}  // namespace
}  // namespace cc::test
