// The vehicle models both scenes build, and the play scene's reading of the stored paint.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "showroom/FinishArt.h"
#include "showroom/PaintFinish.h"
#include "showroom/VehicleFile.h"
#include "showroom/VehicleModel.h"
#include "state/Keys.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// Google Test makes a new fixture for each test, so engine, store and log start afresh every time.
class VehicleModelTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the engine, though not named here,
  // already exists when the builder takes it. Moving builder above engine would break that.
  VehicleModelTest() : file(VehicleFile::parse(kCatalogue, "test")), builder(engine) {}

  // Here i is a zero-based place in the parsed catalogue. It is not checked, so pass only one that
  // kCatalogue holds.
  VehiclePaint& build(int i) {
    return builder.build(file.vehicles[static_cast<std::size_t>(i)], nullptr, "Vehicle " + std::to_string(i));
  }
  // The set counts a material once however many panels wear it. It holds bare pointers, so use it
  // only while the model is alive.
  static std::set<cc::Material*> materialsOf(const cc::GameObject& root) {
    std::set<cc::Material*> out;
    for (auto* r : root.getComponentsInChildren<cc::MeshRenderer>(true)) out.insert(r->sharedMaterial().get());
    return out;
  }

  cc::Log::Capture log;
  // Declared before scope, which refers to it; destruction runs in reverse, so the scope ends
  // while the store still exists.
  std::unique_ptr<cc::SaveStore> store = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope{*store};
  VehicleFile file;
  cc::Engine engine;
  VehicleModelBuilder builder;
};

TEST_F(VehicleModelTest, EveryModelHasItsOwnPaintOnAllItsPanels) {
  VehiclePaint& bike = build(0);
  VehiclePaint& car = build(5);
  for (VehiclePaint* p : {&bike, &car}) {
    const cc::GameObject& root = p->gameObject();
    SCOPED_TRACE(root.name());
    int painted = 0;
    // The comparison adds 1 or 0. It asks for the very same material, so a panel with an equal
    // colour on another material does not count.
    for (auto* r : root.getComponentsInChildren<cc::MeshRenderer>(true)) painted += r->sharedMaterial() == p->material;
    EXPECT_GE(painted, 2) << "more than one panel wears the paint";
    // The paint is one entry in the set, so a second entry proves that some piece wears something
    // else.
    EXPECT_GT(materialsOf(root).size(), 1u) << "tyres and trim are not painted";
    EXPECT_EQ(p->material->shader()->name(), kPlainShader);
    EXPECT_NE(p->finishTexture, nullptr);
    EXPECT_NE(p->finishMask, nullptr);
  }
  // With a shared material, painting one vehicle would recolour the other.
  EXPECT_NE(bike.material, car.material);
  EXPECT_EQ(bike.material->color(), cc::hexColor(0xff0000));
  EXPECT_EQ(car.material->color(), cc::hexColor(0x00ffff));
  // A car stands on its wheels: nothing of it below the ground, its roof at the stated height.
  float low = 1e9f, high = -1e9f;
  // The bounds of all renderers are folded into one span. The starting values lie far outside any
  // model, so the first renderer replaces both.
  for (auto* r : car.gameObject().getComponentsInChildren<cc::MeshRenderer>(true)) {
    low = std::min(low, r->worldBounds().min.y);
    high = std::max(high, r->worldBounds().max.y);
  }
  EXPECT_NEAR(low, 0.0f, 1e-3f);
  EXPECT_NEAR(high, file.vehicles[5].model.size.y, 1e-3f);
}

TEST_F(VehicleModelTest, EveryStyleWearsThePaintOnItsBodyAloneInAFewDrawCalls) {
  // This test reads the game's data folder, not the fixture's small catalogue, so adding a vehicle
  // there puts it under these checks too.
  const VehicleFile shipped = VehicleFile::load(std::string(CC_SOURCE_DIR) + "/data");
  std::set<VehicleShape::Style> styles;
  for (const VehicleEntry& v : shipped.vehicles) {
    SCOPED_TRACE(v.name);
    styles.insert(v.model.style);
    VehiclePaint& p = builder.build(v, nullptr, v.name);
    const auto renderers = p.gameObject().getComponentsInChildren<cc::MeshRenderer>(true);
    EXPECT_LE(renderers.size(), 14u) << "pieces that share a material are drawn as one";
    float low = 1e9f;
    for (auto* r : renderers) {
      const std::string& part = r->gameObject().name();
      const bool painted = r->sharedMaterial() == p.material;
      const bool body = part == "Body" || part == "Front" || part == "Door panel";
      // Compared both ways: a painted wheel fails, and so does a door panel without paint. A new
      // painted piece needs its name in the list above.
      EXPECT_EQ(painted, body) << part;
      EXPECT_EQ(r->mesh->validate(), "") << part;
      low = std::min(low, r->worldBounds().min.y);
    }
    EXPECT_NEAR(low, 0.0f, 1e-3f) << "it stands on the ground";
    // A second model of the same vehicle shares the meshes but has a paint of its own.
    VehiclePaint& again = builder.build(v, nullptr, v.name + " again");
    const auto copies = again.gameObject().getComponentsInChildren<cc::MeshRenderer>(true);
    // Fatal on a mismatch, because the loop below reads both lists with one index. It also relies
    // on both builds giving their pieces in the same order.
    ASSERT_EQ(copies.size(), renderers.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
      EXPECT_EQ(copies[i]->mesh, renderers[i]->mesh) << renderers[i]->gameObject().name();
      if (renderers[i]->sharedMaterial() == p.material) {
        EXPECT_EQ(copies[i]->sharedMaterial(), again.material);
      }
    }
  }
  EXPECT_EQ(styles.size(), 5u) << "the shipped vehicles show every style";
}

TEST_F(VehicleModelTest, TheStoredPaintGoesOnThePlaySceneVehicle) {
  struct Case {
    const char* name;
    bool colourKeys;
    int shader;  // -1: no key
    cc::Color colour;
    const char* finish;
  };
  // The colour catalogue vehicle 2 is built with, expected when nothing is stored for it.
  const cc::Color factory = cc::hexColor(0x0000ff);
  // The finish number picks the shader: 2 gives the custom one, while 0 and 1 both give plain. The
  // colour is taken from the keys in each painted row, whatever the finish.
  const Case cases[] = {
      {"never painted", false, -1, factory, kPlainShader},
      {"painted plain", true, 1, {0.1f, 0.2f, 0.3f, 1.0f}, kPlainShader},
      {"painted custom", true, 2, {0.9f, 0.8f, 0.7f, 1.0f}, kCustomShader},
      {"a finish of 0 reads as plain", true, 0, {0.5f, 0.5f, 0.5f, 1.0f}, kPlainShader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts with no keys, so rows can be reordered: "never painted" would otherwise read
    // the colour left by the row before it.
    cc::Prefs::deleteAll();
    if (c.colourKeys) {
      cc::Prefs::setFloat(keys::colorR(2), c.colour.r);
      cc::Prefs::setFloat(keys::colorG(2), c.colour.g);
      cc::Prefs::setFloat(keys::colorB(2), c.colour.b);
      cc::Prefs::setFloat(keys::colorA(2), c.colour.a);
    }
    // A missing key and a stored 0 are different cases, which is why -1 skips the write.
    if (c.shader >= 0) cc::Prefs::setInt(keys::Shader(2), c.shader);
    // The play scene's vehicle: a body of its own with the model under it, hidden until chosen.
    cc::GameObject* vehicle = engine.create("Vehicle 2");
    VehiclePaint& paint = builder.build(file.vehicles[2], vehicle, "Model");
    vehicle->setActive(false);
    // The call gets the outer object, not the model, and comes after it was hidden, so the paint
    // must be found beneath an inactive parent.
    applyStoredPaint(2, *vehicle);
    EXPECT_EQ(paint.material->color(), c.colour);
    EXPECT_EQ(paint.material->shader()->name(), c.finish);
    // The std::string makes this compare the text; two plain char pointers would compare
    // addresses.
    const bool custom = c.finish == std::string(kCustomShader);
    EXPECT_EQ(paint.material->getTexture("_PaintMask"), custom ? paint.finishMask : nullptr);
    EXPECT_EQ(paint.material->mainTexture(), custom ? paint.finishTexture : nullptr);
  }
}

TEST_F(VehicleModelTest, AVehicleWithoutAModelIsLeftAlone) {
  cc::GameObject* bare = engine.create("Bare vehicle");
  applyStoredPaint(0, *bare);
  EXPECT_TRUE(log.contains("Vehicle paint: Bare vehicle has no vehicle model to paint"));
}

// Finish pictures are painted once and shared; a finish that differs in anything gets its own.
TEST(FinishArt, TheSameFinishSharesItsPicturesAndAnyChangeGetsNewOnes) {
  const VehicleFinish stripes{VehicleFinish::Pattern::Stripes, cc::hexColor(0x204080), cc::hexColor(0xffffff)};
  const FinishTextures first = paintFinish(stripes, "Courier");
  const FinishTextures again = paintFinish(stripes, "Courier");
  EXPECT_EQ(first.base, again.base);
  EXPECT_EQ(first.mask, again.mask);

  // Each copy changes one field of stripes, so a failing row names the field that was ignored. The
  // "vehicle" row keeps the finish and changes only the name.
  VehicleFinish band = stripes, base = stripes, accent = stripes;
  band.pattern = VehicleFinish::Pattern::Band;
  base.base = cc::hexColor(0x802040);
  accent.accent = cc::hexColor(0xffff00);
  const struct {
    const char* what;
    VehicleFinish finish;
    const char* name;
  } kOthers[] = {{"pattern", band, "Courier"},
                 {"base", base, "Courier"},
                 {"accent", accent, "Courier"},
                 {"vehicle", stripes, "Van"}};
  for (const auto& other : kOthers) {
    const FinishTextures art = paintFinish(other.finish, other.name);
    EXPECT_NE(art.base, first.base) << other.what;
    // Being another object is not enough: the new picture must also differ in its pixels or its
    // name.
    EXPECT_TRUE(art.base->pixels() != first.base->pixels() || art.base->name() != first.base->name()) << other.what;
  }
}

}  // namespace
}  // namespace showroomtest
