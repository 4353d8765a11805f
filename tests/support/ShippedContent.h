#pragma once
// The game's own content files, read from the source tree's data folder, for tests and
// benchmarks that run from the build tree. The game itself reads the folder it is given and
// installs its files at start (scenes/GameServices.h); a test installs what it needs here, for
// the lifetime of its fixture, so what it installs is put back when it ends.
//
//   testsupport::Shipped<LevelFile> levels;   // LevelFile::current() is the shipped file
#include <filesystem>
#include <type_traits>

namespace testsupport {

inline std::filesystem::path shippedContent() { return std::filesystem::path(CC_SOURCE_DIR) / "data"; }

// One content file type (anything with load(folder) and an Installable Owner), installed from
// the shipped folder while this lives.
template <class File>
class Shipped : public File::Owner {
 public:
  Shipped() : File::Owner(File::load(shippedContent())) {}
};

}  // namespace testsupport

namespace testsupport {

// Held as a fixture's first base, so that what it installs outlives the engine the fixture
// builds after it (an engine's teardown still runs the scenes' callbacks):
//   class MenuScene : protected testsupport::Holding<scenes::InstalledContent>, public FrontendTest
template <class Installed>
struct Holding {
  Installed held = make();

  static Installed make() {
    if constexpr (std::is_constructible_v<Installed, std::filesystem::path>)
      return Installed(shippedContent());
    else
      return Installed();
  }
};

}  // namespace testsupport

namespace testsupport {

// Several content file types at once, each installed from the shipped folder while this lives.
template <class... Files>
class ShippedFiles : public Shipped<Files>... {};

}  // namespace testsupport
