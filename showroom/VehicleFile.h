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
//                 "rig" (the name of an entry of "rigs": how it is sat on and followed),
//                 "driving" (how it drives: the play physics uses these figures and the
//                 showroom's stat bars show them),
//                 "fov" (optional degrees, 60: the showroom camera's view of it),
//                 "colour" (the paint it leaves the factory in), "model", "finish"}
//   driving      {"topSpeedKmh", "acceleration" (m/s² from standstill), "braking" (m/s² of
//                 full brake), "steerDegrees" (front-wheel lock), "grip" (tyre friction, 1 to 8)}
//   rigs         {name: rig, ...}
//   rig          {"mass" (kg), "centerOfMassHeight" (m), "body": {"size", "center"} (the chassis
//                 box), "wheels": {"radius", "base" (front to rear axle), "track" (left to right,
//                 0 for two in line), "mountHeight"}, "getIn", "seat", "stow", "deliveryBox",
//                 "hands": [right, left], "feet": [right, left], "lookAt", "arrowHeight",
//                 "obstacleRadius" (how far road traffic keeps off it),
//                 "camera": {"views": [[distance, height, angle], ...]}}; points are [x, y, z]
//                 in the vehicle's frame: origin on the ground, +Z forward, +X its get-in side
//   model        {"size": [width, height, length] (metres, the whole vehicle), "wheelRadius",
//                 "trim" (colour of seats, bumpers and rack),
//                 "style" (optional: bikes "motorbike" (the default) or "scooter", cars
//                 "hatchback" (the default), "van" or "pickup"),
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

#include "platform/core/Installable.h"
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
  // What the model is drawn as: a step-through scooter or a motorbike; a hatchback, a van
  // or a pickup with its open bed behind the cabin.
  enum class Style { Motorbike, Scooter, Hatchback, Van, Pickup };
  Style style = Style::Motorbike;
  glm::vec3 size{1.0f};  // width, height, length
  float wheelRadius = 0.3f;
  cc::Color trim = cc::colors::black;
  bool fairing = false;      // bikes
  float cabinLength = 0.0f;  // cars
  float cabinHeight = 0.0f;
  float cabinOffset = 0.0f;
};

// How a vehicle drives.
struct DrivingFigures {
  float topSpeedKmh = 60.0f;
  float acceleration = 5.0f;  // m/s² from standstill, engine force over mass
  float braking = 6.5f;       // m/s² with every wheel braking in full
  float steerDegrees = 30.0f;
  float grip = 3.0f;

  // The showroom's stat bars, each 0 to 1 on a fixed scale, so two vehicles compare truly.
  static constexpr float kFullSpeedKmh = 100.0f;
  static constexpr float kFullBraking = 12.0f;
  static constexpr float kFullGrip = 5.0f;
  static constexpr float kFullSteer = 45.0f;
  float speedBar() const;
  float brakeBar() const;
  float handlingBar() const;  // grip and steering lock, half each
};

// How a vehicle is sat on, boarded, followed and held up by the physics: shared by every vehicle
// of one build.
struct VehicleRig {
  float mass = 1000.0f;
  float centerOfMassHeight = 0.3f;
  glm::vec3 bodySize{1.0f}, bodyCenter{0.0f};
  float wheelRadius = 0.3f, wheelBase = 1.4f, trackWidth = 0.0f, mountHeight = 0.5f;
  glm::vec3 getIn{0.0f}, seat{0.0f}, stow{0.0f}, deliveryBox{0.0f};
  glm::vec3 rightHand{0.0f}, leftHand{0.0f}, rightFoot{0.0f}, leftFoot{0.0f}, lookAt{0.0f, 1.0f, 6.0f};
  float arrowHeight = 2.5f;
  float obstacleRadius = 1.0f;
  struct View {
    float distance, height, angle;
  };
  std::vector<View> views;  // the first is the chase camera's start
};

struct VehicleEntry {
  enum class Kind { Bike, Car };

  std::string name;
  Kind kind = Kind::Bike;
  int coins = 0;
  int cash = 0;
  bool owned = false;
  std::string rigName;
  VehicleRig rig;  // the named rig, copied in
  DrivingFigures driving;
  float fov = 60.0f;
  cc::Color colour = cc::colors::white;
  VehicleShape model;
  VehicleFinish finish;
};

struct VehicleFile : cc::Installable<VehicleFile> {  // current(): the one the game reads
  static constexpr const char* kServiceName = "vehicle file (vehicles.json)";
  static constexpr const char* kFileName = "vehicles.json";
  static constexpr int kBikes = 5;  // numbers 0 to 4 are bikes, every later one a car

  bool isCar(int number) const;  // vehicle number is a car; false for a number it does not have

  int startIndex = 1;
  int paintPrice = 300;
  std::vector<VehicleEntry> vehicles;

  static VehicleFile load(const std::filesystem::path& contentDir);  // reads contentDir/vehicles.json
  static VehicleFile parse(const std::string& text, const std::string& fileName);
};
