#include "showroom/StageCover.h"

void StageCover::onEnable() {
  for (const auto& go : hiddenWhileShown)
    if (go && go->activeSelf()) {
      go->setActive(false);
      hidden_.push_back(go);
    }
}

void StageCover::onDisable() {
  // Still active and enabled: the scene is being torn down, and nothing is to be shown again.
  if (gameObject().activeInHierarchy() && enabled()) {
    hidden_.clear();
    return;
  }
  for (const auto& go : hidden_)
    if (go) go->setActive(true);
  hidden_.clear();
}
