/*
 * Forwards each static call to the PrefsTable of the SaveStore that is current at that moment.
 * Reads return straight from the table, while writes pass their result through afterWrite, which
 * yields true only if the write succeeded and the store is persistent.
 */
#include "platform/store/Prefs.h"

namespace cc {

std::int32_t Prefs::getInt(std::string_view key, std::int32_t def) {
  return SaveStore::current().prefs().getInt(key, def);
}

float Prefs::getFloat(std::string_view key, float def) { return SaveStore::current().prefs().getFloat(key, def); }

std::string Prefs::getString(std::string_view key, std::string_view def) {
  return SaveStore::current().prefs().getString(key, def);
}

bool Prefs::hasKey(std::string_view key) { return SaveStore::current().prefs().hasKey(key); }

bool Prefs::setInt(std::string_view key, std::int32_t value) {
  SaveStore& store = SaveStore::current();
  // The table is written before afterWrite runs, so if that call moves the store to another
  // database, the new value is already in the cache it copies.
  return store.afterWrite(store.prefs().setInt(key, value));
}

bool Prefs::setFloat(std::string_view key, float value) {
  SaveStore& store = SaveStore::current();
  return store.afterWrite(store.prefs().setFloat(key, value));
}

bool Prefs::setString(std::string_view key, std::string_view value) {
  SaveStore& store = SaveStore::current();
  return store.afterWrite(store.prefs().setString(key, value));
}

bool Prefs::deleteKey(std::string_view key) {
  SaveStore& store = SaveStore::current();
  return store.afterWrite(store.prefs().deleteKey(key));
}

bool Prefs::deleteAll() {
  SaveStore& store = SaveStore::current();
  return store.afterWrite(store.prefs().deleteAll());
}

}  // namespace cc
