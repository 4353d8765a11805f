/*
 * Gives the wardrobe tests their surroundings in two layers: WardrobeTest owns the save store and
 * the engine, and ShopTest builds a shop inside that engine. A test first writes the saved values
 * that start-up should find, then calls open(), which lays everything out and normally runs one
 * frame. The helpers that reach riders, items and buttons go through the shop pointer, so they
 * work only after open(). restart() throws the engine away but keeps the store, so saved values
 * carry over into the next case unless the test clears them. The catalogue and its art are built
 * once and shared by the tests in a program.
 */
#pragma once
// What the wardrobe tests stand on: a fresh in-memory save store, an engine with an event
// system and an animation system, and a small catalogue of three characters:
//
//   0 "Ann" free, 1 "Bo" 100 coins, 2 "Cy" 250 coins; every one with
//   category 0 "Hats" (Object):   0 bare head (free), 1 cap (20 / 2), 2 helmet (50 / 5),
//                                 3 beret (0 coins, 3 cash: free)
//   category 1 "Shirts" (Texture): 0 plain (free), 1 stripes (20 / 2), 2 check (30 / 3)
//   category 2 "Hair" (Object, three colours): 0 short (free), 1 long (20 / 2), 2 bun (40 / 4)
//
// ShopTest lays out a bare shop over it: the controller and every text, panel and template it
// needs, without the look of the real scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "wardrobe/Charactercustomization.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/RiderModel.h"
#include "wardrobe/WardrobeFile.h"

namespace wardrobetest {

// Positions in the catalogue's category list, also used to index Category, the category poses and
// the main buttons. Reordering the catalogue means changing these as well.
inline constexpr int kHats = 0, kShirts = 1, kHair = 2;

// The cap, the striped shirt and the long hair leave their prices out on purpose, so they show the
// defaults. Hair parts name no colour because their category has colours. The file tests look for
// exact fragments of this text, so even its spacing matters to them.
inline const char* const kCatalogue = R"({
  "stage": {"characterView": {"position": [0, 1.2, 3.5], "lookAt": [0, 1, 0]},
            "backView": {"position": [3, 2, 3], "lookAt": [0, 1, 0]}},
  "characters": [
    {"name": "Ann", "price": 0, "skin": "#e0ac69", "trousers": "#2c3e50", "shoes": "#222222"},
    {"name": "Bo", "price": 100, "skin": "#8d5524", "trousers": "#6c3483", "shoes": "#ffffff"},
    {"name": "Cy", "price": 250, "skin": "#f1c27d", "trousers": "#1e8449", "shoes": "#7b241c"}
  ],
  "categories": [
    {"name": "Hats", "type": "Object", "camera": {"position": [0, 1.8, 1], "lookAt": [0, 1.6, 0]},
     "items": [
       {"coins": 0, "parts": []},
       {"bone": "Head", "parts": [{"shape": "box", "at": [0, 0.25, 0], "size": [0.2, 0.06, 0.22], "colour": "#c0392b"}]},
       {"coins": 50, "cash": 5, "bone": "Head", "parts": [{"shape": "sphere", "at": [0, 0.2, 0], "size": [0.25, 0.2, 0.25], "colour": "#f4d03f"}]},
       {"coins": 0, "cash": 3, "bone": "Head", "parts": [{"shape": "cylinder", "at": [0, 0.24, 0], "size": [0.2, 0.04, 0.2], "colour": "#8e44ad"}]}
     ]},
    {"name": "Shirts", "type": "Texture", "camera": {"position": [0, 1.3, 2], "lookAt": [0, 1.2, 0]},
     "items": [
       {"coins": 0, "shirt": {"pattern": "plain", "base": "#c0392b"}},
       {"shirt": {"pattern": "stripes", "base": "#2e86c1", "accent": "#ffffff"}},
       {"coins": 30, "cash": 3, "shirt": {"pattern": "check", "base": "#34495e", "accent": "#ecf0f1"}}
     ]},
    {"name": "Hair", "type": "Object", "camera": {"position": [0.4, 1.7, 1], "lookAt": [0, 1.6, 0]},
     "colours": ["#4a2c17", "#d8b46a", "#3d6fd8"],
     "items": [
       {"coins": 0, "bone": "Head", "parts": [{"shape": "box", "at": [0, 0.23, 0], "size": [0.2, 0.05, 0.21]}]},
       {"bone": "Head", "parts": [{"shape": "box", "at": [0, 0.1, -0.1], "size": [0.2, 0.3, 0.04]}]},
       {"coins": 40, "cash": 4, "bone": "Head", "parts": [{"shape": "sphere", "at": [0, 0.27, -0.08], "size": [0.1, 0.1, 0.1]}]}
     ]}
  ]
})";

// Parsed on the first call and kept until the program ends, so references into it outlive each
// engine. A mistake in the catalogue shows up as an exception in whichever test asks first.
inline const WardrobeFile& catalogueFile() {
  static const WardrobeFile file = WardrobeFile::parse(kCatalogue, "test wardrobe");
  return file;
}

inline const OutfitArt& catalogueArt() {
  // Building the art calls catalogueFile() first, so the file is finished earlier and destroyed
  // later than the art made from it.
  static const OutfitArt art(catalogueFile());
  return art;
}

// Store and engine, in the order their destructors need.
class WardrobeTest : public ::testing::Test {
 protected:
  WardrobeTest() {
    // The time scale belongs to the whole process, so a value left by an earlier test would alter
    // how far the frames carry timers and tweens.
    cc::Time::setTimeScale(1.0f);
    engine = std::make_unique<cc::Engine>();
    events = engine->addSystem<cc::EventSystem>();
    engine->addSystem<cc::AnimationSystem>();
  }
  // Takes the engine down while the store, its scope and the log capture are still in place, so
  // components can still reach them as they are destroyed.
  ~WardrobeTest() override { engine.reset(); }

  // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, since
  // the cast cuts off the fraction: 0.95 seconds gives 57.5 and so 57 frames.
  void play(float seconds) { engine->runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A new engine, as a scene load would give, for the next case of a table.
  virtual void restart() {
    // Emptied before the new engine is made; a plain assignment would build the new one while the
    // old one was still alive.
    engine.reset();
    engine = std::make_unique<cc::Engine>();
    events = engine->addSystem<cc::EventSystem>();
    engine->addSystem<cc::AnimationSystem>();
  }

  // The riders of the test catalogue under one root; only the first is shown.
  std::vector<Characters> riders(bool emotes = false) {
    cc::GameObject* root = engine->create("Riders");
    // The emotes are optional because only tests that play them need their states; the shop layout
    // asks for them.
    return RiderModel::buildAll(*engine, catalogueFile(), catalogueArt(), root, RiderModel::Options{.emotes = emotes});
  }

  // An empty reference counts as hidden. Only the object's own switch is read, not those of its
  // parents.
  static bool shown(const cc::Ref<cc::GameObject>& go) { return go && go->activeSelf(); }
  static std::shared_ptr<cc::Texture> mainTexture(const std::shared_ptr<cc::Material>& m) {
    return m ? m->mainTexture() : nullptr;
  }

  // Declared first, so it is created before the other members and destroyed after them, covering
  // the whole life of the test.
  cc::Log::Capture log;
  std::unique_ptr<cc::SaveStore> store = cc::SaveStore::openInMemory();
  // Must come after the store, which it refers to, and before the engine, so that the store is in
  // force for as long as the engine exists. Members are created in the order they are declared and
  // destroyed in reverse.
  cc::SaveStore::Scope storeScope{*store};
  std::unique_ptr<cc::Engine> engine;
  // Owned by the engine, so restart() has to fetch it again.
  cc::EventSystem* events = nullptr;
};

// A bare shop: the controller with every reference it uses.
class ShopTest : public WardrobeTest {
 protected:
  // Lays the shop out (its activation runs at the end of the layout) and, with a frame, lets
  // its start-up finish.
  void open(bool startFrame = true) {
    // Building inside layout() holds activation back until every reference is set, so the shop
    // never wakes up half wired. Another call without restart() would put a second shop in the
    // same engine.
    engine->layout([&] { build(); });
    if (startFrame) engine->runFrames(1);
  }

  Characters& rider(int c) { return shop->Character[static_cast<std::size_t>(c)]; }
  // Takes rider, category and item in that order: item(0, kHair, 1) is Ann's long hair. The
  // indices are not checked.
  Items& item(int c, int k, int j) {
    return rider(c).Category[static_cast<std::size_t>(k)].Item[static_cast<std::size_t>(j)];
  }

  // The shop names its run-time buttons by number, so item 2 is found as the child called "2". The
  // result is null when there is no such button.
  cc::GameObject* itemButton(int a) const { return child(shop->InnerButtonsPanel.get(), std::to_string(a)); }
  cc::GameObject* cartEntry(int q) const { return child(shop->CartButtonsPanel.get(), std::to_string(q)); }
  static cc::GameObject* child(cc::GameObject* parent, const std::string& name) {
    // A missing parent or child gives null, which press() then reports as a failed check instead
    // of a crash.
    if (!parent) return nullptr;
    cc::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
  }
  // The index follows the order of the templates in build(): an item button has coins at 0 and
  // cash at 1, a cart entry has coins at 2 and cash at 3. The child must carry a Text.
  static std::string childText(cc::GameObject* go, int i) {
    return go->transform().child(i).gameObject().getComponent<cc::Text>()->text;
  }
  static bool childShown(cc::GameObject* go, int i) { return go->transform().child(i).gameObject().activeSelf(); }

  // Presses a control as a tap would: it becomes the selected object, then its listeners run.
  static void press(cc::GameObject* go) {
    // These checks leave only this helper, so the calling test carries on after a failure. A
    // button that is resting fails the last one, because its press() returns false.
    ASSERT_NE(go, nullptr);
    cc::Button* b = go->getComponent<cc::Button>();
    ASSERT_NE(b, nullptr) << go->name();
    ASSERT_TRUE(b->press()) << go->name();
  }
  void openCategory(int k) {
    // Uses the button held by the rider on view, so it follows browsing.
    press(rider(shop->Character_Index).Category[static_cast<std::size_t>(k)].MainButton.get());
  }
  void tapItem(int a) { press(itemButton(a)); }
  void tapEntry(int q) { press(cartEntry(q)); }
  void pressBuy() { press(shop->Buy_button.get()); }

  void restart() override {
    WardrobeTest::restart();
    shop = nullptr;
    // build() appends to these two lists and then reads them by category index. Left full, they
    // would hand the new riders pointers to destroyed objects at indices 0 to 2.
    categoryPoses.clear();
    mainButtons.clear();
  }

  // Ends first-visit mode, as the tutorial does, so refreshes put the saved outfit on.
  void finishTutorial() { cc::Prefs::setInt(keys::FirstTimeCustomization, 1); }

  // This and the object pointers below are borrowed from the engine and end with it; build() sets
  // them.
  Charactercustomization* shop = nullptr;
  cc::GameObject* camera = nullptr;
  cc::GameObject* characterPose = nullptr;
  cc::GameObject* backPose = nullptr;
  std::vector<cc::GameObject*> categoryPoses;
  std::vector<cc::GameObject*> mainButtons;
  cc::GameObject* effects = nullptr;

 private:
  static cc::Text* text(cc::Engine& e, const std::string& name, cc::GameObject* parent, std::string initial = {}) {
    return e.create(name, parent)->addComponent<cc::Text>(std::move(initial));
  }
  cc::GameObject* panel(const std::string& name) { return engine->create(name); }

  void build() {
    cc::Engine& e = *engine;
    // The panels, labels and buttons are created beside this object and not under it, so switching
    // the shop off leaves their own switches alone.
    cc::GameObject* host = e.create("CharacterShop");
    shop = host->addComponent<Charactercustomization>();
    shop->Character = riders(true);
    // Needs the riders to be built already. It starts on the first one, which is the one shown.
    shop->player_animator = shop->Character.front().Character->getComponent<cc::Animator>();

    camera = e.create("Main Camera");
    // Deliberately not the 60 that the first-visit test expects, so the shop's own setting can be
    // seen.
    camera->addComponent<cc::Camera>()->fieldOfView = 40.0f;
    shop->MainCamera = camera;
    auto pose = [&](const std::string& name, const WardrobePose& p) {
      cc::GameObject* o = e.create(name);
      // The position goes first, because lookAt works out the rotation from where the object
      // stands.
      o->transform().setPosition(p.position);
      o->transform().lookAt(p.lookAt);
      return o;
    };
    characterPose = pose("Character view", catalogueFile().characterView);
    backPose = pose("Back view", catalogueFile().backView);
    shop->Menu_to_Customization_pos = characterPose;
    shop->Cutomization_to_back_pos = backPose;
    for (const WardrobeCategory& c : catalogueFile().categories)
      categoryPoses.push_back(pose(c.name + " view", c.camera));

    cc::GameObject* templates = e.create("Templates");
    // Hides the templates through their parent while their own switches stay on, so a copy placed
    // under a visible parent shows without further steps.
    templates->setActive(false);
    cc::GameObject* spark = e.create("Spark", templates);
    shop->Character_spawn_particle = {spark};
    effects = e.create("Effects");
    shop->Particle_Spawn_pos = effects;

    shop->Character_Panel = panel("Character_Panel");
    shop->Customize_Panel = panel("Customize_Panel");
    shop->ModePanel = panel("ModePanel");
    shop->WarningPanel = panel("WarningPanel");
    shop->successpanel = panel("successpanel");
    shop->Tutorial = panel("Tutorial");
    shop->Lock = panel("Lock");
    // The other panels are left on, so a test that finds Customize_Panel, WarningPanel or Lock
    // hidden knows that the shop hid it.
    for (cc::GameObject* hidden : {shop->ModePanel.get(), shop->successpanel.get(), shop->Tutorial.get()})
      hidden->setActive(false);
    shop->InnerButtonsPanel = panel("InnerButtonsPanel");
    shop->CartButtonsPanel = panel("CartButtonsPanel");

    cc::GameObject* labels = e.create("Labels");
    shop->totalprice_coins = text(e, "totalprice_coins", labels);
    shop->totalprice_cash = text(e, "totalprice_cash", labels);
    shop->Our_coins = text(e, "Our_coins", labels);
    shop->Our_cash = text(e, "Our_cash", labels);
    shop->PanelText = text(e, "PanelText", labels);
    shop->Price_Panel_Val = text(e, "Price_Panel_Val", labels);
    shop->Character_Buy_Text = text(e, "Character_Buy_Text", labels);
    shop->Character_Coins_val = text(e, "Character_Coins_val", labels);
    shop->Warning_message = text(e, "Warning_message", labels, "layout warning");
    shop->Confirm_message = text(e, "Confirm_message", labels);

    // The tests compare only which sprite is set, so tiny blank pictures are enough. The two must
    // be separate objects.
    shop->btnbuy = cc::Sprite::create("buy", cc::Texture::create("buy", 2, 2));
    shop->btnselect = cc::Sprite::create("select", cc::Texture::create("select", 2, 2));
    cc::GameObject* buy = e.create("buychracter");
    buy->addComponent<cc::Image>();
    // Has no listener here; the tests call Character_Buy directly.
    shop->buychracter = buy->addComponent<cc::Button>();
    shop->nextbtn = e.create("Next")->addComponent<cc::Button>();
    // Listeners are bound by the method's name as text, so renaming the method in the shop breaks
    // this at run time and not when compiling.
    shop->nextbtn->onClick.addPersistentListener(shop, "Next");
    shop->previousbtn = e.create("Previous")->addComponent<cc::Button>();
    shop->previousbtn->onClick.addPersistentListener(shop, "Previous");
    shop->Buy_button = e.create("Buy");
    shop->Buy_button->addComponent<cc::Button>();

    // The run-time buttons' templates, children in the order the shop expects.
    cc::GameObject* itemTemplate = e.create("ItemButton", templates);
    // The shop finds these children by position: coins 0, cash 1, frame 2. The cart entry below
    // has picture 0, included mark 1, coins 2 and cash 3. Adding a child anywhere but at the end
    // would shift them.
    itemTemplate->addComponent<cc::Image>();
    itemTemplate->addComponent<cc::Button>();
    text(e, "Coins", itemTemplate);
    text(e, "Cash", itemTemplate);
    e.create("Frame", itemTemplate);
    shop->Instantiate_inner_btn = itemTemplate;
    cc::GameObject* cartTemplate = e.create("CartEntry", templates);
    cartTemplate->addComponent<cc::Button>();
    e.create("Picture", cartTemplate)->addComponent<cc::Image>();
    e.create("Included", cartTemplate);
    text(e, "Coins", cartTemplate);
    text(e, "Cash", cartTemplate);
    shop->Instantiate_cart_btn = cartTemplate;

    cc::GameObject* categories = e.create("Categories");
    // One button per category, in catalogue order. They share one listener and pass no argument,
    // unlike the colour buttons, which pass their number.
    for (const WardrobeCategory& c : catalogueFile().categories) {
      cc::GameObject* b = e.create(c.name, categories);
      b->addComponent<cc::Image>();
      b->addComponent<cc::Button>()->onClick.addPersistentListener(shop, "Main_panel_buttons");
      mainButtons.push_back(b);
    }
    cc::GameObject* colours = e.create("Hair colours");
    colours->setActive(false);
    // Numbers start at one, and there are as many as the hair category has colours, so a colour
    // added to the catalogue needs a button here.
    for (int n = 1; n <= 3; ++n)
      e.create("Colour " + std::to_string(n), colours)
          ->addComponent<cc::Button>()
          ->onClick.addPersistentListener(shop, "Texturize_Object_button", cc::OpArg(n));
    // The riders share one set of buttons, poses and colour panel. This comes last because those
    // must exist first, and it needs each rider to have as many categories as the catalogue.
    for (Characters& c : shop->Character) {
      for (std::size_t k = 0; k < c.Category.size(); ++k) {
        c.Category[k].MainButton = mainButtons[k];
        c.Category[k].CameraTransformPosition = categoryPoses[k];
      }
      c.Category[kHair].Item[0].Texture_buttons_panel = colours;
    }
  }
};

}  // namespace wardrobetest
