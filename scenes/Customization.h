#pragma once
// The character shop ("Customization"): the stage with every rider model of wardrobe.json, the
// character view, the outfit view with its cart and dialogs, and the mode panel that leads on
// to level select or back to the menu.
#include <memory>

#include "platform/core/Engine.h"
#include "wardrobe/OutfitArt.h"

namespace scenes {

// The wardrobe's outfit pictures, painted once and carried between the scenes that show riders
// in the shop's outfits (the menu's rider corner, the shop) when the engine has a Carryover.
// Painted here without the shop's thumbnails, which take most of the time.
std::shared_ptr<OutfitArt> keptOutfitArt(cc::Engine& engine);

// Makes what the shop would otherwise make in the frame it opens (the outfit pictures, the
// stage's shapes, the shop's button faces) and keeps it through the next scene change; the
// menu calls it while it lays out, and paints the thumbnails over its first frames, so the
// shop opens on what is made and already uploaded.
void keepForShop(cc::Engine& engine);

// Builds "Customization" from WardrobeFile::current().
void layoutCustomization(cc::Engine& engine);

}  // namespace scenes
