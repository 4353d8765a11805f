#pragma once
// A level icon of the level-select screen. Its object is named with its level number ("1",
// "2", ...), which is how the icon knows its level. The template's default look is the locked
// one (lock shown, button not pressable, number, marker and stars hidden); at start the icon
// shows what the registered LevelManger holds for its level.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace cc {
class Button;
class Text;
}  // namespace cc

class Levels : public cc::Component {
 public:
  bool Unlock = false;
  cc::Ref<cc::Button> btn;
  cc::Ref<cc::Text> LevelNo;
  std::vector<cc::Ref<cc::GameObject>> Stars;  // shown from the first one on
  cc::Ref<cc::GameObject> CurrentLevel;        // the marker of the highest unlocked level
  cc::Ref<cc::GameObject> LockIcon;

  Levels();  // exposes "InitializeLevel", "InitializeIcons" and "Play"

  void InitializeLevel();  // plain style: number, lock, stars, marker; scrolls to unlocked icons
  void InitializeIcons();  // picture style: as above with the level's picture, no scrolling
  void Play();             // stores the level ("CurrentLevel", "Complete") and opens "Loading"

  void onStart() override;  // time scale 1, then the looks the controller asks for

  // The level number in the object's name; none unless it is a plain positive decimal number.
  std::optional<int> levelNumber() const;

 private:
  void showStars(int count);
};
