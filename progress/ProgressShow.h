#pragma once
// `crust-courier progress show --mode M`: a mode's progress file as one line of JSON,
//
//   {"file":"/data/simple.dat","Stars":[3,0],"highScore":0,"Levels":[true,true],
//    "IsGameStartedFirstTime":false}
//
// or, when there is no usable record, {"file":...,"record":null,"error":"why"}. The record is
// shown as stored (not lengthened to the mode's level count), so the command shows what a
// player's file really holds.
#include <filesystem>
#include <string>
#include <string_view>

// True for the modes that have a progress file ("PizzaDelivery", "Ramps").
bool isProgressMode(std::string_view mode);

// The JSON text for `mode`'s file in `dataFolder` (no trailing newline). Never throws for a
// missing, unreadable or foreign file: that is reported inside the JSON. An unknown mode gives
// "file":null and an error naming the known modes.
std::string progressShowJson(const std::filesystem::path& dataFolder, std::string_view mode);
