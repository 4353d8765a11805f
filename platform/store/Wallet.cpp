/*
 * Each call looks up the installed store afresh, and both writes report their outcome to
 * afterWrite, so a failed save can move the store onto its copy in memory.
 */
#include "platform/store/Wallet.h"

namespace cc {

std::int32_t Wallet::getFunds(std::string_view name) { return SaveStore::current().wallet().getFunds(name); }

bool Wallet::setFunds(std::string_view name, std::int32_t value) {
  SaveStore& store = SaveStore::current();
  return store.afterWrite(store.wallet().setFunds(name, value));
}

std::int32_t Wallet::increaseFunds(std::string_view name, std::int32_t amount) {
  SaveStore& store = SaveStore::current();
  bool saved = true;
  const std::int32_t balance = store.wallet().increaseFunds(name, amount, &saved);
  store.afterWrite(saved);
  return balance;
}

}  // namespace cc
