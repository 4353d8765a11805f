// Delayed calls and timed routines: both count game time.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Member order matters: the object and the recorder are made from the engine by their
// initialisers, and the journal has to outlive all of them.
struct DelayFixture : ::testing::Test {
  Journal j;
  Engine e;
  GameObject* go = e.create("a");
  Recorder* r = go->addComponent<Recorder>(&j, "a", false);
  int pings() const { return j.count("a:Ping"); }
};

TEST_F(DelayFixture, DelayedCallIsDueInGameTime) {
  r->invoke("Ping", 0.5f);
  e.runFrames(29, kFrame);  // 29/60 s < 0.5 s
  EXPECT_EQ(pings(), 0);
  // Brings the total to 31/60 s, about 0.517. The check skips frame 30, where the summed float
  // steps may land just under or just over 0.5.
  e.runFrames(2, kFrame);
  EXPECT_EQ(pings(), 1);
  e.runFrames(60, kFrame);
  EXPECT_EQ(pings(), 1);
}

TEST_F(DelayFixture, DelayedCallStandsStillWhilePaused) {
  r->invoke("Ping", 0.5f);
  Time::setTimeScale(0);
  // Ten seconds' worth of frames, twenty times the delay, and none of it counts at time scale 0.
  e.runFrames(600, kFrame);
  EXPECT_EQ(pings(), 0);
  Time::setTimeScale(1);
  e.runFrames(31, kFrame);
  EXPECT_EQ(pings(), 1);
}

TEST_F(DelayFixture, DelayedCallSurvivesDeactivation) {
  r->invoke("Ping", 0.1f);
  // Delayed calls go on while the object is inactive, unlike routines, which stop for good.
  go->setActive(false);
  e.runFrames(10, kFrame);
  EXPECT_EQ(pings(), 1);
}

TEST_F(DelayFixture, DelayedCallNeverRunsAfterDestruction) {
  r->invoke("Ping", 0.1f);
  e.destroy(go);
  e.runFrames(30, kFrame);
  EXPECT_EQ(pings(), 0);
}

TEST_F(DelayFixture, CancelByName) {
  r->invoke("Ping", 0.1f);
  r->invoke("Ping", 0.2f);
  EXPECT_TRUE(r->isInvoking("Ping"));
  // Cancelling by name removes both pending calls, not just the first. The 30 frames after it run
  // to 0.5 s, well past both due times.
  r->cancelInvoke("Ping");
  EXPECT_FALSE(r->isInvoking("Ping"));
  e.runFrames(30, kFrame);
  EXPECT_EQ(pings(), 0);
}

TEST_F(DelayFixture, RepeatingCallAndUnknownName) {
  Log::Capture log;
  r->invokeRepeating("Ping", 0.0f, 0.1f);
  r->invoke("Nope", 0.0f);
  e.runFrames(60, kFrame);  // one second: at 0, 0.1, ..., about 10 times
  EXPECT_GE(pings(), 9);
  EXPECT_LE(pings(), 11);
  // The unknown name costs one log line and does not disturb the repeating call.
  EXPECT_EQ(log.lines().size(), 1u);
}

// A routine that records when it wakes.
struct Waiter : Component {
  std::vector<double> wokeAt;
  int steps = 0;
  Routine waitTwice(float s) {
    co_await WaitForSeconds(s);
    wokeAt.push_back(Time::time());
    co_await WaitForSeconds(s);
    wokeAt.push_back(Time::time());
  }
  // Has no end of its own, so it runs until the scheduler drops it; steps counts how often it was
  // resumed, plus the first run.
  Routine countFrames() {
    for (;;) {
      ++steps;
      co_await NextFrame{};
    }
  }
};

TEST(Routines, TwoSecondWaitResumesAfterTwoSecondsOfGameTime) {
  Engine e;
  auto* w = e.create("w")->addComponent<Waiter>();
  w->startRoutine(w->waitTwice(2.0f));
  // 119 frames make about 1.98 s and 121 make about 2.02 s, so the wake falls between the two
  // checks without hanging on rounding at exactly 2 s.
  e.runFrames(119, kFrame);
  EXPECT_TRUE(w->wokeAt.empty());
  e.runFrames(2, kFrame);
  ASSERT_EQ(w->wokeAt.size(), 1u);
  EXPECT_NEAR(w->wokeAt[0], 2.0, kFrame);
  Time::setTimeScale(0);
  e.runFrames(1000, kFrame);
  EXPECT_EQ(w->wokeAt.size(), 1u) << "nothing passes at time scale 0";
  Time::setTimeScale(1);
  // The second wait began when the first one ended, about 2 s in, so it needs two more seconds of
  // its own; the paused frames added nothing to it.
  e.runFrames(121, kFrame);
  EXPECT_EQ(w->wokeAt.size(), 2u);
}

TEST(Routines, RunAtOnceUntilTheFirstWaitThenOncePerFrame) {
  Engine e;
  auto* w = e.create("w")->addComponent<Waiter>();
  w->startRoutine(w->countFrames());
  // The body has already run up to its first wait when startRoutine returns. Each of the five
  // frames then resumes it once: 1 + 5 = 6.
  EXPECT_EQ(w->steps, 1);
  e.runFrames(5, kFrame);
  EXPECT_EQ(w->steps, 6);
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
  for (bool destroy : {false, true}) {
    Engine e;
    GameObject* go = e.create("w");
    auto* w = go->addComponent<Waiter>();
    w->startRoutine(w->countFrames());
    e.runFrames(2, kFrame);
    if (destroy)
      e.destroy(go);
    else
      go->setActive(false);
    e.frame(kFrame);
    // One frame after either change the scheduler must hold no routine at all, which also shows
    // that nothing is left behind by a destroyed object.
    EXPECT_EQ(e.scheduler().routineCount(), 0u);
    if (!destroy) {
      go->setActive(true);
      e.runFrames(3, kFrame);
      // One step at the start and two from the first two frames make 3; neither the frame after
      // deactivation nor the three after switching on again add to it.
      EXPECT_EQ(w->steps, 3) << "a stopped routine does not come back with its object";
    }
  }
}

TEST(Routines, ARoutineMayDeactivateItsOwnObject) {
  struct SelfStopper : Component {
    int after = 0;
    Routine run() {
      co_await NextFrame{};
      gameObject().setActive(false);
      ++after;  // runs on to its next wait, then it is gone
      co_await NextFrame{};
      ++after;
    }
  };
  Engine e;
  auto* s = e.create("s")->addComponent<SelfStopper>();
  s->startRoutine(s->run());
  e.runFrames(5, kFrame);
  // The routine got past its own deactivation once, and the wait after that never ended.
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST(Routines, StartingOnAnInactiveObjectDoesNothing) {
  Engine e;
  GameObject* go = e.create("w");
  auto* w = go->addComponent<Waiter>();
  go->setActive(false);
  Log::Capture log;
  // An id of 0 means that nothing was started. Calling countFrames() only creates the routine; its
  // body does not run until it is started, so steps stays at 0.
  EXPECT_EQ(w->startRoutine(w->countFrames()), 0u);
  EXPECT_EQ(w->steps, 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Routines, EndOfFrameWaitResumesInTheSameFrame) {
  struct Eof : Component {
    std::uint64_t frame = 0;
    Routine run() {
      co_await WaitForEndOfFrame{};
      frame = Time::frameCount();
    }
    void onUpdate() override {
      // Starts the routine in frame 2 alone. A wait that ended one frame late would record 3, and
      // one that never ended would leave 0.
      if (Time::frameCount() == 2) startRoutine(run());
    }
  };
  Engine e;
  auto* x = e.create("x")->addComponent<Eof>();
  e.runFrames(3, kFrame);
  EXPECT_EQ(x->frame, 2u);
}

}  // namespace
}  // namespace cc::test
