// The humanoid rig: its parts and proportions, and the procedural poses the animator drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidMotion.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"

namespace cc::test {
namespace {

// Gives the rig tests an engine with the animation system, and helpers that measure a rig in world
// space. Heights are compared with the ground at y = 0, so they rely on the figure's root standing
// at the origin height.
class RigTest : public ::testing::Test {
 protected:
  Engine engine;
  AnimationSystem* system = engine.addSystem<AnimationSystem>();

  glm::vec3 at(HumanoidRig& rig, HumanBone b) { return rig.bone(b)->position(); }
  // The top of the head shape: its centre plus half its height, taken in the bone's own space and
  // then transformed to the world. The bone's position alone is a joint and would come out too
  // low.
  float crown(HumanoidRig& rig) {
    const HumanBoneInfo& head = HumanoidRig::info(HumanBone::Head);
    return rig.bone(HumanBone::Head)->transformPoint(head.shapeCenter + glm::vec3(0, head.shapeSize.y / 2, 0)).y;
  }
  // Same idea as crown(), but downwards: the underside of the foot's shape and not the ankle
  // joint.
  float sole(HumanoidRig& rig, HumanBone foot) {
    const HumanBoneInfo& f = HumanoidRig::info(foot);
    return rig.bone(foot)->transformPoint(f.shapeCenter - glm::vec3(0, f.shapeSize.y / 2, 0)).y;
  }
};

TEST_F(RigTest, BuildsNamedPartsOfAPersonOfTheAskedHeight) {
  // Two heights show that the proportions scale with the argument. The tolerance for the crown
  // scales too: about 5 cm at 1.7 and 3.6 cm at 1.2.
  for (float height : {1.7f, 1.2f}) {
    SCOPED_TRACE(height);
    GameObject* root = engine.create("Rider");
    HumanoidRig* rig = HumanoidRig::build(*root, height);
    ASSERT_TRUE(rig->complete());
    for (int i = 0; i < kHumanBoneCount; ++i) {
      const auto bone = static_cast<HumanBone>(i);
      Transform* t = rig->bone(bone);
      EXPECT_EQ(t->gameObject().name(), HumanoidRig::boneName(bone));
      EXPECT_TRUE(t->isChildOf(root->transform()));
    }
    // Fixes the nesting by path: the arm hangs from the spine and the spine from the hips, so
    // turning a parent carries its children along.
    EXPECT_NE(root->transform().find("Hips/Spine/RightUpperArm/RightLowerArm/RightHand"), nullptr);
    EXPECT_NEAR(crown(*rig), height, 0.03f * height);
    EXPECT_NEAR(sole(*rig, HumanBone::LeftFoot), 0.0f, 0.01f);
    EXPECT_NEAR(sole(*rig, HumanBone::RightFoot), 0.0f, 0.01f);
    EXPECT_GT(at(*rig, HumanBone::RightHand).x, 0.0f);  // the right side is +X
    EXPECT_LT(at(*rig, HumanBone::LeftHand).x, 0.0f);
  }
}

TEST_F(RigTest, CopyOfARigTemplateDrivesItsOwnParts) {
  GameObject* prototype = nullptr;
  engine.layout([&] {
    prototype = engine.create("Customer");
    prototype->setActive(false);
    HumanoidRig::build(*prototype);
    prototype->addComponent<Animator>()->addState("sit", 1.0f, true).motion = HumanoidMotion::Sit;
  });
  GameObject* copy = engine.instantiate(*prototype);
  // Moved sideways only, so the heights checked below depend on the pose alone.
  copy->transform().setPosition({5, 0, 0});
  engine.frame(0.1f);
  HumanoidRig* rig = copy->getComponent<HumanoidRig>();
  // The copied animator must have bound to the copy's rig. Had it kept the template's, the sit
  // pose would land on the prototype, whose hips are checked at the end to be still at their
  // standing height of 0.96.
  ASSERT_EQ(copy->getComponent<Animator>()->rig(), rig);
  EXPECT_TRUE(rig->bone(HumanBone::Hips)->isChildOf(copy->transform()));
  EXPECT_LT(rig->bone(HumanBone::Hips)->position().y, 0.2f);  // the copy sits
  EXPECT_NEAR(prototype->getComponent<HumanoidRig>()->bone(HumanBone::Hips)->position().y, 0.96f, 1e-4f);
}

TEST_F(RigTest, RigBuiltByNameElsewhereIsFoundAndPosed) {
  // Someone else's tree with the same part names: the rig finds its parts by name.
  GameObject* root = engine.create("Figure");
  // Borrows the parts of a rig built elsewhere. Only the tree of parts moves under the root, while
  // the rig component that built it stays behind on scratch, so the new rig has nothing but the
  // names to go by.
  GameObject* scratch = engine.create("scratch");
  HumanoidRig::build(*scratch);
  scratch->transform().child(0).setParent(&root->transform(), false);
  HumanoidRig* rig = root->addComponent<HumanoidRig>();
  EXPECT_TRUE(rig->complete());
  Animator* anim = root->addComponent<Animator>();
  anim->addState("sit", 1.0f, true).motion = HumanoidMotion::Sit;
  engine.frame(0.1f);
  EXPECT_LT(rig->bone(HumanBone::Hips)->position().y, 0.2f);
}

// One pose to sample: the motion, the variant that selects an emote, and the normalized time
// within the motion. The text is used only in failure messages.
struct Gesture {
  const char* what;
  HumanoidMotion motion;
  int variant;
  float phase;
};

// Where the hands, the feet and the head end up for a pose, in the rig's space.
std::vector<glm::vec3> effectors(HumanoidRig& rig, const HumanoidPose& pose) {
  // Changes the rig and leaves it in this pose. The points come back in a fixed order, which the
  // walk test indexes: 0 left hand, 1 right hand, 2 left foot, 3 right foot, 4 head. Each is taken
  // slightly off its joint, so that turning the hand, foot or head itself also moves it.
  rig.applyPose(pose);
  std::vector<glm::vec3> out;
  for (HumanBone b :
       {HumanBone::LeftHand, HumanBone::RightHand, HumanBone::LeftFoot, HumanBone::RightFoot, HumanBone::Head})
    out.push_back(rig.transform().inverseTransformPoint(rig.bone(b)->transformPoint({0, -0.1f, 0.05f})));
  return out;
}

// The largest distance between matching points, so two poses count as different as soon as one
// part differs enough. Expects b to be at least as long as a.
float farthest(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  float d = 0.0f;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, glm::distance(a[i], b[i]));
  return d;
}

TEST_F(RigTest, EveryMotionAndEmoteIsADistinctPose) {
  std::vector<Gesture> gestures = {
      {"rest", HumanoidMotion::None, 0, 0.0f},  {"idle", HumanoidMotion::Idle, 0, 0.25f},
      {"walk", HumanoidMotion::Walk, 0, 0.25f}, {"sit", HumanoidMotion::Sit, 0, 0.5f},
      {"ride", HumanoidMotion::Ride, 0, 0.5f},  {"reach", HumanoidMotion::Reach, 0, 1.0f},
  };
  const char* emotes[kEmoteCount] = {"wave", "cheer", "clap", "hands on hips", "shrug", "point", "bow", "dance"};
  // The variant number is the index into the names above, so their order has to follow the emotes'
  // numbering for a failure to name the right one.
  for (int v = 0; v < kEmoteCount; ++v) gestures.push_back({emotes[v], HumanoidMotion::Emote, v, 0.3f});

  HumanoidRig* rig = HumanoidRig::build(*engine.create("Rider"));
  std::vector<std::vector<glm::vec3>> seen;
  // All poses go through the same rig one after another; the returned points are copies, so later
  // poses do not disturb the earlier ones.
  for (const Gesture& g : gestures) seen.push_back(effectors(*rig, motionPose(g.motion, g.variant, g.phase)));
  for (size_t i = 0; i < gestures.size(); ++i)
    for (size_t j = i + 1; j < gestures.size(); ++j)
      EXPECT_GT(farthest(seen[i], seen[j]), 0.05f) << gestures[i].what << " and " << gestures[j].what;
}

TEST_F(RigTest, WalkSwingsTheLimbsAndSittingBendsTheLegs) {
  HumanoidRig* rig = HumanoidRig::build(*engine.create("Rider"));
  // Phases 0.25 and 0.75 lie half a cycle apart, where the limbs have swapped sides.
  const auto quarter = effectors(*rig, motionPose(HumanoidMotion::Walk, 0, 0.25f));
  const auto threeQuarters = effectors(*rig, motionPose(HumanoidMotion::Walk, 0, 0.75f));
  // Stops at 4 to leave out the head, which is not required to swing.
  for (size_t i = 0; i < 4; ++i) EXPECT_GT(glm::distance(quarter[i], threeQuarters[i]), 0.1f) << i;
  // Left leg forward while the left arm is back, and the other way round half a stride later.
  EXPECT_GT(quarter[2].z, threeQuarters[2].z);
  EXPECT_LT(quarter[0].z, threeQuarters[0].z);

  rig->applyPose(motionPose(HumanoidMotion::Sit, 0, 0.0f));
  const glm::vec3 hip = at(*rig, HumanBone::LeftUpperLeg), knee = at(*rig, HumanBone::LeftLowerLeg);
  const glm::vec3 ankle = at(*rig, HumanBone::LeftFoot);
  EXPECT_NEAR(hip.y, 0.06f, 0.05f);    // on the seat at the rig's origin
  EXPECT_NEAR(knee.y, hip.y, 0.05f);   // thigh level
  EXPECT_GT(knee.z - hip.z, 0.35f);    // thigh forward
  EXPECT_LT(ankle.y, knee.y - 0.35f);  // shin down
}

TEST_F(RigTest, AnimatorPosesTheRigFromTheCurrentState) {
  GameObject* root = nullptr;
  Animator* anim = nullptr;
  engine.layout([&] {
    root = engine.create("Rider");
    HumanoidRig::build(*root);
    anim = root->addComponent<Animator>();
    anim->addState("Idle", 1.0f, true).motion = HumanoidMotion::Idle;
    anim->addState("Drive Car", 1.0f, true).motion = HumanoidMotion::Sit;
    // Filled in as a whole state so that it can be given a length and motion before it is added on
    // layer 1.
    AnimatorState wave;
    wave.name = "0";
    wave.length = 2.0f;
    wave.motion = HumanoidMotion::Emote;
    anim->addState(wave, 1);
    // The gesture layer starts without weight, so the first checks see the base layer's poses
    // only.
    anim->setLayerWeight(1, 0.0f);
  });
  HumanoidRig* rig = root->getComponent<HumanoidRig>();
  engine.frame(0.1f);
  EXPECT_NEAR(at(*rig, HumanBone::Hips).y, 0.96f, 0.01f);
  anim->play("Drive Car", 0, 0.0f);
  engine.frame(0.1f);
  EXPECT_LT(at(*rig, HumanBone::Hips).y, 0.2f);

  // An upper layer's gesture shows by the layer's weight.
  anim->play("Idle", 0, 0.0f);
  // Frames of zero length apply the pose again without advancing time. The two readings of the
  // hand therefore differ only by the weight of layer 1 and not by progress in either clip.
  engine.frame(0.0f);
  const float handDown = at(*rig, HumanBone::RightHand).y;
  anim->setLayerWeight(1, 1.0f);
  engine.frame(0.0f);
  EXPECT_GT(at(*rig, HumanBone::RightHand).y, 1.5f);  // waving overhead
  EXPECT_LT(handDown, 1.0f);
}

}  // namespace
}  // namespace cc::test
