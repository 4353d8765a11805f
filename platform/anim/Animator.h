#pragma once
// Animator: named states on layers, a parameter store that drives transitions, events that call
// named operations, and the inverse-kinematics goals of a humanoid.
//
// Time. Each enabled animator on an active object advances once per frame, in the animation
// step after late update, by scaled game time × speed × the state's speed; at time scale 0 it
// stands still. Normalized time is 0 at a state's start and 1 at its end; a looping state keeps
// counting (1.25 is a quarter into its second pass); a non-looping state stops at 1 and stays.
//
// Events. An event at normalized time e of a state calls its operation, through
// GameObject::sendMessage on the animator's object, once each time playback passes e: a frame
// that jumps over e still fires it, a looping state fires it again on every pass, an event at 0
// fires when the state is entered. Jumping with play() fires nothing in between.
//
// Per frame, in order: every layer advances and fires its events, then at most one transition
// per layer is taken, then the rig (a HumanoidRig on the same object, or under it) is posed
// from the layers' motions, then the IK pass: components of the object get onAnimatorIK(layer)
// and the goals they set (or that were set since the last pass) are solved onto the rig.
// Goal weights fall back to 0 after each pass, so a goal holds only while someone sets it.
// When the AnimationSystem shows no poses (nothing is drawn), posing and the IK pass are left out.
//
// Enabling the animator (or showing its object) starts every layer again in its default state;
// parameters keep their values.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/HumanoidMotion.h"
#include "platform/core/Component.h"

namespace cc {

class AnimationSystem;
class HumanoidRig;

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct AnimationEvent {
  float normalizedTime = 0.0f;  // 0..1 within one pass
  std::string operation;
  OpArg argument;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = true;
  float speed = 1.0f;  // multiplies the animator's speed
  HumanoidMotion motion = HumanoidMotion::None;
  int variant = 0;                     // which emote, for HumanoidMotion::Emote
  std::vector<AnimationEvent> events;  // kept sorted by time
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;  // If / IfNot test a bool or trigger
  float threshold = 0.0f;                  // Equals and NotEqual compare within 1e-4
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (never into the state already playing)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;                   // also wait until the state's normalized time reaches exitTime
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds of pose blending into the new state
};

class Animator : public Component {
 public:
  // play()'s time for "start the state, or let it run on if it is already playing".
  static constexpr float kContinue = -std::numeric_limits<float>::infinity();

  Animator();

  // ---- set-up (usually in a layout) --------------------------------------------------------
  // Adds a state to a layer (made if missing); the first state of a layer is its default.
  // The reference is valid until the next state is added. Lengths below 1 ms count as 1 ms.
  AnimatorState& addState(std::string name, float lengthSeconds, bool loop = true, int layer = 0);
  AnimatorState& addState(AnimatorState state, int layer = 0);
  // An event on a state of the layer; false (and a log line) when there is no such state.
  bool addEvent(std::string_view state, float normalizedTime, std::string operation, OpArg argument = {},
                int layer = 0);
  void addTransition(AnimatorTransition transition, int layer = 0);
  bool setDefaultState(std::string_view state, int layer = 0);  // false if the layer lacks it
  bool hasState(std::string_view state, int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }  // at least 2
  void setLayerWeight(int layer, float weight);                        // 0..1: how much an upper layer's motion shows
  float layerWeight(int layer) const;
  void setIKPass(int layer, bool on);  // layer 0 has the IK pass by default

  // ---- playback ----------------------------------------------------------------------------
  // Plays a state on a layer (-1: layer 0, or the first layer that has the state). With
  // kContinue a state that is already playing runs on and another one starts at 0; with a
  // time it jumps there (a non-looping state is held to 0..1). An unknown state is logged once
  // and nothing changes.
  void play(std::string_view state, int layer = -1, float normalizedTime = kContinue);
  // Like play, but the rig's pose blends from the old state over durationSeconds.
  void crossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = kContinue);
  const std::string& currentStateName(int layer = 0) const;  // empty when the layer has no state
  bool isName(std::string_view state, int layer = 0) const;  // the layer's current state is that one
  float normalizedTime(int layer = 0) const;
  float currentStateLength(int layer = 0) const;  // seconds; 0 without a state
  bool hasEnded(int layer = 0) const;             // a non-looping state reached its end
  bool isInTransition(int layer = 0) const;       // its pose is still blending from the last state
  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s > 0.0f ? s : 0.0f; }  // below 0 counts as 0 (held)

  bool applyRootMotion = false;  // kept for the layouts that set it; motions never move the root

  // ---- parameters ----------------------------------------------------------------------------
  // One store of named numbers: setting a name makes it; reading a missing one gives 0/false.
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);  // holds until a transition that tests it is taken
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // ---- inverse kinematics (set inside onAnimatorIK; kept until the pass that applies them) --
  void setIKPosition(IKGoal goal, const glm::vec3& worldPosition);
  void setIKPositionWeight(IKGoal goal, float weight);  // 0..1
  void setIKRotation(IKGoal goal, const glm::quat& worldRotation);
  void setIKRotationWeight(IKGoal goal, float weight);  // 0..1
  glm::vec3 getIKPosition(IKGoal goal) const;
  float getIKPositionWeight(IKGoal goal) const;
  glm::quat getIKRotation(IKGoal goal) const;
  float getIKRotationWeight(IKGoal goal) const;
  void setLookAtPosition(const glm::vec3& worldPosition);
  void setLookAtWeight(float weight);  // 0..1
  glm::vec3 lookAtPosition() const { return lookAt_; }
  float lookAtWeight() const { return lookAtWeight_; }

  HumanoidRig* rig();  // the rig this animator poses, if any
  void setRig(HumanoidRig* rig);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  // Advances by dt game seconds: time, events, transitions, pose, IK. The AnimationSystem
  // calls it once per frame.
  void update(float dt);

 private:
  struct Layer {
    std::string name;
    float weight = 1.0f;
    bool ikPass = false;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = -1;
    // Playback (not meaningful in a template; reset when the animator is enabled).
    int current = -1;
    double time = 0.0;      // normalized, counting passes for a looping state
    bool entering = false;  // events at exactly `time` are still due
    int fadeFrom = -1;
    double fadeFromTime = 0.0;
    float fadeElapsed = 0.0f, fadeDuration = 0.0f;
    std::uint64_t generation = 0;  // changes with every change of state
  };
  struct Goal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f, rotationWeight = 0.0f;
  };
  struct Param {
    float value = 0.0f;
    bool trigger = false;
  };
  // Holds the system link; a copy of the animator starts unregistered.
  struct Registration {
    AnimationSystem* system = nullptr;
    bool registered = false;
    Registration() = default;
    Registration(const Registration&) {}
    Registration& operator=(const Registration&) { return *this; }
  };

  Layer* layer(int index);
  const Layer* layer(int index) const;
  int findState(const Layer& l, std::string_view name) const;
  int resolveLayer(std::string_view state, int layer) const;
  void enter(int layerIndex, int state, double normalizedTime, float fadeSeconds);
  void resetLayers();
  void advance(int layerIndex, float dt);
  void fireEvents(int layerIndex, double from, double to, bool inclusiveStart);
  void takeTransition(int layerIndex);
  bool conditionHolds(const AnimatorCondition& c) const;
  void pose();
  void runIKPass();
  void solveIK(HumanoidRig& rig);
  static double phaseOf(const AnimatorState& s, double time);
  void logOnce(const std::string& text);

  std::vector<Layer> layers_;
  std::map<std::string, Param, std::less<>> params_;
  float speed_ = 1.0f;
  std::array<Goal, 4> goals_{};
  glm::vec3 lookAt_{0.0f};
  float lookAtWeight_ = 0.0f;
  Ref<HumanoidRig> rig_;
  bool rigSearched_ = false;
  std::vector<std::string> logged_;  // messages already written, so a frame loop does not flood the log
  Registration link_;
};

}  // namespace cc
