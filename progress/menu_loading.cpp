/*
 * Runs a timed loading screen. onStart begins a held background load and queues the greetings by
 * method name, and onUpdate advances the bar by frame time until it counts as full, then asks for
 * the scene.
 */
#include "progress/menu_loading.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The string must match the one onStart passes to invoke.
menu_loading::menu_loading() { expose("gratingsmsg", &menu_loading::gratingsmsg); }

void menu_loading::gratingsmsg() {
  if (messageindex < 0 || static_cast<size_t>(messageindex) >= gratings.size()) {
    cc::Log::line("menu loading: no greeting " + std::to_string(messageindex) + " (the screen has " +
                  std::to_string(gratings.size()) + ")");
    return;
  }
  if (message) message->text = gratings[static_cast<size_t>(messageindex)];
  ++messageindex;
}

void menu_loading::onStart() {
  startRoutine(LoadAsyncScene());
  fill_ = 0.0f;
  if (imgLoadingFill) imgLoadingFill->setFillAmount(fill_);
  gratingsmsg();
  // The delays all count from this moment and do not add up.
  invoke("gratingsmsg", 2.0f);
  invoke("gratingsmsg", 4.0f);
  invoke("gratingsmsg", 8.0f);
}

cc::Routine menu_loading::LoadAsyncScene() {
  co_await cc::WaitForEndOfFrame();
  async = engine().scenes().loadAsync(sceneName);
  async->allowSceneActivation = false;
}

void menu_loading::onUpdate() {
  // At 0.1 per second, 0.99 is reached after about 9.9 seconds.
  if (fill_ < kFullAt) {
    fill_ += cc::Time::deltaTime() * fillSpeed;
    if (fill_ > 1.0f) fill_ = 1.0f;
    if (imgLoadingFill) imgLoadingFill->setFillAmount(fill_);
  } else {
    fill_ = 1.0f;
    if (imgLoadingFill) imgLoadingFill->setFillAmount(fill_);
    engine().scenes().load(sceneName);
  }
}
