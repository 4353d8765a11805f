#pragma once
// A service the engine drives at fixed places of the frame (physics, UI input, animation,
// drawing). Systems live apart from the scene; components look them up once, when created,
// with Engine::system<T>().

namespace cc {

class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void fixedStep(float /*dt*/) {}  // frame step 3, after the components' physics step
  virtual void processInput() {}           // frame step 4
  virtual void animate(float /*dt*/) {}    // frame step 7, after late update (dt scaled)
  virtual void draw() {}                   // frame step 8, windowed runs only
  virtual void sceneLoading() {}           // frame step 1, the old scene gone, before the new one's layout
  virtual void sceneLoaded() {}            // frame step 1, after a new scene's layout ran
};

}  // namespace cc
