/*
 * Checks the daily prizes from three sides: what a claimed day grants, how the calendar and its
 * panel lead to that grant, and which prize files are refused. A claim goes from the panel's
 * button to the calendar, which allows one a day, and on to the handler, which pays the wallet,
 * sets ownership keys and opens the prize panel. Time comes from a clock the tests move by hand,
 * so days and countdowns are exact.
 */
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "frontend/CalendarPanel.h"
#include "frontend/DailyRewardPrizes.h"
#include "frontend/Prizes.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/UiFactory.h"
#include "state/Keys.h"
#include "tests/frontend/Fixture.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace std::chrono;
using cc::ui::Place;

// Every ownership key a prize can set, so a test can see that nothing else was set.
std::vector<std::string> everyPrizeKey() {
  // Two vehicles and six items for three characters make 20 keys. A prize added to the shipped
  // file needs its key here too, or a wrong grant of it would go unseen.
  std::vector<std::string> out{keys::CarPurchase(4), keys::CarPurchase(6)};
  for (auto [category, j] : std::vector<std::pair<const char*, int>>{
           {"Glasses", 5}, {"Hats", 9}, {"Eyes", 3}, {"Hats", 2}, {"Glasses", 1}, {"Glasses", 2}})
    for (int c = 0; c < 3; ++c) out.push_back(keys::itemOwned(c, keys::itemName(category, j)));
  return out;
}

// The calendar gets simple rewards of its own, while the handler grants what the shipped prizes
// say. The two differ on purpose in the checks: on day 1 the wallet gains 500 coins while the
// message, taken from the calendar's record, says 100.
class Prizes : public fronttest::FrontendTest {
 protected:
  Prizes() {
    engine->layout([&] {
      cc::GameObject* canvas = cc::ui::canvas(*engine, "Canvas");
      calendar = canvas->addComponent<cc::RewardCalendar>();
      // The clock reads `now` at each call, so moving that member moves the calendar's time.
      calendar->clock = [this] { return now; };
      for (int d = 0; d < cc::RewardCalendar::kDays; ++d) {
        const std::string name = "day" + std::to_string(d + 1);
        // The index starts at 0 and days at 1: index 1 is day 2 with 200 coins, and index 3 is day
        // 4, whose reward of 0 tests a prize without an amount.
        calendar->rewards[d] = {d == 3 ? "Sunglasses" : "Coins", d == 3 ? 0 : 100 * (d + 1),
                                cc::Sprite::create(name, cc::Texture::create(name, 2, 2))};
      }
      handler = canvas->addComponent<DailyRewardPrizes>();
      handler->calendar = calendar.get();
      handler->panelReward = cc::ui::element(*engine, "PrizePanel", canvas, Place::fill());
      handler->panelReward->setActive(false);
      handler->imageReward = cc::ui::image(*engine, "Picture", handler->panelReward.get(), Place::fill());
      handler->textReward = cc::ui::text(*engine, "Message", handler->panelReward.get(), Place::fill(), "");
    });
    // Balances above zero tell adding from overwriting: a 500 coin prize must give 600.
    cc::Wallet::setFunds(currency::coins, 100);
    cc::Wallet::setFunds(currency::cash, 10);
  }

  // Keys that were never set are left out, so comparing the whole map finds a missing grant and an
  // unwanted one alike.
  std::map<std::string, int> ownedKeys() const {
    std::map<std::string, int> out;
    for (const std::string& k : everyPrizeKey())
      if (cc::Prefs::hasKey(k)) out[k] = cc::Prefs::getInt(k);
    return out;
  }

  testsupport::Shipped<frontend::PrizeFile> shipped;
  // Ten in the morning, 14 hours before midnight; the countdown test relies on this.
  local_seconds now = local_days{year{2024} / 5 / 1} + hours{10};
  cc::Ref<cc::RewardCalendar> calendar;
  cc::Ref<DailyRewardPrizes> handler;
};

TEST_F(Prizes, EachDayGrantsItsPrize) {
  struct Case {
    int day;
    int coins, cash;  // added
    std::vector<std::string> owned;
  };
  const Case cases[] = {
      // An item is owned by each of the game's three characters, the third too.
      {1, 500, 0, {"0Glasses 5", "1Glasses 5", "2Glasses 5"}},
      {2, 0, 5, {"CarPurchase4"}},
      {3, 1000, 0, {"0Hats 9", "1Hats 9", "2Hats 9"}},
      {4, 0, 2, {"0Eyes 3", "1Eyes 3", "2Eyes 3"}},
      {5, 1500, 0, {"0Hats 2", "1Hats 2", "2Hats 2"}},
      {6, 0, 5, {"0Glasses 1", "1Glasses 1", "2Glasses 1", "0Glasses 2", "1Glasses 2", "2Glasses 2"}},
      {7, 0, 10, {"CarPurchase6"}},
      {0, 0, 0, {}},
      {8, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    // All cases share one fixture, so keys, balances and the panel are reset each time; otherwise
    // the grants of earlier days would still be there.
    for (const std::string& k : everyPrizeKey()) cc::Prefs::deleteKey(k);
    cc::Wallet::setFunds(currency::coins, 100);
    cc::Wallet::setFunds(currency::cash, 10);
    handler->panelReward->setActive(false);
    handler->characters = 3;

    handler->OnClaimPrize(c.day);
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 100 + c.coins);
    EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 10 + c.cash);
    std::map<std::string, int> expected;
    for (const std::string& k : c.owned) expected[k] = 1;
    EXPECT_EQ(ownedKeys(), expected);
    // Days 0 and 8 lie just outside the week: they must grant nothing and leave the panel closed.
    const bool real = c.day >= 1 && c.day <= 7;
    EXPECT_EQ(handler->panelReward->activeSelf(), real);
    if (real) {
      EXPECT_EQ(handler->imageReward->sprite, calendar->reward(c.day)->sprite);
    }
  }
}

TEST_F(Prizes, TheMessageShowsTheAmountOnlyWhenThereIsOne) {
  handler->OnClaimPrize(2);
  EXPECT_EQ(handler->textReward->text, "You got 200 Coins!");
  handler->OnClaimPrize(4);  // its record has reward 0
  EXPECT_EQ(handler->textReward->text, "You got Sunglasses!");
  // A negative amount is left out of the text just as zero is, and 1 is the smallest that is
  // shown.
  EXPECT_EQ(DailyRewardPrizes::message({"Hat", -3, nullptr}), "You got Hat!");
  EXPECT_EQ(DailyRewardPrizes::message({"Cash", 1, nullptr}), "You got 1 Cash!");
}

// The handler itself does not limit claims: cash goes 10 + 5 + 5 = 20. The limit of one a day
// belongs to the calendar. Ownership is set to 1, not counted up.
TEST_F(Prizes, ClaimingADayTwiceGrantsTwice) {
  handler->OnClaimPrize(6);
  handler->OnClaimPrize(6);
  EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 20);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 100);
  EXPECT_EQ(cc::Prefs::getInt("0Glasses 2"), 1);
}

TEST_F(Prizes, TheCalendarsClaimsReachTheHandlerOncePerDay) {
  ASSERT_TRUE(calendar->claim());
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 600);
  EXPECT_TRUE(handler->panelReward->activeSelf());
  EXPECT_EQ(handler->textReward->text, "You got 100 Coins!");
  EXPECT_FALSE(calendar->claim()) << "one claim a day";
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 600);

  // The same hour on the next day, when day 2 falls due: its vehicle is granted and the cash goes
  // from 10 to 15.
  now += hours{24};
  ASSERT_TRUE(calendar->claim());
  EXPECT_EQ(cc::Prefs::getInt(keys::CarPurchase(4)), 1);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 600) << "the vehicle costs nothing";
  EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 15);
}

TEST_F(Prizes, CalendarPanelShowsClaimedAndDueDaysAndTheCountdown) {
  CalendarPanel* panel = nullptr;
  engine->layout([&] {
    cc::GameObject* root = cc::ui::element(*engine, "Calendar", &calendar->gameObject(), Place::fill());
    panel = root->addComponent<CalendarPanel>();
    panel->calendar = calendar.get();
    for (int d = 1; d <= 7; ++d) {
      cc::GameObject* tile = cc::ui::element(*engine, "Day" + std::to_string(d), root, Place::fill());
      // The marks are found by name under each tile, so these children must carry the panel's own
      // constants as names.
      cc::ui::element(*engine, CalendarPanel::kClaimedMark, tile, Place::fill());
      cc::ui::element(*engine, CalendarPanel::kDueMark, tile, Place::fill());
      panel->tiles.emplace_back(tile);
    }
    panel->claimButton = cc::ui::button(*engine, "Claim", root, Place::fill(), "Claim");
    panel->claimButton->onClick.addPersistentListener(panel, "Claim");
    panel->countdown = cc::ui::text(*engine, "Countdown", root, Place::fill(), "");
  });
  // Writes the week as seven characters, day 1 first: "x......" means that the mark shows on day 1
  // alone.
  auto marks = [&](const char* mark) {
    std::string out;
    for (const auto& tile : panel->tiles) out += tile->transform().find(mark)->gameObject().activeSelf() ? 'x' : '.';
    return out;
  };
  engine->runFrames(1);
  EXPECT_EQ(marks(CalendarPanel::kClaimedMark), ".......");
  EXPECT_EQ(marks(CalendarPanel::kDueMark), "x......");
  EXPECT_TRUE(panel->claimButton->interactable());
  EXPECT_EQ(panel->countdown->text, "Your prize is ready!");

  // No frame runs between the press and the checks, so the claim itself must refresh the marks,
  // the button and the countdown.
  ASSERT_TRUE(panel->claimButton->press());
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 600);
  EXPECT_EQ(marks(CalendarPanel::kClaimedMark), "x......");
  EXPECT_EQ(marks(CalendarPanel::kDueMark), ".......");
  EXPECT_FALSE(panel->claimButton->interactable());
  EXPECT_EQ(panel->countdown->text, "Next prize in 14:00:00");
  EXPECT_FALSE(panel->claimButton->press()) << "a second press the same day does nothing";

  // 10:00 plus 14 hours is exactly 00:00 of the next day. Day 2 is due although less than 24 hours
  // have passed since the claim, so it is the date that counts.
  now += hours{14};  // midnight passes with the screen open
  engine->runFrames(1);
  EXPECT_EQ(marks(CalendarPanel::kDueMark), ".x.....");
  EXPECT_TRUE(panel->claimButton->interactable());
}

// A prize file that cannot be used is refused as it is read, naming the file and the member.
TEST(PrizeFile, AFileThatCannotBeUsedIsRefusedNamingTheMember) {
  const std::string day = R"({"label": "Coins", "currency": "coins", "amount": 5})";
  // Puts `first` at index 0 and fills up with valid days to n in all, so a fault placed in `first`
  // must be reported as days[0].
  auto days = [&](int n, const std::string& first) {
    std::string list = first;
    for (int i = 1; i < n; ++i) list += ", " + day;
    return "{\"days\": [" + list + "]}";
  };
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"{}", "prizes.json: the file: has no \"days\""},
      {days(6, day), "prizes.json: days: has 6 days, not 7"},
      {days(7, R"({"label": "Coins", "currency": "gems", "amount": 5})"),
       "days[0].currency: \"gems\" is not coins or cash"},
      {days(7, R"({"label": "Coins", "currency": "cash", "amount": 0})"), "days[0].amount: is 0, outside 1 to 1000000"},
      {days(7, R"({"label": "", "currency": "cash", "amount": 3})"), "days[0].label"},
      {days(7, R"({"label": "Hat", "currency": "cash", "amount": 3, "items": [{"category": "Hats"}]})"),
       "days[0].items[0]: has no \"index\""},
      {days(7, R"({"label": "Car", "currency": "cash", "amount": 3, "vehicles": [-1]})"), "days[0].vehicles[0]: is -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      frontend::PrizeFile::parse(c.text, "prizes.json");
      // Reached only when the text was accepted. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const frontend::PrizeFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // The same builder with nothing but valid days is accepted, which shows that the refusals above
  // come from the changed parts. A day without items or vehicles gives no ownership keys, even for
  // three characters.
  const frontend::PrizeFile ok = frontend::PrizeFile::parse(days(7, day), "prizes.json");
  EXPECT_EQ(ok.days[6].amount, 5);
  EXPECT_TRUE(ok.days[6].ownedKeys(3).empty());
}

}  // namespace
