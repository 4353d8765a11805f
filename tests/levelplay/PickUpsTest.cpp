// Roadside coins and pick-up spots, collected by the rider or the vehicle of a play scene.
#include <gtest/gtest.h>

#include "levelplay/CoinPickup.h"
#include "levelplay/Collectable.h"
#include "levelplay/PickUps.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

const glm::vec3 kRoad{0.0f, 0.0f, -120.0f};  // clear of every zone of the fixture

// The trigger sphere lets a toucher pass through and still be reported. Its 0.8 m radius is small
// against the 6 m between the coins of a scene, so one touch reaches one coin.
cc::GameObject* coin(PlayScene& s, const glm::vec3& at) {
  cc::GameObject* c = s.engine.create("Coin");
  c->transform().setPosition(at);
  c->addComponent<cc::SphereCollider>(0.8f)->setTrigger(true);
  c->addComponent<CoinPickup>();
  return c;
}

// A spot with its collectable template (inactive, 1 m above the spot) and its effect.
PickUps* spot(PlayScene& s, const glm::vec3& at, const std::string& currency) {
  cc::GameObject* o = s.engine.create("Pick-up spot");
  o->transform().setPosition(at);
  auto* p = o->addComponent<PickUps>();
  p->TagName = currency;
  cc::GameObject* t = s.engine.create("Collectable");
  // Serves as an offset rather than a place: the spawned copy is expected at the spot's position
  // plus this, so a spot at (20, 0, -120) shows its collectable at (20, 1, -120).
  t->transform().setPosition({0.0f, 1.0f, 0.0f});
  t->addComponent<cc::SphereCollider>(0.8f)->setTrigger(true);
  t->addComponent<Collectable>();
  // Inactive, the template itself can't be touched or collected; only what the spot spawns from it
  // can.
  t->setActive(false);
  p->PickUp_Prefeb = t;
  p->AfterCollisionPartical = s.engine.create("Sparkle", o);
  p->AfterCollisionPartical->setActive(false);
  return p;
}

// Something tagged `tag` with a kinematic body, moved by hand.
cc::GameObject* toucher(PlayScene& s, const std::string& tag) {
  cc::GameObject* o = s.engine.create("Toucher");
  o->setTag(tag);
  // The parking place, 180 m beyond the road, so that a new toucher overlaps no coin or spot until
  // a test moves it.
  o->transform().setPosition({0.0f, 0.0f, -300.0f});
  // Kinematic, it stays exactly where the test puts it: neither gravity nor a contact shifts it
  // between frames.
  o->addComponent<cc::Rigidbody>()->setKinematic(true);
  o->addComponent<cc::BoxCollider>(glm::vec3(1.0f));
  return o;
}

// Puts `who` at `at` long enough for the physics step to report the overlap, then parks it again.
// The two frames after parking let the overlap end, so the next call counts as a fresh entry even
// at the same place.
void touch(PlayScene& s, cc::GameObject* who, const glm::vec3& at) {
  who->transform().setPosition(at);
  s.frames(2);
  who->transform().setPosition({0.0f, 0.0f, -300.0f});
  s.frames(2);
}

// A play scene at delivery level 1 with `coinCount` coins along the road and one spot for each
// entry of `currencies`. The coins lie at z = -120, -114, -108 and so on, the spots off to the
// side at x = 20, 30, 40, so touching one never reaches another. The pointers are borrowed from
// the scene's engine and are good only while this object lives.
struct Play {
  PlayScene s;
  std::vector<cc::GameObject*> coins;
  std::vector<PickUps*> spots;
  Play(int coinCount, std::vector<std::string> currencies = {}) {
    s.choose("PizzaDelivery", 1);
    // Not zero on purpose: were it carried over, three coins would end at 100 instead of 30.
    cc::Prefs::setInt(keys::coin, 70);  // left from the previous level
    s.build({LevelSpec{}}, [&](GameManager& gm) {
      gm.CoinsAdded = s.engine.create("CoinsAdded")->addComponent<cc::Text>();
      gm.Coinssound = s.engine.create("Coin sound")->addComponent<cc::AudioSource>();
      gm.Coinssound->setClip(cc::ClipLibrary::standard().get("coin"));
      for (int i = 0; i < coinCount; ++i) coins.push_back(coin(s, kRoad + glm::vec3(0.0f, 0.5f, 6.0f * i)));
      for (std::size_t i = 0; i < currencies.size(); ++i)
        spots.push_back(spot(s, kRoad + glm::vec3(20.0f + 10.0f * i, 0.0f, 0.0f), currencies[i]));
    });
    // Lets the new objects run their first frames; the tests expect the old coin count cleared and
    // each spot's first collectable out by now.
    s.frames(2);
  }
};

TEST(RoadsideCoins, ThreeCoinsShowThirtyAndLeaveThirtyUnderCoinWithTheWalletUnchanged) {
  Play p(3);
  EXPECT_FALSE(cc::Prefs::hasKey(keys::coin));  // every level with coins starts from zero
  // The wallet is compared with what it held before, so the test doesn't depend on its starting
  // funds.
  const int coins = cc::Wallet::getFunds(currency::coins);
  const int cash = cc::Wallet::getFunds(currency::cash);
  cc::GameObject* vehicle = toucher(p.s, "Vehicle");
  cc::GameObject* rider = toucher(p.s, "Player");
  touch(p.s, vehicle, p.coins[0]->transform().position());
  EXPECT_TRUE(p.s.gm->Coinssound->isPlaying());
  touch(p.s, rider, p.coins[1]->transform().position());
  touch(p.s, vehicle, p.coins[2]->transform().position());
  // The position can still be read because a collected coin is switched off, not destroyed.
  // Counted twice, it would make the total 40.
  touch(p.s, vehicle, p.coins[2]->transform().position());  // a collected coin is gone
  for (cc::GameObject* c : p.coins) EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(p.s.gm->CoinsAdded->text, "30");
  EXPECT_EQ(cc::Prefs::getInt(keys::coin), 30);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), coins);
  EXPECT_EQ(cc::Wallet::getFunds(currency::cash), cash);
}

TEST(RoadsideCoins, AnythingNotTaggedPlayerOrVehicleCollectsNothing) {
  // The spot pays into the coins fund, so a wrong collection there would show in the wallet check
  // below, and one of the roadside coin in the saved count.
  Play p(1, {"coin"});
  const int coins = cc::Wallet::getFunds(currency::coins);
  // Lower-case "player" shows that the tag has to match in case too.
  for (const char* tag : {"Untagged", "player", "TrafficCar", "ToBox"}) {
    SCOPED_TRACE(tag);
    cc::GameObject* other = toucher(p.s, tag);
    touch(p.s, other, p.coins[0]->transform().position());
    // Aimed 1 m above the spot, where its collectable hangs.
    touch(p.s, other, p.spots[0]->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(p.coins[0]->activeSelf());
    EXPECT_NE(p.spots[0]->spawned(), nullptr);
  }
  EXPECT_FALSE(cc::Prefs::hasKey(keys::coin));
  EXPECT_EQ(p.s.gm->CoinsAdded->text, "");
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), coins);
}

TEST(PickUpSpots, EachSpotPaysFiftyOfItsOwnCurrency) {
  Play p(0, {"coin", "cash", "gems"});
  cc::GameObject* vehicle = toucher(p.s, "Vehicle");
  struct Case {
    int spot;
    int coins, cash;
  };
  // Gems are collected like the others but add to neither fund.
  for (const Case& c : {Case{0, 50, 0}, Case{1, 0, 50}, Case{2, 0, 0}}) {
    SCOPED_TRACE(p.spots[c.spot]->TagName);
    // Read afresh for each case, as the payments of earlier cases stay in the wallet.
    const int coins = cc::Wallet::getFunds(currency::coins);
    const int cash = cc::Wallet::getFunds(currency::cash);
    cc::GameObject* collectable = p.spots[c.spot]->spawned();
    ASSERT_NE(collectable, nullptr);
    EXPECT_EQ(collectable->tag(), p.spots[c.spot]->TagName);
    EXPECT_EQ(collectable->transform().position(),
              p.spots[c.spot]->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    touch(p.s, vehicle, collectable->transform().position());
    EXPECT_EQ(p.spots[c.spot]->spawned(), nullptr);  // the collected one is removed
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins) - coins, c.coins);
    EXPECT_EQ(cc::Wallet::getFunds(currency::cash) - cash, c.cash);
  }
}

// Follows one spot through a whole cycle, with checks just before and after each deadline: 2.4 s
// and 2.6 s for the effect, 4.9 s and 5.1 s for the next collectable.
TEST(PickUpSpots, TheNextCollectableComesFiveSecondsAfterACollectionAndTheEffectGoesAfterTwoAndAHalf) {
  Play p(0, {"cash"});
  PickUps* spot = p.spots[0];
  cc::GameObject* first = spot->spawned();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(spot->AfterCollisionPartical->activeSelf());
  cc::GameObject* rider = toucher(p.s, "Player");
  rider->transform().setPosition(first->transform().position());
  // A single frame instead of touch(), whose four frames would run on past the collection and blur
  // the times measured from it.
  p.s.frames(1);  // the physics step reports the touch
  // Moved off at once, or the rider would be standing in the next collectable when it appears and
  // take it before the last checks.
  rider->transform().setPosition({0.0f, 0.0f, -300.0f});
  ASSERT_TRUE(spot->readyToSpawn());
  EXPECT_TRUE(spot->AfterCollisionPartical->activeSelf());

  p.s.seconds(2.4f);
  EXPECT_TRUE(spot->AfterCollisionPartical->activeSelf());
  p.s.seconds(0.2f);
  EXPECT_FALSE(spot->AfterCollisionPartical->activeSelf());
  p.s.seconds(2.3f);  // 4.9 s
  EXPECT_EQ(spot->spawned(), nullptr);
  p.s.seconds(0.2f);
  ASSERT_NE(spot->spawned(), nullptr);
  EXPECT_EQ(spot->spawned()->tag(), "cash");
  EXPECT_FALSE(spot->readyToSpawn());
}

}  // namespace
}  // namespace playtest
