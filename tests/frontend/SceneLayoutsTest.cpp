// Every screen's layout file, loaded through the scene that binds it: the shipped files load
// with every operation and element the scene binds, and a file that names an operation the
// scene's components lack, or lacks an element the scene takes, stops the scene as it loads.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <optional>

#include "platform/app/Config.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GameServices.h"
#include "scenes/Layouts.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tests/frontend/Fixture.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;
const fs::path kShipped = fs::path(CC_SOURCE_DIR) / "data";

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scene, its layout file, an operation the file binds and an element the scene takes.
struct SceneLayout {
  const char* scene;
  const char* file;
  const char* operation;  // as written in the file: "op": "<operation>"; null: the file binds none
  const char* element;    // its name in the file, and the path the scene asks for
  const char* path;
};

const SceneLayout kScenes[] = {
    {"MainMenu", scenes::layoutFiles::MainMenu, "Tutorial_end", "Countdown", "MenuCanvas/CalendarPanel/Box/Countdown"},
    {"MainMenu", scenes::layoutFiles::Garage, "Tutorial_End", "CoinPrice",
     "InappPanel/InnerInap/VehicleInfo/CoinPrice"},
    {"Customization", scenes::layoutFiles::Shop, "Texturize_Object_button", "PanelText",
     "ShopCanvas/Customize_Panel/PanelText"},
    {"Splash", scenes::layoutFiles::Splash, nullptr, "Message", "SplashCanvas/Message"},
    {"Loading", scenes::layoutFiles::Loading, nullptr, "Fill", "LoadingCanvas/LoadingBar/Fill"},
    // The icon template's own binding: its copies press through it.
    {"LevelSelection", scenes::layoutFiles::LevelSelection, "Play", "CurrentLevel",
     "LevelSelectionCanvas/LevelList/IconPrefab/CurrentLevel"},
};

class SceneLayouts : protected testsupport::Holding<scenes::InstalledContent>, public fronttest::FrontendTest {
 protected:
  SceneLayouts() {
    engine->addSystem<cc::AudioSystem>();
    scenes::registerAll(*engine);
  }

  // Installs the shipped layouts with one file's text changed from `from` to `to`.
  void installChanged(const char* file, const std::string& from, const std::string& to) {
    for (const char* name : scenes::layoutFiles::all)
      fs::copy_file(kShipped / name, content / name, fs::copy_options::overwrite_existing);
    std::string text = readText(kShipped / file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
    text.replace(at, from.size(), to);
    std::ofstream(content / file, std::ios::binary | std::ios::trunc) << text;
    layouts.emplace(scenes::LayoutFiles::load(content.path()));
  }

  // The error the scene stops with as it loads, or "" when it loads.
  std::string loadError(const char* scene) {
    try {
      engine->scenes().load(scene);
      engine->runFrames(3);
    } catch (const cc::ui::LayoutError& e) {
      return e.what();
    }
    return "";
  }

  fronttest::TempDir content;
  std::optional<scenes::LayoutFiles::Owner> layouts;  // a changed set, over the shipped one
};

TEST_F(SceneLayouts, TheShippedLayoutsLoadThroughTheirScenes) {
  for (const SceneLayout& s : kScenes) EXPECT_EQ(loadError(s.scene), "") << s.scene;
}

TEST_F(SceneLayouts, AnOperationTheSceneLacksStopsTheSceneAsItLoads) {
  for (const SceneLayout& s : kScenes) {
    if (!s.operation) continue;
    SCOPED_TRACE(s.scene);
    installChanged(s.file, std::string("\"op\": \"") + s.operation + "\"",
                   std::string("\"op\": \"") + s.operation + "X\"");
    const std::string error = loadError(s.scene);
    EXPECT_NE(error.find((content / s.file).string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("has no operation \"") + s.operation + "X\""), std::string::npos) << error;
  }
}

TEST_F(SceneLayouts, AnElementTheSceneTakesThatTheFileLacksStopsTheSceneAsItLoads) {
  for (const SceneLayout& s : kScenes) {
    SCOPED_TRACE(s.scene);
    installChanged(s.file, std::string("\"name\": \"") + s.element + "\"",
                   std::string("\"name\": \"") + s.element + "X\"");
    EXPECT_EQ(loadError(s.scene), (content / s.file).string() + ": " + s.path +
                                      ": the scene asks for this element, but the layout has none such");
  }
}

TEST_F(SceneLayouts, AFieldTheSceneLacksStopsTheSceneAsItLoads) {
  installChanged(scenes::layoutFiles::MainMenu, "\"fills\": \"menu.MenuPanel\"", "\"fills\": \"menu.MenuPanelX\"");
  const std::string error = loadError("MainMenu");
  EXPECT_NE(error.find("MenuCanvas/MenuPanel.fills: \"menu\" (MainMenu) has no field \"MenuPanelX\""),
            std::string::npos)
      << error;
}

}  // namespace
