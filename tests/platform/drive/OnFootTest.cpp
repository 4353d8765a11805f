#include "platform/drive/CharacterComponents.h"

#include <gtest/gtest.h>

#include "tests/platform/drive/DriveWorld.h"

namespace cc {
namespace {

using test::DriveWorld;

struct OnFoot : ::testing::Test {
  DriveWorld w;
  CharacterComponents rider = drive::buildRider(*w.engine, "Rider");
  Transform& t = rider.rigidbody->transform();
  void SetUp() override { t.setPosition({0, 0.02f, 0}); }
};

TEST_F(OnFoot, WalksAndRunsAtItsSpeedsTurningToFaceTheWay) {
  struct Case {
    glm::vec2 move;
    bool run;
    float speed;
  };
  for (Case c : {Case{{0, 1}, false, 2.2f}, Case{{1, 0}, true, 5.0f}, Case{{0, 0.5f}, false, 1.1f}}) {
    rider.input->autopilot = true;  // set directly here, as the autopilot does
    rider.input->move = c.move;
    rider.input->run = c.run;
    const glm::vec3 from = t.position();
    w.run(2.0f);
    const glm::vec3 d = t.position() - from;
    EXPECT_NEAR(rider.motor->speed(), c.speed, 0.05f);
    EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), c.speed * 2.0f, c.speed * 0.2f);
    const glm::vec3 way = glm::normalize(glm::vec3(c.move.x, 0, c.move.y));
    EXPECT_GT(glm::dot(t.forward(), way), 0.99f);
    EXPECT_GT(t.up().y, 0.999f);  // never tips over
  }
}

TEST_F(OnFoot, MovesAreRelativeToTheCameraHeading) {
  GameObject* cam = w.engine->create("Camera");
  cam->transform().setRotation(eulerToQuat({20, 90, 0}));  // looking along +X, tilted down
  rider.motor->cameraHeading = cam;
  const glm::vec3 dir = rider.motor->worldDirection({0, 1});
  EXPECT_NEAR(dir.x, 1, 1e-5);
  EXPECT_NEAR(dir.z, 0, 1e-5);
  const glm::vec2 back = rider.motor->inputFor({0, 0, -1});  // south is to the camera's right
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST_F(OnFoot, AnInputChosenForAWayWalksThatWayWhileTheViewSwingsBehindAHeldMove) {
  // A held move keeps the frame it was pressed in while the camera swings round; a new press
  // that turns further takes the camera's heading. The input chosen for a way must walk it in
  // whichever frame it will take, or a walker choosing keys keeps missing and goes round.
  GameObject* cam = w.engine->create("Camera");
  rider.motor->cameraHeading = cam;
  struct Case {
    const char* name;
    float wayDegrees;  // in the world, 0 along +Z, 90 along +X
    int ways;          // 8: keys
  };
  const Case cases[] = {{"a small correction keeps the held frame", 20, 0},
                        {"a turn is chosen in the view", 90, 0},
                        {"a turn by keys is chosen in the view", 90, 8},
                        {"back the way it came, by keys", 180, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.setPositionAndRotation({0, 0.02f, 0}, glm::quat(1, 0, 0, 0));
    rider.rigidbody->setVelocity(glm::vec3(0.0f));
    cam->transform().setRotation(eulerToQuat({0, 0, 0}));
    rider.input->autopilot = true;  // camera-relative moves, as the devices give them
    rider.input->move = {0, 1};
    w.run(0.3f);
    cam->transform().setRotation(eulerToQuat({0, 45, 0}));  // the view has swung on since
    const float a = glm::radians(c.wayDegrees);
    const glm::vec3 way(std::sin(a), 0.0f, std::cos(a));
    rider.input->move = rider.motor->inputFor(way, c.ways);
    const glm::vec3 from = t.position();
    w.run(1.0f);
    glm::vec3 walked = t.position() - from;
    walked.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(walked), way), 0.97f);
  }
  rider.input->move = {0, 0};
  rider.input->autopilot = false;
}

TEST_F(OnFoot, AWallStopsIt) {
  w.addBox("Wall", {0, 1.5f, 3}, {6, 3, 0.3f});
  rider.input->autopilot = true;
  rider.input->move = {0, 1};
  rider.input->run = true;
  w.run(4.0f);
  EXPECT_LT(t.position().z, 3.0f - 0.15f - 0.25f);
  EXPECT_NEAR(t.position().x, 0.0f, 0.05f);
}

TEST_F(OnFoot, KeyboardDrivesItUnlessAnAutopilotDoes) {
  InputState::current().setKey(Key::W, true);
  InputState::current().setKey(Key::LeftShift, true);
  w.run(0.1f);
  EXPECT_EQ(rider.input->move, glm::vec2(0, 1));
  EXPECT_TRUE(rider.input->run);
  rider.input->autopilot = true;
  rider.input->move = {-1, 0};
  w.run(0.1f);
  EXPECT_EQ(rider.input->move, glm::vec2(-1, 0));
}

TEST_F(OnFoot, SwitchedOffForRidingItGoesWhereItIsPut) {
  // What the rider controller does when the rider gets on: motor and input off, body kinematic,
  // collider off. The rider then rides along with whatever carries it.
  rider.input->autopilot = true;
  rider.input->move = {0, 1};
  rider.motor->setEnabled(false);
  rider.input->setEnabled(false);
  rider.obstacle->setEnabled(false);
  rider.rigidbody->setKinematic(true);
  rider.collider->setEnabled(false);
  EXPECT_TRUE(NavObstacle::all().empty());
  t.setPosition({5, 1, 5});
  w.run(1.0f);
  EXPECT_EQ(t.position(), glm::vec3(5, 1, 5));  // no gravity, no walking
  rider.motor->setEnabled(true);
  rider.input->setEnabled(true);
  rider.rigidbody->setKinematic(false);
  rider.collider->setEnabled(true);
  w.run(1.0f);
  EXPECT_GT(t.position().z, 6.0f);
  EXPECT_LT(t.position().y, 0.1f);  // landed
}

}  // namespace
}  // namespace cc
