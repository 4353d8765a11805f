#pragma once
// Plays every level of a mode (or of both modes) one after the other, by the road a player
// takes: the level-select screen, a tap on the level's icon, the loading screen, the play scene
// played by SelfPlay, the result panel's next button, and back on the level-select screen,
// where the win must have unlocked the next icon. Told to leave by the home button instead, it
// goes from the main menu through the garage ("Play", "Ride it!", the mode) to the level list,
// tapping the buttons a player would, past the questions a first visit puts in front. Nothing is
// stored behind the screens' backs: the level that is played is the one the tapped icon stored.
//
// The engine it is given must have the game's systems and scenes registered, as the executable
// has them; the saved state (Application, SaveStore) must be in scope.
#include <functional>
#include <string>
#include <vector>

#include "levelplay/AutoplaySession.h"
#include "platform/core/Engine.h"

struct AutoplayAllOptions {
  std::vector<std::string> modes = {"PizzaDelivery", "Ramps"};
  int frames = -1;  // per level, as AutoplayOptions::frames
  float fps = 60.0f;
  SelfPlay::Pace pace = SelfPlay::Pace::Expert;
  cc::PlayerHands::Device device = cc::PlayerHands::Device::Keyboard;
  SelfPlay::LeaveBy leaveBy = SelfPlay::LeaveBy::Next;  // the result panel's button after each win
};

struct AutoplayAllResult {
  std::vector<AutoplayReport> levels;  // in the order played
  int levelsExpected = 0;              // every level of the modes asked for
  int nextFallbacks = 0;               // levels whose leaving button did not leave the play scene
  std::string stopped;                 // why the run ended early, empty when it did not
  double simSeconds = 0, wallSeconds = 0;

  int won() const;
  bool allWon() const { return stopped.empty() && won() == levelsExpected && levelsExpected > 0; }
  std::string summaryJson() const;  // one JSON object on one line, "summary":true
  int exitCode() const;             // 0 when every level was won, else the first failure's code (or 4)
};

class AutoplayAll {
 public:
  // Called with each level's report once the level is over and its result has been recorded
  // on the level-select screen (the progress file saved), or once it failed.
  using LevelDone = std::function<void(const AutoplayReport&)>;

  // Plays the modes' levels headless at the options' frame rate.
  static AutoplayAllResult runHeadless(cc::Engine& engine, const AutoplayAllOptions& options,
                                       const LevelDone& levelDone = {});
};
