/*
 * Turns the saved choice into one visible, dressed model. It hides all models, settles
 * character_index, reads one item index per category into temp and hands that list to
 * putOnSavedOutfit. The index must be settled first, because it is part of every item key.
 */
#include "wardrobe/Customizationapplyer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"

void Customizationapplyer::onCreate() {
  for (Characters& c : Character)
    if (c.Character) c.Character->setActive(false);

  const std::int32_t chosen = cc::Prefs::getInt(keys::ActivePlayer);
  for (std::size_t k = 0; k < Character.size(); ++k) {
    // With character 2 chosen but not bought, the loop ends without a match and character 0 is
    // shown.
    if (cc::Prefs::getInt(keys::IsCharacterPurchased(static_cast<int>(k))) == 1 &&
        chosen == static_cast<std::int32_t>(k)) {
      if (Character[k].Character) Character[k].Character->setActive(true);
      character = true;
      character_index = static_cast<std::int32_t>(k);
      break;
    }
  }
  if (!character) {
    character_index = 0;
    if (!Character.empty() && Character.front().Character) Character.front().Character->setActive(true);
  }
  if (Character.empty()) return;

  Characters& dressed = Character[static_cast<std::size_t>(character_index)];
  // A negative count is raised to 0 first, as the conversion to an unsigned size would make it
  // enormous.
  const std::int32_t saved = std::max(cc::Prefs::getInt(keys::TotalCategories), 0);
  // A count beyond the catalogue (a damaged save) dresses what the catalogue has.
  const std::size_t categories = std::min(static_cast<std::size_t>(saved), dressed.Category.size());
  if (categories < static_cast<std::size_t>(saved))
    cc::Log::line("Customizationapplyer: " + std::to_string(saved) + " categories saved, the catalogue has " +
                  std::to_string(dressed.Category.size()));
  temp.assign(categories, 0);
  for (std::size_t k = 0; k < temp.size(); ++k)
    temp[k] = cc::Prefs::getInt(keys::ItemId(character_index, static_cast<int>(k)));
  dressed.putOnSavedOutfit(character_index, temp);
}
