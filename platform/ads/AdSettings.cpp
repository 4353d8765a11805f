/*
 * Turns the optional ads section of a parsed configuration into settings: it starts from the
 * struct's defaults and overwrites just the fields that are present, so a missing section leaves
 * the defaults and a malformed one throws.
 */
#include "platform/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "platform/app/Config.h"

namespace cc {

AdSettings AdSettings::fromConfig(const nlohmann::json& document, const std::string& fileName) {
  AdSettings settings;
  auto fail = [&](const std::string& problem) { return ConfigError(fileName + ": " + problem); };
  if (!document.is_object()) return settings;
  auto ads = document.find("ads");
  if (ads == document.end()) return settings;
  if (!ads->is_object()) throw fail("\"ads\" must be an object");

  if (auto it = ads->find("rewardedVideoAvailable"); it != ads->end()) {
    if (!it->is_boolean()) throw fail("\"ads.rewardedVideoAvailable\" must be true or false");
    settings.rewardedVideoAvailable = it->get<bool>();
  }
  if (auto it = ads->find("rewardedSeconds"); it != ads->end()) {
    if (!it->is_number()) throw fail("\"ads.rewardedSeconds\" must be a number of seconds");
    const double seconds = it->get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(seconds >= 0.0 && seconds <= 60.0)) throw fail("\"ads.rewardedSeconds\" must be between 0 and 60");
    settings.rewardedSeconds = static_cast<float>(seconds);
  }
  return settings;
}

}  // namespace cc
