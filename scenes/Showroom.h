#pragma once
// The vehicle showroom's stage, built inside the main menu's garage panel: the turntable with
// a model of every vehicle of vehicles.json, the camera and lights, the showroom screen, the
// paint view and the pop-ups, and the rider corner that choosing a vehicle glides to.
#include "platform/core/Engine.h"

namespace scenes {

// Fills shopPanel (a UI element under the menu's canvas, hidden until the garage is opened)
// with the showroom, run by an InAppManager on its child "Showroom". Objects the panel already
// holds are taken into the showroom when present: "ModePanel" becomes the rider corner's
// controls and the "Back" button leaves through the showroom. The menu's "Background" and
// "Header" beside the panel are hidden while it is open, so the stage shows through.
void layoutShowroom(cc::Engine& engine, cc::GameObject* shopPanel);

}  // namespace scenes
