#pragma once
// Waiting in a test: step the world until something holds, a bounded number of times, and fail
// with a message that says what never came instead of hanging the suite.
//
//   ASSERT_TRUE(cc::test::runUntil([&] { return bar->isFilling(); }, 120, [&] { s.frames(1); },
//                                  "the parking bar starts to fill"));
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace cc::test {

// Checks done() before every step and after the last; at most maxSteps calls of step.
[[nodiscard]] inline ::testing::AssertionResult runUntil(const std::function<bool()>& done, int maxSteps,
                                                         const std::function<void()>& step, std::string_view what) {
  for (int n = 0; n < maxSteps; ++n) {
    if (done()) return ::testing::AssertionSuccess();
    step();
  }
  if (done()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "still waiting for " << what << " after " << maxSteps << " steps";
}

}  // namespace cc::test
