// Animator playback: normalized time, looping, events by name, play and transitions, pausing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cc::test {
namespace {

// Receives animation events by name and writes what it got into a shared list.
class Receiver : public Component {
 public:
  std::vector<std::string>* calls = nullptr;
  Animator* playOnSwitch = nullptr;  // "Switch" plays "Other" on this animator

  // Events find their operation by the name exposed here, not by the C++ method name. An event
  // naming anything else has no receiver.
  explicit Receiver(std::vector<std::string>* c) : calls(c) {
    expose("Give", &Receiver::Give);
    expose("Take", &Receiver::Take);
    expose("Say", &Receiver::Say);
    expose("Switch", &Receiver::Switch);
  }
  void Give() { calls->push_back("Give"); }
  void Take() { calls->push_back("Take"); }
  // Takes the argument stored with the event, so an event added with "end" is recorded as "Say
  // end".
  void Say(std::string what) { calls->push_back("Say " + what); }
  void Switch() {
    calls->push_back("Switch");
    if (playOnSwitch) playOnSwitch->play("Other");
  }
};

int count(const std::vector<std::string>& calls, const std::string& what) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), what));
}

class AnimatorTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;  // before the engine: its destructor still runs callbacks
  Log::Capture log;
  Engine engine;
  // The system is what advances animators. Without it they keep their state but never move, as
  // AnimatorWithoutSystem shows.
  AnimationSystem* system = engine.addSystem<AnimationSystem>();
  GameObject* walker = nullptr;
  Animator* anim = nullptr;

  // A walker whose animator gets its states in a layout, as a scene sets it up.
  template <class Setup>
  Animator* makeAnimator(Setup&& setup) {
    // Inside the layout the animator is not live yet, so all its states, events and transitions
    // are in place before it starts. Each call overwrites walker and anim, so a test that loops
    // over cases has to destroy the old walker first.
    engine.layout([&] {
      walker = engine.create("walker");
      walker->addComponent<Receiver>(&calls);
      anim = walker->addComponent<Animator>();
      setup(*anim);
    });
    return anim;
  }

  // Rounds to the nearest number of frames, because a step such as 1/60 has no exact binary form
  // and truncating the quotient could lose a frame. 0.55 seconds at 1/60 gives 33 frames.
  void run(double seconds, float dt) {
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) engine.frame(dt);
  }
};

// ---- normalized time ----------------------------------------------------------------------

struct TimeCase {
  const char* what;
  float length;
  bool loop;
  float animatorSpeed, stateSpeed;
  double seconds;
  float expected;
};

// The expected value is seconds * animator speed * state speed / length. The whole part counts
// finished passes, so 2.5 s of a 2 s loop gives 1.25, and 0.75 s at double speed on a 1 s loop
// gives 1.5. A non-looping state stops at 1 instead.
TEST_F(AnimatorTest, NormalizedTimeCountsPassesAndStopsAtTheEndOfANonLoopingState) {
  const TimeCase cases[] = {
      {"half of a 2 s loop", 2.0f, true, 1.0f, 1.0f, 1.0, 0.5f},
      {"a quarter into the second pass", 2.0f, true, 1.0f, 1.0f, 2.5, 1.25f},
      {"several passes", 0.5f, true, 1.0f, 1.0f, 1.75, 3.5f},
      {"a non-looping state holds at its end", 2.0f, false, 1.0f, 1.0f, 2.5, 1.0f},
      {"a non-looping state part way", 4.0f, false, 1.0f, 1.0f, 1.0, 0.25f},
      {"animator speed doubles the rate", 1.0f, true, 2.0f, 1.0f, 0.75, 1.5f},
      {"state speed halves the rate", 1.0f, true, 1.0f, 0.5f, 1.0, 0.5f},
      {"speed 0 holds the state", 1.0f, true, 0.0f, 1.0f, 1.0, 0.0f},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Animator* a = makeAnimator([&](Animator& x) { x.addState("walk", c.length, c.loop).speed = c.stateSpeed; });
    a->setSpeed(c.animatorSpeed);
    // A step of 0.125 is exact in binary and divides every duration in the table, so the frames
    // add up to the stated time without drift.
    run(c.seconds, 0.125f);
    EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-5);
    EXPECT_EQ(a->currentStateName(), "walk");
    EXPECT_EQ(a->hasEnded(), !c.loop && c.expected >= 1.0f);
    // The walker is removed between cases so that only one animator runs at a time. The frame of
    // zero length lets the engine run once without advancing time.
    engine.destroy(walker);
    engine.frame(0.0f);
  }
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheAnimatorAndItsEvents) {
  Animator* a = makeAnimator([](Animator& x) {
    x.addState("walk", 1.0f, true);
    x.addEvent("walk", 0.5f, "Give");
  });
  run(0.25, 0.125f);
  // The clock stops at 0.25, before the event at 0.5. Three seconds of frames at scale 0 must
  // neither move the state nor fire the event; the half second afterwards crosses 0.5 exactly
  // once.
  Time::setTimeScale(0.0f);
  run(3.0, 1.0f / 60);
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-5);
  EXPECT_TRUE(calls.empty());
  Time::setTimeScale(1.0f);
  run(0.5, 0.125f);
  EXPECT_NEAR(a->normalizedTime(), 0.75f, 1e-5);
  EXPECT_EQ(count(calls, "Give"), 1);
}

TEST_F(AnimatorTest, HiddenOrDisabledAnimatorStandsStillAndStartsAgainWhenEnabled) {
  Animator* a = makeAnimator([](Animator& x) {
    x.addState("idle", 1.0f, true);
    x.addState("walk", 1.0f, true);
  });
  // Leaves the default state on purpose. Otherwise the return to "idle" after reactivation could
  // not be told from simply carrying on.
  a->play("walk");
  run(0.25, 0.125f);
  // While hidden, the animator keeps the time it had reached. The reset to the first added state,
  // at time 0, comes with activation and not with hiding.
  walker->setActive(false);
  run(1.0, 0.125f);
  EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-5);
  walker->setActive(true);
  EXPECT_EQ(a->currentStateName(), "idle");  // back in its default state
  EXPECT_EQ(a->normalizedTime(), 0.0f);
  a->setEnabled(false);
  run(1.0, 0.125f);
  EXPECT_EQ(a->normalizedTime(), 0.0f);
  // The system counts only animators that are enabled, so disabling the only one leaves none.
  EXPECT_EQ(system->animatorCount(), 0u);
}

// Uses a plain engine instead of the fixture, which would add the animation system. The added
// state becomes current, yet 30 frames do not move its time.
TEST(AnimatorWithoutSystem, DoesNothing) {
  Engine engine;
  Animator* a = engine.create("a")->addComponent<Animator>();
  a->addState("walk", 1.0f, true);
  engine.runFrames(30);
  EXPECT_EQ(a->currentStateName(), "walk");
  EXPECT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, StatesAddedAfterTheAnimatorIsLiveStartPlaying) {
  GameObject* go = engine.create("a");
  Animator* a = go->addComponent<Animator>();  // enabled at once, before it has states
  a->addState("idle", 1.0f, true);
  run(0.5, 0.125f);
  EXPECT_EQ(a->currentStateName(), "idle");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5);
}

TEST_F(AnimatorTest, CopyOfATemplateRunsOnItsOwn) {
  GameObject* prototype = nullptr;
  // The prototype is made inactive before its animator is added, so it never joins the system. The
  // count of 1 below is therefore the copy alone, which starts active although its template is
  // not.
  engine.layout([&] {
    prototype = engine.create("prototype");
    prototype->setActive(false);
    prototype->addComponent<Animator>()->addState("walk", 1.0f, true);
  });
  GameObject* copy = engine.instantiate(*prototype);
  EXPECT_EQ(system->animatorCount(), 1u);
  run(0.5, 0.125f);
  EXPECT_NEAR(copy->getComponent<Animator>()->normalizedTime(), 0.5f, 1e-5);
  EXPECT_EQ(prototype->getComponent<Animator>()->normalizedTime(), 0.0f);
}

// ---- events -------------------------------------------------------------------------------

struct EventCase {
  const char* what;
  float frame;     // seconds per frame
  double seconds;  // how long to run
  int expected;    // calls of the event at 0.5 of a 1 s looping state
};

// An event fires in the frame whose span of time contains it, and a span shares no end with the
// next. With frames of 0.25 one ends exactly on 0.5, and the next must not fire it again. Frames
// of 0.4 end at 0.4, 0.8, 1.2 and 1.6, passing 0.5 and 1.5. A single frame of 2.2 passes the same
// two and fires both.
TEST_F(AnimatorTest, EventAtHalfCallsItsOperationOncePerPass) {
  const EventCase cases[] = {
      {"not yet reached", 1.0f / 60, 0.45, 0},
      {"small frames pass it once", 1.0f / 60, 0.55, 1},
      {"a frame that lands on it, and the next one", 0.25f, 0.75, 1},
      {"a frame that jumps over it", 0.3f, 0.6, 1},
      {"frames across the loop's wrap", 0.4f, 1.6, 2},
      {"one long frame over two passes", 2.2f, 2.2, 2},
      {"three passes of small frames", 1.0f / 60, 3.2, 3},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list belongs to the fixture and would otherwise carry calls over from the previous case.
    calls.clear();
    makeAnimator([](Animator& x) {
      x.addState("handoff", 1.0f, true);
      x.addEvent("handoff", 0.5f, "Give");
    });
    run(c.seconds, c.frame);
    EXPECT_EQ(count(calls, "Give"), c.expected);
    engine.destroy(walker);
    engine.frame(0.0f);
  }
}

TEST_F(AnimatorTest, NonLoopingStateFiresEachEventOnceIncludingItsEnd) {
  makeAnimator([](Animator& x) {
    x.addState("receive", 0.8f, false);
    // The end event is added first but must be called last: events fire by their time, not by the
    // order they were added. The run lasts far longer than the 0.8 s clip, so it also shows that a
    // state held at 1 does not repeat its end event.
    x.addEvent("receive", 1.0f, "Say", std::string("end"));
    x.addEvent("receive", 0.5f, "Take");
  });
  run(3.0, 1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"Take", "Say end"}));
}

TEST_F(AnimatorTest, EventAtZeroFiresOnEntryAndOnEveryLoop) {
  makeAnimator([](Animator& x) {
    x.addState("idle", 1.0f, true);
    x.addState("walk", 1.0f, true);
    x.addEvent("walk", 0.0f, "Give");
  });
  // Time 0 counts as passed on entry, so the first call comes without any wrap. After 1.25 s in
  // all, the state has wrapped once, which gives the second call.
  anim->play("walk");
  run(0.25, 0.125f);
  EXPECT_EQ(count(calls, "Give"), 1);
  run(1.0, 0.125f);
  EXPECT_EQ(count(calls, "Give"), 2);
  anim->play("walk", 0, 0.0f);  // a restart enters the state again
  run(0.125, 0.125f);
  EXPECT_EQ(count(calls, "Give"), 3);
}

TEST_F(AnimatorTest, EventThatPlaysAnotherStateEndsThatPass) {
  makeAnimator([](Animator& x) {
    x.addState("handoff", 1.0f, true);
    x.addState("Other", 1.0f, true);
    x.addEvent("handoff", 0.2f, "Switch");
    x.addEvent("handoff", 0.4f, "Give");
  });
  walker->getComponent<Receiver>()->playOnSwitch = anim;
  // One frame covers both events, at 0.2 and 0.4. The first one changes state from inside its
  // callback, and the rest of the old state's events in that frame must then be dropped.
  run(0.5, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"Switch"}));
  EXPECT_EQ(anim->currentStateName(), "Other");
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnce) {
  makeAnimator([](Animator& x) {
    x.addState("walk", 0.5f, true);
    x.addEvent("walk", 0.5f, "Nobody");
  });
  // Two seconds of a half-second loop pass the event four times, so a message for each firing
  // would show up as four lines.
  run(2.0, 0.125f);
  int lines = 0;
  // The comparison yields 0 or 1, which adds up to the number of lines that mention the name.
  for (const std::string& l : log.lines()) lines += l.find("Nobody") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, JumpingWithPlayFiresNothingInBetween) {
  makeAnimator([](Animator& x) {
    x.addState("walk", 1.0f, true);
    x.addEvent("walk", 0.5f, "Give");
  });
  // Starts beyond the event at 0.5. Neither the jump nor the following frame, from 0.75 to 0.875,
  // may count it as passed.
  anim->play("walk", 0, 0.75f);
  run(0.125, 0.125f);
  EXPECT_TRUE(calls.empty());
  EXPECT_NEAR(anim->normalizedTime(), 0.875f, 1e-5);
}

// ---- play -----------------------------------------------------------------------------------

TEST_F(AnimatorTest, PlayingThePlayingStateLetsItRunOn) {
  makeAnimator([](Animator& x) {
    x.addState("idle", 1.0f, true);
    x.addState("walk", 2.0f, true);
  });
  // Eight frames of 0.125 s are 1 s, half of the 2 s state. If each request restarted it, the time
  // would never get beyond one frame, 0.0625.
  for (int i = 0; i < 8; ++i) {  // as a walker asks for its state every frame
    anim->play("walk");
    engine.frame(0.125f);
  }
  EXPECT_TRUE(anim->isName("walk"));
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5);
  anim->play("walk", -1, 0.0f);  // an explicit time restarts it
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  anim->play("idle", -1, 0.5f);
  EXPECT_TRUE(anim->isName("idle"));
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-6);
}

TEST_F(AnimatorTest, PlayHoldsANonLoopingStateToItsRange) {
  makeAnimator([](Animator& x) { x.addState("GetOn", 1.0f, false); });
  // A start time outside 0 to 1 is clamped for a non-looping state: 3 becomes 1, which already
  // counts as ended, and -2 becomes 0.
  anim->play("GetOn", 0, 3.0f);
  EXPECT_EQ(anim->normalizedTime(), 1.0f);
  EXPECT_TRUE(anim->hasEnded());
  anim->play("GetOn", 0, -2.0f);
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedOnceAndChangesNothing) {
  makeAnimator([](Animator& x) { x.addState("idle", 1.0f, true); });
  run(0.25, 0.125f);
  // An unknown name leaves both the state and its time alone. Callers may repeat the request every
  // frame, so only the first one is logged.
  for (int i = 0; i < 5; ++i) anim->play("dance");
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-5);
  int lines = 0;
  for (const std::string& l : log.lines()) lines += l.find("dance") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, LayersRunSideBySide) {
  makeAnimator([](Animator& x) {
    x.addState("walk", 1.0f, true);
    // The last argument is the layer. Each layer keeps its own state and time: after 0.5 s the 1 s
    // walk stands at 0.5 and the 2 s wave at 0.25.
    x.addState("wave", 2.0f, false, 1);
  });
  anim->play("wave");  // found on layer 1
  run(0.5, 0.125f);
  EXPECT_EQ(anim->currentStateName(0), "walk");
  EXPECT_EQ(anim->currentStateName(1), "wave");
  EXPECT_NEAR(anim->normalizedTime(0), 0.5f, 1e-5);
  EXPECT_NEAR(anim->normalizedTime(1), 0.25f, 1e-5);
  // Asking for a layer that does not exist gives an empty name and no error.
  EXPECT_EQ(anim->currentStateName(5), "");
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndBlendsForItsDuration) {
  makeAnimator([](Animator& x) {
    x.addState("idle", 1.0f, true);
    x.addState("walk", 1.0f, true);
  });
  // The new state is reported as current from the start, and only the blend takes time. It is
  // still running after 0.25 of its 0.5 s and is over after 0.625.
  anim->crossFade("walk", 0.5f);
  EXPECT_TRUE(anim->isName("walk"));
  EXPECT_TRUE(anim->isInTransition());
  run(0.25, 0.125f);
  EXPECT_TRUE(anim->isInTransition());
  run(0.375, 0.125f);
  EXPECT_FALSE(anim->isInTransition());
}

// ---- parameters and transitions -------------------------------------------------------------

TEST_F(AnimatorTest, ParametersReadBackAndMissingOnesReadZero) {
  // No parameter is declared in the setup; setting one creates it. Reading does not, as
  // hasParameter() shows after the two reads of "Nothing".
  makeAnimator([](Animator&) {});
  anim->setFloat("CarStatus", 4.0f);
  anim->setBool("DriveCar", true);
  anim->setInteger("Step", 3);
  EXPECT_EQ(anim->getFloat("CarStatus"), 4.0f);
  EXPECT_TRUE(anim->getBool("DriveCar"));
  EXPECT_EQ(anim->getInteger("Step"), 3);
  EXPECT_EQ(anim->getFloat("Nothing"), 0.0f);
  EXPECT_FALSE(anim->getBool("Nothing"));
  EXPECT_FALSE(anim->hasParameter("Nothing"));
}

// A bike mount as a layout would wire it: a status number picks the step, and a step leaves
// only once its clip has played out.
TEST_F(AnimatorTest, ParameterDrivenTransitionsWithExitTime) {
  makeAnimator([](Animator& x) {
    x.addState("Idle", 1.0f, true);
    x.addState("GetOn", 1.0f, false);
    x.addState("Sit", 1.0f, true);
    x.addTransition({"Idle", "GetOn", {{"BikeStatus", ConditionMode::Equals, 1.0f}}});
    // The trailing values turn on the exit time and set it to 1.0, the end of the clip. Both the
    // condition and the exit time must be met.
    x.addTransition({"GetOn", "Sit", {{"BikeStatus", ConditionMode::Equals, 2.0f}}, true, 1.0f});
  });
  run(0.5, 0.125f);
  EXPECT_TRUE(anim->isName("Idle"));
  anim->setFloat("BikeStatus", 1.0f);
  engine.frame(0.125f);
  EXPECT_TRUE(anim->isName("GetOn"));
  // The frame that takes the transition spends none of its time in the new state, so GetOn begins
  // at exactly 0.
  EXPECT_EQ(anim->normalizedTime(), 0.0f);
  // GetOn reaches 0.5 before the status changes to 2. A quarter second later it is at 0.75 and
  // still waits; the next quarter brings it to 1.0, and it leaves for Sit.
  run(0.5, 0.125f);
  anim->setFloat("BikeStatus", 2.0f);
  run(0.25, 0.125f);
  EXPECT_TRUE(anim->isName("GetOn"));  // condition holds, but the clip has not ended
  run(0.25, 0.125f);
  EXPECT_TRUE(anim->isName("Sit"));
}

TEST_F(AnimatorTest, TriggerIsConsumedAndAnyStateTransitionDoesNotReenterItself) {
  makeAnimator([](Animator& x) {
    x.addState("Idle", 1.0f, true);
    x.addState("Wave", 1.0f, true);
    // An empty source name means the transition can be taken from any state.
    x.addTransition({"", "Wave", {{"Hello", ConditionMode::If}}});
    // The exit time counts passes, so 2.0 on a looping state means after two full ones. All
    // conditions have to hold; "Speed" is never set and reads as 0, which is below 0.5.
    x.addTransition(
        {"Wave", "Idle", {{"Drive", ConditionMode::IfNot}, {"Speed", ConditionMode::Less, 0.5f}}, true, 2.0f});
  });
  anim->setTrigger("Hello");
  // Taking the transition uses up the trigger, so it reads false afterwards and cannot fire again
  // without a new setTrigger().
  engine.frame(0.125f);
  EXPECT_TRUE(anim->isName("Wave"));
  EXPECT_FALSE(anim->getBool("Hello"));
  run(1.0, 0.125f);
  EXPECT_TRUE(anim->isName("Wave"));
  EXPECT_NEAR(anim->normalizedTime(), 1.0f, 1e-5);  // not restarted by its own transition
  // Drive blocks the exit while the time runs from 1.0 to 2.5. Once it is cleared, the very next
  // frame leaves: an exit time that has already been passed still counts, and the state need not
  // reach it again.
  anim->setBool("Drive", true);
  run(1.5, 0.125f);
  EXPECT_TRUE(anim->isName("Wave"));  // exit time passed but Drive holds it
  anim->setBool("Drive", false);
  engine.frame(0.125f);
  EXPECT_TRUE(anim->isName("Idle"));
}

}  // namespace
}  // namespace cc::test
