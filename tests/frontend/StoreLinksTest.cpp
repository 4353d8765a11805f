/*
 * Checks how the store and privacy addresses are read from the JSON configuration and how page
 * links are built from them. The rejection cases start from one valid set of pages and change a
 * single field, so each refusal can be traced to that field. The final test loads the real data
 * directory through cc::Config instead of hand-made JSON, so a shipped configuration that loses an
 * address or an ad setting checked there fails the run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "frontend/StoreLinks.h"
#include "platform/ads/AdSettings.h"
#include "platform/app/Config.h"

namespace {

using frontend::StoreLinks;

nlohmann::json withPages(const nlohmann::json& pages) { return nlohmann::json{{"storePages", pages}}; }

// The privacy address needs its trailing slash: the same address without it is among the refused
// values below.
nlohmann::json goodPages() {
  return {{"appDetails", "https://store.test/apps/details"},
          {"developer", "https://store.test/dev?id=Maker"},
          {"siblingGameId", "com.maker.other"},
          {"privacyPolicy", "https://maker.test/privacy-policy/"}};
}

TEST(StoreLinks, AppPagesCarryThePackageIdAsTheQueryKeyId) {
  StoreLinks links;
  struct Case {
    const char* base;
    const char* id;
    const char* page;
  };
  // The id joins with ? when the base has no query and with & when it has one, and it goes in
  // ahead of a fragment. In the last row & becomes %26, = becomes %3D, the space %20 and # %23.
  const Case cases[] = {
      {"https://s.test/details", "com.a.b", "https://s.test/details?id=com.a.b"},
      {"https://s.test/details?hl=en", "com.a.b", "https://s.test/details?hl=en&id=com.a.b"},
      {"https://s.test/details#top", "com.a.b", "https://s.test/details?id=com.a.b#top"},
      // Whatever the identifier holds cannot add fields or leave the query.
      {"https://s.test/details", "x&y=1 #z", "https://s.test/details?id=x%26y%3D1%20%23z"},
  };
  for (const Case& c : cases) {
    links.appDetails = c.base;
    EXPECT_EQ(links.appPage(c.id), c.page);
  }
}

TEST(StoreLinks, ReadsTheConfiguration) {
  const StoreLinks links = StoreLinks::fromConfig(withPages(goodPages()), "config.json");
  EXPECT_EQ(links.developer, "https://store.test/dev?id=Maker");
  EXPECT_EQ(links.siblingGamePage(), "https://store.test/apps/details?id=com.maker.other");
  EXPECT_EQ(links.privacyPolicy, "https://maker.test/privacy-policy/");
}

TEST(StoreLinks, BadConfigurationNamesTheFileAndTheField) {
  struct Case {
    const char* field;
    nlohmann::json value;  // null: the field is left out
  };
  const Case cases[] = {
      {"appDetails", nullptr},
      {"developer", 3},
      {"developer", "store.test/dev"},
      {"appDetails", "javascript:alert(1)"},
      {"siblingGameId", ""},
      {"privacyPolicy", "https://maker.test/privacy/"},
      {"privacyPolicy", "https://maker.test/privacy-policy"},
      {"privacyPolicy", "https://maker.test/"},
      {"developer", std::string(50000, 'w')},  // quoted short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    nlohmann::json pages = goodPages();
    if (c.value.is_null()) {
      pages.erase(c.field);
    } else {
      pages[c.field] = c.value;
    }
    try {
      StoreLinks::fromConfig(withPages(pages), "data/config.json");
      ADD_FAILURE() << "accepted";
    } catch (const cc::ConfigError& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so this is a
      // starts-with test.
      EXPECT_EQ(message.rfind("data/config.json: ", 0), 0u) << message;
      EXPECT_NE(message.find(std::string("storePages.") + c.field), std::string::npos) << message;
      EXPECT_LT(message.size(), 300u);
    }
  }
  // A storePages that is absent or not an object must also end in ConfigError, not in an exception
  // of the JSON library.
  EXPECT_THROW(StoreLinks::fromConfig(nlohmann::json::object(), "c.json"), cc::ConfigError);
  EXPECT_THROW(StoreLinks::fromConfig(nlohmann::json{{"storePages", "x"}}, "c.json"), cc::ConfigError);
}

TEST(StoreLinks, PathOfAnAddress) {
  EXPECT_EQ(frontend::pathOf("https://a.test/privacy-policy/?x=1#y"), "/privacy-policy/");
  // The policy path inside the query must not pass for the address's own path.
  EXPECT_EQ(frontend::pathOf("https://a.test?x=/privacy-policy/"), "");
  EXPECT_EQ(frontend::pathOf("https://a.test"), "");
}

TEST(ShippedConfiguration, HoldsEveryAddressAndTheAdSettings) {
  const cc::Config config = cc::Config::load(std::string(CC_SOURCE_DIR) + "/data");
  const StoreLinks links = StoreLinks::fromConfig(config.json(), "data/config.json");
  EXPECT_EQ(
      links.appPage(config.applicationIdentifier()).find("?id=" + config.applicationIdentifier()) != std::string::npos,
      true);
  EXPECT_NO_THROW(cc::AdSettings::fromConfig(config.json(), "data/config.json"));
  // A lookup with at throws when "ads" is absent, which fails the test as well; contains asks only
  // that the key exists, whatever its value.
  EXPECT_TRUE(config.json().at("ads").contains("rewardedVideoAvailable"));
}

}  // namespace
