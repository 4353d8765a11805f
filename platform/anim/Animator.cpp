/*
 * Plays named states on a stack of layers, fires their timed events, switches states on parameter
 * conditions and poses a humanoid rig from the result. update() runs a frame in a fixed order: the
 * clocks and events of the layers, then transitions, then the blended pose, then the IK callbacks
 * and limb solving. Time within a state is counted in state lengths, so 1.0 is one full pass and
 * looping states count on beyond it. States are held by index, with -1 for none. Starting a state
 * raises its layer's generation, which tells event firing that an operation has changed what is
 * playing.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cc {
namespace {

// Set-up calls create layers on demand, so this bounds how far a wrong index can grow the list; 15
// is the highest index accepted.
constexpr int kMaxLayers = 16;
// The length is a divisor in advance(), so it must stay above zero.
constexpr float kMinLength = 0.001f;
constexpr int kMaxPassesPerFrame = 1000;  // a tiny looping state and a long hitch: drop the excess
constexpr float kEqualTolerance = 1e-4f;

// currentStateName() returns a reference, so the "no state" answer needs a string that outlives
// the call.
const std::string kNoState;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}
// Clamping alone would let NaN through, so a weight that is not finite, infinity included, counts
// as 0.
float weight01(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }

// One chain for solveIK(), from the bone nearest the body to the one that should reach the goal.
struct Limb {
  IKGoal goal;
  HumanBone upper, lower, end;
  glm::vec3 bendHint;  // in the rig's space: knees bend forward, elbows back and out
};
const Limb kLimbs[] = {
    {IKGoal::LeftFoot, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, {0, 0, 1}},
    {IKGoal::RightFoot, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, {0, 0, 1}},
    {IKGoal::LeftHand, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, {-0.3f, 0, -1}},
    {IKGoal::RightHand, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, {0.3f, 0, -1}},
};

}  // namespace

Animator::Animator() {
  // Other code indexes layers_[0] without a check, so the list must never become empty.
  layers_.resize(2);
  layers_[0].name = "Base Layer";
  layers_[0].ikPass = true;
  layers_[1].name = "Layer 1";
}

// ---- set-up -------------------------------------------------------------------------------

Animator::Layer* Animator::layer(int index) {
  // This overload grows the list: asking for layer 4 when two exist also makes 2 and 3. Growth can
  // move the layers, so a Layer reference or pointer taken earlier must not be used after it.
  if (index < 0 || index >= kMaxLayers) return nullptr;
  while (static_cast<int>(layers_.size()) <= index) {
    layers_.emplace_back();
    layers_.back().name = "Layer " + std::to_string(layers_.size() - 1);
  }
  return &layers_[static_cast<size_t>(index)];
}

const Animator::Layer* Animator::layer(int index) const {
  // The const overload never creates a layer; its callers turn the null into a zero, false or
  // empty-name answer.
  if (index < 0 || index >= static_cast<int>(layers_.size())) return nullptr;
  return &layers_[static_cast<size_t>(index)];
}

int Animator::findState(const Layer& l, std::string_view name) const {
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorState& Animator::addState(std::string name, float lengthSeconds, bool loop, int layerIndex) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = lengthSeconds;
  s.loop = loop;
  return addState(std::move(s), layerIndex);
}

// Adds a state or replaces the one of the same name in its slot, so indices held by the default,
// the current state and a running fade stay valid. The returned reference points into the layer's
// vector and may dangle after another state is added there.
AnimatorState& Animator::addState(AnimatorState state, int layerIndex) {
  Layer* l = layer(layerIndex);
  if (!l) {
    logOnce("Animator on '" + gameObject().name() + "': there is no layer " + std::to_string(layerIndex) +
            "; the state " + state.name + " goes to layer 0");
    l = layer(0);
  }
  // A length that is not finite becomes one second and a tiny or negative one 0.001. A negative
  // speed becomes 0, which holds the state still instead of playing it backwards.
  state.length = std::isfinite(state.length) ? std::max(state.length, kMinLength) : 1.0f;
  state.speed = std::isfinite(state.speed) ? std::max(state.speed, 0.0f) : 1.0f;
  for (auto& e : state.events) e.normalizedTime = std::clamp(e.normalizedTime, 0.0f, 1.0f);
  // fireEvents() walks the list in order, so it must be sorted by time; the stable sort keeps
  // events of equal time in the order they were given.
  std::stable_sort(state.events.begin(), state.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
    return a.normalizedTime < b.normalizedTime;
  });
  int index = findState(*l, state.name);
  if (index >= 0) {
    l->states[static_cast<size_t>(index)] = std::move(state);
  } else {
    l->states.push_back(std::move(state));
    index = static_cast<int>(l->states.size()) - 1;
  }
  // The first state added to a layer becomes its default until setDefaultState() picks another.
  if (l->defaultState < 0) l->defaultState = index;
  // States added after the animator came alive (no layout around it): the first one plays.
  if (l->current < 0 && isActiveAndEnabled()) {
    // An animator enabled later needs none of this, because resetLayers() starts the default state
    // then.
    l->current = l->defaultState;
    l->time = 0.0;
    l->entering = true;
    ++l->generation;
  }
  return l->states[static_cast<size_t>(index)];
}

bool Animator::addEvent(std::string_view stateName, float normalizedTime, std::string operation, OpArg argument,
                        int layerIndex) {
  Layer* l = layer(layerIndex);
  const int s = l ? findState(*l, stateName) : -1;
  if (s < 0) {
    Log::line("Animator on '" + gameObject().name() + "': no state " + std::string(stateName) + " on layer " +
              std::to_string(layerIndex) + " for the event " + operation);
    return false;
  }
  AnimationEvent e{std::clamp(normalizedTime, 0.0f, 1.0f), std::move(operation), std::move(argument)};
  auto& events = l->states[static_cast<size_t>(s)].events;
  // Inserting after events of equal time keeps the list sorted and the order of adding: a new
  // event at 0.5 among 0.2, 0.5 and 0.8 goes just before 0.8.
  auto at = std::upper_bound(events.begin(), events.end(), e.normalizedTime,
                             [](float t, const AnimationEvent& x) { return t < x.normalizedTime; });
  events.insert(at, std::move(e));
  return true;
}

// The order of adding is the priority, since takeTransition() takes the first transition that
// passes. An index outside the allowed layers drops the transition.
void Animator::addTransition(AnimatorTransition transition, int layerIndex) {
  if (Layer* l = layer(layerIndex)) l->transitions.push_back(std::move(transition));
}

bool Animator::setDefaultState(std::string_view stateName, int layerIndex) {
  Layer* l = layer(layerIndex);
  const int s = l ? findState(*l, stateName) : -1;
  if (s < 0) return false;
  // A state that is already playing goes on; the new default is used when the layers are next
  // reset, on enabling.
  l->defaultState = s;
  return true;
}

bool Animator::hasState(std::string_view stateName, int layerIndex) const {
  // A negative index asks whether any layer has the state.
  if (layerIndex < 0) return resolveLayer(stateName, -1) >= 0;
  const Layer* l = layer(layerIndex);
  return l && findState(*l, stateName) >= 0;
}

void Animator::setLayerWeight(int layerIndex, float weight) {
  // On layer 0 the weight has no effect on the pose, because pose() takes the base layer whole.
  if (Layer* l = layer(layerIndex)) l->weight = weight01(weight);
}

float Animator::layerWeight(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  return l ? l->weight : 0.0f;
}

void Animator::setIKPass(int layerIndex, bool on) {
  if (Layer* l = layer(layerIndex)) l->ikPass = on;
}

// ---- lifecycle ----------------------------------------------------------------------------

void Animator::onCreate() { link_.system = engine().system<AnimationSystem>(); }

// Enabling starts over: each layer returns to its default state at time 0, and any fade is
// dropped.
void Animator::onEnable() {
  resetLayers();
  // A search that found no rig is allowed again, so a rig added while the animator was off can be
  // found.
  if (!rig_) rigSearched_ = false;
  if (link_.system) {
    link_.system->add(*this);
    link_.registered = true;
  }
}

void Animator::onDisable() {
  if (link_.registered) link_.system->remove(*this);
  link_.registered = false;
}

void Animator::resetLayers() {
  for (Layer& l : layers_) {
    l.current = l.defaultState;
    l.time = 0.0;
    l.entering = true;
    l.fadeFrom = -1;
    // If an event's operation causes this reset, the raised generation stops the event loop that
    // is still running.
    ++l.generation;
  }
}

// ---- playback -----------------------------------------------------------------------------

int Animator::resolveLayer(std::string_view stateName, int layerIndex) const {
  // A given layer is only checked for existence; whether it has the state is left to the caller. A
  // negative index picks the lowest layer that has it.
  if (layerIndex >= 0) return layerIndex < static_cast<int>(layers_.size()) ? layerIndex : -1;
  if (findState(layers_[0], stateName) >= 0) return 0;
  for (size_t i = 1; i < layers_.size(); ++i)
    if (findState(layers_[i], stateName) >= 0) return static_cast<int>(i);
  return -1;
}

// Makes a state current; both indices must already be valid. The outgoing state keeps its time and
// runs on during the fade. Only one outgoing state is kept, so entering during a fade drops the
// older one.
void Animator::enter(int layerIndex, int state, double normalizedTime, float fadeSeconds) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  if (fadeSeconds > 0.0f && l.current >= 0) {
    l.fadeFrom = l.current;
    l.fadeFromTime = l.time;
    l.fadeElapsed = 0.0f;
    l.fadeDuration = fadeSeconds;
  } else {
    l.fadeFrom = -1;
  }
  const AnimatorState& s = l.states[static_cast<size_t>(state)];
  double t = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0) : 0.0;
  // A looping state may start beyond one pass: 2.25 is kept and shows phase 0.25, while a state
  // that does not loop starts at its end.
  if (!s.loop) t = std::min(t, 1.0);
  l.current = state;
  l.time = t;
  // The first step after entering includes its start point, so an event exactly at the start time
  // still fires.
  l.entering = true;
  ++l.generation;
}

void Animator::play(std::string_view stateName, int layerIndex, float normalizedTime) {
  // A zero fade makes this a hard cut, with the same lookup and kContinue rule as crossFade().
  crossFade(stateName, 0.0f, layerIndex, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float durationSeconds, int layerIndex, float normalizedTime) {
  const int li = resolveLayer(stateName, layerIndex);
  const int s = li >= 0 ? findState(layers_[static_cast<size_t>(li)], stateName) : -1;
  if (s < 0) {
    logOnce("Animator on '" + gameObject().name() + "': no state " + std::string(stateName) +
            (layerIndex >= 0 ? " on layer " + std::to_string(layerIndex) : std::string()));
    return;
  }
  Layer& l = layers_[static_cast<size_t>(li)];
  // With kContinue a request for the state already playing does nothing, so it can be repeated
  // every frame. An explicit time restarts the state even if it is current.
  if (normalizedTime == kContinue && l.current == s) return;
  const float fade = std::isfinite(durationSeconds) ? std::max(durationSeconds, 0.0f) : 0.0f;
  enter(li, s, normalizedTime == kContinue ? 0.0 : static_cast<double>(normalizedTime), fade);
}

const std::string& Animator::currentStateName(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  return l && l->current >= 0 ? l->states[static_cast<size_t>(l->current)].name : kNoState;
}

bool Animator::isName(std::string_view stateName, int layerIndex) const {
  const Layer* l = layer(layerIndex);
  return l && l->current >= 0 && l->states[static_cast<size_t>(l->current)].name == stateName;
}

float Animator::normalizedTime(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  // The count is not wrapped: 2.5 on a looping state means halfway through its third pass.
  return l && l->current >= 0 ? static_cast<float>(l->time) : 0.0f;
}

float Animator::currentStateLength(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  return l && l->current >= 0 ? l->states[static_cast<size_t>(l->current)].length : 0.0f;
}

bool Animator::hasEnded(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  // A looping state never ends, and a layer with nothing playing has not ended either.
  return l && l->current >= 0 && !l->states[static_cast<size_t>(l->current)].loop && l->time >= 1.0;
}

bool Animator::isInTransition(int layerIndex) const {
  const Layer* l = layer(layerIndex);
  return l && l->fadeFrom >= 0;
}

// ---- parameters ---------------------------------------------------------------------------

void Animator::setFloat(std::string_view name, float value) {
  // Floats, bools, integers and triggers share one map of float values, so a name means the same
  // parameter whichever setter is used.
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(std::string(name), Param{}).first;
  it->second.value = value;
}

float Animator::getFloat(std::string_view name) const {
  auto it = params_.find(name);
  // A name never set reads as 0, so an IfNot condition on it holds.
  return it == params_.end() ? 0.0f : it->second.value;
}

void Animator::setBool(std::string_view name, bool value) { setFloat(name, value ? 1.0f : 0.0f); }
bool Animator::getBool(std::string_view name) const { return getFloat(name) != 0.0f; }
void Animator::setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
// Rounds to the nearest integer instead of truncating, so a stored 1.9999 reads as 2.
int Animator::getInteger(std::string_view name) const { return static_cast<int>(std::lround(getFloat(name))); }

void Animator::setTrigger(std::string_view name) {
  setFloat(name, 1.0f);
  // setFloat() has just made sure the entry exists, so the lookup cannot miss. The flag lets a
  // taken transition clear the value; until then, or until resetTrigger(), the trigger stays set.
  params_.find(name)->second.trigger = true;
}

void Animator::resetTrigger(std::string_view name) {
  auto it = params_.find(name);
  if (it != params_.end() && it->second.trigger) it->second.value = 0.0f;
}

bool Animator::hasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }

bool Animator::conditionHolds(const AnimatorCondition& c) const {
  const float v = getFloat(c.parameter);
  switch (c.mode) {
    case ConditionMode::If: return v != 0.0f;
    case ConditionMode::IfNot: return v == 0.0f;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    // The tolerance absorbs float rounding: 2.00005 equals 2, but 2.001 does not.
    case ConditionMode::Equals: return std::abs(v - c.threshold) <= kEqualTolerance;
    case ConditionMode::NotEqual: return std::abs(v - c.threshold) > kEqualTolerance;
  }
  return false;
}

// ---- IK goals -----------------------------------------------------------------------------

void Animator::setIKPosition(IKGoal goal, const glm::vec3& p) {
  // A position that is not finite is ignored and the previous goal stays.
  if (finite(p)) goals_[static_cast<size_t>(goal)].position = p;
}
void Animator::setIKPositionWeight(IKGoal goal, float w) {
  // Weights last for one frame, because update() clears them at its end; a goal that should hold
  // must be given its weight again each frame.
  goals_[static_cast<size_t>(goal)].positionWeight = weight01(w);
}
void Animator::setIKRotation(IKGoal goal, const glm::quat& q) {
  // A quaternion of nearly zero length has no direction to normalize, so it is ignored.
  if (finite(q) && glm::length(q) > 1e-6f) goals_[static_cast<size_t>(goal)].rotation = glm::normalize(q);
}
void Animator::setIKRotationWeight(IKGoal goal, float w) {
  goals_[static_cast<size_t>(goal)].rotationWeight = weight01(w);
}
glm::vec3 Animator::getIKPosition(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].position; }
float Animator::getIKPositionWeight(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].positionWeight; }
glm::quat Animator::getIKRotation(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].rotation; }
float Animator::getIKRotationWeight(IKGoal goal) const { return goals_[static_cast<size_t>(goal)].rotationWeight; }
void Animator::setLookAtPosition(const glm::vec3& p) {
  if (finite(p)) lookAt_ = p;
}
void Animator::setLookAtWeight(float w) { lookAtWeight_ = weight01(w); }

HumanoidRig* Animator::rig() {
  if (HumanoidRig* r = rig_.get()) return r;
  // The search runs once, on this object and then its children, and a miss is remembered so that
  // it is not repeated each frame.
  if (!rigSearched_) {
    rigSearched_ = true;
    HumanoidRig* r = gameObject().getComponent<HumanoidRig>();
    if (!r) r = gameObject().getComponentInChildren<HumanoidRig>(true);
    rig_ = r;
  }
  return rig_.get();
}

void Animator::setRig(HumanoidRig* r) {
  rig_ = r;
  // Marking the search as done makes a null rig stick, but only until the next onEnable().
  rigSearched_ = true;
}

// ---- the frame ----------------------------------------------------------------------------

void Animator::update(float dt) {
  // A bad step counts as 0: clocks and events hold, while transitions, pose and IK still run.
  if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
  for (size_t i = 0; i < layers_.size(); ++i) {
    advance(static_cast<int>(i), dt);
    if (!isActiveAndEnabled()) return;  // an event hid the object or switched us off
  }
  // Running after the events of all layers lets a parameter set by an event switch a state in the
  // same frame. The state entered shows its start now and moves from the next frame on.
  for (size_t i = 0; i < layers_.size(); ++i) takeTransition(static_cast<int>(i));
  if (link_.system && !link_.system->posesShown()) {
    for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;  // as a pass would leave them
    lookAtWeight_ = 0.0f;
    return;
  }
  pose();
  runIKPass();
}

double Animator::phaseOf(const AnimatorState& s, double time) {
  // A looping time of 2.25 gives 0.25. A state that does not loop stays at 1 when finished, so it
  // holds its last pose instead of jumping back to the start.
  return s.loop ? time - std::floor(time) : std::clamp(time, 0.0, 1.0);
}

void Animator::advance(int layerIndex, float dt) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  if (l.current < 0) return;
  // The animator's speed scales the fade as well, so at speed 0 a fade stands still with its
  // states.
  const float seconds = dt * speed_;
  if (l.fadeFrom >= 0) {
    const AnimatorState& from = l.states[static_cast<size_t>(l.fadeFrom)];
    // Seconds become state lengths here: 0.1 s at speed 2 in a state 0.5 s long adds 0.4. Events
    // of the outgoing state do not fire, since only the current state goes to fireEvents().
    l.fadeFromTime += seconds * from.speed / from.length;
    if (!from.loop) l.fadeFromTime = std::min(l.fadeFromTime, 1.0);
    l.fadeElapsed += seconds;
    if (l.fadeElapsed >= l.fadeDuration) l.fadeFrom = -1;
  }
  const AnimatorState& s = l.states[static_cast<size_t>(l.current)];
  const double step = static_cast<double>(seconds) * s.speed / s.length;
  if (step <= 0.0) return;  // held: nothing moves and nothing fires
  const double from = l.time;
  double to = from + step;
  if (!s.loop) to = std::min(to, 1.0);
  // The flag is cleared only by a step that moves, so a state entered while time stands still
  // keeps its start event for later.
  const bool inclusive = l.entering;
  l.entering = false;
  // The time is stored before the events fire, so an operation that asks for it sees the end of
  // this step. The layer reference must not be used after fireEvents(), as an operation may add
  // layers.
  l.time = to;
  fireEvents(layerIndex, from, to, inclusive);
}

// Fires the events in the span from, to, in time order. For a loop going from 0.8 to 1.2 with
// events at 0.1 and 0.9, pass 0 gives 0.9 and pass 1 gives 1.1, so both fire; 1.9 waits.
void Animator::fireEvents(int layerIndex, double from, double to, bool inclusiveStart) {
  const Layer& start = layers_[static_cast<size_t>(layerIndex)];
  const std::uint64_t generation = start.generation;
  const int state = start.current;
  const bool loop = start.states[static_cast<size_t>(state)].loop;
  // Pass k holds the event times k + e; an event at 1 of one pass meets the next pass's start.
  const long long firstPass = loop ? static_cast<long long>(std::floor(from)) - 1 : 0;
  long long lastPass = loop ? static_cast<long long>(std::floor(to)) : 0;
  // Only events are dropped by this limit; the layer's time has already moved the whole step. A
  // state 0.001 s long meets it in a 2 s hitch, which spans 2000 passes.
  lastPass = std::min(lastPass, firstPass + kMaxPassesPerFrame);
  for (long long k = firstPass; k <= lastPass; ++k) {
    for (size_t i = 0;; ++i) {
      // Re-read each time: an operation may play another state or add events.
      const Layer& l = layers_[static_cast<size_t>(layerIndex)];
      // Comparing generations also catches an operation that restarts the same state, which the
      // state index would not show.
      if (l.generation != generation) return;
      const AnimatorState& s = l.states[static_cast<size_t>(state)];
      if (i >= s.events.size()) break;
      const double t = static_cast<double>(k) + s.events[i].normalizedTime;
      // The start is normally excluded and the end included, so an event on the boundary between
      // two frames fires once.
      if (!((inclusiveStart ? t >= from : t > from) && t <= to)) continue;
      // Copies, because the operation may replace the state or add events while they are still
      // needed for the call and the log line.
      const AnimationEvent e = s.events[i];
      const std::string stateName = s.name;
      if (!gameObject().sendMessage(e.operation, e.argument))
        logOnce("The animation event " + e.operation + " of state " + stateName + " on '" + gameObject().name() +
                "' has no receiver");
      if (!isActiveAndEnabled()) return;
    }
  }
}

void Animator::takeTransition(int layerIndex) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  if (l.current < 0) return;
  const std::string& now = l.states[static_cast<size_t>(l.current)].name;
  // The first transition that passes wins and ends the search, so a layer changes state at most
  // once here and a chain of transitions takes several frames.
  for (const AnimatorTransition& tr : l.transitions) {
    if (!tr.from.empty() && tr.from != now) continue;
    const int to = findState(l, tr.to);
    if (to < 0) {
      logOnce("Animator on '" + gameObject().name() + "': a transition leads to the missing state " + tr.to);
      continue;
    }
    // An empty from matches every state. Without this check such a transition would restart its
    // own target each frame while its conditions hold; one that names its from may still lead back
    // to itself.
    if (tr.from.empty() && to == l.current) continue;
    // The time is not wrapped, so for a loop an exit time of 0.9 holds from 0.9 onwards, at 1.2
    // too, and not just late in each pass.
    if (tr.hasExitTime && l.time < tr.exitTime) continue;
    // An empty condition list passes, leaving the exit time, if there is one, as the only gate.
    if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](auto& c) { return conditionHolds(c); })) continue;
    // Triggers are used up only by the transition that is taken. Layers are handled in index
    // order, so a higher layer no longer sees a trigger that a lower one used.
    for (const AnimatorCondition& c : tr.conditions)
      if (auto it = params_.find(c.parameter); it != params_.end() && it->second.trigger) it->second.value = 0.0f;
    enter(layerIndex, to, 0.0, tr.duration);
    return;
  }
}

void Animator::pose() {
  HumanoidRig* r = rig();
  // Without a complete rig nothing is posed, while time, events and transitions have already run.
  if (!r || !r->complete()) return;
  HumanoidPose result;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    if (l.current < 0) continue;
    const AnimatorState& s = l.states[static_cast<size_t>(l.current)];
    // Upper layers without a motion or weight leave the pose below them alone; they can still
    // serve for timing and events.
    if (i > 0 && (s.motion == HumanoidMotion::None || l.weight <= 0.0f)) continue;
    HumanoidPose p = motionPose(s.motion, s.variant, static_cast<float>(phaseOf(s, l.time)));
    if (l.fadeFrom >= 0 && l.fadeDuration > 0.0f) {
      const AnimatorState& f = l.states[static_cast<size_t>(l.fadeFrom)];
      const HumanoidPose was = motionPose(f.motion, f.variant, static_cast<float>(phaseOf(f, l.fadeFromTime)));
      // The share of the new state grows with the fade: 0.05 s into a 0.2 s fade it is 0.25.
      p = blendPoses(was, p, l.fadeElapsed / l.fadeDuration);
    }
    // Layers stack upwards, each blended over the result so far by its weight.
    result = i == 0 ? p : blendPoses(result, p, l.weight);
  }
  r->applyPose(result);
}

void Animator::runIKPass() {
  for (size_t li = 0; li < layers_.size(); ++li) {
    // The callbacks come after the pose is applied, so they can read the animated bones. They
    // reach only components on this object, once for each layer with its pass on.
    if (!layers_[li].ikPass) continue;
    GameObject& go = gameObject();
    // By index: a pass may add components to the object.
    for (size_t i = 0; i < go.components().size(); ++i) {
      Component* c = go.components()[i].get();
      if (c->isActiveAndEnabled()) c->onAnimatorIK(static_cast<int>(li));
    }
  }
  // Goals are shared by all layers and solved once after the last callback, so the last value
  // written wins.
  if (HumanoidRig* r = rig(); r && r->complete()) solveIK(*r);
  // Cleared even when there was no rig to solve, so no weight carries over to the next frame.
  for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
  lookAtWeight_ = 0.0f;
}

void Animator::solveIK(HumanoidRig& r) {
  const glm::quat body = r.transform().rotation();
  for (const Limb& limb : kLimbs) {
    const Goal& g = goals_[static_cast<size_t>(limb.goal)];
    Transform& upper = *r.bone(limb.upper);
    Transform& lower = *r.bone(limb.lower);
    Transform& end = *r.bone(limb.end);
    if (g.positionWeight > 0.0f) {
      // The weight moves the target, not the bones: at 0.25 the limb reaches for a point a quarter
      // of the way from its animated place to the goal.
      const glm::vec3 target = glm::mix(end.position(), g.position, g.positionWeight);
      // The hint is stored in the rig's space, so the body's rotation turns it to match the
      // world-space target.
      applyTwoBone(upper, lower, end, target, body * limb.bendHint);
    }
    // This follows the bend so that it blends from the rotation the end bone has once the limb is
    // solved.
    if (g.rotationWeight > 0.0f) end.setRotation(glm::slerp(end.rotation(), g.rotation, g.rotationWeight));
  }
  if (lookAtWeight_ > 0.0f) {
    Transform& head = *r.bone(HumanBone::Head);
    const glm::vec3 toPoint = lookAt_ - head.position();
    // A point at the head itself gives no direction to turn towards.
    if (glm::length(toPoint) > 1e-4f) {
      glm::quat turn = rotationBetween(head.rotation() * glm::vec3(0, 0, 1), toPoint);
      const float angle = glm::angle(turn);
      const float limit = glm::radians(std::max(r.lookAtLimitDegrees, 0.0f));
      float share = lookAtWeight_;
      // The limit scales the share, so weight still works beyond it: for a point 120 degrees off
      // with a limit of 60, weight 1 turns the head 60 degrees and weight 0.5 turns it 30. The
      // angle is measured from the animated head, not from the body.
      if (angle > limit && angle > 0.0f) share *= limit / angle;
      turn = glm::slerp(glm::quat(1, 0, 0, 0), turn, share);
      head.setRotation(turn * head.rotation());
    }
  }
}

void Animator::logOnce(const std::string& text) {
  if (std::find(logged_.begin(), logged_.end(), text) != logged_.end()) return;
  // The memory is bounded per animator: once 64 texts are held, a new one is still logged but not
  // remembered, so it can appear again.
  if (logged_.size() < 64) logged_.push_back(text);
  Log::line(text);
}

}  // namespace cc
