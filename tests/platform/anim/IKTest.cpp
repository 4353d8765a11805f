// The IK pass: limb goals solved onto the humanoid rig, weights, the look-at point, and who
// gets the pass.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"

namespace cc::test {
namespace {

// Sets goals in the IK pass, as a posture component does.
class GoalSetter : public Component {
 public:
  // makeRider points this at the rider's own animator. While the maps and lookAt are empty it is
  // not dereferenced, so a GoalSetter may also sit on an object with none.
  Animator* animator = nullptr;
  std::map<IKGoal, glm::vec3> positions;
  std::map<IKGoal, glm::quat> rotations;
  // One weight for every position and rotation goal in the maps. The look-at point has its own,
  // lookWeight.
  float weight = 1.0f;
  std::optional<glm::vec3> lookAt;
  float lookWeight = 1.0f;
  bool onlyOnce = false;
  int passes = 0;
  std::vector<int> layers;

  // Counts and records the call before the onlyOnce check, so passes and layers also include
  // passes that set no goal.
  void onAnimatorIK(int layer) override {
    ++passes;
    layers.push_back(layer);
    // The single pass that sets goals is the one where passes becomes 1. A test that has already
    // run a frame must put passes back to 0 first.
    if (onlyOnce && passes > 1) return;
    for (auto& [goal, p] : positions) {
      animator->setIKPosition(goal, p);
      animator->setIKPositionWeight(goal, weight);
    }
    for (auto& [goal, q] : rotations) {
      animator->setIKRotation(goal, q);
      animator->setIKRotationWeight(goal, weight);
    }
    if (lookAt) {
      animator->setLookAtPosition(*lookAt);
      animator->setLookAtWeight(lookWeight);
    }
  }
};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Holds one engine and one rider at a time. The raw pointers refer to the rider made last, so a
// test that loops destroys its rider before making another. engine must stay declared first,
// because system is initialised from it.
class IKTest : public ::testing::Test {
 protected:
  Engine engine;
  AnimationSystem* system = engine.addSystem<AnimationSystem>();
  GameObject* rider = nullptr;
  HumanoidRig* rig = nullptr;
  Animator* anim = nullptr;
  GoalSetter* goals = nullptr;

  // Builds the rider inside one engine.layout call: placed object, rig, animator, then the goal
  // setter wired to that animator. The single looping state is called "idle" whatever motion it
  // plays, and events or transitions added later must use that name.
  void makeRider(const glm::vec3& position = {}, float yaw = 0.0f, float height = 1.7f,
                 HumanoidMotion motion = HumanoidMotion::Idle) {
    engine.layout([&] {
      rider = engine.create("Rider");
      rider->transform().setPosition(position);
      rider->transform().setEulerAngles({0.0f, yaw, 0.0f});
      rig = HumanoidRig::build(*rider, height);
      anim = rider->addComponent<Animator>();
      anim->addState("idle", 2.0f, true).motion = motion;
      goals = rider->addComponent<GoalSetter>();
      goals->animator = anim;
    });
  }
  glm::vec3 at(HumanBone b) { return rig->bone(b)->position(); }
  // Where the limb ends with no goal, after one animation step.
  glm::vec3 animated(HumanBone b) {
    // Runs one pass with the position goals taken out, then puts them back. The zero step leaves
    // the clock where it is, so a later frame(0) starts from the same animated pose. The call
    // still adds to goals->passes, and rotation or look-at goals stay in force.
    auto saved = goals->positions;
    goals->positions.clear();
    engine.frame(0.0f);
    goals->positions = saved;
    return at(b);
  }
};

struct Reach {
  IKGoal goal;
  HumanBone end;
  glm::vec3 target;  // in the rider's own space
};

// Metres, sized for a 1.7 m rider, with +x to the right, +y up and +z forward. Each target has to
// lie within the limb's reach, or the one-centimetre check cannot hold.
const Reach kReachable[] = {
    {IKGoal::RightHand, HumanBone::RightHand, {0.25f, 1.2f, 0.35f}},   // holding a box
    {IKGoal::RightHand, HumanBone::RightHand, {-0.05f, 1.3f, 0.4f}},   // across the body
    {IKGoal::RightHand, HumanBone::RightHand, {0.5f, 1.45f, 0.05f}},   // out to the side
    {IKGoal::RightHand, HumanBone::RightHand, {0.25f, 1.0f, -0.25f}},  // behind, low
    {IKGoal::LeftHand, HumanBone::LeftHand, {-0.2f, 1.15f, 0.45f}},    // a handlebar grip
    {IKGoal::LeftHand, HumanBone::LeftHand, {-0.15f, 1.6f, 0.3f}},     // above the shoulder
    {IKGoal::LeftFoot, HumanBone::LeftFoot, {-0.12f, 0.35f, 0.3f}},    // a foot peg
    {IKGoal::RightFoot, HumanBone::RightFoot, {0.2f, 0.1f, 0.15f}},
};

struct Placement {
  const char* what;
  glm::vec3 position;
  float yaw, height;
  HumanoidMotion motion;
};

const Placement kPlacements[] = {
    {"standing at the origin", {0, 0, 0}, 0.0f, 1.7f, HumanoidMotion::Idle},
    {"moved and turned", {10.0f, 0.5f, -3.0f}, 135.0f, 1.7f, HumanoidMotion::Idle},
    {"walking", {0, 0, 0}, -40.0f, 1.7f, HumanoidMotion::Walk},
    {"a taller rider", {2.0f, 0, 2.0f}, 0.0f, 2.0f, HumanoidMotion::Idle},
};

TEST_F(IKTest, LimbWithWeightOneReachesItsGoalWithinOneCentimetre) {
  for (const Placement& place : kPlacements) {
    // Four placements times eight targets make 32 separate riders. The trace names the placement
    // and the bone, since the assertion alone would not tell which pair failed.
    for (const Reach& r : kReachable) {
      SCOPED_TRACE(std::string(place.what) + ", " + std::string(HumanoidRig::boneName(r.end)));
      makeRider(place.position, place.yaw, place.height, place.motion);
      // Scales the target with the body before moving it to world space. For the 2.0 m rider the
      // factor is about 1.18, so a height of 1.2 becomes about 1.41 and stays within the longer
      // arm's reach.
      const glm::vec3 target = rider->transform().transformPoint(r.target * (place.height / 1.7f));
      goals->positions[r.goal] = target;
      engine.runFrames(3);
      EXPECT_LT(glm::distance(at(r.end), target), 0.01f);
      // Remove this rider and step once before makeRider overwrites the fixture's pointers.
      engine.destroy(rider);
      engine.frame(0.0f);
    }
  }
}

TEST_F(IKTest, SolvingKeepsEverySegmentItsLength) {
  makeRider();
  // Segment lengths are taken from the rig as built, before any frame. The solve may turn the
  // joints but not stretch the arm to meet the goal, so both must match to 0.1 mm afterwards.
  const float upper = glm::distance(at(HumanBone::RightUpperArm), at(HumanBone::RightLowerArm));
  const float lower = glm::distance(at(HumanBone::RightLowerArm), at(HumanBone::RightHand));
  goals->positions[IKGoal::RightHand] = {-0.1f, 1.3f, 0.3f};
  engine.runFrames(2);
  EXPECT_NEAR(glm::distance(at(HumanBone::RightUpperArm), at(HumanBone::RightLowerArm)), upper, 1e-4f);
  EXPECT_NEAR(glm::distance(at(HumanBone::RightLowerArm), at(HumanBone::RightHand)), lower, 1e-4f);
}

TEST_F(IKTest, HalfWeightLandsHalfway) {
  makeRider();
  const glm::vec3 target{0.3f, 1.25f, 0.4f};
  // The unguided position must be read before the goal is set. Both frames use a zero step, so the
  // blend starts from this same pose and the hand should lie at the midpoint between it and the
  // target.
  const glm::vec3 free = animated(HumanBone::RightHand);
  goals->positions[IKGoal::RightHand] = target;
  goals->weight = 0.5f;
  engine.frame(0.0f);
  EXPECT_LT(glm::distance(at(HumanBone::RightHand), (free + target) * 0.5f), 0.02f);
}

TEST_F(IKTest, UnreachableGoalStraightensTheLimbTowardIt) {
  // Out to the side, overhead and below the floor, each farther from the shoulder than a 1.7 m
  // rider's arm is long.
  const glm::vec3 targets[] = {{3.0f, 1.4f, 2.0f}, {0.2f, 5.0f, 0.0f}, {0.2f, -3.0f, 0.1f}};
  for (const glm::vec3& target : targets) {
    makeRider();
    goals->positions[IKGoal::RightHand] = target;
    engine.runFrames(2);
    const glm::vec3 s = at(HumanBone::RightUpperArm), e = at(HumanBone::RightLowerArm), h = at(HumanBone::RightHand);
    // Stop here on NaN or infinity, as the length and direction checks below would mean nothing.
    ASSERT_TRUE(finite(s) && finite(e) && finite(h));
    // The shoulder-to-hand distance equals the sum of both segments only when the elbow lies on
    // the line between them; a bent elbow makes it shorter. The dot product of 0.999 below allows
    // about 2.6 degrees off the target's direction.
    EXPECT_NEAR(glm::distance(s, h), glm::distance(s, e) + glm::distance(e, h), 1e-3f);  // straight
    EXPECT_GT(glm::dot(glm::normalize(h - s), glm::normalize(target - s)), 0.999f);      // toward it
    engine.destroy(rider);
    engine.frame(0.0f);
  }
}

TEST_F(IKTest, GoalOnTheShoulderItselfStaysFinite) {
  makeRider();
  // Puts the goal at no distance from the limb's root, where there is no direction to aim along
  // and normalising a zero vector would spread NaN through the arm.
  goals->positions[IKGoal::LeftHand] = at(HumanBone::LeftUpperArm);
  engine.runFrames(2);
  for (HumanBone b : {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand})
    EXPECT_TRUE(finite(at(b)));
}

TEST_F(IKTest, RotationGoalTurnsTheHand) {
  makeRider();
  const glm::quat grip = eulerToQuat({20.0f, 70.0f, -30.0f});
  goals->positions[IKGoal::RightHand] = {0.25f, 1.2f, 0.35f};
  goals->rotations[IKGoal::RightHand] = grip;
  engine.frame(0.0f);
  // A quaternion and its negation are the same rotation, hence the absolute value. 0.9999 allows
  // roughly 1.6 degrees of difference.
  EXPECT_GT(std::abs(glm::dot(rig->bone(HumanBone::RightHand)->rotation(), grip)), 0.9999f);
}

TEST_F(IKTest, HeadTurnsTowardTheLookAtPointByItsWeight) {
  makeRider();
  // The head's position and facing are taken before the first frame, and both later measurements
  // refer back to them. With the head facing +z, the point is about 46 degrees off, so half weight
  // should turn it about 23.
  const glm::vec3 headAt = at(HumanBone::Head);
  const glm::vec3 point = headAt + glm::vec3(-1.0f, 0.3f, 1.0f);  // ahead and to the left
  const glm::vec3 ahead = rig->bone(HumanBone::Head)->forward();
  const float full = std::acos(glm::dot(ahead, glm::normalize(point - headAt)));

  goals->lookAt = point;
  engine.frame(0.0f);
  EXPECT_GT(glm::dot(rig->bone(HumanBone::Head)->forward(), glm::normalize(point - headAt)), 0.9998f);

  goals->lookWeight = 0.5f;
  engine.frame(0.0f);
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN, so
  // it is clamped first.
  const float turned = std::acos(std::clamp(glm::dot(rig->bone(HumanBone::Head)->forward(), ahead), -1.0f, 1.0f));
  EXPECT_NEAR(turned, full * 0.5f, glm::radians(2.0f));
}

TEST_F(IKTest, HeadTurnIsLimited) {
  makeRider();
  // Facing this point would take a half turn. The head must stop at the rig's own limit, measured
  // from +z because the rider has no yaw.
  goals->lookAt = at(HumanBone::Head) + glm::vec3(0.0f, 0.0f, -2.0f);  // straight behind
  engine.frame(0.0f);
  const float turned = std::acos(
      std::clamp(glm::dot(rig->bone(HumanBone::Head)->forward(), glm::vec3(0, 0, 1)), -1.0f, 1.0f));
  EXPECT_NEAR(glm::degrees(turned), rig->lookAtLimitDegrees, 2.0f);
}

TEST_F(IKTest, GoalHoldsOnlyWhileItIsSetEachPass) {
  makeRider();
  const glm::vec3 free = animated(HumanBone::RightHand);
  const glm::vec3 target{0.3f, 1.3f, 0.4f};
  goals->positions[IKGoal::RightHand] = target;
  goals->onlyOnce = true;
  // animated() has already run a pass. Without this reset the next one would count as the second,
  // and onlyOnce would return before setting the goal.
  goals->passes = 0;
  engine.frame(0.0f);
  EXPECT_LT(glm::distance(at(HumanBone::RightHand), target), 0.01f);
  engine.frame(0.0f);  // nobody set it again: the hand follows the animation
  EXPECT_LT(glm::distance(at(HumanBone::RightHand), free), 1e-4f);
}

TEST_F(IKTest, GoalsSetBeforeThePassAreAppliedInIt) {
  makeRider();
  // With the setter disabled nothing sets goals during the pass, so the hand can arrive only
  // through the two calls made before the frame.
  goals->setEnabled(false);
  const glm::vec3 target{-0.3f, 1.2f, 0.35f};
  anim->setIKPosition(IKGoal::LeftHand, target);  // from an update, not from onAnimatorIK
  anim->setIKPositionWeight(IKGoal::LeftHand, 1.0f);
  engine.frame(0.0f);
  EXPECT_LT(glm::distance(at(HumanBone::LeftHand), target), 0.01f);
}

TEST_F(IKTest, PassReachesEnabledComponentsOfTheAnimatorsObjectOnly) {
  makeRider();
  GoalSetter* onChild = nullptr;
  // The spine is a separate object below the rider. Its setter gets no animator, which is harmless
  // because it has no goals to set.
  engine.layout([&] { onChild = rig->bone(HumanBone::Spine)->gameObject().addComponent<GoalSetter>(); });
  engine.runFrames(3);
  EXPECT_EQ(goals->passes, 3);
  EXPECT_EQ(goals->layers, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(onChild->passes, 0);
  goals->setEnabled(false);
  engine.runFrames(2);
  EXPECT_EQ(goals->passes, 3);
  // Layer 0 has the pass without being asked, while layer 1 must be switched on. One frame then
  // calls the component once per layer, in order, which adds 0 and 1 to the three earlier zeros.
  anim->setIKPass(1, true);
  goals->setEnabled(true);
  engine.frame(0.0f);
  EXPECT_EQ(goals->layers, (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(IKTest, WeightsOutsideZeroToOneAreHeldToIt) {
  makeRider();
  anim->setIKPositionWeight(IKGoal::RightFoot, 3.0f);
  EXPECT_EQ(anim->getIKPositionWeight(IKGoal::RightFoot), 1.0f);
  anim->setIKRotationWeight(IKGoal::RightFoot, -1.0f);
  EXPECT_EQ(anim->getIKRotationWeight(IKGoal::RightFoot), 0.0f);
  // NaN compares false with both bounds, so an ordinary clamp would let it through. It has to
  // become 0.
  anim->setLookAtWeight(std::nanf(""));
  EXPECT_EQ(anim->lookAtWeight(), 0.0f);
}

// With nothing drawn the animator keeps time, fires the events gameplay waits for and changes
// state, but leaves the body as it is and asks nobody for goals.
struct Stepper : Component {
  int steps = 0;
  // The animator finds the method by this string, so it must match the name given to addEvent.
  Stepper() { expose("Step", &Stepper::Step); }
  void Step() { ++steps; }
};

TEST_F(IKTest, UnseenBodiesKeepTheirEventsButAreNotPosed) {
  makeRider({}, 0.0f, 1.7f, HumanoidMotion::Walk);
  auto* stepper = rider->addComponent<Stepper>();
  // The 0.5 is a fraction of the state's length: half of 2 s puts the event at 1 s into every
  // loop.
  anim->addEvent("idle", 0.5f, "Step");
  anim->addState("wave", 1.0f, false).motion = HumanoidMotion::Emote;
  anim->addTransition({"idle", "wave", {{"greet"}}});
  goals->positions[IKGoal::RightHand] = {0.25f, 1.2f, 0.35f};
  system->setPosesShown(false);
  // Taken before any frame, so it is the pose as built. The exact comparison later shows that
  // nothing wrote to the bone while poses were hidden.
  const glm::quat rest = rig->bone(HumanBone::RightUpperArm)->localRotation();

  for (int i = 0; i < 200; ++i) engine.frame(1.0f / 60);  // 3.3 s of a 2 s loop: past 1 s and 3 s
  // The trigger is consumed on the next frame. That makes 201 frames or 3.35 s in all, short of
  // the third event at 5 s, so the count stays at 2.
  anim->setTrigger("greet");
  engine.frame(1.0f / 60);
  EXPECT_EQ(stepper->steps, 2);
  EXPECT_TRUE(anim->isName("wave"));
  EXPECT_EQ(goals->passes, 0);
  EXPECT_EQ(rig->bone(HumanBone::RightUpperArm)->localRotation(), rest);

  system->setPosesShown(true);
  engine.frame(1.0f / 60);
  EXPECT_EQ(goals->passes, 1);
  EXPECT_NE(rig->bone(HumanBone::RightUpperArm)->localRotation(), rest);
}

}  // namespace
}  // namespace cc::test
