#pragma once
// The character shop ("Customization"): the stage with every rider model of wardrobe.json, the
// character view, the outfit view with its cart and dialogs, and the mode panel that leads on
// to level select or back to the menu.
#include "platform/core/Engine.h"

namespace scenes {

// Builds "Customization" from WardrobeFile::current().
void layoutCustomization(cc::Engine& engine);

}  // namespace scenes
