#pragma once
// The currency balances ("coins", "cash", ...), as every screen sees them: static calls on the
// installed SaveStore (see SaveStore.h and WalletTable.h).
#include <cstdint>
#include <string_view>

#include "platform/store/SaveStore.h"

namespace cc {

class Wallet {
 public:
  static std::int32_t getFunds(std::string_view name);                            // 0 if never written
  static bool setFunds(std::string_view name, std::int32_t value);                // false if not saved
  static std::int32_t increaseFunds(std::string_view name, std::int32_t amount);  // new balance
};

}  // namespace cc
