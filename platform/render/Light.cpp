/*
 * Keeps one list shared by all lights, which each joins in onEnable and leaves in onDisable.
 */
#include "platform/render/Light.h"

#include "platform/render/LiveList.h"

namespace cc {
namespace {
LiveList<Light>& live() {
  // Built on first use, so start-up order does not matter.
  static LiveList<Light> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::all() { return live().items(); }
void Light::onEnable() { live().add(this); }
void Light::onDisable() { live().remove(this); }

}  // namespace cc
