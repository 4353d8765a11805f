#pragma once
// A tap in a scene test, as a player makes it: on an object that is shown, landing on whatever
// is drawn on top there, then one frame for what the press does.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace cc::test {

// Taps go (what names it in a failure); a UI pass first, so that controls made since the last
// frame are laid out where they are drawn.
inline void tap(Engine& engine, EventSystem& events, GameObject* go, const std::string& what) {
  ASSERT_NE(go, nullptr) << what;
  ASSERT_TRUE(go->activeInHierarchy()) << what;
  events.raycast({0.0f, 0.0f});
  ASSERT_TRUE(events.tapOn(*go)) << what;
  engine.runFrames(1);
}

}  // namespace cc::test
