#pragma once
// The game's preferences, as every screen sees them: static calls on the installed SaveStore
// (see SaveStore.h for how a store is installed, and PrefsTable.h for the rules of types,
// defaults and durability).
//
//     cc::Prefs::setFloat("music", 0.35f);
//     float music = cc::Prefs::getFloat("music");
//     { cc::Prefs::Batch batch;  ...several writes, one transaction... }
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/SaveStore.h"

namespace cc {

class Prefs {
 public:
  static std::int32_t getInt(std::string_view key, std::int32_t def = 0);         // def if missing
  static float getFloat(std::string_view key, float def = 0.f);                   // def if missing
  static std::string getString(std::string_view key, std::string_view def = {});  // def if missing
  static bool hasKey(std::string_view key);

  static bool setInt(std::string_view key, std::int32_t value);         // false if not saved (logged)
  static bool setFloat(std::string_view key, float value);              // false if not saved (logged)
  static bool setString(std::string_view key, std::string_view value);  // likewise
  static bool deleteKey(std::string_view key);                          // reads as missing again
  static bool deleteAll();                                              // every preference; balances stay

  // One transaction for the writes of its lifetime, on the installed store (Wallet writes too).
  class Batch : public SaveStore::Batch {
   public:
    Batch() : SaveStore::Batch(SaveStore::current()) {}
  };
};

}  // namespace cc
