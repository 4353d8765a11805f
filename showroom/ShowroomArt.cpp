/*
 * Paints small side-view pictures and symbols into textures and wraps them as sprites. A thumbnail
 * is laid out in metres taken from the vehicle's shape, scaled by one factor k to pixels, and
 * built up back to front: body parts first, wheels last. The symbols are painted on the first
 * request and then shared.
 */
#include "showroom/ShowroomArt.h"

#include <algorithm>

#include "platform/render/Icons.h"
#include "platform/render/Texture.h"

namespace {

constexpr int kWidth = 200, kHeight = 120;
const cc::Color kTyre = cc::hexColor(0x1c1c1c);
const cc::Color kGlass = cc::hexColor(0x9fc9e6);

std::shared_ptr<cc::Sprite> icon(const char* name, void (*paint)(cc::Texture&, glm::vec2, float, const cc::Color&)) {
  auto t = cc::Texture::create(name, 96, 96);
  paint(*t, {48.0f, 48.0f}, 80.0f, cc::colors::white);
  return cc::Sprite::create(name, t);
}

// Separate from icon() because the arrow painter takes an angle as well: 0 degrees serves for Next
// and 180 for Previous.
std::shared_ptr<cc::Sprite> arrow(const char* name, float degrees) {
  auto t = cc::Texture::create(name, 96, 96);
  cc::icons::arrow(*t, {48.0f, 48.0f}, 80.0f, degrees, cc::colors::white);
  return cc::Sprite::create(name, t);
}

}  // namespace

std::shared_ptr<cc::Sprite> vehicleThumbnail(const VehicleEntry& vehicle) {
  auto t = cc::Texture::create(vehicle.name + " thumbnail", kWidth, kHeight);
  const VehicleShape& s = vehicle.model;
  // Metres to pixels so that the longest vehicle fills the picture's width.
  const float k = std::min(170.0f / std::max(s.size.z, 3.0f), 90.0f / std::max(s.size.y, 1.0f));
  // Pixel y grows downwards, so every height is subtracted from ground. A car 4 m long and 1.5 m
  // high gets k = min(42.5, 60) = 42.5 pixels per metre. The 3 m floor keeps short vehicles small:
  // a scooter 1.8 m long and 1.1 m high gets k = 56.7 and is 102 pixels long, not 170.
  const float ground = 105.0f, cx = kWidth * 0.5f;
  // axle is the distance from the middle to each wheel's centre, chosen so that the tyre's outer
  // edge meets the end of the vehicle.
  const float r = s.wheelRadius * k, axle = (s.size.z * 0.5f - s.wheelRadius) * k;
  const float length = s.size.z * k;
  // Style is tested before kind because a scooter is also of kind Bike and would otherwise be
  // drawn as a motorbike.
  if (s.style == VehicleShape::Style::Scooter) {
    // Step-through: a low floor, a shield before the legs, a round shell over the rear wheel.
    t->drawLine({cx - axle * 0.5f, ground - r * 1.1f}, {cx + axle * 0.6f, ground - r * 1.1f}, 0.08f * k, s.trim);
    t->fillRoundedRect(cx - 0.47f * length, ground - r - 0.45f * k, 0.42f * length, 0.38f * k, 0.15f * k,
                       vehicle.colour);
    t->fillRoundedRect(cx - 0.4f * length, ground - r - 0.55f * k, 0.3f * length, 0.1f * k, 0.05f * k, s.trim);
    t->drawLine({cx + axle - 0.25f * k, ground - r * 1.1f}, {cx + axle - 0.12f * k, ground - s.size.y * k + 0.15f * k},
                0.12f * k, vehicle.colour);
    t->drawLine({cx + axle, ground - r}, {cx + axle - 0.1f * k, ground - s.size.y * k}, 0.06f * k, cc::colors::gray);
  } else if (vehicle.kind == VehicleEntry::Kind::Bike) {
    t->drawLine({cx - axle, ground - r}, {cx + axle * 0.6f, ground - r - 0.3f * k}, 0.22f * k, vehicle.colour);
    t->fillRoundedRect(cx - 0.45f * length, ground - r - 0.55f * k, 0.45f * length, 0.3f * k, 0.1f * k, vehicle.colour);
    t->fillRoundedRect(cx - 0.35f * length, ground - r - 0.65f * k, 0.3f * length, 0.1f * k, 0.05f * k, s.trim);
    t->drawLine({cx + axle, ground - r}, {cx + axle - 0.1f * k, ground - s.size.y * k}, 0.07f * k, cc::colors::gray);
    if (s.fairing)
      t->fillRoundedRect(cx + axle - 0.35f * k, ground - r - 0.7f * k, 0.25f * k, 0.45f * k, 0.08f * k, vehicle.colour);
  } else {
    // Both are heights above the ground. The file reader demands more body below the cabin than
    // one wheel radius, so top stays above bottom, which is 0.55 of a radius.
    const float top = (s.size.y - s.cabinHeight) * k, bottom = s.wheelRadius * 0.55f * k;
    t->fillRoundedRect(cx - length * 0.5f, ground - top, length, top - bottom, 0.12f * k, vehicle.colour);
    const float cabin = s.cabinLength * k, offset = s.cabinOffset * k;
    // The extra 0.1 m reaches down into the body, so the cabin's rounded lower corners leave no
    // gap.
    t->fillRoundedRect(cx + offset - cabin * 0.5f, ground - s.size.y * k, cabin, s.cabinHeight * k + 0.1f * k,
                       0.12f * k, vehicle.colour);
    t->fillRoundedRect(cx + offset - cabin * 0.42f, ground - s.size.y * k + 0.08f * k, cabin * 0.84f,
                       s.cabinHeight * k * 0.6f, 0.06f * k, kGlass);
    if (s.style == VehicleShape::Style::Pickup) {  // the bed's side wall behind the cabin
      const float back = cx + offset - cabin * 0.5f;
      t->fillRoundedRect(cx - length * 0.5f, ground - top - 0.25f * k, back - (cx - length * 0.5f) - 0.04f * k,
                         0.27f * k, 0.05f * k, vehicle.colour);
    }
  }
  // Drawn after the body so that the wheels cover its lower edge.
  for (float side : {-1.0f, 1.0f}) {
    t->fillCircle({cx + side * axle, ground - r}, r, kTyre);
    t->fillCircle({cx + side * axle, ground - r}, r * 0.45f, cc::colors::gray);
  }
  t->markChanged();
  return cc::Sprite::create(vehicle.name, t);
}

const ShowroomIcons& showroomIcons() {
  static const ShowroomIcons icons{icon("Lock", cc::icons::lock), arrow("Previous", 180.0f), arrow("Next", 0.0f)};
  return icons;
}
