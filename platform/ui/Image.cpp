/*
 * Sets how much of an image is shown.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace cc {

// NaN is tested first because std::clamp would return it unchanged.
void Image::setFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace cc
