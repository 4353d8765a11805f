#pragma once
// What every level-progress test stands on: a scratch data folder behind an installed
// Application (where the progress files go), an in-memory preferences store, and an engine.
// Declared in that order so the engine, whose destructor still runs callbacks, goes first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/SaveStore.h"
#include "progress/LevelData.h"
#include "progress/ProgressFile.h"
#include "tests/platform/store/ScratchDir.h"
#include "tests/progress/Record.h"

namespace progress_test {

// Level 1..unlocked open, the rest locked, `count` levels, no stars.
inline LevelData opened(int count, int unlocked, std::vector<int32_t> stars = {}) {
  stars.resize(static_cast<size_t>(count), 0);
  std::vector<bool> levels(static_cast<size_t>(count), false);
  for (int i = 0; i < unlocked && i < count; ++i) levels[static_cast<size_t>(i)] = true;
  return record(std::move(stars), std::move(levels));
}

inline std::vector<uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ProgressWorld : public ::testing::Test {
 protected:
  ProgressWorld()
      : app_(cc::AppOptions{.dataDir = dir_.path(), .applicationIdentifier = "test", .headless = true}),
        appScope_(app_),
        store_(cc::SaveStore::openInMemory()),
        storeScope_(*store_) {}

  const std::filesystem::path& folder() const { return app_.persistentDataPath(); }
  std::filesystem::path fileOf(std::string_view base) const { return folder() / (std::string(base) + ".dat"); }
  std::optional<LevelData> stored(std::string_view base) const { return ProgressFile::load(folder(), base); }
  void store(std::string_view base, const LevelData& data) { ASSERT_TRUE(ProgressFile::save(folder(), base, data)); }

  // Frames of 1/60 s until the named scene is active; the number of frames it took, or -1.
  int framesUntilScene(std::string_view name, int limit) {
    for (int n = 1; n <= limit; ++n) {
      engine_.frame(1.0f / 60.0f);
      if (engine_.scenes().activeName() == name) return n;
    }
    return -1;
  }

  ScratchDir dir_;
  cc::Application app_;
  cc::Application::Scope appScope_;
  std::unique_ptr<cc::SaveStore> store_;
  cc::SaveStore::Scope storeScope_;
  cc::Engine engine_;
};

}  // namespace progress_test
