/*
 * Turns the command line into an Options value and decides whether the run goes on. parse binds
 * each option to a field of the struct, so what the user leaves out keeps the default given in the
 * header. Validators look at the typed text before it is converted, and their messages reach the
 * user through CLI11's error path. parseWindowSize does double duty: it is the check behind --size
 * and also the function that turns the stored text into numbers.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>

#include "platform/app/ContentJson.h"

namespace app {
namespace {

// The modes the game plays; any other text would be stored and then play as neither.
CLI::Validator modeCheck() {
  // CLI11 takes an empty string from a validator as acceptance and anything else as the error
  // message to show.
  return CLI::Validator(
      [](const std::string& text) {
        // The comparison is exact, letter case included: "ramps" is refused.
        return text == "PizzaDelivery" || text == "Ramps"
                   ? std::string()
                   : "'" + cc::excerpt(text) + "' is not a mode: the modes are PizzaDelivery and Ramps";
      },
      "MODE");
}

// A number written as a script would write it: decimal digits only, within the range. CLI11 on
// its own takes an empty value as 0, wraps a negative seed around and reads "720x3" as 720.
CLI::Validator wholeNumber(std::uint64_t min, std::uint64_t max, const std::string& isNot) {
  // The lambda captures by value because the validator outlives this call. isNot is often a
  // temporary built in parse, and a captured reference to it would dangle by the time the
  // arguments are read.
  return CLI::Validator(
      [=](const std::string& text) {
        std::uint64_t n = 0;
        const char* end = text.data() + text.size();
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        const auto [at, ec] = std::from_chars(text.data(), end, n);
        // The ec test matters for numbers too long for 64 bits. For 18446744073709551616, one past
        // the largest, from_chars consumes every digit but leaves n at 0, which would otherwise
        // pass as a valid 0 wherever min is 0.
        return digits && ec == std::errc() && at == end && n >= min && n <= max
                   ? std::string()
                   : "\"" + cc::excerpt(text) + "\" is not " + isNot;
      },
      "NUMBER");
}

// Upper bound for the options stored in an int, so that a number accepted by the check also fits
// its field.
constexpr auto kIntMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());

}  // namespace

// Splits at the first 'x' and reads a number on each side, so "1280x720x2" fails on its second
// half, "720x2". error is written only when nothing is returned.
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string& error) {
  const auto x = text.find('x');
  const auto number = [](std::string_view s, int& out) {
    // Nine digits at most keeps the value below the int limit (999999999 against 2147483647), so
    // std::stoi cannot throw. Leading zeros count towards the nine.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
    out = std::stoi(std::string(s));
    return true;
  };
  WindowSize size;
  // The npos test has to come first. Without an 'x', substr(0, npos) is the whole text, and npos +
  // 1 wraps to 0, so the height would be the whole text too: "720" would be read as 720x720.
  if (x == std::string::npos || !number(std::string_view(text).substr(0, x), size.width) ||
      !number(std::string_view(text).substr(x + 1), size.height)) {
    error = "\"" + cc::excerpt(text) + "\" is not WIDTHxHEIGHT, for example 1280x720";
    return std::nullopt;
  }
  // Both limits are inclusive and each side is tested by itself: 160x120 passes, 159x4000 does
  // not.
  if (size.width < kMinWindow.width || size.height < kMinWindow.height || size.width > kMaxWindow.width ||
      size.height > kMaxWindow.height) {
    // The text is quoted whole here, since by now it is known to be two runs of at most nine
    // digits around an 'x', 19 characters in all.
    error = text + " is outside " + std::to_string(kMinWindow.width) + "x" + std::to_string(kMinWindow.height) +
            " to " + std::to_string(kMaxWindow.width) + "x" + std::to_string(kMaxWindow.height);
    return std::nullopt;
  }
  return size;
}

std::optional<int> parse(int argc, char** argv, Options& o) {
  CLI::App cli{"Crust Courier: deliver pizza across town against the clock."};
  cli.set_version_flag("--version", std::string("crust-courier ") + CC_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder for preferences, balances, progress files and log.txt");
  cli.add_option("--content-dir", o.contentDir, "Folder of the game's data files (levels, catalogues, config)");
  cli.add_flag("--headless", o.headless, "Run with no window, at a fixed frame time");
  // The check sees only typed text, so the field's default of -1 stands for "run on" while a typed
  // -1 is refused.
  cli.add_option("--frames", o.frames,
                 "Quit after this many frames (0 or more); without it the game runs until it is quit")
      ->check(wholeNumber(0, kIntMax, "a count of 0 or more; leave --frames out to run on"));
  cli.add_option("--scene", o.scene,
                 "Start at this scene (Splash, MainMenu, LevelSelection, Loading, MainScene, Customization)");
  cli.add_flag("--verbose", o.verbose, "Echo the diagnostic log to stderr");
  // The bounds are inclusive: a frame lasts from 1 ms at 1000 up to 100 ms at 10.
  cli.add_option("--fps", o.fps, "Frame rate: fixed frame time of headless runs, pacing of windowed ones")
      ->check(CLI::Range(10, 1000));
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers, for a reproducible run")
      ->check(wholeNumber(0, std::numeric_limits<std::uint64_t>::max(),
                          "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max())));
  cli.add_flag("--autoplay", o.autoplay, "Let the game play a level by itself");
  cli.add_flag("--all", o.all, "With --autoplay: every level of the mode, in order");
  cli.add_option("--mode", o.mode, "PizzaDelivery or Ramps")->check(modeCheck());
  // The upper bound is only what an int holds; the number of levels in the mode is not known to
  // this check.
  cli.add_option("--level", o.level, "Level number, from 1 to the mode's level count")
      ->check(wholeNumber(1, kIntMax, "a level number: levels are numbered from 1"));
  cli.add_option("--vehicle", o.vehicle,
                 "Ride vehicle N (0 to 7: five bikes, then three cars), stored as choosing it in the garage "
                 "would, without buying it; the garage puts a vehicle the player does not own back to the starter")
      ->check(wholeNumber(0, kIntMax, "a vehicle number: vehicles are numbered from 0"));
  cli.add_option("--report", o.report, "Write the autoplay report (JSON) to this file");
  cli.add_option("--screenshot", o.screenshot, "Render --frames frames of --scene and save the last as PNG");
  // The parsed size is dropped and o.size keeps the text, so whoever needs the numbers calls
  // parseWindowSize again. Its error text doubles as the validator's message.
  cli.add_option("--size", o.size, "Window size, WIDTHxHEIGHT")
      ->check(CLI::Validator(
          [](const std::string& text) {
            std::string error;
            return parseWindowSize(text, error) ? std::string() : error;
          },
          "WIDTHxHEIGHT"));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--no-vsync", o.noVsync, "Do not wait for the display between frames");
  cli.add_option("--controls", o.controls,
                 "Which controls and hints the screen shows first: keyboard (default in a window), touch (default "
                 "headless) or gamepad; every input works whichever is chosen")
      ->check(CLI::IsMember({"keyboard", "touch", "gamepad"}));
  cli.add_option("--input-script", o.inputScript,
                 "Replay the timed input events of this JSON file through the window's event path (headless too)");
  cli.add_option("--state", o.state,
                 "When the run ends, write a JSON snapshot of the game and the screen to this file");
  cli.add_option("--pace", o.pace,
                 "With --autoplay: expert (the default); human, which plays as a person does, through keys and taps "
                 "only; or novice, a person new to the game: later, steering in taps, missing a turn a level")
      ->check(CLI::IsMember({"expert", "human", "novice"}));
  cli.add_option("--leave-by", o.leaveBy,
                 "With --autoplay --all: the result panel's button that leaves each won level, next (the default, "
                 "back to the level list) or home (the main menu, then through the garage to the level list)")
      ->check(CLI::IsMember({"home", "next"}));
  // "progress show" has its own --mode, which is required there but writes the same o.mode as the
  // top-level option.
  CLI::App* progress = cli.add_subcommand("progress", "Inspect level progress files");
  CLI::App* show = progress->add_subcommand("show", "Print a mode's progress file as JSON");
  show->add_option("--mode", o.mode, "PizzaDelivery or Ramps")->required()->check(modeCheck());
  // Exactly one subcommand must follow, so "progress" alone is a command line error and ends with
  // exit code 2.
  progress->require_subcommand(1);
  try {
    // CLI11 reports --help and --version by throwing as well, so the catch below handles them
    // together with real errors. cli.exit prints the text and returns 0 for those two.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every mistake on the command line is exit code 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  o.progressCommand = progress->parsed();
  return std::nullopt;
}

}  // namespace app
