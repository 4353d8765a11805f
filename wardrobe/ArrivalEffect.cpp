/*
 * Throws the children of an object outward while they shrink, then destroys the object. The start
 * stores each child's place, scale and a random direction in parallel lists, and every update
 * recomputes the child from those and the age, so no error builds up between frames.
 */
#include "wardrobe/ArrivalEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void ArrivalEffect::onStart() {
  cc::Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    cc::Transform& spark = t.child(i);
    from_.push_back(spark.localPosition());
    scale_.push_back(spark.localScale());
    const float angle = cc::Random::range(0.0f, 6.2831853f);
    direction_.push_back(glm::vec3(std::cos(angle), cc::Random::range(0.6f, 1.6f), std::sin(angle)));
  }
}

void ArrivalEffect::onUpdate() {
  age_ += cc::Time::deltaTime();
  // Leaving here keeps the shrink factor above 0 and means a lifetime of 0 never reaches the
  // division.
  if (age_ >= lifetime) {
    engine().destroy(&gameObject());
    return;
  }
  const float shrink = 1.0f - age_ / lifetime;
  cc::Transform& t = transform();
  // The child count may have changed since the start, so the smaller number keeps both indexes in
  // range.
  const std::size_t n = std::min<std::size_t>(from_.size(), static_cast<std::size_t>(t.childCount()));
  for (std::size_t i = 0; i < n; ++i) {
    cc::Transform& spark = t.child(static_cast<int>(i));
    // Fast at first, then slowing: the distance grows with the square root of the age.
    spark.setLocalPosition(from_[i] + direction_[i] * speed * std::sqrt(age_));
    spark.setLocalScale(scale_[i] * shrink);
  }
}
