// The command line as a script uses it: what it refuses, with which message and exit code.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::runGame;

// Each row of the table is one run of the game in its own process. A row passes when the exit code
// matches, some line of output contains the expected fragment, and no line is 400 characters or
// longer.
TEST(CommandLine, RefusesWhatItCannotPlayWithAPlainMessage) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-cli-" + std::to_string(getpid()));
  // A sibling of the data folder, not a folder inside it: data is removed before each case, and
  // the scripts must outlast them all.
  const std::filesystem::path scripts = data.string() + "-scripts";
  std::filesystem::remove_all(scripts);
  std::filesystem::create_directories(scripts);
  const std::string typeNotText = (scripts / "type.json").string(), fifo = (scripts / "fifo.json").string(),
                    longTap = (scripts / "tap.json").string();
  // Events count from 0: event 0 is well formed and event 1 has the number 3 as its type, hence
  // "event 1" in the expected message. The temporary stream closes at the end of the statement, so
  // the file is complete before a game reads it.
  std::ofstream(typeNotText) << R"([{"frame":0,"type":"key_down","key":"Escape"},{"frame":1,"type":3}])";
  std::ofstream(longTap) << R"([{"frame":2,"type":"tap","text":")" << std::string(60000, 'x') << "\"}]";
  // Opening a FIFO for plain reading waits until a writer comes, and none ever does here, so the
  // game has to refuse it by its kind.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // part of the output, standard error included
  };
  // Code 2 goes with refused arguments and scripts, 6 with a report that cannot be written, and 0
  // with the rows that must be accepted. Limits are tried from both sides where it matters: seed
  // 18446744073709551615, the largest 64-bit value, runs, and one more is refused. For the very
  // long names only the start of the quotation is expected, because the length check below wants
  // it cut short.
  const Case cases[] = {
      {{"--headless", "--frames", "1", "--mode", "Nope"},
       2,
       "'Nope' is not a mode: the modes are PizzaDelivery and Ramps"},
      {{"progress", "show", "--mode", "Nope"}, 2, "'Nope' is not a mode"},
      {{"--headless", "--frames", "1", "--mode", std::string(100000, 'm')}, 2, "'mmmm"},
      {{"--headless", "--autoplay", "--mode", "PizzaDelivery", "--level", "16"},
       2,
       "--level 16: PizzaDelivery has levels 1 to 15"},
      {{"--headless", "--autoplay", "--mode", "Ramps", "--level", "6"}, 2, "--level 6: Ramps has levels 1 to 5"},
      {{"--headless", "--autoplay", "--level", "99"}, 2, "--level 99: PizzaDelivery has levels 1 to 15"},
      {{"--headless", "--autoplay", "--level", "0"}, 2, "levels are numbered from 1"},
      {{"--headless", "--level", "-3"}, 2, "levels are numbered from 1"},
      {{"--headless", "--frames", "-1"}, 2, "--frames: \"-1\" is not a count of 0 or more"},
      {{"--headless", "--frames", ""}, 2, "--frames: \"\" is not a count of 0 or more"},
      {{"--headless", "--frames", "99999999999"}, 2, "--frames: \"99999999999\" is not a count"},
      {{"--headless", "--frames", "1", "--level", ""}, 2, "levels are numbered from 1"},
      {{"--headless", "--frames", "1", "--seed", "-1"},
       2,
       "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
      {{"--headless", "--frames", "1", "--seed", "18446744073709551616"}, 2, "is not a whole number from 0"},
      {{"--headless", "--frames", "1", "--seed", ""}, 2, "--seed: \"\" is not a whole number"},
      {{"--headless", "--frames", "1", "--seed", "18446744073709551615"}, 0, ""},
      {{"--headless", "--frames", "1", "--size", "1280x720x3"}, 2, "--size: \"1280x720x3\" is not WIDTHxHEIGHT"},
      {{"--headless", "--frames", "1", "--size", "1x1"}, 2, "--size: 1x1 is outside 160x120 to 16384x16384"},
      {{"--headless", "--frames", "1", "--vehicle", "-1"}, 2, "--vehicle: \"-1\" is not a vehicle number"},
      {{"--headless", "--frames", "1", "--vehicle", "8"}, 2, "--vehicle 8: there are vehicles 0 to 7"},
      {{"--headless", "--frames", "1", "--state", "/nonexistent/folder/state.json"},
       2,
       "--state /nonexistent/folder/state.json: cannot create"},
      {{"--headless", "--frames", "1", "--state", "/tmp"}, 2, "--state /tmp: is a folder"},
      {{"--headless", "--frames", "1", "--state", ""}, 2, "--state : is not a file name"},
      {{"--headless", "--frames", "1", "--scene", std::string(100000, 's')}, 2, "there is no scene called 'sss"},
      {{"--headless", "--frames", "5", "--input-script", typeNotText},
       2,
       "input script " + typeNotText + ": event 1 has a \"type\" that is not a text"},
      {{"--headless", "--frames", "5", "--input-script", fifo}, 2, fifo + ": is not a plain file"},
      {{"--headless", "--frames", "5", "--input-script", "/dev/zero"}, 2, "/dev/zero: is not a plain file"},
      {{"--headless", "--frames", "5", "--scene", "MainMenu", "--input-script", longTap},
       2,
       "no shown, pressable button is labelled \"xxxxxxxx"},
      {{"--headless", "--autoplay", "--mode", "Ramps", "--level", "1", "--report", "/nonexistent/folder/report.json"},
       6,
       "cannot write /nonexistent/folder/report.json"},
      {{"--headless", "--autoplay", "--mode", "Ramps", "--level", "5", "--seed", "1"},
       0,
       "\"level\":5,\"result\":\"won\""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    // Nothing saved by one case, such as progress or settings, can affect the next.
    std::filesystem::remove_all(data);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data.string()});
    // Moves the last two elements to the front: progress show --mode Nope --data-dir D becomes
    // --data-dir D progress show --mode Nope.
    if (args.front() == "progress")
      std::rotate(args.begin(), args.end() - 2, args.end());  // options before the command
    // Standard error is read along with the output, so a message counts on whichever stream it is
    // printed.
    const auto run = runGame(args, true);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // The fragment must lie within a single line, as lines are searched one at a time. An empty
    // fragment asks for nothing, which leaves the exit code and the line lengths as the checks.
    const bool said = c.says.empty() || std::any_of(run.lines.begin(), run.lines.end(), [&](const std::string& l) {
                        return l.find(c.says) != std::string::npos;
                      });
    EXPECT_TRUE(said) << (run.lines.empty() ? std::string("no output") : run.lines.front().substr(0, 300));
    // Holds for accepted runs too. A mode name of 100000 characters or a tap text of 60000 would
    // break this bound if it were echoed whole.
    for (const std::string& l : run.lines) EXPECT_LT(l.size(), 400u) << "quotes too much: " << l.substr(0, 100);
  }
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(scripts);
}

}  // namespace
