#pragma once
// The play scene's layout, in parts: the town, the level contents, the vehicles, the riders and
// the play screen. Each part builds its objects from levels.json and hands back what the hub
// (GameManager) is wired to. Only MainScene*.cpp include this.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "world/Pavements.h"

namespace cc {
class Material;
class Mesh;
class RoadGraph;
class Sprite;
class Texture;
}  // namespace cc

namespace bodyshapes {
class StreetLooks;
}  // namespace bodyshapes

namespace mainscene {

// Shared meshes and materials, so a thousand blocks cost a handful of GPU uploads.
class Kit {
 public:
  explicit Kit(cc::Engine& e) : engine(e) {}
  cc::Engine& engine;

  std::shared_ptr<cc::Mesh> cube();      // 1 × 1 × 1, scaled by its object
  std::shared_ptr<cc::Mesh> cylinder();  // radius 0.5, height 1
  std::shared_ptr<cc::Mesh> sphere();    // radius 0.5
  std::shared_ptr<cc::Mesh> wedge();     // 1 × 1 × 1 ramp rising toward +Z
  std::shared_ptr<cc::Mesh> plane();     // 1 × 1, facing up
  // A unit box whose texture repeats every `tile` metres on each face once scaled to `size`.
  std::shared_ptr<cc::Mesh> tiledCube(const glm::vec3& size, const glm::vec2& tile);
  std::shared_ptr<cc::Material> paint(const cc::Color& c);  // one material per colour
  bodyshapes::StreetLooks& streetLooks();                   // the passers-by's looks, from the installed wardrobe
  // A material painted in code, made by make() the first time its name is asked for and shared after.
  std::shared_ptr<cc::Material> painted(const std::string& name,
                                        const std::function<std::shared_ptr<cc::Material>()>& make);

  cc::GameObject* object(const std::string& name, cc::GameObject* parent,
                         const glm::vec3& localPosition = glm::vec3(0.0f), float yawDegrees = 0.0f);
  // A visible box, optionally solid (a box collider of its size).
  cc::GameObject* box(const std::string& name, cc::GameObject* parent, const glm::vec3& center, const glm::vec3& size,
                      const cc::Color& color, bool solid = false, float yawDegrees = 0.0f);
  // An invisible trigger box with a tag.
  cc::GameObject* zone(const std::string& name, const std::string& tag, cc::GameObject* parent, const glm::vec3& center,
                       const glm::vec3& size, float yawDegrees = 0.0f);
  cc::GameObject* shape(const std::string& name, cc::GameObject* parent, std::shared_ptr<cc::Mesh> mesh,
                        const glm::vec3& center, const glm::vec3& scale, const cc::Color& color);

 private:
  std::shared_ptr<cc::Mesh> cube_, cylinder_, sphere_, wedge_, plane_;
  std::map<std::uint32_t, std::shared_ptr<cc::Material>> paints_;
  std::map<std::string, std::shared_ptr<cc::Material>> painted_;
  std::map<std::array<int, 5>, std::shared_ptr<cc::Mesh>> tiled_;
  std::shared_ptr<bodyshapes::StreetLooks> looks_;
};

// Physics parts, made in a file of their own (MainSceneBodies.cpp).
// The guidance arrow: an object the game turns toward the target, holding the arrow's model
// (point along +Z, `size` metres long), which keeps its face toward the camera.
cc::GameObject* guidanceArrow(Kit& kit, const std::string& name, cc::GameObject* parent, const glm::vec3& at,
                              float size, const cc::Color& color);
// Chevrons to lay on the road along the way shown (flat, point along +Z), hidden until laid.
std::vector<cc::GameObject*> roadChevrons(Kit& kit, int count, const cc::Color& color);
void solidBox(cc::GameObject* o, const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
void triggerBox(cc::GameObject* o, const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
void solidMesh(cc::GameObject* o, const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices);
// A body moved by its Transform alone that still meets solid colliders: the hand-over walker.
void walkerBody(cc::GameObject* o, float radius, float height);

glm::quat yaw(float degrees);
glm::vec3 forwardOf(float yawDegrees);  // unit, on the ground
glm::vec3 rightOf(float yawDegrees);

// --- town (MainSceneTown.cpp) ---
struct Town {
  cc::GameObject* environment = nullptr;  // all town scenery
  cc::GameObject* traffic = nullptr;      // the road traffic root
  cc::GameObject* pedestrians = nullptr;  // hidden on ramp courses
  cc::GameObject* startPoint = nullptr;   // vehicle start; child 0 is the rider's
  cc::GameObject* counter = nullptr;      // trigger "ToSnack"
  cc::GameObject* boundaries = nullptr;
  struct Serving {
    cc::GameObject* root = nullptr;
    ServingSet parts;
  };
  std::vector<Serving> servingSets;
  std::shared_ptr<const Pavements> pavements;
};
Town buildTown(Kit& kit, const LevelFile& file);
// A soft dark blob on the ground under parent, width by length metres, just above its feet.
constexpr float kShadowLift = KerbStep::kShadowLift;  // clear of the shop's floor, 4 cm thick
cc::GameObject* blobShadow(Kit& kit, cc::GameObject* parent, float width, float length);
// A material of a texture painted in code, tinted by color.
std::shared_ptr<cc::Material> textured(const cc::Color& color, std::shared_ptr<cc::Texture> texture, float gloss = 0.0f,
                                       const char* shader = "Standard");
// Water with ripples on it, for the lake and the ramp courses' pools.
std::shared_ptr<cc::Material> waterPaint(Kit& kit);

// --- level contents (MainSceneLevels.cpp) ---
// Templates (inactive) of every level, in level-index order: delivery levels, then ramp courses
// from index 15 (indices without a level get an empty content).
std::vector<Level_Info> buildLevels(Kit& kit, const LevelFile& file, const Town& town);

// --- characters (MainSceneRiders.cpp) ---
struct Rider {
  cc::GameObject* root = nullptr;  // "Player": one child per character
};
Rider buildRiders(Kit& kit, const LevelFile& file, cc::GameObject* camera, const Town& town);
// A humanoid figure with an animator: its states are given by the caller.
cc::GameObject* figure(Kit& kit, const std::string& name, cc::GameObject* parent, const cc::Color& shirt, int look,
                       float height = 1.7f);
// A pizza box with its right (child 0) and left (child 1) grips.
cc::GameObject* pizzaBox(Kit& kit, const std::string& name, cc::GameObject* parent, const glm::vec3& localPosition);

// --- vehicles (MainSceneVehicles.cpp) ---
// Every vehicle of vehicles.json (scenes/PlayVehicles.h), hidden at the level's vehicle start.
std::vector<Vehicles> buildVehicles(Kit& kit, const LevelFile& file);

// --- the play screen (MainSceneScreen.cpp) ---
// Builds the canvases and wires every panel, text, button and the driving controls into gm; the
// corner map draws roads.
void buildScreen(Kit& kit, GameManager& gm, std::shared_ptr<const cc::RoadGraph> roads);
// The avatar pictures, named as the profile names them.
std::vector<std::shared_ptr<cc::Sprite>> avatarSprites();

}  // namespace mainscene
