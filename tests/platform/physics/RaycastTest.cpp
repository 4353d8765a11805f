// Ray casts: the nearest solid, filters, and pieces of compound bodies.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsScene.h"

namespace cc::test {
namespace {

struct Street : PhysicsScene {
  GameObject* gate = zone("gate", {0, 1, -5});
  GameObject* near = box("near", {0, 1, 0});
  GameObject* far = box("far", {0, 1, 5});
};

TEST(Raycast, HitsTheNearestSolidAndSkipsTriggers) {
  Street s;
  const auto hit = s.world->raycast({0, 1, -10}, {0, 0, 2});  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, s.near->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit->rigidbody(), nullptr);

  RaycastOptions triggers;
  triggers.hitTriggers = true;
  const auto zoneHit = s.world->raycast({0, 1, -10}, {0, 0, 1}, kInfiniteDistance, triggers);
  ASSERT_TRUE(zoneHit);
  EXPECT_EQ(zoneHit->collider, s.gate->getComponent<BoxCollider>());
  EXPECT_NEAR(zoneHit->distance, 4.0f, 1e-3f);
}

TEST(Raycast, FiltersAndLimits) {
  Street s;
  s.near->getComponent<BoxCollider>()->setLayer(3);
  struct Case {
    const char* name;
    RaycastOptions options;
    float maxDistance;
    const char* expect;  // null: no hit
  };
  RaycastOptions noLayer3;
  noLayer3.layerMask = ~(1u << 3);
  RaycastOptions ignoreNear;
  ignoreNear.ignore = s.near;
  const Case cases[] = {{"everything", {}, kInfiniteDistance, "near"},
                        {"layer 3 masked", noLayer3, kInfiniteDistance, "far"},
                        {"near ignored", ignoreNear, kInfiniteDistance, "far"},
                        {"too short", {}, 9.4f, nullptr},
                        {"just long enough", {}, 9.6f, "near"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = s.world->raycast({0, 1, -10}, {0, 0, 1}, c.maxDistance, c.options);
    if (!c.expect) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.expect);
  }
  EXPECT_FALSE(s.world->raycast({0, 1, -10}, {0, 0, 0}));   // no direction
  EXPECT_FALSE(s.world->raycast({0, 1, -10}, {0, 0, -1}));  // looking away
}

TEST(Raycast, HitPointsOnALargeGroundSlabAreExact) {
  // Bullet's default convex ray test is off by centimetres on a slab hundreds of metres wide.
  PhysicsScene s;
  GameObject* g = s.engine.create("ground");
  g->transform().setPosition({0, -0.5f, 0});
  g->addComponent<BoxCollider>(glm::vec3(400, 1, 400));
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 from{-190.0f + 9.37f * i, 0.3f + 0.07f * i, 150.0f - 7.91f * i};
    const auto hit = s.world->raycast(from, {0, -1, 0}, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << i;
    EXPECT_NEAR(hit->distance, from.y, 1e-4f) << i;
  }
}

TEST(Raycast, FindsThePieceOfACompoundBody) {
  PhysicsScene s;
  GameObject* car = s.engine.create("car");
  auto* rb = car->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  GameObject* cabin = s.box("cabin", {0, 1, 0}, {2, 1, 2}, car);
  GameObject* bonnet = s.box("bonnet", {0, 0.5f, 2}, {2, 0.5f, 2}, car);
  s.zone("getin", {3, 1, 2}, glm::vec3(1.5f), car);
  s.steps(1);
  const auto down = s.world->raycast({0, 5, 2}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, bonnet->getComponent<BoxCollider>());
  EXPECT_EQ(down->rigidbody(), rb);
  EXPECT_NEAR(down->point.y, 0.75f, 1e-3f);
  const auto side = s.world->raycast({6, 1, 0}, {-1, 0, 0});
  ASSERT_TRUE(side);
  EXPECT_EQ(side->collider, cabin->getComponent<BoxCollider>());
  // From the side of the get-in zone: the zone is skipped, the bonnet behind it is found.
  const auto through = s.world->raycast({6, 0.5f, 2}, {-1, 0, 0});
  ASSERT_TRUE(through);
  EXPECT_EQ(through->collider, bonnet->getComponent<BoxCollider>());
}

TEST(Raycast, SeesNewCollidersAtOnceAndMovedOnesAfterAStep) {
  PhysicsScene s;
  GameObject* g = s.engine.create("terrain");
  g->addComponent<MeshCollider>(std::vector<glm::vec3>{{-10, 0, -10}, {10, 0, -10}, {10, 2, 10}, {-10, 2, 10}},
                                std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
  const auto hit = s.world->raycast({0, 10, 0}, {0, -1, 0});  // no step yet
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);  // halfway up the slope
  const glm::vec3 up = glm::normalize(glm::vec3(0, 1, -0.1f));
  EXPECT_NEAR(glm::dot(hit->normal, up), 1.0f, 1e-4f);
  g->transform().setPosition({0, 3, 0});
  s.steps(1);
  EXPECT_NEAR(s.world->raycast({0, 10, 0}, {0, -1, 0})->point.y, 4.0f, 1e-3f);
}

TEST(SphereCast, StopsWhereTheBallFirstTouchesASolid) {
  Street s;
  // The ball's centre stops a radius short of the near box's face at z -0.5.
  const auto hit = s.world->sphereCast({0, 1, -10}, 0.3f, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, s.near->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 9.2f, 0.02f);
  EXPECT_NEAR(hit->point.z, -0.8f, 0.02f);
  // A ray beside the box misses it; a ball as wide as the gap does not.
  EXPECT_FALSE(s.world->raycast({0.8f, 1, -10}, {0, 0, 1}, 20.0f, {}));
  EXPECT_TRUE(s.world->sphereCast({0.8f, 1, -10}, 0.4f, {0, 0, 1}, 20.0f));

  RaycastOptions ignoreNear;
  ignoreNear.ignore = s.near;
  const auto past = s.world->sphereCast({0, 1, -10}, 0.3f, {0, 0, 1}, kInfiniteDistance, ignoreNear);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider->gameObject().name(), "far");
  EXPECT_FALSE(s.world->sphereCast({0, 1, -10}, 0.3f, {0, 0, 1}, 9.0f));  // too short
  EXPECT_FALSE(s.world->sphereCast({0, 1, -10}, 0.0f, {0, 0, 1}));        // no ball
  EXPECT_FALSE(s.world->sphereCast({0, 1, -10}, 0.3f, {0, 0, 0}));        // no direction
}

}  // namespace
}  // namespace cc::test
