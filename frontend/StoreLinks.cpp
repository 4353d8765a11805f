/*
 * Validates the configured web addresses once and builds store page addresses from them. Reading
 * the configuration stops at the first problem with an error naming file and field, so a returned
 * set is complete. Page building then only has to splice an encoded id into an address already
 * checked.
 */
#include "frontend/StoreLinks.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/ContentJson.h"

namespace frontend {
std::string percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // A plain char may be signed; without this conversion a byte above 0x7F could give a negative
    // index into hex. A space (0x20) becomes %20.
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string_view pathOf(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  const auto slash = rest.find_first_of("/?#");
  // When ? or # comes before any slash there is no path, even if a slash follows later. The result
  // is a view into url, so the caller's text must outlive it.
  if (slash == std::string_view::npos || rest[slash] != '/') return {};
  rest = rest.substr(slash);
  return rest.substr(0, rest.find_first_of("?#"));
}

std::string StoreLinks::appPage(std::string_view packageId) const {
  // A page address that already has a query gets the id as one more field.
  const auto hash = appDetails.find('#');
  // A fragment has to stay last, so it is cut off and put back after the id: page?hl=en#top with
  // id a.b becomes page?hl=en&id=a.b#top.
  std::string base = appDetails.substr(0, hash);
  base += base.find('?') == std::string::npos ? '?' : '&';
  base += "id=" + percentEncode(packageId);
  if (hash != std::string::npos) base += appDetails.substr(hash);
  return base;
}

StoreLinks StoreLinks::fromConfig(const nlohmann::json& document, const std::string& fileName) {
  // Only builds the error; each caller has to throw it.
  auto fail = [&](const std::string& problem) { return cc::ConfigError(fileName + ": " + problem); };
  if (!document.is_object()) throw fail("the top level must be an object");
  auto pages = document.find("storePages");
  if (pages == document.end()) throw fail("\"storePages\" is missing");
  if (!pages->is_object()) throw fail("\"storePages\" must be an object");

  auto text = [&](const char* field) {
    auto it = pages->find(field);
    const std::string name = std::string("\"storePages.") + field + "\"";
    if (it == pages->end()) throw fail(name + " is missing");
    // The type is tested first because get_ref throws the JSON library's own exception on a value
    // that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) throw fail(name + " must be a non-empty string");
    return it->get<std::string>();
  };
  auto address = [&](const char* field) {
    std::string url = text(field);
    if (!cc::Application::isWebURL(url))
      throw fail(std::string("\"storePages.") + field + "\" must be an absolute http or https address, not \"" +
                 cc::excerpt(url) + "\"");
    return url;
  };

  StoreLinks links;
  links.appDetails = address("appDetails");
  links.developer = address("developer");
  links.siblingGameId = text("siblingGameId");
  links.privacyPolicy = address("privacyPolicy");
  // The comparison is exact, closing slash included, while a query or fragment is ignored because
  // pathOf cuts it off.
  if (pathOf(links.privacyPolicy) != "/privacy-policy/")
    throw fail("\"storePages.privacyPolicy\" must be an address whose path is /privacy-policy/");
  return links;
}

}  // namespace frontend
