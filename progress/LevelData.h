#pragma once
// The saved progress of one game mode: stars and unlock state per level.
//
// The two arrays are held through shared pointers on purpose. The level-select controller keeps
// its own `Stars` and `Levels` fields, and after a load those must be the very arrays of the
// loaded record: the controller edits them in place and the next save writes what it edited.
// Copying a LevelData therefore shares its arrays (like copying a reference); call clone() for
// an independent copy. The constructor and the setters never leave an array null (a null handed
// to a setter becomes a new empty array); code that assigns the fields directly should keep it
// so, though the writer and extendTo() treat a null array as an empty one.
#include <cstdint>
#include <memory>
#include <vector>

class LevelData {
 public:
  using StarArray = std::shared_ptr<std::vector<int32_t>>;
  using LevelArray = std::shared_ptr<std::vector<bool>>;

  LevelData();

  // Entry i: stars earned on level number i + 1 (0 to 3).
  StarArray Stars;
  // Always written as 0; kept for files that carry it.
  int32_t highScore = 0;
  // Entry i: level number i + 1 is unlocked.
  LevelArray Levels;
  // True asks the next set-up of the level-select screen to rebuild progress from scratch.
  bool IsGameStartedFirstTime = false;

  void setStars(StarArray stars);  // shares the array (null: a new empty one)
  const StarArray& getStars() const { return Stars; }
  void setHighScore(int32_t score) { highScore = score; }
  int32_t getHighScore() const { return highScore; }
  void setLevels(LevelArray levels);  // shares the array (null: a new empty one)
  const LevelArray& getLevels() const { return Levels; }
  void setIsGameStartedFirstTime(bool first) { IsGameStartedFirstTime = first; }
  bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }

  // A copy whose arrays are new arrays with the same entries.
  LevelData clone() const;

  // True when both arrays hold an entry for every one of `levelCount` levels.
  bool coversLevels(int32_t levelCount) const;

  // Lengthens shorter arrays in place (same array objects) to `levelCount` entries: new levels
  // get 0 stars and stay locked. Longer arrays are left as they are. A negative count does nothing.
  void extendTo(int32_t levelCount);

  // Same stars, levels, score and flag (array identity is not compared).
  friend bool operator==(const LevelData& a, const LevelData& b);
};
