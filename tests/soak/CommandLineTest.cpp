// The command line as a script uses it: what it refuses, with which message and exit code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/soak/Child.h"

namespace {

using soak_test::runGame;

// Runs the game as a separate process for each case and checks both the exit code and the wording.
// The last case is a level that can be played and won, so the list also shows that valid arguments
// get through.
TEST(CommandLine, RefusesWhatItCannotPlayWithAPlainMessage) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-cli-" + std::to_string(getpid()));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // part of the output, standard error included
  };
  // Refused arguments give 2 and a report that cannot be written gives 6. The level limits are
  // tried one past the end, 16 of 15 and 6 of 5; without --mode, level 99 is measured against
  // PizzaDelivery.
  const Case cases[] = {
      {{"--headless", "--frames", "1", "--mode", "Nope"},
       2,
       "'Nope' is not a mode: the modes are PizzaDelivery and Ramps"},
      {{"progress", "show", "--mode", "Nope"}, 2, "'Nope' is not a mode"},
      {{"--headless", "--autoplay", "--mode", "PizzaDelivery", "--level", "16"},
       2,
       "--level 16: PizzaDelivery has levels 1 to 15"},
      {{"--headless", "--autoplay", "--mode", "Ramps", "--level", "6"}, 2, "--level 6: Ramps has levels 1 to 5"},
      {{"--headless", "--autoplay", "--level", "99"}, 2, "--level 99: PizzaDelivery has levels 1 to 15"},
      {{"--headless", "--autoplay", "--level", "0"}, 2, "levels are numbered from 1"},
      {{"--headless", "--level", "-3"}, 2, "levels are numbered from 1"},
      {{"--headless", "--frames", "-1"}, 2, "--frames takes a count of 0 or more"},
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
    // Emptied before each run, so no case sees progress saved by another.
    std::filesystem::remove_all(data);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data.string()});
    // Turns `progress show --mode Nope --data-dir D` into `--data-dir D progress show --mode
    // Nope`.
    if (args.front() == "progress")
      std::rotate(args.begin(), args.end() - 2, args.end());  // options before the command
    // Standard error is read along with the output, so the message is found on either stream.
    const auto run = runGame(args, true);
    EXPECT_EQ(run.exitCode, c.exitCode);
    const bool said = std::any_of(run.lines.begin(), run.lines.end(),
                                  [&](const std::string& l) { return l.find(c.says) != std::string::npos; });
    EXPECT_TRUE(said) << (run.lines.empty() ? std::string("no output") : run.lines.front());
  }
  std::filesystem::remove_all(data);
}

}  // namespace
