/*
 * Turns the JSON text of the vehicle list into a VehicleFile and rejects it at the first value
 * that breaks a rule. parse() makes one Reader and hands it down by reference: vehicle() fills an
 * entry through driving(), shape() and finish(), then parse() looks up the rig that entry names
 * and has rig() read it. The helpers take the path of their value in "where", so that a failure
 * can point at the exact member. They count on fail() not returning, since the code after it uses
 * the value just checked. The bar methods and isCar() work on the finished data alone.
 */
#include "showroom/VehicleFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/ContentFile.h"
#include "platform/app/JsonReader.h"

using nlohmann::json;

namespace {

// Upper bound for the coin and cash prices of a vehicle and for the price of a paint job.
constexpr int kMaxPrice = 1000000;

// Reads members of the document and turns every mistake into one message naming the member.
class Reader : public cc::JsonReader<VehicleFileError> {
 public:
  using JsonReader::JsonReader;
};

// Path of an array element for messages: at("vehicles", 3) gives "vehicles[3]".
std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Reads the model's measurements. The kind has to be known by now, because it picks the default
// style and decides which members may appear. The size comes first because later limits are
// derived from it.
VehicleShape shape(const Reader& r, const json& v, const std::string& where, VehicleEntry::Kind kind) {
  VehicleShape s;
  const json& size = r.array(r.member(v, where, "size"), where + ".size");
  // Has to come before the indexing below: reading past the end of a const json array is undefined
  // behaviour, not an exception.
  if (size.size() != 3) r.fail(where + ".size", "is not [width, height, length]");
  s.size = {r.number(size[0], where + ".size[0]", 0.2f, 4.0f), r.number(size[1], where + ".size[1]", 0.5f, 4.0f),
            r.number(size[2], where + ".size[2]", 1.0f, 10.0f)};
  s.wheelRadius = r.number(r.member(v, where, "wheelRadius"), where + ".wheelRadius", 0.1f, 1.0f);
  // Twice the radius is the wheel's diameter, so a radius of 0.3 needs a vehicle taller than 0.6.
  if (s.wheelRadius * 2.0f >= s.size.y) r.fail(where + ".wheelRadius", "makes the wheels taller than the vehicle");
  // Four radii are two wheels end to end: with a radius of 0.3 the length must exceed 1.2.
  if (s.wheelRadius * 4.0f >= s.size.z) r.fail(where + ".wheelRadius", "leaves no room between the wheels");
  s.trim = r.colour(r.member(v, where, "trim"), where + ".trim");
  using Style = VehicleShape::Style;
  const bool bike = kind == VehicleEntry::Kind::Bike;
  s.style = bike ? Style::Motorbike : Style::Hatchback;
  if (const json* style = r.optional(v, where, "style")) {
    s.style = r.choice<Style>(*style, where + ".style",
                              {{"motorbike", Style::Motorbike},
                               {"scooter", Style::Scooter},
                               {"hatchback", Style::Hatchback},
                               {"van", Style::Van},
                               {"pickup", Style::Pickup}});
    // A style has to suit the kind, so "scooter" on a car fails with "belongs to a bike" and "van"
    // on a bike with "belongs to a car".
    const bool bikeStyle = s.style == Style::Motorbike || s.style == Style::Scooter;
    if (bikeStyle != bike) r.fail(where + ".style", bike ? "belongs to a car" : "belongs to a bike");
  }
  if (bike) {
    // A member of the other kind is refused rather than ignored, so a misplaced one is noticed.
    // The car branch does the same with "fairing".
    if (r.optional(v, where, "cabin")) r.fail(where + ".cabin", "belongs to a car");
    if (const json* f = r.optional(v, where, "fairing")) s.fairing = r.flag(*f, where + ".fairing");
  } else {
    if (r.optional(v, where, "fairing")) r.fail(where + ".fairing", "belongs to a bike");
    const std::string w = where + ".cabin";
    const json& cabin = r.member(v, where, "cabin");
    s.cabinLength = r.number(r.member(cabin, w, "length"), w + ".length", 0.3f, s.size.z);
    s.cabinHeight = r.number(r.member(cabin, w, "height"), w + ".height", 0.2f, s.size.y);
    s.cabinOffset = r.number(r.member(cabin, w, "offset"), w + ".offset", -s.size.z, s.size.z);
    // What remains under the cabin is the body, and it must rise above the wheel radius. A height
    // of 1.5 with a cabin of 1.0 leaves 0.5, so a radius of 0.4 passes and 0.5 fails.
    if (s.size.y - s.cabinHeight <= s.wheelRadius) r.fail(w + ".height", "leaves no body above the wheels");
    // The offset is measured from the middle, so the cabin's farther end lies at |offset| plus
    // half its length. In a body 4 long, a cabin of 2 may shift by 1 either way, as 1 + 1 reaches
    // the end at 2. The small tolerance keeps float rounding from refusing a cabin that ends flush
    // with the body.
    if (std::fabs(s.cabinOffset) + s.cabinLength * 0.5f > s.size.z * 0.5f + 1e-4f)
      r.fail(w, "reaches past the ends of the body");
  }
  return s;
}

VehicleFinish finish(const Reader& r, const json& v, const std::string& where) {
  VehicleFinish f;
  f.pattern = r.choice<VehicleFinish::Pattern>(r.member(v, where, "pattern"), where + ".pattern",
                                               {{"stripes", VehicleFinish::Pattern::Stripes},
                                                {"band", VehicleFinish::Pattern::Band},
                                                {"checker", VehicleFinish::Pattern::Checker},
                                                {"dots", VehicleFinish::Pattern::Dots}});
  f.base = r.colour(r.member(v, where, "base"), where + ".base");
  f.accent = r.colour(r.member(v, where, "accent"), where + ".accent");
  return f;
}

// Passes on no range for the coordinates, so a caller that needs one, as with the body size,
// checks it afterwards.
glm::vec3 point(const Reader& r, const json& object, const std::string& where, const char* name) {
  return r.vec3(r.member(object, where, name), where + "." + name);
}

// Reads one rig without knowing which vehicle uses it. Rules that depend on the kind, such as a
// track of 0 for bikes, are therefore left to parse().
VehicleRig rig(const Reader& r, const json& v, const std::string& where) {
  VehicleRig g;
  g.mass = r.number(r.member(v, where, "mass"), where + ".mass", 20.0f, 10000.0f);
  g.centerOfMassHeight = r.number(r.member(v, where, "centerOfMassHeight"), where + ".centerOfMassHeight", 0.0f, 3.0f);
  const std::string wb = where + ".body";
  const json& body = r.member(v, where, "body");
  g.bodySize = point(r, body, wb, "size");
  if (g.bodySize.x <= 0.0f || g.bodySize.y <= 0.0f || g.bodySize.z <= 0.0f)
    r.fail(wb + ".size", "is not a positive size");
  g.bodyCenter = point(r, body, wb, "center");
  const std::string ww = where + ".wheels";
  const json& wheels = r.member(v, where, "wheels");
  g.wheelRadius = r.number(r.member(wheels, ww, "radius"), ww + ".radius", 0.1f, 1.0f);
  g.wheelBase = r.number(r.member(wheels, ww, "base"), ww + ".base", 0.3f, 8.0f);
  g.trackWidth = r.number(r.member(wheels, ww, "track"), ww + ".track", 0.0f, 4.0f);
  g.mountHeight = r.number(r.member(wheels, ww, "mountHeight"), ww + ".mountHeight", 0.1f, 3.0f);
  g.getIn = point(r, v, where, "getIn");
  g.seat = point(r, v, where, "seat");
  g.stow = point(r, v, where, "stow");
  g.deliveryBox = point(r, v, where, "deliveryBox");
  // Reads a two-element array into a right and a left point. The file lists the right one first,
  // which is the +X side.
  const auto pair = [&](const char* name, glm::vec3& right, glm::vec3& left) {
    const std::string w = where + "." + name;
    const json& two = r.array(r.member(v, where, name), w);
    if (two.size() != 2) r.fail(w, "is not [right, left]");
    right = r.vec3(two[0], w + "[0]");
    left = r.vec3(two[1], w + "[1]");
  };
  pair("hands", g.rightHand, g.leftHand);
  pair("feet", g.rightFoot, g.leftFoot);
  g.lookAt = point(r, v, where, "lookAt");
  g.arrowHeight = r.number(r.member(v, where, "arrowHeight"), where + ".arrowHeight", 0.5f, 10.0f);
  g.obstacleRadius = r.number(r.member(v, where, "obstacleRadius"), where + ".obstacleRadius", 0.1f, 5.0f);
  const std::string wc = where + ".camera";
  const json& camera = r.member(v, where, "camera");
  const json& views = r.array(r.member(camera, wc, "views"), wc + ".views");
  if (views.empty()) r.fail(wc + ".views", "holds no view");
  for (std::size_t i = 0; i < views.size(); ++i) {
    // The three numbers are distance, height and angle, borrowed into a vec3 only for reading; x
    // is thus the distance behind the vehicle and must be positive.
    const glm::vec3 view = r.vec3(views[i], at(wc + ".views", i));
    if (view.x <= 0.0f) r.fail(at(wc + ".views", i), "puts the camera in front of the vehicle");
    g.views.push_back({view.x, view.y, view.z});
  }
  return g;
}

// The upper limits lie above the full scale of the stat bars: a top speed of 300 is accepted
// although the bar is full at 100.
DrivingFigures driving(const Reader& r, const json& v, const std::string& where) {
  DrivingFigures d;
  d.topSpeedKmh = r.number(r.member(v, where, "topSpeedKmh"), where + ".topSpeedKmh", 10.0f, 300.0f);
  d.acceleration = r.number(r.member(v, where, "acceleration"), where + ".acceleration", 0.5f, 30.0f);
  d.braking = r.number(r.member(v, where, "braking"), where + ".braking", 0.5f, 30.0f);
  d.steerDegrees = r.number(r.member(v, where, "steerDegrees"), where + ".steerDegrees", 5.0f, 60.0f);
  d.grip = r.number(r.member(v, where, "grip"), where + ".grip", 1.0f, 8.0f);
  return d;
}

// Reads everything of an entry except its rig, of which it keeps just the name; parse() resolves
// that. Optional members that are absent leave the defaults of VehicleEntry in place.
VehicleEntry vehicle(const Reader& r, const json& v, const std::string& where, std::size_t index) {
  VehicleEntry e;
  e.name = r.text(r.member(v, where, "name"), where + ".name");
  e.kind = r.choice<VehicleEntry::Kind>(r.member(v, where, "kind"), where + ".kind",
                                        {{"bike", VehicleEntry::Kind::Bike}, {"car", VehicleEntry::Kind::Car}});
  // The play scene tells bikes from cars by number alone, so the file must agree with it.
  const bool bikeNumber = index < static_cast<std::size_t>(VehicleFile::kBikes);
  // Index 4 must be a bike and index 5 a car. The message names the kind the file gave, which on a
  // mismatch is the opposite of what the number calls for.
  if (bikeNumber != (e.kind == VehicleEntry::Kind::Bike))
    r.fail(where + ".kind", std::string("is \"") + (bikeNumber ? "car" : "bike") +
                                "\", but numbers 0 to 4 are bikes and later ones cars");
  e.coins = r.whole(r.member(v, where, "coins"), where + ".coins", 0, kMaxPrice);
  e.cash = r.whole(r.member(v, where, "cash"), where + ".cash", 0, kMaxPrice);
  if (const json* o = r.optional(v, where, "owned")) e.owned = r.flag(*o, where + ".owned");
  if (r.optional(v, where, "stats")) r.fail(where + ".stats", "is gone: the stat bars show the \"driving\" figures");
  e.rigName = r.text(r.member(v, where, "rig"), where + ".rig");
  e.driving = driving(r, r.member(v, where, "driving"), where + ".driving");
  if (const json* f = r.optional(v, where, "fov")) e.fov = r.number(*f, where + ".fov", 10.0f, 120.0f);
  e.colour = r.colour(r.member(v, where, "colour"), where + ".colour");
  e.model = shape(r, r.member(v, where, "model"), where + ".model", e.kind);
  e.finish = finish(r, r.member(v, where, "finish"), where + ".finish");
  return e;
}

}  // namespace

VehicleFile VehicleFile::parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  // Must outlive the loop: rigs, list and the iterator found below all refer into this document,
  // while the result is built from values.
  const json doc = r.parse(text);
  if (!doc.is_object()) r.fail("the file", "is not an object");
  VehicleFile f;
  const json& rigs = r.member(doc, "the file", "rigs");
  if (!rigs.is_object()) r.fail("rigs", "is not an object of named rigs");
  const json& list = r.array(r.member(doc, "the file", "vehicles"), "vehicles");
  // Two is the least that keeps the default startIndex of 1 a valid index when the file leaves it
  // out.
  if (list.size() < 2)
    r.fail("vehicles", "holds " + std::to_string(list.size()) + " vehicles; the showroom needs at least two");
  for (std::size_t i = 0; i < list.size(); ++i) {
    VehicleEntry e = vehicle(r, list[i], at("vehicles", i), i);
    const auto found = rigs.find(e.rigName);
    if (found == rigs.end())
      r.fail(at("vehicles", i) + ".rig", "\"" + cc::excerpt(e.rigName) + "\" is not one of \"rigs\"");
    // Read again for each vehicle that names it, so every entry owns a copy. A rig that no vehicle
    // names is not checked beyond being a member of "rigs".
    e.rig = rig(r, *found, "rigs." + e.rigName);
    // Two wheels in line balance a bike; a car stands on four.
    if ((e.kind == VehicleEntry::Kind::Bike) != (e.rig.trackWidth == 0.0f))
      r.fail(at("vehicles", i) + ".rig",
             "\"" + e.rigName +
                 (e.kind == VehicleEntry::Kind::Bike ? "\" has a wheel track; a bike's is 0"
                                                     : "\" has no wheel track; a car needs one"));
    f.vehicles.push_back(std::move(e));
  }
  // Known only once the list is read: seven vehicles allow a startIndex from 0 to 6.
  const int last = static_cast<int>(f.vehicles.size()) - 1;
  if (const json* s = r.optional(doc, "the file", "startIndex")) f.startIndex = r.whole(*s, "startIndex", 0, last);
  if (const json* p = r.optional(doc, "the file", "paintPrice")) f.paintPrice = r.whole(*p, "paintPrice", 0, kMaxPrice);
  return f;
}

using FileOf = cc::ContentFile<VehicleFile, VehicleFileError>;

VehicleFile VehicleFile::load(const std::filesystem::path& contentDir) { return FileOf::load(contentDir); }

// 60 km/h on the scale of 100 fills 0.6 of the bar; anything from 100 up fills it.
float DrivingFigures::speedBar() const { return std::clamp(topSpeedKmh / kFullSpeedKmh, 0.0f, 1.0f); }

float DrivingFigures::brakeBar() const { return std::clamp(braking / kFullBraking, 0.0f, 1.0f); }

// Each half is scaled by its own full value, then added: grip 3 of 5 gives 0.3 and 30 of 45
// degrees gives 0.33, together 0.63. Grip 8 with 60 degrees would come to 1.47 and is cut to 1.
float DrivingFigures::handlingBar() const {
  return std::clamp(0.5f * grip / kFullGrip + 0.5f * steerDegrees / kFullSteer, 0.0f, 1.0f);
}

// The bounds are tested first, so a negative or too large number, or an empty list, gives false
// without touching the vector.
bool VehicleFile::isCar(int number) const {
  return number >= 0 && static_cast<std::size_t>(number) < vehicles.size() &&
         vehicles[static_cast<std::size_t>(number)].kind == VehicleEntry::Kind::Car;
}
