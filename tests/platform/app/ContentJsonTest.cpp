// The guarded reading of data files: what is refused before it is built, where the message
// says it is, and that nothing is waited on or quoted whole.
#include "platform/app/ContentJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/store/ScratchDir.h"

namespace {

// Repeats the opening and then the closing text: a depth of 3 gives [[[]]]. With {"a": as the
// opening, the innermost object has no value and is not valid JSON, but the depth limit is met
// long before the parser gets there.
std::string nested(std::size_t depth, const std::string& open = "[", const std::string& close = "]") {
  std::string s;
  for (std::size_t i = 0; i < depth; ++i) s += open;
  for (std::size_t i = 0; i < depth; ++i) s += close;
  return s;
}

// One-character entries make a text of 2n + 1 bytes, so a million of them give the 2000001 bytes
// named in the message below.
std::string manyEntries(std::size_t n, const std::string& entry) {
  std::string s = "[";
  for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + entry;
  return s + "]";
}

// Returns the error text, or an empty string if the text was accepted, in which case the search
// for the expected message fails.
std::string refusal(const std::string& text) {
  try {
    cc::parseDataJson(text, "c.json");
  } catch (const cc::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ContentJson, RefusesWhatGoesPastALimitNamingTheFileAndTheMember) {
  // For the value limit, the outer object is value 1 and the list is value 2, so entry i is value
  // i + 3. Entry 99997 is the 100000th and still fits; entry 99998 is the first one refused.
  const struct {
    const char* what;
    std::string text;
    std::string says;
  } cases[] = {
      {"nesting 100,000 deep", nested(100000), "c.json: [0][0][0]"},
      {"nesting 100,000 deep", nested(100000), ": nests deeper than 64 levels"},
      {"deep objects inside a member", R"({"levels":[{"route":)" + nested(100000, R"({"a":)", "}") + "}]}",
       "c.json: levels[0].route.a.a"},
      {"one level past the cap", nested(65), "nests deeper than 64 levels"},
      {"a million entries", manyEntries(1000000, "0"), "c.json: is 2000001 bytes, more than the 1048576"},
      {"more values than a file may hold", R"({"list":)" + manyEntries(100000, "0") + "}",
       "c.json: list[99998]: is past the 100000 values a file may hold"},
      {"a long text", R"({"a":{"name":")" + std::string(70000, 'x') + R"("}})",
       "c.json: a.name: is a text of 70000 bytes, more than the 65536 a text may hold"},
      {"a long member name", R"({")" + std::string(300, 'k') + R"(":1})", "has a member name of 300 bytes"},
      {"too big in memory", std::string(2u << 20, ' ') + "{}", "c.json: is 2097154 bytes, more than the 1048576"},
      {"a number past a double", R"({"a":1e400})", "c.json: not valid JSON: number overflow"},
      {"not JSON", "{", "c.json: not valid JSON: parse error at line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string e = refusal(c.text);
    EXPECT_NE(e.find(c.says), std::string::npos) << e.substr(0, 300);
    // The path to a value 100,000 levels down must be shortened too, or the message would grow
    // with the input.
    EXPECT_LT(e.size(), 400u) << "quotes too much";
  }
}

TEST(ContentJson, ParsesAnythingWithinTheLimits) {
  // Each input here sits exactly on its limit: 64 levels, 99999 entries plus their array for
  // 100000 values, and a text of 65536 bytes.
  EXPECT_EQ(cc::parseDataJson(nested(64), "c.json").dump(), nested(64));
  const auto list = cc::parseDataJson(manyEntries(99999, "1"), "c.json");
  EXPECT_EQ(list.size(), 99999u);
  const std::string text(65536, 'y');
  EXPECT_EQ(cc::parseDataJson("[\"" + text + "\"]", "c.json")[0], text);
}

TEST(ContentJson, ABadValueIsQuotedShort) {
  // A text the parser stopped in is not echoed whole either.
  const std::string e = refusal("[\"" + std::string(60000, 'z') + "\x01\"]");
  EXPECT_NE(e.find("c.json: not valid JSON"), std::string::npos);
  EXPECT_LT(e.size(), 400u);

  EXPECT_EQ(cc::excerpt("Get in"), "Get in");
  // Keeps the first 40 bytes and gives the full length, so a reader can tell that something was
  // cut.
  EXPECT_EQ(cc::excerpt(std::string(5000, 'a')), std::string(40, 'a') + "... (5000 bytes)");
  // A cut never splits a character.
  std::string accents;
  // Each accented letter takes two bytes, so the 60-byte text is cut after 20 whole letters. The
  // 41st byte of the result is then the first dot.
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(cc::excerpt(accents).substr(0, 41), accents.substr(0, 40) + ".");
  // The value is quoted as JSON, so its quotation marks count: 102 bytes in all, and the 40 kept
  // are one mark and 39 letters.
  EXPECT_EQ(cc::excerptValue(nlohmann::json(std::string(100, 'q'))), "\"" + std::string(39, 'q') + "... (102 bytes)");
}

TEST(ContentJson, ReadsOnlyAPlainFileOfBoundedSize) {
  ScratchDir dir;
  std::ofstream(dir / "ok.json") << "[1]";
  EXPECT_EQ(cc::readDataFile(dir / "ok.json"), "[1]");
  // One byte over the limit of 1000 that the loop below passes in.
  std::ofstream(dir / "big.json") << std::string(1001, ' ');
  const std::string fifo = (dir / "fifo.json").string();
  // The fifo case means nothing without a real fifo, so a failure to create it ends the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path file;
    std::string says;
  } cases[] = {
      {dir / "missing.json", "missing.json: cannot be read: No such file or directory"},
      {dir.path(), ": is not a plain file"},
      {fifo, "fifo.json: is not a plain file"},         // would wait for a writer
      {"/dev/zero", "/dev/zero: is not a plain file"},  // would never end
      {dir / "big.json", "big.json: is 1001 bytes, more than the 1000 a data file may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    try {
      cc::readDataFile(c.file, 1000);
      ADD_FAILURE() << "read";
    } catch (const cc::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
