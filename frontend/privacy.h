#pragma once
// The privacy-policy panel: shown on every start of its screen until the player has agreed
// once. Its buttons read the policy (a web page), agree, or leave the game.
#include "frontend/StoreLinks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class privacy : public cc::Component {
 public:
  cc::Ref<cc::GameObject> priv_Policy;  // the panel
  frontend::StoreLinks links;           // the policy page

  privacy();  // named operations "link", "Agree", "Exit"

  void link();   // opens the privacy-policy page in the browser
  void Agree();  // records the consent; hiding the panel is the button's own wiring
  void Exit();   // quits the game

  void onStart() override;
};
