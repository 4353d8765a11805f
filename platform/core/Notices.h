#pragma once
// Short messages the player must see whatever screen is up, such as "progress can't be saved:
// the data folder is read-only". The window draws the current ones in a band at the top of the
// screen; headless runs have them in the log (every post is also a log line).
//
// Each notice has a key, so a problem met again replaces its own notice instead of piling up,
// and the code that mends it can take its notice down.
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class Notices {
 public:
  static void post(std::string_view key, std::string_view text);  // shows or replaces; logs
  static void clear(std::string_view key);                        // takes it down, if shown
  static std::vector<std::string> current();                      // in the order first posted
  static void clearAll();                                         // for tests
};

}  // namespace cc
