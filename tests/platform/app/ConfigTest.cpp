/*
 * Checks that cc::Config reads its JSON strictly, explains each refusal exactly, and finds the
 * content folder in a fixed order. parse works on text and uses the given name only to label
 * messages, while load takes a folder, reads config.json in it and labels messages with the full
 * path. findContentDir prefers the flag, then CC_DATA_DIR, then the fallback, and a source that is
 * set but wrong is an error rather than a reason to try the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/app/Config.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Config, TheShippedFileLoads) {
  // CC_SOURCE_DIR comes from the build, so the test reads the real data folder wherever it is run.
  // Changing the identifier or starting balances there means changing them here too.
  cc::Config config = cc::Config::load(fs::path(CC_SOURCE_DIR) / "data");
  EXPECT_EQ(config.applicationIdentifier(), "com.crustcourier.game");
  EXPECT_EQ(config.startingBalances().at("coins"), 500);
  EXPECT_EQ(config.startingBalances().at("cash"), 5);
  EXPECT_TRUE(config.json().contains("startingBalances"));
}

TEST(Config, OptionalPartsMayBeLeftOut) {
  // Members the loader does not know, such as "extra", are not an error and remain readable
  // through json().
  cc::Config config = cc::Config::parse(R"({"applicationIdentifier": "a.b", "extra": [1, 2]})", "c.json");
  EXPECT_TRUE(config.startingBalances().empty());
  EXPECT_EQ(config.json()["extra"].size(), 2u);
  cc::Config negative = cc::Config::parse(
      R"({"applicationIdentifier": "a.b", "startingBalances": {"coins": -5, "cash": 2147483647}})", "c.json");
  // Negative balances are accepted, and 2147483647 is the largest amount that fits.
  EXPECT_EQ(negative.startingBalances().at("coins"), -5);
  EXPECT_EQ(negative.startingBalances().at("cash"), 2147483647);
}

TEST(Config, ProblemsNameTheFileAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages are compared whole, including the JSON library's own wording, so a library version
  // that rephrases its errors will fail the first two cases. The amounts of three billion guard
  // against wrapping: cut to 32 bits, 3000000000 would quietly become -1294967296.
  const Case cases[] = {
      {"",
       "c.json: not valid JSON: parse error at line 1, column 1: syntax error while parsing value "
       "- "
       "unexpected end of input; expected '[', '{', or a literal"},
      {"{\"applicationIdentifier\": \"a.b\",\n}",
       "c.json: not valid JSON: parse error at line 2, column 1: syntax error while parsing object "
       "key - "
       "unexpected '}'; expected string literal"},
      {"[1]", "c.json: the top level must be an object, not array"},
      {"{}", "c.json: \"applicationIdentifier\" is missing"},
      {R"({"applicationIdentifier": ""})", "c.json: \"applicationIdentifier\" must be a non-empty string"},
      {R"({"applicationIdentifier": 7})", "c.json: \"applicationIdentifier\" must be a non-empty string"},
      {R"({"applicationIdentifier": "a", "startingBalances": [500, 5]})",
       "c.json: \"startingBalances\" must be an object of currency names and amounts, not array"},
      {R"({"applicationIdentifier": "a", "startingBalances": {"coins": 1.5}})",
       "c.json: \"startingBalances\".\"coins\" must be a whole number from -2147483648 to "
       "2147483647, not 1.5"},
      {R"({"applicationIdentifier": "a", "startingBalances": {"cash": "5"}})",
       "c.json: \"startingBalances\".\"cash\" must be a whole number from -2147483648 to "
       "2147483647, not \"5\""},
      {R"({"applicationIdentifier": "a", "startingBalances": {"coins": 3000000000}})",
       "c.json: \"startingBalances\".\"coins\" must be a whole number from -2147483648 to "
       "2147483647, not 3000000000"},
      {R"({"applicationIdentifier": "a", "startingBalances": {"coins": -3000000000}})",
       "c.json: \"startingBalances\".\"coins\" must be a whole number from -2147483648 to "
       "2147483647, not -3000000000"},
  };
  for (const Case& c : cases) {
    try {
      cc::Config::parse(c.text, "c.json");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const cc::ConfigError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(Config, AMissingFileIsReportedWithItsPath) {
  ScratchDir dir;
  try {
    cc::Config::load(dir.path());
    FAIL() << "loaded a missing file";
  } catch (const cc::ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "config.json").string() + ": cannot be read: No such file or directory");
  }
  { std::ofstream(dir / "config.json") << "{\"applicationIdentifier\": "; }
  try {
    cc::Config::load(dir.path());
    FAIL() << "loaded a cut-off file";
  } catch (const cc::ConfigError& e) {
    // Only the start is compared, up to the line number. The column and the parser's explanation
    // are left open.
    EXPECT_EQ(
        std::string(e.what()).rfind((dir / "config.json").string() + ": not valid JSON: parse error at line 1", 0), 0u)
        << e.what();
  }
}

// Sets or clears CC_DATA_DIR for one test and puts it back afterwards.
class ContentDirTest : public ::testing::Test {
 protected:
  // Clears the variable so that a value in the shell running the tests cannot decide the result.
  void SetUp() override {
    if (const char* value = std::getenv("CC_DATA_DIR")) saved_ = value;
    unsetenv("CC_DATA_DIR");
  }
  void TearDown() override {
    if (saved_) {
      setenv("CC_DATA_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("CC_DATA_DIR");
    }
  }

  // Empty when the variable was not set, in which case TearDown removes it instead of setting it
  // to an empty string.
  std::optional<std::string> saved_;
  // Three different folders that all exist, so the returned path shows which source won.
  ScratchDir flag_, env_, fallback_;
};

TEST_F(ContentDirTest, FlagThenVariableThenDefault) {
  EXPECT_EQ(cc::Config::findContentDir(flag_.path(), fallback_.path()), flag_.path());
  EXPECT_EQ(cc::Config::findContentDir(std::nullopt, fallback_.path()), fallback_.path());
  // An empty variable counts as not set, so the fallback is used.
  setenv("CC_DATA_DIR", "", 1);
  EXPECT_EQ(cc::Config::findContentDir(std::nullopt, fallback_.path()), fallback_.path());
  setenv("CC_DATA_DIR", env_.path().c_str(), 1);
  EXPECT_EQ(cc::Config::findContentDir(std::nullopt, fallback_.path()), env_.path());
  // The variable is still set here, and the flag must win over it.
  EXPECT_EQ(cc::Config::findContentDir(flag_.path(), fallback_.path()), flag_.path());
}

TEST_F(ContentDirTest, NoFolderOrNotAFolderIsAClearError) {
  // SetUp cleared the variable, so no source is left at all.
  EXPECT_THROW(cc::Config::findContentDir(std::nullopt, std::nullopt), cc::ConfigError);
  try {
    // The fallback is a valid folder, but a mistyped flag must be reported, not silently replaced
    // by it.
    cc::Config::findContentDir(flag_ / "missing", fallback_.path());
    FAIL();
  } catch (const cc::ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), (flag_ / "missing").string() + ": the given content folder is not a folder");
  }
  setenv("CC_DATA_DIR", (env_ / "missing").c_str(), 1);
  try {
    cc::Config::findContentDir(std::nullopt, fallback_.path());
    FAIL();
  } catch (const cc::ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), (env_ / "missing").string() + ": $CC_DATA_DIR is not a folder");
  }
}

}  // namespace
