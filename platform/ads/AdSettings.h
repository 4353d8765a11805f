#pragma once
// How the house-ad service behaves, from the "ads" member of the game's configuration:
//
//     "ads": {
//       "rewardedVideoAvailable": true,   whether a rewarded video can be shown
//       "rewardedSeconds": 5              length of a rewarded ad's countdown, 0 to 60
//     }
//
// The member and each of its fields are optional; a field of the wrong type or out of range is
// a ConfigError naming the file and the field.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace cc {

struct AdSettings {
  bool rewardedVideoAvailable = true;
  float rewardedSeconds = 5.0f;

  // Reads the "ads" member of a configuration document; throws ConfigError.
  static AdSettings fromConfig(const nlohmann::json& document, const std::string& fileName);
};

}  // namespace cc
