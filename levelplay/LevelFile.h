#pragma once
// levels.json in the content folder: what a level designer changes about the play scene.
//
//   roads          the town's road graph: junction "nodes" ([x, y, z]) and two-way "segments"
//                  ([node, node]), with the road "width" and the "pavement" width on each side;
//                  optional "verge": the grass between the pavement and the buildings' lots
//   shop           {"position", "yaw", "width", "depth", "door"}: the pizza shop; position is
//                  the middle of its door, the shop reaching "depth" along its +Z
//   start          {"vehicle": pose, "rider": pose}: where a delivery level starts
//   deliveryLevels levels 0 to 14: {"time", "serveInHotel", "servingSet" (0 or 1),
//                  "customers": [pose, ...]} with one customer pose (the middle of its
//                  parking zone on the road, yaw the parking direction) per customer; optional
//                  "pickups": [{"position", "currency": "coin" | "cash"}] and "coinRows":
//                  [{"from", "to", "count"}] by the roads
//   rampCourse     {"origin", "width", "spacing"}: where the ramp courses are laid out
//   rampLevels     levels from 15: {"time", "course": [piece, ...]}, pieces laid end to end
//                  along +Z: {"kind": "flat", "length", "sideWater"?}, {"kind": "hump",
//                  "length", "height"}, {"kind": "jump", "length", "height", "gap"},
//                  {"kind": "checkpoint"}, {"kind": "goal"}
//
// A pose is {"position": [x, y, z], "yaw": degrees}. Every problem is a LevelFileError that
// names the file and the member that is wrong.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Installable.h"
#include "platform/drive/RoadGraph.h"

class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Pose {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // degrees; 0 faces +Z, 90 faces +X
};

struct Shop {
  Pose pose;  // the middle of the door; +Z of this frame is into the shop
  float width = 20.0f, depth = 16.0f, door = 3.2f;
  bool contains(const glm::vec3& world) const;  // inside the walls
};

// A pick-up spot paying "coin" or "cash"; a straight row of roadside coins.
struct PickUpSpot {
  glm::vec3 position{0.0f};
  std::string currency = "coin";
};
struct CoinRow {
  glm::vec3 from{0.0f}, to{0.0f};
  int count = 1;  // coins from `from` to `to`, evenly spaced
};

struct DeliveryLevel {
  int time = 100;
  bool serveInHotel = false;
  int servingSet = 0;
  std::vector<Pose> customers;      // at least one
  std::vector<PickUpSpot> pickups;  // optional
  std::vector<CoinRow> coinRows;    // optional
};

// A passer-by's beat: the spot on a pavement it paces about, a few metres each way along the
// pavement's direction; one with no direction stands still.
struct PavementWalk {
  glm::vec3 spot{0.0f};
  glm::vec3 along{0.0f};  // unit, or zero
};

struct CoursePiece {
  enum class Kind { Flat, Hump, Jump, Checkpoint, Goal };
  Kind kind = Kind::Flat;
  float length = 0.0f;  // along the course
  float height = 0.0f;  // of a hump's or a jump's ramp
  float gap = 0.0f;     // the water a jump clears
  bool sideWater = false;
};

struct RampLevel {
  int time = 60;
  std::vector<CoursePiece> course;
};

struct LevelFile : cc::Installable<LevelFile> {  // current(): the one the game reads
  static constexpr const char* kServiceName = "level file (levels.json)";
  static constexpr const char* kFileName = "levels.json";
  static constexpr int kFirstRampLevel = 15;  // level index of the first ramp course

  std::vector<glm::vec3> roadNodes;
  std::vector<std::pair<int, int>> roadSegments;
  float roadWidth = 10.0f;
  float pavementWidth = 3.0f;
  float vergeWidth = 1.5f;
  Shop shop;
  Pose vehicleStart, riderStart;
  std::vector<DeliveryLevel> deliveryLevels;
  std::vector<PavementWalk> walks;  // the town's passers-by
  glm::vec3 rampOrigin{400.0f, 4.0f, 0.0f};
  float rampWidth = 12.0f;
  float rampSpacing = 60.0f;
  std::vector<RampLevel> rampLevels;

  cc::RoadGraph roadGraph() const;  // the roads, as the autopilot and the traffic plan over them

  static LevelFile load(const std::filesystem::path& contentDir);  // reads contentDir/levels.json
  static LevelFile parse(const std::string& text, const std::string& fileName);
};
