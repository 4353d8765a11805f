#pragma once
// The play loading screen ("Loading"), and what it shares with the menu loading screen: the
// pictures and palette both screens' layout files are built with.
#include "platform/core/Engine.h"
#include "platform/ui/UiLayout.h"

namespace scenes {

// Builds "Loading": the bar that fills in about four seconds, then opens "MainScene".
void layoutLoading(cc::Engine& engine);

// What the loading screens' layout files build with: the colours white and cream, and the
// pictures backdrop (a warm gradient), track (the bar's rounded groove, sliced) and fill (the
// bar's filling, square-ended). A screen adds its own to the copy.
cc::ui::LayoutKit loadingKit();

}  // namespace scenes
