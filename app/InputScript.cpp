/*
 * Reads a JSON array of timed input events and posts them frame by frame. load reads the file and
 * hands its text to parse, which checks each entry with read and sorts the result by frame;
 * postDue then walks that list with next_ as its cursor. One bad entry rejects the whole script,
 * so a run never starts on half of one. Names are checked with the same SDL lookups that InputPump
 * later uses to build the events.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/app/ContentJson.h"

namespace app {

namespace {

using Type = cc::InputEvent::Type;
using cc::excerpt;

// A long recorded session is a few megabytes; nothing a person writes or records comes near.
constexpr cc::JsonLimits kScriptLimits{8u << 20, 64, 2000000, 64u << 10, 256};

// Reads one event; "" when it is good, else what is wrong with it.
std::string read(const nlohmann::json& j, ScriptedEvent& out) {
  if (!j.is_object()) return "is not an object";
  // The order of the tests matters: the number is fetched only once it is known to be there and
  // whole. 3.0 is refused, as JSON keeps it as a floating-point number.
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
    return "needs \"frame\", a whole number from 0";
  out.frame = j["frame"].get<long long>();
  // Must come before value() below, which throws when the field exists with another type. A
  // missing type becomes "" and ends at the unknown-type message.
  if (j.contains("type") && !j["type"].is_string()) return "has a \"type\" that is not a text";
  const std::string type = j.value("type", "");
  cc::InputEvent& e = out.event;
  // A missing field and one that is not a text both give "", which the checks below refuse as they
  // do an unknown name.
  auto name = [&](const char* field) -> std::string {
    return j.contains(field) && j[field].is_string() ? j[field].get<std::string>() : std::string();
  };
  if (type == "key_down" || type == "key_up") {
    e.type = type == "key_down" ? Type::KeyDown : Type::KeyUp;
    e.name = name("key");
    if (SDL_GetKeyFromName(e.name.c_str()) == SDLK_UNKNOWN) return "has no SDL key called \"" + excerpt(e.name) + "\"";
    return "";
  }
  if (type == "pointer_down" || type == "pointer_up" || type == "pointer_move") {
    e.type = type == "pointer_down" ? Type::PointerDown : type == "pointer_up" ? Type::PointerUp : Type::PointerMove;
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
      return "needs \"x\" and \"y\" in window pixels";
    e.point = {j["x"].get<float>(), j["y"].get<float>()};
    if (j.contains("finger")) {
      if (!j["finger"].is_number_integer() || j["finger"].get<int>() < 0)
        return "has a \"finger\" that is not 0 or more";
      // InputPump turns a pointer id of 0 or more into touch events and a negative one into mouse
      // events.
      e.pointer = j["finger"].get<int>();
    }
    return "";
  }
  if (type == "pad_down" || type == "pad_up") {
    e.type = type == "pad_down" ? Type::PadDown : Type::PadUp;
    e.name = name("button");
    if (SDL_GameControllerGetButtonFromString(e.name.c_str()) == SDL_CONTROLLER_BUTTON_INVALID)
      return "has no gamepad button called \"" + excerpt(e.name) + "\"";
    return "";
  }
  if (type == "pad_axis") {
    e.type = Type::PadAxis;
    e.name = name("axis");
    if (SDL_GameControllerGetAxisFromString(e.name.c_str()) == SDL_CONTROLLER_AXIS_INVALID)
      return "has no gamepad axis called \"" + excerpt(e.name) + "\"";
    if (!j.contains("value") || !j["value"].is_number()) return "needs a \"value\" from -1 to 1";
    // A number out of range is pulled in, not refused: 1.5 becomes 1.
    e.value = std::clamp(j["value"].get<float>(), -1.0f, 1.0f);
    return "";
  }
  if (type == "tap") {
    e.type = Type::Tap;
    e.name = name("text");
    if (e.name.empty()) return "needs the \"text\" of the button to tap";
    return "";
  }
  return "has an unknown \"type\" \"" + excerpt(type) +
         "\" (key_down, key_up, pointer_down, pointer_up, pointer_move, pad_down, pad_up, pad_axis, tap)";
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  nlohmann::json j;
  try {
    j = cc::parseDataJson(text, "the script", kScriptLimits);
  } catch (const cc::ContentError& e) {
    error = e.detail();
    return std::nullopt;
  }
  if (!j.is_array()) {
    error = "must be a JSON array of events";
    return std::nullopt;
  }
  InputScript script;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ScriptedEvent e;
    // read's messages are worded to follow the entry's index, counted from 0 in file order: "event
    // 2 is not an object".
    if (std::string why = read(j[i], e); !why.empty()) {
      error = "event " + std::to_string(i) + " " + why;
      return std::nullopt;
    }
    script.events_.push_back(std::move(e));
  }
  // The sort has to be stable: a press and a release written for the same frame must keep their
  // order in the file. postDue relies on the rising frames to stop at the first event that is not
  // due.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  try {
    text = cc::readDataFile(file, kScriptLimits.maxBytes);
  } catch (const cc::ContentError& e) {
    error = "input script " + std::string(e.what());
    return std::nullopt;
  }
  auto script = parse(text, error);
  // parse knows nothing of the file, so its name is put in front here.
  if (!script) error = "input script " + file.string() + ": " + error;
  return script;
}

// next_ only moves forward, so an event is posted once. With events at frames 0, 5 and 5, frame 0
// posts the first, frames 1 to 4 nothing and frame 5 the other two; if a frame number were
// skipped, its events would go out at the next call.
void InputScript::postDue(long long frame) {
  while (next_ < events_.size() && events_[next_].frame <= frame) cc::InputEvents::post(events_[next_++].event);
}

}  // namespace app
