#pragma once
// A small north-up map of the town for a corner of the play screen: the roads, the player
// (rider or vehicle) as an arrow along its heading, and the current target as a dot. It paints
// into a texture of its own, shown by the Image on the same object; the roads are painted once
// and the markers a few times a second, so it costs little per frame. The map follows the
// player, showing `radius` metres around it.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/drive/RoadGraph.h"

namespace cc {

class Texture;
class Image;

class Minimap : public Component {
 public:
  std::shared_ptr<const RoadGraph> roads;
  Ref<GameObject> player;  // what the arrow follows; set again when the rider boards
  Ref<GameObject> target;  // the dot; empty hides it
  float radius = 90.0f;    // metres from the centre to the edge of the map
  int pixels = 192;        // texture size
  float repaintSeconds = 0.1f;

  void onCreate() override;
  void onUpdate() override;
  void repaint();  // paints now (tests, and after a change of player or target)

  // Where a world point lands on the map texture, in pixels (x right = +X, y down = -Z).
  glm::vec2 toMap(const glm::vec3& world, const glm::vec3& centre) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
  float sinceRepaint_ = 0;
};

}  // namespace cc
