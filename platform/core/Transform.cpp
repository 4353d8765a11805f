/*
 * Keeps local placement as the source and derives world placement from it on demand. Setters store
 * local values and call moved(), which marks the subtree stale; world queries on a parented object
 * go through refresh(), which recomputes from the nearest fresh ancestor down. World setters
 * convert through the parent first, so they may refresh the parent's chain. For a root, local and
 * world placement are the same.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace cc {

// Quaternion products act right to left, so roll comes first and yaw last. quatToEuler relies on
// this order, so the two must change together.
glm::quat eulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Pitch comes from asin and stays within 90 degrees of level, so the same rotation may come back
// as other angles: (100, 0, 0) returns as (80, 180, 180).
glm::vec3 quatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: roll folds into yaw
    // With roll taken as 0 the first column is (cos y, 0, -sin y), which gives the yaw alone.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float rad) {
    float deg = glm::degrees(rad);
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9995f) deg = 0.0f;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

namespace {
std::uint64_t g_stamps = 0;           // the last change stamp handed out
std::uint64_t g_hierarchyStamps = 0;  // re-parentings so far
}  // namespace

std::uint64_t Transform::hierarchyStamp() { return g_hierarchyStamps; }

// Only marks and stamps; no matrix is computed here, so several local setters in a row cost one
// recomputation at the next world query.
void Transform::moved() {
  ++g_stamps;
  stamp_ = g_stamps;
  stale_ = inverseStale_ = true;
  if (children_.empty()) return;  // most moves: a leaf, or a body part posed every frame
  // Iterative, so a deep hierarchy cannot overflow the stack; the list is kept between calls
  // because posing and physics move objects many times a frame.
  static thread_local std::vector<Transform*> pending;
  pending.assign(children_.begin(), children_.end());
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    t->stamp_ = g_stamps;
    if (t->stale_) continue;  // its subtree is stale already
    t->stale_ = true;
    t->inverseStale_ = true;
    for (Transform* c : t->children_) pending.push_back(c);
  }
}

void Transform::refresh() const {
  if (!stale_) return;
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  if (parent_) {
    // The parent is brought up to date first, which also keeps the invariant: an object never
    // becomes fresh under a stale ancestor.
    parent_->refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
}

const glm::mat4& Transform::localToWorld() const {
  refresh();
  return world_;
}

const glm::mat4& Transform::worldToLocal() const {
  refresh();
  // The inverse has its own flag so that it is computed only when asked for. refresh() leaves the
  // flag set, so the first request after a move recomputes it.
  if (inverseStale_) {
    inverse_ = glm::inverse(world_);
    inverseStale_ = false;
  }
  return inverse_;
}

glm::vec3 Transform::position() const { return parent_ ? glm::vec3(localToWorld()[3]) : localPosition_; }

glm::quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  refresh();
  return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  refresh();
  return worldScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p;
  moved();
}

void Transform::setRotation(const glm::quat& q) {
  // Takes the parent's rotation out: with the parent at yaw 30 and a wanted world yaw of 90, the
  // local yaw becomes 60.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  moved();
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat r = eulerToQuat(eulerDegrees);
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Looking along the up vector leaves no sideways axis to build from, so +Z stands in. With the
  // default up this happens when the target is straight above or below.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++g_hierarchyStamps;
  moved();
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // Read before detaching, since the world values change with the parent.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  detachFromParent();
  parent_ = newParent;
  ++g_hierarchyStamps;
  if (newParent) newParent->children_.push_back(this);
  moved();
  if (keepWorld) {
    setPosition(p);
    setRotation(r);
    const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale is
    // 0 there is nothing to divide by, so the world value is used as it is.
    setLocalScale(glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z));
  }
  owner_->hierarchyChanged();
}

Transform& Transform::child(int i) const {
  assert(i >= 0 && i < childCount());
  return *children_[static_cast<size_t>(i)];
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// An empty path returns this object. Among children of equal name the first in order wins, and
// there is no going back: "a/b" fails if the first a has no b, even when a second a has one.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // This object is already out of the list, so the bound is the count of the others: among 3
  // children an index of 9 becomes 2, the last place, and a negative one becomes 0.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace cc
