#pragma once
// The menu loading screen: while a bar fills (fillSpeed per second of game time, about ten
// seconds), greetings are shown one by one at 0, 2, 4 and 8 seconds; when the bar is full the
// screen opens sceneName. The target scene is also started loading in the background with its
// switch held back; the switch itself is the ordinary scene load once the bar is full.
// The time scale is left as it is found.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "state/Keys.h"

namespace cc {
class Image;
class Text;
}  // namespace cc

class menu_loading : public cc::Component {
 public:
  static constexpr float kFullAt = 0.99f;  // the bar counts as full from here

  std::shared_ptr<cc::SceneLoadOperation> async;  // the held background load, once started
  std::string sceneName{sceneNames::MainMenu};
  cc::Ref<cc::Image> imgLoadingFill;
  float fillSpeed = 0.1f;
  std::vector<std::string> gratings;  // the greetings, shown in turn
  cc::Ref<cc::Text> message;          // where the greeting is shown
  int messageindex = 0;               // the next greeting to show

  menu_loading();  // exposes "gratingsmsg"

  // Shows gratings[messageindex] and moves on to the next one; once the list is used up it
  // shows nothing more (a list shorter than the four calls is a layout slip, not a crash).
  void gratingsmsg();

  void onStart() override;   // background load, empty bar, first greeting and three more timed
  void onUpdate() override;  // fills the bar; once it is full, asks for sceneName every frame

  float fill() const { return fill_; }

 private:
  cc::Routine LoadAsyncScene();
  float fill_ = 0.0f;
};
