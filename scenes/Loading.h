#pragma once
// The play loading screen ("Loading"), and the loading bar it shares with the menu loading
// screen.
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace scenes {

// Builds "Loading": the bar that fills in about four seconds, then opens "MainScene".
void layoutLoading(cc::Engine& engine);

// A rounded loading bar at `place` under `parent`; returns the fill image (Filled, from the left).
cc::Image* loadingBar(cc::Engine& engine, cc::GameObject* parent, const cc::ui::Place& place);

// The screens' backdrop: a warm gradient filling `parent`.
cc::Image* loadingBackdrop(cc::Engine& engine, cc::GameObject* parent);

}  // namespace scenes
