/*
 * Checks that the privacy panel shows until consent is stored, and that the component's other
 * operations open the policy page and quit. The only state carried between starts is the Policy
 * preference, so each test writes or clears it, or calls Agree(), and then calls start() to load
 * the scene again and see the effect.
 */
#include <optional>
#include <string>

#include "frontend/privacy.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"
#include "tests/frontend/Fixture.h"

namespace {

class Privacy : public fronttest::FrontendTest {
 protected:
  Privacy() {
    engine->scenes().add(std::string(sceneNames::MainMenu), [this](cc::Engine& e) {
      cc::GameObject* screen = e.create("Screen");
      panel = e.create("PrivacyPanel", screen);
      consent = screen->addComponent<privacy>();
      consent->priv_Policy = panel.get();
      consent->links = fronttest::testLinks();
    });
  }
  void start() {
    engine->scenes().load(sceneNames::MainMenu);
    engine->runFrames(1);
  }
  cc::Ref<cc::GameObject> panel;
  cc::Ref<privacy> consent;
};

TEST_F(Privacy, ShownUntilAgreedAndHiddenForAnyValueButOne) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  // A missing key and 1 both ask for consent; Agree() stores 2, but the other values here hide the
  // panel as well.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {2, false}, {0, false}, {3, false}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    if (c.stored) {
      cc::Prefs::setInt(keys::Policy, *c.stored);
    } else {
      cc::Prefs::deleteKey(keys::Policy);
    }
    start();
    EXPECT_EQ(panel->activeSelf(), c.shown);
  }
}

TEST_F(Privacy, AgreeingRecordsTheConsentForTheNextStart) {
  start();
  ASSERT_TRUE(panel->activeSelf());
  consent->Agree();
  EXPECT_EQ(cc::Prefs::getInt(keys::Policy), 2);
  // Agree() only stores the value; the panel reads it at the next start.
  EXPECT_TRUE(panel->activeSelf()) << "hiding it at once is the button's own wiring";
  start();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Privacy, ReadingThePolicyAndLeaving) {
  start();
  consent->link();
  EXPECT_EQ(app.lastOpenedURL(), "https://maker.test/privacy-policy/");
  EXPECT_FALSE(app.isQuitRequested());
  consent->Exit();
  EXPECT_TRUE(app.isQuitRequested());
}

}  // namespace
