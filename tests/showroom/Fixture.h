/*
 * Runs the garage from saved keys to visible state. A test seeds keys in the current store, then
 * loads the menu, whose layout builds the showroom; the manager found there is what the checks
 * read and the taps act on. The order matters: the store is put in place before the engine starts,
 * and keys are written before the menu is opened, since the showroom restores itself from them.
 * Each load makes a new manager, so the shop pointer holds only until the scene is left or loaded
 * again.
 */
#pragma once
// What the showroom tests stand on: a small catalogue of their own, a save store (in memory,
// or in a folder for tests that restart the game), an engine with an event system, and a
// stand-in main menu: a canvas with the backdrop, the header and the garage panel the
// showroom is built into. Scenes the showroom leaves for are registered empty.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "levelplay/LevelFile.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layouts.h"
#include "scenes/Showroom.h"
#include "showroom/InAppManager.h"
#include "showroom/VehicleFile.h"
#include "state/Keys.h"
#include "tests/platform/core/RunUntil.h"
#include "tests/platform/store/ScratchDir.h"
#include "tests/platform/ui/Tap.h"
#include "tests/support/ShippedContent.h"
#include "wardrobe/WardrobeFile.h"

namespace showroomtest {

// Five bikes and a car; vehicle 1 is the starter.
inline constexpr const char* kCatalogue = R"({
  "startIndex": 1,
  "paintPrice": 300,
  "rigs": {
    "bike": {"mass": 220, "centerOfMassHeight": 0.3, "body": {"size": [0.6, 0.9, 1.9], "center": [0, 0.75, 0]},
             "wheels": {"radius": 0.32, "base": 1.4, "track": 0, "mountHeight": 0.5},
             "getIn": [1.1, 1, 0], "seat": [0, 0.78, -0.15], "stow": [0, 1.05, -1.45], "deliveryBox": [0, 1.08, -0.95],
             "hands": [[0.32, 1.12, 0.55], [-0.32, 1.12, 0.55]], "feet": [[0.22, 0.38, 0.1], [-0.22, 0.38, 0.1]],
             "lookAt": [0, 1.4, 6], "arrowHeight": 2.6, "obstacleRadius": 0.9, "camera": {"views": [[5, 2, 10]]}},
    "car": {"mass": 1200, "centerOfMassHeight": 0.35, "body": {"size": [1.8, 1.1, 4.0], "center": [0, 0.85, 0]},
            "wheels": {"radius": 0.36, "base": 2.5, "track": 1.6, "mountHeight": 0.55},
            "getIn": [1.7, 1, 0.2], "seat": [0.4, 0.55, 0], "stow": [0, 1, -2.5], "deliveryBox": [0, 1.35, -1.5],
            "hands": [[0.55, 1.15, 0.55], [0.25, 1.15, 0.55]], "feet": [[0.5, 0.45, 1], [0.3, 0.45, 1]],
            "lookAt": [0.4, 1.3, 8], "arrowHeight": 3, "obstacleRadius": 1.6, "camera": {"views": [[6.5, 2.4, 8], [9, 3.6, 14]]}}
  },
  "vehicles": [
    {"name": "Zero", "kind": "bike", "rig": "bike", "coins": 500, "cash": 5, "fov": 40,
     "driving": {"topSpeedKmh": 10, "acceleration": 5, "braking": 2, "steerDegrees": 30, "grip": 1.5}, "colour": "#ff0000",
     "model": {"size": [0.6, 1.1, 1.8], "wheelRadius": 0.3, "trim": "#111111"},
     "finish": {"pattern": "stripes", "base": "#000000", "accent": "#ffffff"}},
    {"name": "One", "kind": "bike", "rig": "bike", "coins": 0, "cash": 0, "owned": true,
     "driving": {"topSpeedKmh": 40, "acceleration": 5, "braking": 5, "steerDegrees": 30, "grip": 3}, "colour": "#00ff00",
     "model": {"size": [0.6, 1.1, 1.8], "wheelRadius": 0.3, "trim": "#111111", "fairing": true},
     "finish": {"pattern": "dots", "base": "#000000", "accent": "#ffffff"}},
    {"name": "Two", "kind": "bike", "rig": "bike", "coins": 300, "cash": 3, "fov": 50,
     "driving": {"topSpeedKmh": 70, "acceleration": 5, "braking": 8, "steerDegrees": 30, "grip": 4.5}, "colour": "#0000ff",
     "model": {"size": [0.7, 1.1, 1.9], "wheelRadius": 0.3, "trim": "#111111"},
     "finish": {"pattern": "band", "base": "#000000", "accent": "#ffffff"}},
    {"name": "Three", "kind": "bike", "rig": "bike", "coins": 1000, "cash": 10,
     "driving": {"topSpeedKmh": 100, "acceleration": 5, "braking": 0.5, "steerDegrees": 30, "grip": 2.5}, "colour": "#ffff00",
     "model": {"size": [0.7, 1.1, 2.0], "wheelRadius": 0.3, "trim": "#111111"},
     "finish": {"pattern": "checker", "base": "#000000", "accent": "#ffffff"}},
    {"name": "Four", "kind": "bike", "rig": "bike", "coins": 200, "cash": 2,
     "driving": {"topSpeedKmh": 50, "acceleration": 5, "braking": 5, "steerDegrees": 30, "grip": 2.5}, "colour": "#ff00ff",
     "model": {"size": [0.7, 1.1, 2.0], "wheelRadius": 0.3, "trim": "#111111"},
     "finish": {"pattern": "stripes", "base": "#000000", "accent": "#ffffff"}},
    {"name": "Five", "kind": "car", "rig": "car", "coins": 800, "cash": 8, "fov": 70,
     "driving": {"topSpeedKmh": 60, "acceleration": 5, "braking": 6, "steerDegrees": 30, "grip": 3}, "colour": "#00ffff",
     "model": {"size": [1.8, 1.5, 4.0], "wheelRadius": 0.35, "trim": "#222222",
               "cabin": {"length": 2.0, "height": 0.55, "offset": -0.2}},
     "finish": {"pattern": "stripes", "base": "#000000", "accent": "#ffffff"}}
  ]
})";
// Must equal the number of vehicles in the catalogue above, as tests loop up to it; the last index
// is 5.
inline constexpr int kVehicles = 6;

using TempDir = ScratchDir;  // a fresh folder under /tmp, removed afterwards

// The names given here are part of the tests' paths: "ShopPanel/Back" is looked up below
// "MenuCanvas", so renaming an object breaks the lookups.
inline void layoutMenu(cc::Engine& e) {
  using cc::ui::Place;
  cc::GameObject* canvas = cc::ui::canvas(e, "MenuCanvas");
  // The backdrop fills the whole canvas, so it is kept from being a target for taps.
  cc::ui::image(e, "Background", canvas, Place::fill())->raycastTarget = false;
  cc::ui::element(e, "Header", canvas, Place::at({0.5f, 1}, {0, -80}, {1920, 160}));
  cc::GameObject* panel = cc::ui::element(e, "ShopPanel", canvas, Place::fill());
  cc::ui::button(e, "Back", panel, Place::at({0, 0}, {170, 90}, {260, 100}), "Back");
  scenes::layoutShowroom(e, panel);
}

class ShowroomTest : public ::testing::Test {
 protected:
  ShowroomTest() {
    cc::Time::setTimeScale(1.0f);
    useStore(cc::SaveStore::openInMemory());
    startEngine();
  }
  // The engine goes first, while the store and the ad service its objects may use still stand. The
  // time scale is shared by all tests, so one that paused the game must not leave the next one
  // paused.
  ~ShowroomTest() override {
    engine.reset();
    cc::Time::setTimeScale(1.0f);
  }

  // The scope refers to the store, so it is released before the old store is destroyed and set up
  // again on the new one. A running engine is not restarted; callers do that next.
  void useStore(std::unique_ptr<cc::SaveStore> s) {
    scope.reset();
    store = std::move(s);
    scope.emplace(*store);
  }
  // The old engine is destroyed before the new one is built, so the two never exist together. The
  // event system belongs to the engine, so its pointer is renewed here as well.
  void startEngine() {
    engine.reset();
    engine = std::make_unique<cc::Engine>();
    events = engine->addSystem<cc::EventSystem>();
    auto& scenes = engine->scenes();
    scenes.add(std::string(sceneNames::MainMenu), layoutMenu);
    scenes.add(std::string(sceneNames::LevelSelection), [](cc::Engine&) {});
    scenes.add(std::string(sceneNames::Customization), [](cc::Engine&) {});
  }
  // Opens the menu with the garage open; the tutorial is out of the way unless asked for.
  void open(bool tutorialDone = true) {
    // Written before the load, because the showroom reads it as it is created. Passing false does
    // not clear the key, so the tutorial shows only if the store does not hold it yet.
    if (tutorialDone) cc::Prefs::setInt(keys::FirstimeShop, 1);
    engine->scenes().load(sceneNames::MainMenu);
    engine->runFrames(1);
    // The argument includes inactive objects in the search.
    shop = engine->findObjectOfType<InAppManager>(true);
    ASSERT_NE(shop, nullptr);
  }
  // Opens the garage, which shows the ridden vehicle, then picks vehicle 0 from the thumbnails,
  // where most cases start.
  void openOnVehicle0(bool tutorialDone = true) {
    open(tutorialDone);
    // The state is set directly, with no tap, so the arrows are not put to rest and no model is
    // moved. The index comes first because the two refreshes below work from it.
    shop->index = 0;
    for (std::size_t i = 0; i < shop->Obj.size(); ++i) shop->Obj[i].Vehicles->setActive(i == 0);
    shop->Lock_Unlock();
    shop->UpgradePanelValueUpdater();
  }
  // Seconds of headless play at 60 frames a second.
  void play(float seconds) { engine->runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Gives null when the canvas is absent, as in the empty scenes, or when nothing lies at the
  // path.
  cc::GameObject* named(const std::string& path) const {
    cc::GameObject* canvas = engine->find("MenuCanvas");
    if (!canvas) return nullptr;
    cc::Transform* t = canvas->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  cc::GameObject* shopPanel() const { return named("ShopPanel"); }
  // Taps the object as a player would (see tests/platform/ui/Tap.h).
  void tap(const std::string& path) { cc::test::tap(*engine, *events, named(path), path); }
  static std::string inner(const std::string& name) { return "ShopPanel/Showroom/InappPanel/InnerInap/" + name; }
  static std::string paint(const std::string& name) { return "ShopPanel/Showroom/ColorPanel/Box/" + name; }

  // The index must be within 0 to 5, and the reference belongs to the current manager, so it is
  // not to be kept across a load.
  CarsInfo& car(int i) { return shop->Obj[static_cast<std::size_t>(i)]; }
  // Compares every model, so a second visible one fails as surely as a hidden vehicle i. It looks
  // at each model's own flag, not at whether its parents are active.
  bool shownAlone(int i) const {
    for (int n = 0; n < static_cast<int>(shop->Obj.size()); ++n)
      if (shop->Obj[static_cast<std::size_t>(n)].Vehicles->activeSelf() != (n == i)) return false;
    return true;
  }
  // Browses with the arrows to vehicle i, waiting out the arrows' rest; one round at most.
  void browseTo(int i) {
    // From vehicle 4 to vehicle 1 this takes three presses: 5, 0, 1. The wait after each press is
    // needed, as a tap on a resting arrow is lost.
    ASSERT_TRUE(cc::test::runUntil([&] { return shop->index == i; }, static_cast<int>(shop->Obj.size()),
                                   [&] {
                                     tap(inner("Next"));
                                     play(1.05f);
                                   },
                                   "the arrows to reach vehicle " + std::to_string(i)));
  }
  // Closes and opens the panel without loading the scene, so shop stays valid. The frame in
  // between lets the closed state take effect before the panel returns.
  void reopen() {
    shopPanel()->setActive(false);
    engine->runFrames(1);
    shopPanel()->setActive(true);
    engine->runFrames(1);
  }

  // Members are built in this order and destroyed in reverse, so the first one outlives all the
  // others.
  cc::Log::Capture log;
  // Made before the constructor's body runs, so the catalogue is in place before any engine
  // starts.
  VehicleFile::Owner catalogue{VehicleFile::parse(kCatalogue, "test vehicles.json")};
  testsupport::ShippedFiles<LevelFile, WardrobeFile, scenes::LayoutFiles> shipped;
  cc::AdService ads;
  cc::AdService::Scope adScope{ads};
  TempDir dataDir;
  std::unique_ptr<cc::SaveStore> store;
  // Optional, so that it can be let go before the store is replaced; declared after the store, so
  // it is also destroyed before it.
  std::optional<cc::SaveStore::Scope> scope;
  std::unique_ptr<cc::Engine> engine;
  cc::EventSystem* events = nullptr;
  // Not cleared when the scene changes; a test that leaves the menu watches the manager through a
  // cc::Ref instead.
  InAppManager* shop = nullptr;
};

}  // namespace showroomtest
