#pragma once
// vehicles.json in the content folder: every vehicle a player can ride, in the order of the
// saved keys. The showroom and the play scene both build their vehicles from this one file, so
// vehicle i is the same bike or car on both (entries 0 to 4 are bikes, 5 and above cars; the
// file must say so in each entry's "kind").
//
//   startIndex   the vehicle on display when the showroom is created, and always owned (1)
//   paintPrice   coins for one paint job (300)
//   vehicles     [vehicle, ...], at least two
//   vehicle      {"name", "kind": "bike" | "car", "coins", "cash" (prices, whole numbers from 0),
//                 "owned" (optional, false: owned before anything is bought),
//                 "stats": {"speed", "brake", "handling"} (each 0 to 1),
//                 "fov" (optional degrees, 60: the showroom camera's view of it),
//                 "colour" (the paint it leaves the factory in), "model", "finish"}
//   model        {"size": [width, height, length] (metres, the whole vehicle), "wheelRadius",
//                 "trim" (colour of seats, bumpers and rack),
//                 bikes: "fairing" (optional, false: a painted nose cowl),
//                 cars: "cabin": {"length", "height", "offset" (metres toward the front)}}
//   finish       {"pattern": "stripes" | "band" | "checker" | "dots", "base", "accent"}: the
//                 custom finish shows a picture painted in base and accent where the pattern
//                 lies, and the paint elsewhere
//   colour       "#rrggbb"
//
// Every problem is a VehicleFileError naming the file and the member that is wrong.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

class VehicleFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VehicleFinish {
  enum class Pattern { Stripes, Band, Checker, Dots };
  Pattern pattern = Pattern::Stripes;
  cc::Color base = cc::colors::black;
  cc::Color accent = cc::colors::white;
};

struct VehicleShape {
  glm::vec3 size{1.0f};  // width, height, length
  float wheelRadius = 0.3f;
  cc::Color trim = cc::colors::black;
  bool fairing = false;      // bikes
  float cabinLength = 0.0f;  // cars
  float cabinHeight = 0.0f;
  float cabinOffset = 0.0f;
};

struct VehicleEntry {
  enum class Kind { Bike, Car };

  std::string name;
  Kind kind = Kind::Bike;
  int coins = 0;
  int cash = 0;
  bool owned = false;
  float speed = 0.0f, brake = 0.0f, handling = 0.0f;
  float fov = 60.0f;
  cc::Color colour = cc::colors::white;
  VehicleShape model;
  VehicleFinish finish;
};

struct VehicleFile {
  static constexpr const char* kFileName = "vehicles.json";
  static constexpr int kBikes = 5;  // numbers 0 to 4 are bikes, every later one a car

  int startIndex = 1;
  int paintPrice = 300;
  std::vector<VehicleEntry> vehicles;

  static VehicleFile load(const std::filesystem::path& contentDir);  // reads contentDir/vehicles.json
  static VehicleFile parse(const std::string& text, const std::string& fileName);

  // The file the scenes use: the one installed by the application, else the one in the source
  // tree's data folder (tests and tools run from the build tree).
  static const VehicleFile& current();
  static void install(VehicleFile file);
};
