#pragma once
// The web and store addresses the front end opens, from the "storePages" member of the game's
// configuration:
//
//     "storePages": {
//       "appDetails":    "https://.../store/apps/details",   the store's page of one app; the
//                                                            app's package id is added as ?id=
//       "developer":     "https://.../store/developer?...",  the maker's page in the store
//       "siblingGameId": "com.example.other",                package id of the sibling game
//       "privacyPolicy": "https://.../privacy-policy/"        must have exactly that path
//     }
//
// Every address must be an absolute http or https address. Anything missing or malformed is a
// ConfigError naming the file and the field, so a bad configuration is caught at start and not
// when the player presses a button.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Installable.h"

namespace frontend {

// The addresses the scene layouts use: current(), installed by the application at start.
struct StoreLinks : cc::Installable<StoreLinks> {
  static constexpr const char* kServiceName = "set of store pages";
  std::string appDetails;
  std::string developer;
  std::string siblingGameId;
  std::string privacyPolicy;

  // The store page of the app with this package id (percent-encoded into the query).
  std::string appPage(std::string_view packageId) const;
  std::string siblingGamePage() const { return appPage(siblingGameId); }

  // Reads the "storePages" member of a configuration document; throws cc::ConfigError.
  static StoreLinks fromConfig(const nlohmann::json& document, const std::string& fileName);
};

// Unreserved characters (letters, digits, - . _ ~) as they are, every other byte as %XX.
std::string percentEncode(std::string_view text);

// The path of an http(s) address: from the first / after the host up to ? or #; "" if none.
std::string_view pathOf(std::string_view url);

}  // namespace frontend
