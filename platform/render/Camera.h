#pragma once
// A camera: the view from its object, looking along the object's forward (+Z) with +Y up.
// The renderer draws with every active, enabled camera in order of depth; the scene's main
// camera is the one game code asks for by Camera::main().
//
// Screen points are in pixels, x from the left and y from the top of the screen.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/render/Color.h"

namespace cc {

struct ViewRay {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
 public:
  enum class Clear { Sky, SolidColor, DepthOnly };

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Clear clearFlags = Clear::Sky;
  Color backgroundColor{0.53f, 0.76f, 0.95f, 1.0f};  // the sky, or the solid clear colour
  float depth = 0.0f;                                // cameras draw in increasing depth; the later one draws over

  // The active, enabled camera tagged "MainCamera" (the first such), else the first active,
  // enabled camera, else nullptr.
  static Camera* main();
  static const std::vector<Camera*>& all();  // active and enabled, creation order

  glm::mat4 viewMatrix() const;                    // world to camera space (+Z ahead)
  glm::mat4 projectionMatrix(float aspect) const;  // camera to clip space, depth -1..1
  // Pixel position of a world point; z is its distance ahead of the camera (negative behind).
  glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // The ray from the near plane through a pixel, in world space.
  ViewRay screenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

  void onEnable() override;
  void onDisable() override;

 private:
  LiveList<Camera>::Place place_;
};

}  // namespace cc
