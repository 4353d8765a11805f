#pragma once
// What the screen shows a player right now, read from the same UI pass that draws it and takes
// presses (UiTree): the texts and the buttons, each with its place in screen pixels. Input
// scripts tap buttons by their label through this, and the state snapshot lists them.
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace cc {

class Button;

struct ShownButton {
  Button* button = nullptr;
  std::string text;  // the label: the first shown text inside the button, "" when none
  Rect rect;         // screen pixels, y down, as drawn (clipped)
  bool interactable = false;
};

std::vector<ShownButton> shownButtons();  // in drawing order, back to front
std::vector<std::string> shownTexts();    // every drawn, non-empty text, in drawing order
// The shown, pressable button whose label is exactly text, topmost first; nullptr if none.
const ShownButton* findShownButton(const std::vector<ShownButton>& shown, const std::string& text);

}  // namespace cc
