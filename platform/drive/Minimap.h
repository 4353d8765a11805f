#pragma once
// A small north-up map of the town for a corner of the play screen: the roads, the player
// (rider or vehicle) as an arrow along its heading, and the current target as a dot. The map
// follows the player, showing `radius` metres around it.
//
// The roads of the whole town are painted once into a texture of their own; following the
// player only moves the window of it the Image shows. The arrow and the dot are small images
// of their own over the map, moved each frame, so nothing is painted per frame. Headless (no
// window to show it) nothing is painted at all.
#include <array>
#include <memory>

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
  Ref<GameObject> player;  // what the arrow follows; set again when the rider boards
  Ref<GameObject> target;  // the dot; empty hides it
  float radius = 90.0f;    // metres from the centre to the edge of the map
  int pixels = 192;        // texture pixels across the shown map

  void onCreate() override;
  void onUpdate() override;
  void repaint();  // brings the view and the markers up to date now (tests, a change of player)

  // Where a world point lands on the shown map, in pixels (x right = +X, y down = -Z).
  glm::vec2 toMap(const glm::vec3& world, const glm::vec3& centre) const;
  // The whole town's road texture (null headless) and the top-left pixel of it now shown.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  glm::ivec2 viewCorner() const;
  GameObject* arrow() const { return arrow_.get(); }
  GameObject* dot() const { return dot_.get(); }
  int heading() const { return heading_; }  // which of the arrow's directions shows, 0 = north, clockwise

 private:
  void paintRoads();
  void makeMarkers();
  void place(GameObject* marker, glm::vec2 mapPoint, float sizePixels);

  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Sprite> view_;
  std::array<std::shared_ptr<Sprite>, kHeadings> arrows_;
  glm::vec2 origin_{0.0f};  // world x and z of the texture's top-left corner
  Ref<GameObject> arrow_, dot_;
  int heading_ = 0;
  bool painting_ = true;
};

}  // namespace cc
