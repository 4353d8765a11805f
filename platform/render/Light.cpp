/*
 * Keeps one shared list of lights, which onEnable joins, onDisable leaves and all() exposes.
 */
#include "platform/render/Light.h"

namespace cc {
namespace {
LiveList<Light>& live() {
  static LiveList<Light> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::all() { return live().items(); }
void Light::onEnable() { place_.join(live(), this); }
void Light::onDisable() { place_.leave(); }

}  // namespace cc
