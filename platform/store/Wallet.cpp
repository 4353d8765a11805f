#include "platform/store/Wallet.h"

namespace cc {

std::int32_t Wallet::getFunds(std::string_view name) {
  return SaveStore::current().wallet().getFunds(name);
}

bool Wallet::setFunds(std::string_view name, std::int32_t value) {
  return SaveStore::current().wallet().setFunds(name, value);
}

std::int32_t Wallet::increaseFunds(std::string_view name, std::int32_t amount) {
  return SaveStore::current().wallet().increaseFunds(name, amount);
}

}  // namespace cc
