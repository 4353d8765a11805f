// Trigger zones: enter, stay and exit, their order, who is called, and silent ends.
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/PhysicsScene.h"

namespace cc::test {
namespace {

TEST(Trigger, BodyDrivenThroughAZoneEntersStaysEachStepThenExits) {
  enum Drive { Velocity, KinematicMove, KinematicTriggerMove };
  for (Drive drive : {Velocity, KinematicMove, KinematicTriggerMove}) {
    SCOPED_TRACE(drive);
    PhysicsScene s;
    GameObject* zone = s.zone("zone", {0, 0, 0});  // 2 m wide
    GameObject* car = s.body("car", {-4, 0, 0});   // 1 m wide
    auto* rb = car->getComponent<Rigidbody>();
    rb->setUseGravity(false);
    if (drive == Velocity) rb->setVelocity({5, 0, 0});  // 0.1 m a step
    if (drive != Velocity) rb->setKinematic(true);
    if (drive == KinematicTriggerMove) car->getComponent<BoxCollider>()->setTrigger(true);
    s.log(zone, "zone");
    s.log(car, "car");
    for (int i = 0; i < 80; ++i) {
      if (drive != Velocity) car->transform().translate({0.1f, 0, 0}, true);
      s.steps(1);
    }
    const auto lines = s.lines();
    EXPECT_EQ(s.count("zone:enter:car"), 1);
    EXPECT_EQ(s.count("car:enter:zone"), 1);
    EXPECT_EQ(s.count("zone:exit:car"), 1);
    EXPECT_EQ(s.count("car:exit:zone"), 1);
    // Overlapping while the centres are within 1.5 m: about 30 steps of 0.1 m.
    EXPECT_NEAR(s.count("zone:stay:car"), 30, 2);
    EXPECT_EQ(s.count("zone:stay:car"), s.count("car:stay:zone"));
    // The zone was made first, so its side of the pair is called first.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "zone:enter:car");
    EXPECT_EQ(lines[1], "car:enter:zone");
    EXPECT_EQ(lines[2], "zone:stay:car");  // the entering step counts as a stay too
    EXPECT_EQ(lines[lines.size() - 2], "zone:exit:car");
    EXPECT_EQ(lines.back(), "car:exit:zone");
  }
}

TEST(Trigger, OneStepDeliversEntersThenStaysThenExitsThenCollisions) {
  PhysicsScene s;
  GameObject* a = s.zone("A", {-10, 0, 0});
  GameObject* b = s.zone("B", {10, 0, 0});
  GameObject* wall = s.box("wall", {11.2f, 0, 0});  // solid, just inside B's reach
  GameObject* rider = s.body("rider", {-10, 0, 0});
  rider->getComponent<Rigidbody>()->setKinematic(true);
  for (GameObject* go : {a, b, wall, rider}) s.log(go, go->name());
  s.steps(3);
  s.journal.lines.clear();
  rider->transform().setPosition({10.5f, 0, 0});  // from A to B, touching the wall, in one step
  s.steps(1);
  EXPECT_EQ(s.lines(), (std::vector<std::string>{"B:enter:rider", "rider:enter:B",  //
                                                 "B:stay:rider", "rider:stay:B",    //
                                                 "A:exit:rider", "rider:exit:A",    //
                                                 "wall:hit:rider", "rider:hit:wall"}));
}

TEST(Trigger, StaysFollowPhysicsStepsAndStopAtTimeScaleZero) {
  PhysicsScene s;
  GameObject* zone = s.zone("zone", {0, 0, 0});
  GameObject* rider = s.body("rider", {0, 0, 0});
  rider->getComponent<Rigidbody>()->setKinematic(true);
  s.log(zone, "zone");

  const auto stepsDuring = [&](int frames, float dt) {
    const std::uint64_t before = s.world->stepCount();
    s.engine.runFrames(frames, dt);
    return static_cast<int>(s.world->stepCount() - before);
  };
  const int atSixty = stepsDuring(60, 1.0f / 60.0f);
  EXPECT_EQ(atSixty, 50);
  EXPECT_EQ(s.count("zone:stay:rider"), 50);

  Time::setTimeScale(0.0f);
  s.journal.lines.clear();
  EXPECT_EQ(stepsDuring(30, 1.0f / 60.0f), 0);
  EXPECT_TRUE(s.lines().empty());  // no stay, and no exit either

  Time::setTimeScale(1.0f);
  const int atThirty = stepsDuring(15, 1.0f / 30.0f);  // often two steps in one frame
  EXPECT_EQ(atThirty, 25);
  EXPECT_EQ(s.count("zone:stay:rider"), 25);
  EXPECT_EQ(s.count("zone:enter:rider"), 0);
}

TEST(Trigger, ColliderThatLeavesEndsItsContactsWithNoExit) {
  using End = std::function<void(GameObject * zone, GameObject * rider, Engine & e)>;
  using Restore = std::function<void(GameObject * zone, GameObject * rider)>;
  struct Case {
    const char* name;
    End end;
    Restore restore;  // null: gone for good
    // A component asked to be destroyed lives to the end of its frame, as everything destroyed
    // does, and may hear one more stay; a destroyed object's colliders are silent at once.
    bool untilFrameEnd = false;
  };
  const Case cases[] = {
      {"zone hidden", [](GameObject* z, GameObject*, Engine&) { z->setActive(false); },
       [](GameObject* z, GameObject*) { z->setActive(true); }},
      {"zone's parent hidden",
       [](GameObject* z, GameObject*, Engine&) { z->transform().parent()->gameObject().setActive(false); },
       [](GameObject* z, GameObject*) { z->transform().parent()->gameObject().setActive(true); }},
      {"zone collider disabled",
       [](GameObject* z, GameObject*, Engine&) { z->getComponent<BoxCollider>()->setEnabled(false); },
       [](GameObject* z, GameObject*) { z->getComponent<BoxCollider>()->setEnabled(true); }},
      {"rider hidden", [](GameObject*, GameObject* r, Engine&) { r->setActive(false); },
       [](GameObject*, GameObject* r) { r->setActive(true); }},
      {"rider collider disabled",
       [](GameObject*, GameObject* r, Engine&) { r->getComponent<BoxCollider>()->setEnabled(false); },
       [](GameObject*, GameObject* r) { r->getComponent<BoxCollider>()->setEnabled(true); }},
      {"zone destroyed", [](GameObject* z, GameObject*, Engine& e) { e.destroy(z); }, nullptr},
      {"zone's parent destroyed",
       [](GameObject* z, GameObject*, Engine& e) { e.destroy(&z->transform().parent()->gameObject()); }, nullptr},
      {"zone collider destroyed",
       [](GameObject* z, GameObject*, Engine& e) { e.destroy(z->getComponent<BoxCollider>()); }, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    GameObject* area = s.engine.create("area");
    GameObject* zone = s.zone("zone", {0, 0, 0}, glm::vec3(2), area);
    GameObject* rider = s.body("rider", {0, 0, 0});
    rider->getComponent<Rigidbody>()->setKinematic(true);
    s.log(rider, "rider");
    s.steps(5);
    ASSERT_EQ(s.count("rider:enter:zone"), 1);
    s.journal.lines.clear();
    c.end(zone, rider, s.engine);
    s.steps(1);
    EXPECT_LE(s.lines().size(), c.untilFrameEnd ? 1u : 0u);
    s.steps(20);
    EXPECT_EQ(s.count("rider:exit:zone"), 0);
    EXPECT_LE(s.lines().size(), c.untilFrameEnd ? 1u : 0u);
    if (!c.restore) continue;
    c.restore(zone, rider);  // still overlapping: a fresh contact
    s.steps(2);
    EXPECT_EQ(s.count("rider:enter:zone"), 1);
    EXPECT_EQ(s.count("rider:stay:zone"), 2);
    EXPECT_EQ(s.count("rider:exit:zone"), 0);
  }
}

// Collects itself on the first touch, as a roadside pick-up does.
class CollectOnEnter : public Component {
 public:
  void onTriggerEnter(Collider&) override { engine().destroy(&gameObject()); }
};

TEST(Trigger, ObjectDestroyedInACallbackIsNotMentionedAgain) {
  PhysicsScene s;
  GameObject* coin = s.zone("coin", {0, 0, 0}, glm::vec3(1));
  coin->addComponent<CollectOnEnter>();
  s.log(coin, "coin");  // after the collector: the destruction is asked before it is called
  GameObject* rider = s.body("rider", {0, 0, 0});
  rider->getComponent<Rigidbody>()->setKinematic(true);
  s.log(rider, "rider");
  s.engine.frame(0.1f);  // five physics steps before the frame's end destroys the coin
  EXPECT_TRUE(s.lines().empty()) << s.lines().front();
  s.steps(5);
  EXPECT_TRUE(s.lines().empty());
}

TEST(Trigger, CallbacksReachEveryComponentOfBothObjectsWithTheOtherCollider) {
  PhysicsScene s;
  GameObject* zone = s.zone("zone", {0, 0, 0});
  ContactLog* zone1 = s.log(zone, "zone1");
  ContactLog* zone2 = s.log(zone, "zone2");
  // A body whose only collider sits on a child: the body's own object hears too.
  GameObject* car = s.engine.create("car");
  car->transform().setPosition({0, 0, -5});
  auto* rb = car->addComponent<Rigidbody>();
  rb->setKinematic(true);
  ContactLog* car1 = s.log(car, "car1");
  ContactLog* car2 = s.log(car, "car2");
  car2->setEnabled(false);  // disabled components still hear of contacts, as long as the object is active
  GameObject* shell = s.box("shell", {0, 0, -5}, glm::vec3(1), car);
  ContactLog* shellLog = s.log(shell, "shell");
  s.steps(2);
  EXPECT_TRUE(s.lines().empty());
  car->transform().setPosition({0, 0, 0});
  s.steps(1);
  for (const char* line :
       {"zone1:enter:shell", "zone2:enter:shell", "shell:enter:zone", "car1:enter:zone", "car2:enter:zone"})
    EXPECT_EQ(s.count(line), 1) << line;
  EXPECT_EQ(zone1->lastOther, shell->getComponent<BoxCollider>());
  EXPECT_EQ(zone2->lastOther, shell->getComponent<BoxCollider>());
  for (ContactLog* l : {car1, car2, shellLog}) EXPECT_EQ(l->lastOther, zone->getComponent<BoxCollider>());
  EXPECT_EQ(zone1->lastOther->attachedRigidbody(), rb);
  EXPECT_EQ(zone1->lastOther->tag(), "Untagged");
}

TEST(Trigger, ZoneMovedWithItsParentStillDetects) {
  PhysicsScene s;
  s.ground();
  GameObject* parked = s.body("parked", {20, 0.5f, 0});
  auto* rb = parked->getComponent<Rigidbody>();
  s.log(parked, "parked");
  s.steps(200);
  ASSERT_TRUE(rb->isSleeping());  // the case to get right: nothing of the body moves
  s.journal.lines.clear();
  // A level object with its parking zone as a child, placed by game code.
  GameObject* level = s.engine.create("level");
  GameObject* zone = s.zone("Finish", {0, 1, 0}, glm::vec3(3), level);
  zone->setTag("Finish");
  s.steps(5);
  EXPECT_TRUE(s.lines().empty());
  level->transform().setPosition({20, 0, 0});
  s.steps(3);
  EXPECT_EQ(s.count("parked:enter:Finish"), 1);
  level->transform().setPosition({0, 0, 30});
  s.steps(3);
  EXPECT_EQ(s.count("parked:exit:Finish"), 1);
  // A copy of a template zone, placed where the body is, works the same.
  level->setActive(false);
  GameObject* copy = s.engine.instantiate(*level);
  copy->transform().setPosition({20, 0, 0});
  s.steps(3);
  EXPECT_EQ(s.count("parked:enter:Finish"), 2);
}

TEST(Trigger, TriggerOnABodyRidesWithItAndIgnoresItsOwnBody) {
  PhysicsScene s;
  GameObject* car = s.engine.create("car");
  auto* rb = car->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  s.box("chassis", {0, 0, 0}, {2, 1, 4}, car);
  GameObject* getIn = s.zone("getin", {1.6f, 0, 0}, glm::vec3(1.5f), car);  // over the driver's door
  getIn->setTag("HandleTrigger");
  s.log(car, "car");
  s.log(getIn, "getin");
  GameObject* rider = s.engine.create("rider");
  rider->transform().setPosition({2, 0, 10});
  rider->addComponent<CapsuleCollider>(0.3f, 1.8f);
  rider->addComponent<Rigidbody>()->setKinematic(true);
  s.steps(5);
  EXPECT_TRUE(s.lines().empty());  // the zone inside its own car reports nothing
  rb->setVelocity({0, 0, 5});
  s.steps(150);  // the car drives 15 m: its zone passes over the rider
  EXPECT_EQ(s.count("getin:enter:rider"), 1);
  EXPECT_EQ(s.count("car:enter:rider"), 1);  // the body's object hears its trigger's contacts
  EXPECT_EQ(s.count("getin:exit:rider"), 1);
  EXPECT_GT(s.count("getin:stay:rider"), 10);
  EXPECT_EQ(getIn->getComponent<BoxCollider>()->attachedRigidbody(), rb);
}

}  // namespace
}  // namespace cc::test
