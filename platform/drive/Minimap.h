#pragma once
// A north-up map of the town: the roads, the player (rider or vehicle) as an arrow along its
// heading, the current target as a dot, and when asked the way there by road as a line and the
// coins still lying about as small dots. The corner map follows the player, showing `radius`
// metres around it; the whole-town map shows all of the town at once.
//
// The roads of the whole town are painted once into a texture of their own; following the
// player only moves the window of it the Image shows. The arrow and the dots are small images
// of their own over the map, moved each frame, so nothing is painted per frame; only a new way
// repaints the line. Headless (no window to show it) nothing is painted at all.
//
// The arrow is a disc with one nose out in front, ringed in dark: a plain triangle at this size
// reads as pointing along whichever edge looks longest, and its back corners as noses, so after
// a turn it could seem to send the player the other way.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/drive/RoadGraph.h"

namespace cc {

class Texture;
class Image;
class Sprite;

class Minimap : public Component {
 public:
  static constexpr int kHeadings = 16;  // arrow directions painted, 22.5 degrees apart

  std::shared_ptr<const RoadGraph> roads;
  Ref<GameObject> player;              // what the arrow follows; set again when the rider boards
  Ref<GameObject> target;              // the dot; empty hides it
  std::vector<Ref<GameObject>> coins;  // small dots while each is shown
  float radius = 90.0f;                // metres from the centre to the edge of the map
  int pixels = 192;                    // texture pixels across the shown map
  bool wholeTown = false;              // the whole town at once (radius and centre from the roads), not following
  float markerScale = 1.0f;            // the arrow and the dots, against their corner-map size

  void onCreate() override;
  void onUpdate() override;
  void repaint();  // brings the view and the markers up to date now (tests, a change of player)

  // The way to show as a line over the roads (world points); empty shows none. Repaints the
  // line only when the way changed.
  void setRoute(const std::vector<glm::vec3>& points);
  const std::vector<glm::vec3>& route() const { return route_; }

  // Where a world point lands on the shown map, in pixels (x right = +X, y down = -Z).
  glm::vec2 toMap(const glm::vec3& world, const glm::vec3& centre) const;
  // The whole town's road texture (null headless) and the top-left pixel of it now shown.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  glm::ivec2 viewCorner() const;
  GameObject* arrow() const { return arrow_.get(); }
  GameObject* dot() const { return dot_.get(); }
  GameObject* coinDot(std::size_t i) const { return i < coinDots_.size() ? coinDots_[i].get() : nullptr; }
  glm::vec3 centre() const;                 // the world point at the middle of the shown map
  int heading() const { return heading_; }  // which of the arrow's directions shows, 0 = north, clockwise

 private:
  void paintRoads();
  void paintRoute();
  void makeMarkers();
  GameObject* makeMarker(const char* name, std::shared_ptr<Sprite> sprite);
  void place(GameObject* marker, glm::vec2 mapPoint, float sizePixels);
  void placeDot(GameObject* dot, const GameObject* at, glm::vec3 centre, glm::vec2 shift, float sizePixels);

  std::shared_ptr<Texture> texture_;
  std::vector<std::uint8_t> roadsOnly_;  // the road picture without a way over it
  std::vector<glm::vec3> route_;
  glm::vec3 townMiddle_{0.0f};
  std::shared_ptr<Sprite> coinSprite_;
  std::vector<Ref<GameObject>> coinDots_;
  std::shared_ptr<Sprite> view_;
  std::array<std::shared_ptr<Sprite>, kHeadings> arrows_;
  glm::vec2 origin_{0.0f};  // world x and z of the texture's top-left corner
  Ref<GameObject> arrow_, dot_;
  int heading_ = 0;
  bool painting_ = true;
};

}  // namespace cc
