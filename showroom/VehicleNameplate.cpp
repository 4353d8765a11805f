#include "showroom/VehicleNameplate.h"

#include <cctype>

namespace {

void show(cc::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

void VehicleNameplate::onLateUpdate() {
  if (!showroom) return;
  const int i = showroom->index;
  if (label && i >= 0 && static_cast<std::size_t>(i) < names.size()) label->text = names[static_cast<std::size_t>(i)];
  // A price is a number; anything else ("Free", "Unlocked") says the vehicle is the player's.
  const cc::Text* coins = showroom->Coin_price.get();
  const bool forSale = coins && !coins->text.empty() && std::isdigit(static_cast<unsigned char>(coins->text[0]));
  show(coinIcon.get(), forSale);
  show(cashIcon.get(), forSale);
  if (cc::Text* cash = showroom->Cash_price.get()) show(&cash->gameObject(), forSale);
}
