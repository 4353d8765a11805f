#pragma once
// An input script: timed input events in a JSON array, replayed through the window's own event
// path (headless too), for tests and for people who test the game.
//   {"frame":N,"type":"key_down"|"key_up","key":"Escape"}            SDL key names
//   {"frame":N,"type":"pointer_down"|"pointer_up"|"pointer_move","x":PX,"y":PY}   window pixels;
//        an optional "finger":K (0 and above) makes it a touch instead of the mouse
//   {"frame":N,"type":"pad_down"|"pad_up","button":"start"}           SDL gamepad button names
//   {"frame":N,"type":"pad_axis","axis":"leftx","value":-1.0}         SDL gamepad axis names
//   {"frame":N,"type":"tap","text":"Get in"}   taps the middle of the shown, pressable button
//        with that label
// Frame 0 is the run's first frame. Events of one frame are delivered in the order written.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/drive/InputEvents.h"

namespace app {

struct ScriptedEvent {
  long long frame = 0;
  cc::InputEvent event;
};

class InputScript {
 public:
  // Reads and checks a script; nothing, with the reason (file, event number, what is wrong)
  // in error, when it cannot be used.
  static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);
  static std::optional<InputScript> parse(const std::string& json, std::string& error);

  // Posts the events due by this frame that have not been posted yet.
  void postDue(long long frame);
  bool done() const { return next_ >= events_.size(); }
  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;  // by frame, stable
  std::size_t next_ = 0;
};

}  // namespace app
