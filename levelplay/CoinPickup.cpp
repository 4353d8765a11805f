#include "levelplay/CoinPickup.h"

#include <string>

#include "levelplay/GameManager.h"
#include "levelplay/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"

void CoinPickup::onStart() { cc::Prefs::deleteKey(keys::coin); }

void CoinPickup::onTriggerEnter(cc::Collider& other) {
  if (!other.compareTag("Player") && !other.compareTag("Vehicle")) return;
  // The rider on its vehicle can reach the coin with two colliders in one step: it counts once.
  if (!gameObject().activeSelf()) return;
  Coins = cc::Prefs::getInt(keys::coin);
  gameObject().setActive(false);
  Coins += 10;
  cc::Prefs::setInt(keys::coin, Coins);
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  screen::setText(gm->CoinsAdded, std::to_string(Coins));
  if (cc::AudioSource* sound = gm->Coinssound.get()) sound->play();
}
