// Glides: arrival time and place, replacement, the short way round, pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kit/Tween.h"

namespace cc {
namespace {

// Degrees between two rotations, whatever the sign of their quaternions.
float angleBetween(const glm::quat& a, const glm::quat& b) {
  // atan2 keeps small angles exact where acos of a dot product near 1 would not.
  const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  // The vector part's length is the sine of half the angle and w its cosine, so the result is
  // doubled: for 90 degrees both are about 0.707, atan2 gives 45. Taking w without its sign makes
  // q and -q count as the same rotation.
  return glm::degrees(2.f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

glm::quat yaw(float degrees) { return eulerToQuat({0.f, degrees, 0.f}); }

class TweenTest : public ::testing::Test {
 protected:
  int landed = 0;  // written by callbacks: declared before the engine
  Engine engine;
  // Made by the engine in its initializer, so it has to be declared after it.
  GameObject* mover = engine.create("mover");
  // The callback counts arrivals, which lets a test tell a glide that landed from one that was
  // cancelled, replaced or destroyed.
  Tween::Done count() {
    return [this] { ++landed; };
  }
};

struct ArrivalCase {
  float dt;
  float seconds;
  // The first frame at which the time passed reaches the duration. Frames of 0.4 s pass 0.4, 0.8
  // and 1.2, so a glide of 1 s lands on the third.
  int framesToArrive;
};

TEST_F(TweenTest, ArrivesExactlyAtTheTargetAfterItsDurationAndNotBefore) {
  // Ninety steps of 1/60 may not add up to exactly 1.5 in floats, and the arrival must still not
  // slip by a frame. The last case is shorter than one frame.
  const std::vector<ArrivalCase> cases = {
      {1.f / 60, 1.5f, 90}, {1.f / 30, 1.5f, 45}, {0.1f, 1.f, 10},
      {0.25f, 1.f, 4},      {0.4f, 1.f, 3},       {1.f / 60, 0.01f, 1},
  };
  const glm::vec3 target{10.f, -2.f, 4.f};
  const glm::quat turn = eulerToQuat({20.f, 135.f, 0.f});
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", " << c.seconds << " s");
    // The cases share one mover, so each starts again from the origin, unturned.
    mover->transform().setPositionAndRotation({0.f, 0.f, 0.f}, glm::quat(1, 0, 0, 0));
    landed = 0;
    Tween::move(*mover, target, turn, c.seconds, Ease::Linear, count());
    // Stops one frame short of arrival; until then both the place and the turn must still be off
    // the target.
    for (int i = 1; i < c.framesToArrive; ++i) {
      engine.frame(c.dt);
      ASSERT_TRUE(Tween::isMoving(*mover)) << "frame " << i;
      ASSERT_NE(mover->transform().position(), target) << "frame " << i;
      ASSERT_GT(angleBetween(mover->transform().rotation(), turn), 0.01f) << "frame " << i;
    }
    EXPECT_EQ(landed, 0);
    engine.frame(c.dt);
    EXPECT_FALSE(Tween::isMoving(*mover));
    // Compared exactly, so the last frame has to put the object on the target itself and not on a
    // blend that rounds close to it.
    EXPECT_EQ(mover->transform().position(), target);
    EXPECT_LT(angleBetween(mover->transform().rotation(), turn), 1e-3f);
    EXPECT_EQ(landed, 1);
    // Further frames must neither move the object nor call back again.
    engine.runFrames(5, c.dt);
    EXPECT_EQ(mover->transform().position(), target);
    EXPECT_EQ(landed, 1);
  }
}

TEST_F(TweenTest, PositionAndRotationMoveTogether) {
  // With no easing named, a quarter of the time gives a quarter of the way, 2 of 8 and 20 of 80
  // degrees, so the default is linear.
  Tween::move(*mover, {8.f, 0.f, 0.f}, yaw(80.f), 1.f);
  engine.runFrames(25, 0.01f);
  EXPECT_NEAR(mover->transform().position().x, 2.f, 1e-4f);
  EXPECT_NEAR(angleBetween(mover->transform().rotation(), yaw(20.f)), 0.f, 0.05f);
  engine.runFrames(25, 0.01f);
  EXPECT_NEAR(mover->transform().position().x, 4.f, 1e-4f);
  EXPECT_NEAR(angleBetween(mover->transform().rotation(), yaw(40.f)), 0.f, 0.05f);
}

// A component that asks for a glide from its own update, as the game's buttons and screens do.
class Launcher : public Component {
 public:
  int launchAtFrame = 0;
  glm::vec3 target{0.f};
  float seconds = 0.f;
  // Runs each frame but starts the glide on the one whose number matches, so a single launch comes
  // from inside the engine's update.
  void onUpdate() override {
    if (Time::frameCount() == static_cast<std::uint64_t>(launchAtFrame))
      Tween::move(gameObject(), target, glm::quat(1, 0, 0, 0), seconds);
  }
};

TEST_F(TweenTest, TheFrameThatAsksForAGlideDoesNotCountTowardsIt) {
  // The first glide adds the component; the second finds it already running its late update.
  for (int launch : {3, 20}) {
    SCOPED_TRACE(launch);
    auto* l = mover->addComponent<Launcher>();
    l->launchAtFrame = launch;
    // The height differs between the two passes, so the second glide has a distance to cover.
    l->target = {0.f, static_cast<float>(launch), 0.f};
    l->seconds = 0.1f;
    while (Time::frameCount() < static_cast<std::uint64_t>(launch)) engine.frame(0.02f);
    EXPECT_TRUE(Tween::isMoving(*mover));
    // At 0.02 s a frame, 0.1 s takes five frames after the launch. If the launching frame counted,
    // these four would already finish it.
    engine.runFrames(4, 0.02f);
    EXPECT_TRUE(Tween::isMoving(*mover));
    engine.frame(0.02f);
    EXPECT_FALSE(Tween::isMoving(*mover));
    EXPECT_EQ(mover->transform().position(), l->target);
    l->setEnabled(false);
  }
}

TEST_F(TweenTest, ANewGlideReplacesTheOldOneFromWhereTheObjectIs) {
  int firstLanded = 0;
  // Has its own counter, so its callback cannot be mistaken for the second glide's.
  Tween::move(*mover, {10.f, 0.f, 0.f}, yaw(90.f), 1.f, Ease::Linear, [&] { ++firstLanded; });
  engine.runFrames(30, 1.f / 60);
  const glm::vec3 halfway = mover->transform().position();
  EXPECT_NEAR(halfway.x, 5.f, 1e-3f);

  Tween::move(*mover, {0.f, 0.f, 6.f}, yaw(-90.f), 1.f, Ease::Linear, count());
  EXPECT_EQ(mover->transform().position(), halfway);  // no jump when replaced
  // The second glide takes over the component already there; two of them would pull the object
  // towards two targets.
  EXPECT_EQ(mover->getComponents<Tween>().size(), 1u);
  engine.runFrames(30, 1.f / 60);
  // Half of the second glide, which set out from x = 5: 2.5 is left in x, and z is at 3 of 6.
  EXPECT_NEAR(mover->transform().position().x, 2.5f, 1e-3f);
  EXPECT_NEAR(mover->transform().position().z, 3.f, 1e-3f);
  engine.runFrames(40, 1.f / 60);
  EXPECT_EQ(mover->transform().position(), glm::vec3(0.f, 0.f, 6.f));
  EXPECT_LT(angleBetween(mover->transform().rotation(), yaw(-90.f)), 1e-3f);
  // The replaced glide's callback is dropped, not called early or late.
  EXPECT_EQ(firstLanded, 0);
  EXPECT_EQ(landed, 1);
}

struct TurnCase {
  float from, to, midway;  // yaw in degrees
};

TEST_F(TweenTest, TurnsTheShortWay) {
  // From 350 to 10 is 20 degrees through 0, not 340 back, so midway is 0. From 0 to 270 it turns
  // back by 90 and passes 315. The last row is under 180 degrees and needs no wrapping.
  const std::vector<TurnCase> cases = {
      {350.f, 10.f, 0.f}, {10.f, 350.f, 0.f}, {0.f, 270.f, 315.f}, {-170.f, 170.f, 180.f}, {90.f, 200.f, 145.f},
  };
  for (const TurnCase& c : cases) {
    for (bool negated : {false, true}) {  // q and -q are the same orientation
      SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << (negated ? " (-q)" : ""));
      mover->transform().setRotation(yaw(c.from));
      // Blending quaternions straight from start to target goes the long way when their dot
      // product is negative, so one of the two signs would fail if the tween did not allow for it.
      const glm::quat target = negated ? -yaw(c.to) : yaw(c.to);
      Tween::move(*mover, {0.f, 0.f, 0.f}, target, 1.f);
      engine.runFrames(50, 0.01f);
      EXPECT_LT(angleBetween(mover->transform().rotation(), yaw(c.midway)), 0.05f);
      // Finishes the second, so the next case does not begin in the middle of a glide.
      engine.runFrames(50, 0.01f);
      EXPECT_LT(angleBetween(mover->transform().rotation(), yaw(c.to)), 1e-3f);
    }
  }
}

TEST_F(TweenTest, PausedGameTimeHoldsTheGlide) {
  Tween::move(*mover, {4.f, 0.f, 0.f}, yaw(40.f), 1.f, Ease::Linear, count());
  engine.runFrames(50, 0.01f);
  const glm::vec3 held = mover->transform().position();
  Time::setTimeScale(0.f);
  // Five seconds of frames, five times the glide's length, and none of it may count.
  engine.runFrames(500, 0.01f);
  EXPECT_EQ(mover->transform().position(), held);
  EXPECT_TRUE(Tween::isMoving(*mover));
  EXPECT_EQ(landed, 0);
  Time::setTimeScale(1.f);
  // Fifty of the hundred frames were used before the pause; 49 more leave the glide one short.
  engine.runFrames(49, 0.01f);
  EXPECT_TRUE(Tween::isMoving(*mover));
  engine.frame(0.01f);
  EXPECT_EQ(mover->transform().position(), glm::vec3(4.f, 0.f, 0.f));
  EXPECT_EQ(landed, 1);
}

TEST_F(TweenTest, GlidesToAnotherObjectsWorldPlacement) {
  // Both the mover and the target sit under turned, shifted parents.
  GameObject* rig = engine.create("rig");
  rig->transform().setPositionAndRotation({1.f, 2.f, 3.f}, yaw(30.f));
  mover->transform().setParent(&rig->transform(), false);
  GameObject* stand = engine.create("stand");
  stand->transform().setPositionAndRotation({-5.f, 0.f, 2.f}, yaw(-60.f));
  GameObject* mark = engine.create("mark", stand);
  // Set in the stand's space, so the mark's place in the world also holds the stand's turn and
  // shift. A glide that copied local values would end somewhere else.
  mark->transform().setLocalPosition({0.f, 1.5f, -3.f});
  mark->transform().setLocalEulerAngles({15.f, 180.f, 0.f});

  Tween::to(*mover, mark->transform(), 1.5f, Ease::InOut, count());
  engine.runFrames(90, 1.f / 60);
  EXPECT_EQ(landed, 1);
  // World against world, since the two objects have different parents; the small tolerance covers
  // the conversion into the rig's space.
  const glm::vec3 d = mover->transform().position() - mark->transform().position();
  EXPECT_LT(glm::length(d), 1e-4f);
  EXPECT_LT(angleBetween(mover->transform().rotation(), mark->transform().rotation()), 0.01f);
  EXPECT_EQ(mover->transform().parent(), &rig->transform());  // gliding does not re-parent
}

TEST_F(TweenTest, EaseInOutStartsSlowAndStillLandsOnTime) {
  Tween::move(*mover, {1.f, 0.f, 0.f}, glm::quat(1, 0, 0, 0), 1.f, Ease::InOut, count());
  engine.runFrames(25, 0.01f);
  const float quarter = mover->transform().position().x;
  EXPECT_GT(quarter, 0.f);
  // An even glide would be at 0.25 by now.
  EXPECT_LT(quarter, 0.25f);
  engine.runFrames(25, 0.01f);
  // The curve is symmetric, so half the time is still half the way.
  EXPECT_NEAR(mover->transform().position().x, 0.5f, 1e-4f);
  // Brings the count to 99 frames of 100.
  engine.runFrames(49, 0.01f);
  EXPECT_EQ(landed, 0);
  engine.frame(0.01f);
  EXPECT_EQ(mover->transform().position().x, 1.f);
  EXPECT_EQ(landed, 1);
}

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextGlide) {
  std::vector<int> legs;
  Tween::move(*mover, {1.f, 0.f, 0.f}, glm::quat(1, 0, 0, 0), 0.1f, Ease::Linear, [&] {
    legs.push_back(1);
    // Starts on the same object whose glide has just landed. The finished glide must be done with
    // its own state before it calls back, or it would wipe out this one.
    Tween::move(*mover, {1.f, 0.f, 1.f}, glm::quat(1, 0, 0, 0), 0.1f, Ease::Linear, [&] { legs.push_back(2); });
  });
  engine.runFrames(10, 0.01f);
  EXPECT_EQ(legs, std::vector<int>{1});
  EXPECT_TRUE(Tween::isMoving(*mover));
  // The second leg began at the end of the tenth frame and has had no time yet, so the object
  // stands exactly at the end of the first.
  EXPECT_EQ(mover->transform().position(), glm::vec3(1.f, 0.f, 0.f));
  engine.runFrames(10, 0.01f);
  EXPECT_EQ(legs, (std::vector<int>{1, 2}));
  EXPECT_EQ(mover->transform().position(), glm::vec3(1.f, 0.f, 1.f));
}

TEST_F(TweenTest, EdgesOfALifetime) {
  // No duration: at the target within the call.
  Tween::move(*mover, {3.f, 0.f, 0.f}, yaw(10.f), 0.f, Ease::Linear, count());
  // No frame has run since the call, so the move and the callback both happened inside it.
  EXPECT_EQ(mover->transform().position(), glm::vec3(3.f, 0.f, 0.f));
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(Tween::isMoving(*mover));

  // Cancelled: stays where it was, no callback.
  Tween::move(*mover, {6.f, 0.f, 0.f}, yaw(10.f), 1.f, Ease::Linear, count());
  engine.runFrames(50, 0.01f);
  // Halfway through the second, at about x = 4.5.
  Tween::cancel(*mover);
  const glm::vec3 stopped = mover->transform().position();
  engine.runFrames(100, 0.01f);
  EXPECT_EQ(mover->transform().position(), stopped);
  EXPECT_EQ(landed, 1);

  // Hidden: waits, and goes on once shown.
  Tween::move(*mover, {0.f, 0.f, 0.f}, yaw(10.f), 0.5f, Ease::Linear, count());
  mover->setActive(false);
  // Twice the glide's length goes by while hidden and must not count; the 50 frames after showing
  // it are the full 0.5 s.
  engine.runFrames(100, 0.01f);
  EXPECT_EQ(mover->transform().position(), stopped);
  mover->setActive(true);
  engine.runFrames(50, 0.01f);
  EXPECT_EQ(mover->transform().position(), glm::vec3(0.f));
  EXPECT_EQ(landed, 2);

  // Destroyed mid-glide: no callback, and nothing left running.
  Tween::move(*mover, {9.f, 0.f, 0.f}, yaw(10.f), 0.5f, Ease::Linear, count());
  engine.runFrames(10, 0.01f);
  // The pointer must not be used after this, so the count of landings is all that is left to
  // check.
  engine.destroy(mover);
  engine.runFrames(100, 0.01f);
  EXPECT_EQ(landed, 2);
}

TEST_F(TweenTest, ACopyOfAGlidingTemplateDoesNotGlide) {
  Tween::move(*mover, {5.f, 0.f, 0.f}, glm::quat(1, 0, 0, 0), 1.f, Ease::Linear, count());
  engine.runFrames(10, 0.01f);
  // Taken a tenth of the way through, while the original is still moving. The copy starts where
  // the original stood then, but takes over neither the running glide nor its callback.
  GameObject* copy = engine.instantiate(*mover);
  const glm::vec3 placed = copy->transform().position();
  EXPECT_FALSE(Tween::isMoving(*copy));
  engine.runFrames(100, 0.01f);
  EXPECT_EQ(copy->transform().position(), placed);
  // A copied callback would have made this 2.
  EXPECT_EQ(landed, 1);  // the original's callback, once
}

}  // namespace
}  // namespace cc
