/*
 * Registers the engine-wide systems in one fixed order, with audio taking over the backend it is
 * handed.
 */
#include "scenes/GameEngine.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Carryover.h"
#include "platform/ui/EventSystem.h"
#include "progress/UnsavedProgress.h"

namespace scenes {

void addGameSystems(cc::Engine& engine, std::unique_ptr<cc::AudioBackend> sound) {
  engine.addSystem<cc::PhysicsWorld>();
  engine.addSystem<cc::EventSystem>();
  engine.addSystem<cc::AnimationSystem>();
  engine.addSystem<cc::AudioSystem>(std::move(sound));
  engine.addSystem<cc::Carryover>();
  // As a system rather than a scene's component, it keeps retrying failed saves across scene
  // changes.
  engine.addSystem<UnsavedProgress>();
}

}  // namespace scenes
