/*
 * Stores the mode and writes the same level number under both level keys, inside one batch.
 */
#include "state/LevelChoice.h"

#include "platform/store/Prefs.h"
#include "state/Keys.h"

namespace state {

void storeLevelChoice(std::string_view mode, int level) {
  cc::Prefs::Batch batch;
  cc::Prefs::setString(keys::Modeselection, mode);
  cc::Prefs::setInt(keys::CurrentLevel, level);
  cc::Prefs::setInt(keys::Complete, level);
}

}  // namespace state
