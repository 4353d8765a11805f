#pragma once
// Small steps the screens share, so their layout and behaviour code reads as what it shows,
// hides, writes and wires. The show and write steps skip an empty reference: optional
// elements (an ad, a scene without the map buttons) need no test at every use.
//
// Kept in a namespace of their own (not found by argument lookup from cc types), so a file's
// own helper of the same name never becomes ambiguous; a file brings in what it uses.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace cc {
class Button;
class InputField;
class Sprite;
class Text;
class Texture;
}  // namespace cc

namespace cc::ui {

void show(const Ref<GameObject>& object, bool on);                  // sets the active flag
void setText(const Ref<Text>& label, std::string_view text);        // the label's text
void setText(const Ref<InputField>& input, std::string_view text);  // as if typed: limited, filtered

void onClick(Button* button, std::function<void()> listener);   // a listener kept for good
void showOnClick(Button* button, GameObject* target, bool on);  // a press shows or hides target
void hideOnClick(Button* button, GameObject* target);           // a press hides target

// The object a box hangs under: the shade or cover drawn behind a dialog's box.
GameObject* parentObject(GameObject* box);

// A sprite over a new texture of w x h pixels, painted once by paint; both carry name.
std::shared_ptr<Sprite> painted(const std::string& name, int w, int h, const std::function<void(Texture&)>& paint);

// The whole text as a decimal integer (an optional minus sign, digits, nothing else): a number
// a label shows, read back. False (and out unchanged) for anything else or out of range.
bool parseInt(std::string_view text, std::int32_t& out);
// The number a label shows; false (and out unchanged) when it is absent or shows no number.
bool labelNumber(const Ref<Text>& label, std::int32_t& out);

}  // namespace cc::ui
