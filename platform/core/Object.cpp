#include "platform/core/Object.h"

namespace cc {
namespace {
CloneContext* g_clone = nullptr;
std::uint64_t g_nextId = 1;
}  // namespace

std::uint64_t Object::nextId() { return g_nextId++; }

CloneContext::CloneContext() : previous_(g_clone) { g_clone = this; }
CloneContext::~CloneContext() { g_clone = previous_; }
CloneContext* CloneContext::current() { return g_clone; }

Object* CloneContext::find(const Object* original) const {
  auto it = map_.find(original);
  return it == map_.end() ? nullptr : it->second;
}

void CloneContext::resolve() {
  // Fixups are run with this context still current but they only assign; nothing nests.
  for (auto& f : fixups_) f();
  fixups_.clear();
}

}  // namespace cc
