#pragma once
// A light of the scene. The renderer lights with every active, enabled light; switching the
// component off (setEnabled(false)) is how a lamp goes dark.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/render/Color.h"

namespace cc {

class Light : public Component {
 public:
  enum class Type { Directional, Point, Spot };

  Type type = Type::Directional;  // a directional light shines along its object's forward (+Z)
  Color color = colors::white;
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot lights, metres
  float spotAngle = 30.0f;  // spot lights, full cone, degrees
  bool shadows = false;

  Light() = default;
  explicit Light(Type t, const Color& c = colors::white, float i = 1.0f) : type(t), color(c), intensity(i) {}

  static const std::vector<Light*>& all();  // active and enabled, creation order

  void onEnable() override;
  void onDisable() override;

 private:
  LiveList<Light>::Place place_;
};

}  // namespace cc
