/*
 * Builds the playable scene from a level file. Small heading helpers and the Kit supply the raw
 * material: meshes and materials made once and shared, plus objects placed under a parent with
 * shapes, colliders or triggers added. layoutMainSceneFrom runs the part builders in order,
 * passing what the town and camera steps return on to the riders and levels, then hands the
 * results to one GameManager and builds the screen around it. layoutMainScene is the entry that
 * feeds it the current level file and turns a level file error into a logged warning.
 */
#include "scenes/MainScene.h"

#include <algorithm>
#include <cmath>

#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/drive/Cameras.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/MainSceneParts.h"
#include "wardrobe/BodyShapes.h"
#include "wardrobe/WardrobeFile.h"

namespace mainscene {

glm::quat yaw(float degrees) { return cc::eulerToQuat({0.0f, degrees, 0.0f}); }

// Unit vector on the ground plane for a heading: 0 degrees gives +z and 90 degrees gives +x.
glm::vec3 forwardOf(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// This is forwardOf turned a further 90 degrees: heading 0 gives +x, heading 90 gives -z.
glm::vec3 rightOf(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::cos(r), 0.0f, -std::sin(r)};
}

// Made on first use and then shared, so editing the returned mesh would change every object that
// draws it. Size belongs in the object's scale, not in the mesh.
std::shared_ptr<cc::Mesh> Kit::cube() {
  if (!cube_) cube_ = std::make_shared<cc::Mesh>(cc::primitive::box());
  return cube_;
}

std::shared_ptr<cc::Mesh> Kit::cylinder() {
  if (!cylinder_) cylinder_ = std::make_shared<cc::Mesh>(cc::primitive::cylinder(0.5f, 1.0f, 14));
  return cylinder_;
}

std::shared_ptr<cc::Mesh> Kit::sphere() {
  if (!sphere_) sphere_ = std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 12, 8));
  return sphere_;
}

std::shared_ptr<cc::Mesh> Kit::wedge() {
  if (!wedge_) wedge_ = std::make_shared<cc::Mesh>(cc::primitive::wedge());
  return wedge_;
}

std::shared_ptr<cc::Mesh> Kit::plane() {
  if (!plane_) plane_ = std::make_shared<cc::Mesh>(cc::primitive::plane(1.0f, 1.0f, 1));
  return plane_;
}

// The mesh remains the plain box; size only decides how often the texture repeats, so the object
// must still be scaled to that size. Both tile values must be non-zero because they are divisors.
std::shared_ptr<cc::Mesh> Kit::tiledCube(const glm::vec3& size, const glm::vec2& tile) {
  const auto tenths = [](float v) { return static_cast<int>(std::lround(v * 10.0f)); };
  // Keys are in tenths, so sizes 2.0 and 2.04 both become 20 and share a mesh. The reference lets
  // the new mesh fill its slot directly.
  auto& mesh = tiled_[{tenths(size.x), tenths(size.y), tenths(size.z), tenths(tile.x), tenths(tile.y)}];
  if (mesh) return mesh;
  mesh = std::make_shared<cc::Mesh>(cc::primitive::box());
  for (std::size_t i = 0; i < mesh->uvs.size(); ++i) {
    const glm::vec3 n = mesh->normals[i];
    // The normal picks which two dimensions a face spans. For size (6, 3, 0.2) and tile (2, 1.5),
    // the z faces repeat 3 by 2; on the x faces 0.2 / 2 rounds to 0 and is raised to 1, so a thin
    // side still shows one whole tile.
    const float across = std::abs(n.x) > 0.5f ? size.z : size.x;
    const float along = std::abs(n.y) > 0.5f ? size.z : size.y;
    mesh->uvs[i] *= glm::vec2(std::max(1.0f, std::round(across / tile.x)), std::max(1.0f, std::round(along / tile.y)));
  }
  return mesh;
}

// One material per colour at 8 bits a channel: colours that round to the same four bytes share the
// first one made. Recolouring a returned material therefore recolours everything painted with it.
std::shared_ptr<cc::Material> Kit::paint(const cc::Color& c) {
  const auto rgba = cc::toRgba8(c);
  // Packs red in the top byte and alpha in the lowest, so bytes 255, 0, 0, 255 give 0xFF0000FF.
  const std::uint32_t key = (std::uint32_t{rgba[0]} << 24) | (std::uint32_t{rgba[1]} << 16) |
                            (std::uint32_t{rgba[2]} << 8) | rgba[3];
  auto& m = paints_[key];
  if (!m) {
    m = cc::Material::create("Standard", "Paint");
    m->setColor(c);
  }
  return m;
}

// The name alone is the key: once it holds a material, a different make passed under the same name
// is not called. A make that returns null is tried again next time.
std::shared_ptr<cc::Material> Kit::painted(const std::string& name,
                                           const std::function<std::shared_ptr<cc::Material>()>& make) {
  auto& m = painted_[name];
  if (!m) m = make();
  return m;
}

bodyshapes::StreetLooks& Kit::streetLooks() {
  if (!looks_) looks_ = std::make_shared<bodyshapes::StreetLooks>(WardrobeFile::current());
  return *looks_;
}

cc::GameObject* Kit::object(const std::string& name, cc::GameObject* parent, const glm::vec3& localPosition,
                            float yawDegrees) {
  cc::GameObject* o = engine.create(name, parent);
  o->transform().setLocalPosition(localPosition);
  o->transform().setLocalRotation(yaw(yawDegrees));
  return o;
}

// The size sits in the object's own scale, so anything parented to it is scaled as well.
cc::GameObject* Kit::shape(const std::string& name, cc::GameObject* parent, std::shared_ptr<cc::Mesh> mesh,
                           const glm::vec3& center, const glm::vec3& scale, const cc::Color& color) {
  cc::GameObject* o = object(name, parent, center);
  o->transform().setLocalScale(scale);
  o->addComponent<cc::MeshRenderer>(std::move(mesh), paint(color));
  return o;
}

cc::GameObject* Kit::box(const std::string& name, cc::GameObject* parent, const glm::vec3& center,
                         const glm::vec3& size, const cc::Color& color, bool solid, float yawDegrees) {
  cc::GameObject* o = shape(name, parent, cube(), center, size, color);
  // shape() places the object without a heading, so the turn is applied afterwards.
  o->transform().setLocalRotation(yaw(yawDegrees));
  // A unit collider is enough, as the object's scale already carries the size; passing size here
  // would apply it twice.
  if (solid) solidBox(o, glm::vec3(1.0f));
  return o;
}

// Unlike box(), the object stays unscaled, so the trigger takes the full size itself. Nothing is
// drawn.
cc::GameObject* Kit::zone(const std::string& name, const std::string& tag, cc::GameObject* parent,
                          const glm::vec3& center, const glm::vec3& size, float yawDegrees) {
  cc::GameObject* o = object(name, parent, center, yawDegrees);
  o->setTag(tag);
  triggerBox(o, size);
  return o;
}

}  // namespace mainscene

namespace {

using namespace mainscene;

cc::GameObject* buildCamera(Kit& kit) {
  cc::GameObject* cam = kit.object("Main Camera", nullptr, {24.0f, 6.0f, 4.0f});
  cam->setTag("MainCamera");
  // A near plane close in: its corners stay inside the ball the followers keep clear of walls,
  // so a camera backed up to a wall does not show the inside of it.
  cam->addComponent<cc::Camera>()->nearClipPlane = 0.15f;
  // On foot first: the orbit camera follows the rider, the chase camera waits for a vehicle.
  cam->addComponent<cc::ChaseCamera>()->setEnabled(false);
  cam->addComponent<cc::OrbitCamera>();
  return cam;
}

cc::AudioSource* sound(Kit& kit, cc::GameObject* parent, const char* name, const char* clip, bool loop, bool playNow) {
  auto* s = kit.object(name, parent)->addComponent<cc::AudioSource>();
  s->setClip(cc::ClipLibrary::standard().get(clip));
  s->setLoop(loop);
  s->setPlayOnAwake(playNow);
  return s;
}

void buildLight(Kit& kit) {
  cc::GameObject* sun = kit.object("Sun", nullptr, {0.0f, 50.0f, 0.0f});
  // A directional light shines along its rotation, so these angles set the shading and the height
  // above does not.
  sun->transform().setEulerAngles({50.0f, 35.0f, 0.0f});
  // Bright enough to model the shapes, not so bright that a pale pavement or floor facing it
  // burns out to white with the sky's ambient on top.
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::Color(1.0f, 0.96f, 0.88f, 1.0f), 0.85f);
}

}  // namespace

// The order matters: riders need the camera and the town, and levels need the town. The Kit lasts
// only for this call; meshes and materials live on through the components that share them.
void layoutMainSceneFrom(cc::Engine& engine, const LevelFile& file) {
  Kit kit(engine);
  buildLight(kit);
  cc::GameObject* camera = buildCamera(kit);
  Town town = buildTown(kit, file);
  std::vector<Vehicles> vehicles = buildVehicles(kit, file);
  Rider rider = buildRiders(kit, file, camera, town);
  std::vector<Level_Info> levels = buildLevels(kit, file, town);

  cc::GameObject* hub = kit.object("GameManager", nullptr);
  auto* gm = hub->addComponent<GameManager>();
  // Levels and vehicles are moved, so the local vectors must not be read after these two lines.
  gm->Levels = std::move(levels);
  gm->Vehicle = std::move(vehicles);
  gm->Lv_StartPoint = town.startPoint;
  gm->Lv_Pizza_point = town.counter;
  gm->Shop_boundaries = town.boundaries;
  gm->environment = town.environment;
  gm->trafficSystem = town.traffic;
  gm->remaingplayers = town.pedestrians;
  gm->Player = rider.root;
  gm->Maincamera = camera;
  gm->WithServerInstruction = {
      "Serve a pizza to the guest at the table, then take the delivery pizza from the counter.",
      "A guest is waiting inside: bring the pizza to the table first, then deliver to the customers.",
  };
  gm->WithoutServerInstruction = {
      "Take the pizza from the counter and deliver it to every customer before the time runs out.",
      "Pick up the pizza at the counter, stow it on your vehicle and ride to the customers.",
  };
  gm->Message_to_Shop = "Go to the counter and take the pizza";
  gm->Message_to_serve = "Serve this pizza at the table";
  gm->Message_to_deliver = "Put the pizza on your vehicle";
  gm->HomeSceneName = "MainMenu";
  gm->GamplaySource = sound(kit, hub, "Level music", "level_music", true, true);
  gm->GamplaySource->setMusic(true);
  gm->CompleteSource = sound(kit, hub, "Win jingle", "win", false, false);
  gm->Coinssound = sound(kit, hub, "Coin sound", "coin", false, false);
  gm->CheckPointSound = sound(kit, hub, "Checkpoint sound", "checkpoint", false, false);
  // Comes last so that the screen is built against a manager whose fields are already filled. The
  // road graph gets its own shared, read-only object, which can outlive this call.
  buildScreen(kit, *gm, std::make_shared<const cc::RoadGraph>(file.roadGraph()));
}

// Only LevelFileError is caught, whether from reading the file or from building with it; other
// exceptions reach the caller.
void layoutMainScene(cc::Engine& engine) {
  try {
    layoutMainSceneFrom(engine, LevelFile::current());
  } catch (const LevelFileError& e) {
    // A broken level file leaves an empty scene and says why, rather than ending the game.
    cc::Log::warn(std::string("MainScene: ") + e.what());
  }
}
