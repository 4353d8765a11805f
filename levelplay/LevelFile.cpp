/*
 * Turns the JSON text of the town and its levels into a LevelFile, checking each value as it is
 * read. LevelFile::parse goes through the document in a fixed order: roads, shop, start poses,
 * walks, delivery levels, then ramp courses. Reader supplies the checks, and each call hands it
 * the path of the value, such as "roads.segments[3]", so that a failure names its place. Road
 * nodes have to be read before the segments, which refer to them by number. The finished data then
 * answers two questions itself: whether a point lies in the shop, and what road graph the nodes
 * and segments make.
 */
#include "levelplay/LevelFile.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/ContentFile.h"
#include "platform/app/JsonReader.h"

using nlohmann::json;

namespace {

// Sizes that make sense for a town and its courses; positions are within 10 km (JsonReader).
constexpr float kMaxRoadWidth = 100.0f;
// Bounds the shop's width, depth and door alike.
constexpr float kMaxShopSize = 200.0f;
// Also the limit for a jump's gap and for the spacing of the ramp courses.
constexpr float kMaxPieceLength = 2000.0f;
constexpr float kMaxRampHeight = 100.0f;
constexpr std::size_t kMaxCustomers = 100;
constexpr std::size_t kMaxPieces = 200;

// Adds the one compound value this file format repeats, a position with a yaw, to the general JSON
// checks.
class Reader : public cc::JsonReader<LevelFileError> {
 public:
  using JsonReader::JsonReader;

  Pose pose(const json& v, const std::string& where) const {
    return {vec3(member(v, where, "position"), where + ".position"), number(member(v, where, "yaw"), where + ".yaw")};
  }
};

// The kind is read first because it decides which other members are required: a flat needs a
// length, a hump a length and height, a jump also a gap. Checkpoints and goals need none. Members
// that don't belong to the kind are not looked at, and the fields keep CoursePiece's defaults.
CoursePiece piece(const Reader& r, const json& v, const std::string& where) {
  using Kind = CoursePiece::Kind;
  CoursePiece p;
  p.kind = r.choice<Kind>(r.member(v, where, "kind"), where + ".kind",
                          {{"flat", Kind::Flat},
                           {"hump", Kind::Hump},
                           {"jump", Kind::Jump},
                           {"checkpoint", Kind::Checkpoint},
                           {"goal", Kind::Goal}});
  if (p.kind == Kind::Flat) {
    p.length = r.positive(r.member(v, where, "length"), where + ".length", kMaxPieceLength);
    // Optional, and read for flat pieces only; when absent, p.sideWater keeps its default.
    if (auto it = v.find("sideWater"); it != v.end()) {
      if (!it->is_boolean()) r.fail(where + ".sideWater", "is not true or false");
      p.sideWater = it->get<bool>();
    }
  } else if (p.kind == Kind::Hump || p.kind == Kind::Jump) {
    p.length = r.positive(r.member(v, where, "length"), where + ".length", kMaxPieceLength);
    p.height = r.positive(r.member(v, where, "height"), where + ".height", kMaxRampHeight);
    if (p.kind == Kind::Jump) p.gap = r.positive(r.member(v, where, "gap"), where + ".gap", kMaxPieceLength);
  }
  return p;
}

}  // namespace

// Optional members are verge, walks, sideWater, pickups and coinRows; the others go through
// r.member. A new field that existing files lack has to be read the optional way.
LevelFile LevelFile::parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  const json doc = r.parse(text);
  LevelFile f;

  const json& roads = r.member(doc, "the file", "roads");
  f.roadWidth = r.positive(r.member(roads, "roads", "width"), "roads.width", kMaxRoadWidth);
  f.pavementWidth = r.positive(r.member(roads, "roads", "pavement"), "roads.pavement", kMaxRoadWidth);
  if (auto it = roads.find("verge"); it != roads.end()) f.vergeWidth = r.positive(*it, "roads.verge", kMaxRoadWidth);
  const json& nodes = r.array(r.member(roads, "roads", "nodes"), "roads.nodes");
  for (std::size_t i = 0; i < nodes.size(); ++i)
    f.roadNodes.push_back(r.vec3(nodes[i], "roads.nodes[" + std::to_string(i) + "]"));
  const json& segments = r.array(r.member(roads, "roads", "segments"), "roads.segments");
  // Node numbers start at 0, so with 4 nodes a segment may name 0 to 3. With no nodes the range is
  // empty and no segment can pass.
  const int nodeCount = static_cast<int>(f.roadNodes.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string where = "roads.segments[" + std::to_string(i) + "]";
    const json& s = segments[i];
    // The next lines index s as a pair, so they count on r.fail not returning.
    if (!s.is_array() || s.size() != 2) r.fail(where, "is not a pair of node numbers");
    const int a = r.whole(s[0], where + "[0]", 0, nodeCount - 1);
    const int b = r.whole(s[1], where + "[1]", 0, nodeCount - 1);
    if (a == b) r.fail(where, "joins a node to itself");
    f.roadSegments.emplace_back(a, b);
  }

  const json& shop = r.member(doc, "the file", "shop");
  f.shop.pose = r.pose(shop, "shop");
  f.shop.width = r.positive(r.member(shop, "shop", "width"), "shop.width", kMaxShopSize);
  f.shop.depth = r.positive(r.member(shop, "shop", "depth"), "shop.depth", kMaxShopSize);
  f.shop.door = r.positive(r.member(shop, "shop", "door"), "shop.door", kMaxShopSize);
  // The door must be strictly narrower: a 10 wide shop with a door of 10 is refused.
  if (f.shop.door >= f.shop.width) r.fail("shop.door", "is not narrower than the shop");
  const json& start = r.member(doc, "the file", "start");
  f.vehicleStart = r.pose(r.member(start, "start", "vehicle"), "start.vehicle");
  f.riderStart = r.pose(r.member(start, "start", "rider"), "start.rider");

  if (const json* walks = r.optional(doc, "the file", "walks")) {
    const json& list = r.array(*walks, "walks");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "walks[" + std::to_string(i) + "]";
      PavementWalk w;
      w.spot = r.vec3(r.member(list[i], where, "spot"), where + ".spot");
      w.along = r.vec3(r.member(list[i], where, "along"), where + ".along", 1.0f);
      // Only the direction matters, so it is brought to length 1: (0.6, 0, 0.6) becomes about
      // (0.707, 0, 0.707). A vector of nearly no length can't be normalized without dividing by
      // about zero, so it becomes exactly zero, and users of along must expect that.
      if (glm::length(w.along) > 1e-3f)
        w.along = glm::normalize(w.along);
      else
        w.along = glm::vec3(0.0f);
      f.walks.push_back(w);
    }
  }

  const json& delivery = r.array(r.member(doc, "the file", "deliveryLevels"), "deliveryLevels");
  if (delivery.empty()) r.fail("deliveryLevels", "is empty");
  // Delivery levels take the level indexes from 0, so a file with more than 15 would run into the
  // indexes of the ramp courses.
  if (delivery.size() > kFirstRampLevel)
    r.fail("deliveryLevels",
           "has " + std::to_string(delivery.size()) + " levels; the ramp courses start at level index 15");
  for (std::size_t i = 0; i < delivery.size(); ++i) {
    const std::string where = "deliveryLevels[" + std::to_string(i) + "]";
    const json& v = delivery[i];
    DeliveryLevel level;
    // Whole seconds from 1 to 86400, one day; zero is refused, so a level has some time on its
    // clock.
    level.time = r.whole(r.member(v, where, "time"), where + ".time", 1, 24 * 3600);
    const json& serve = r.member(v, where, "serveInHotel");
    if (!serve.is_boolean()) r.fail(where + ".serveInHotel", "is not true or false");
    level.serveInHotel = serve.get<bool>();
    level.servingSet = r.whole(r.member(v, where, "servingSet"), where + ".servingSet", 0, 1);
    const json& customers = r.array(r.member(v, where, "customers"), where + ".customers", kMaxCustomers);
    if (customers.empty()) r.fail(where + ".customers", "is empty; a level has at least one customer");
    for (std::size_t c = 0; c < customers.size(); ++c)
      level.customers.push_back(r.pose(customers[c], where + ".customers[" + std::to_string(c) + "]"));
    // A level without pickups and one with an empty list end up the same, with no spots.
    if (auto it = v.find("pickups"); it != v.end()) {
      const json& spots = r.array(*it, where + ".pickups");
      for (std::size_t k = 0; k < spots.size(); ++k) {
        const std::string at = where + ".pickups[" + std::to_string(k) + "]";
        PickUpSpot spot;
        spot.position = r.vec3(r.member(spots[k], at, "position"), at + ".position");
        const json& cur = r.member(spots[k], at, "currency");
        // The type is tested first, because get<std::string>() on another JSON type throws the
        // library's own error, without the path given here. The two words are the ones
        // GameManager::Coin_Cash pays for.
        if (!cur.is_string() || (cur.get<std::string>() != "coin" && cur.get<std::string>() != "cash"))
          r.fail(at + ".currency", "is not \"coin\" or \"cash\"");
        spot.currency = cur.get<std::string>();
        level.pickups.push_back(spot);
      }
    }
    if (auto it = v.find("coinRows"); it != v.end()) {
      const json& rows = r.array(*it, where + ".coinRows");
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string at = where + ".coinRows[" + std::to_string(k) + "]";
        CoinRow row;
        row.from = r.vec3(r.member(rows[k], at, "from"), at + ".from");
        row.to = r.vec3(r.member(rows[k], at, "to"), at + ".to");
        // A count of 1 is valid, so code that spaces a row between from and to can't simply divide
        // by count - 1.
        row.count = r.whole(r.member(rows[k], at, "count"), at + ".count", 1, 100);
        level.coinRows.push_back(row);
      }
    }
    f.deliveryLevels.push_back(std::move(level));
  }

  const json& course = r.member(doc, "the file", "rampCourse");
  f.rampOrigin = r.vec3(r.member(course, "rampCourse", "origin"), "rampCourse.origin");
  f.rampWidth = r.positive(r.member(course, "rampCourse", "width"), "rampCourse.width", kMaxRoadWidth);
  f.rampSpacing = r.positive(r.member(course, "rampCourse", "spacing"), "rampCourse.spacing", kMaxPieceLength);
  // Unlike deliveryLevels, this list may be empty; the member itself must still be there.
  const json& ramps = r.array(r.member(doc, "the file", "rampLevels"), "rampLevels");
  for (std::size_t i = 0; i < ramps.size(); ++i) {
    const std::string where = "rampLevels[" + std::to_string(i) + "]";
    RampLevel level;
    level.time = r.whole(r.member(ramps[i], where, "time"), where + ".time", 1, 24 * 3600);
    const json& pieces = r.array(r.member(ramps[i], where, "course"), where + ".course", kMaxPieces);
    bool goal = false;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      level.course.push_back(piece(r, pieces[p], where + ".course[" + std::to_string(p) + "]"));
      // One goal anywhere in the course is enough; it need not be the last piece, and several are
      // accepted.
      goal = goal || level.course.back().kind == CoursePiece::Kind::Goal;
    }
    if (!goal) r.fail(where + ".course", "has no goal");
    f.rampLevels.push_back(std::move(level));
  }
  return f;
}

// Tests the ground plan only: height plays no part. The limits are exclusive, so a point exactly
// on the door line, with z = 0, is outside.
bool Shop::contains(const glm::vec3& world) const {
  const float r = glm::radians(pose.yaw);
  const glm::vec3 d = world - pose.position;
  // Into the shop's own frame: x across the front, z from the door inward.
  const float x = d.x * std::cos(r) - d.z * std::sin(r);
  // With yaw 90, depth 8 and width 10, a point 5 along world x from the shop's position gives x =
  // 0 and z = 5, which is inside.
  const float z = d.x * std::sin(r) + d.z * std::cos(r);
  return z > 0.0f && z < depth && std::abs(x) < width * 0.5f;
}

// Nodes go in first and in file order, because the segments refer to them by their place in
// roadNodes. Each road gets the same width.
cc::RoadGraph LevelFile::roadGraph() const {
  cc::RoadGraph g;
  for (const glm::vec3& n : roadNodes) g.addNode(n);
  for (const auto& [a, b] : roadSegments) g.addRoad(a, b, roadWidth);
  return g;
}

using FileOf = cc::ContentFile<LevelFile, LevelFileError>;

LevelFile LevelFile::load(const std::filesystem::path& contentDir) { return FileOf::load(contentDir); }
