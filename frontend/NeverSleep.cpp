/*
 * Switches the application's sleep timeout to never, then either survives scene loads or destroys
 * itself if another persistent instance exists.
 */
#include "frontend/NeverSleep.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"

void NeverSleep::onCreate() {
  cc::Application::current().setSleepTimeout(cc::SleepTimeout::NeverSleep);
  for (NeverSleep* other : engine().findObjectsOfType<NeverSleep>(true)) {
    if (other != this && other->gameObject().isPersistent()) {
      engine().destroy(this);
      return;
    }
  }
  engine().keepAcrossScenes(&gameObject());
}
