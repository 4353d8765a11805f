#pragma once
// What every front-end test stands on: a fresh in-memory save store, a headless application
// (opened addresses are only recorded), an ad service, and an engine with an event system.
// They are declared before the engine, since the engine's destructor still runs callbacks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "frontend/StoreLinks.h"
#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/store/ScratchDir.h"

namespace fronttest {

inline constexpr const char* kAppId = "com.crustcourier.test";

using TempDir = ScratchDir;  // a fresh folder under /tmp, removed afterwards

inline frontend::StoreLinks testLinks() {
  frontend::StoreLinks links;
  links.appDetails = "https://store.test/apps/details";
  links.developer = "https://store.test/developer?id=Test+Maker";
  links.siblingGameId = "com.crustcourier.sibling";
  links.privacyPolicy = "https://maker.test/privacy-policy/";
  return links;
}

class FrontendTest : public ::testing::Test {
 protected:
  FrontendTest() {
    cc::AudioListener::setVolume(1.0f);
    cc::Time::setTimeScale(1.0f);
    engine = std::make_unique<cc::Engine>();
    events = engine->addSystem<cc::EventSystem>();
  }
  ~FrontendTest() override {
    engine.reset();
    cc::AudioListener::setVolume(1.0f);
    cc::Time::setTimeScale(1.0f);
  }

  // Seconds of headless play at 60 frames a second.
  void play(float seconds) { engine->runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  cc::Log::Capture log;
  TempDir dataDir;
  cc::Application app{cc::AppOptions{.dataDir = dataDir.path(), .applicationIdentifier = kAppId, .headless = true}};
  cc::Application::Scope appScope{app};
  std::unique_ptr<cc::SaveStore> store = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope storeScope{*store};
  cc::AdService ads;
  cc::AdService::Scope adScope{ads};
  std::unique_ptr<cc::Engine> engine;
  cc::EventSystem* events = nullptr;
};

}  // namespace fronttest
