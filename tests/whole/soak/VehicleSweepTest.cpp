// Every vehicle plays every level of both modes by itself and wins: faster vehicles must not
// overshoot a ramp's landing or miss a bridge, slower ones must beat each level's clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::runGame;

constexpr int kVehicles = 8;

TEST(VehicleSweep, EveryVehicleWinsEveryLevel) {
  for (int v = 0; v < kVehicles; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("cc-sweep-" + std::to_string(getpid()) + "-" + std::to_string(v));
    std::filesystem::remove_all(data);
    const auto run = runGame({"--headless", "--autoplay", "--all", "--vehicle", std::to_string(v), "--seed", "5",
                              "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.lines.empty());
    const auto summary = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(summary["won"], summary["expected"]) << run.lines.back();
    for (const std::string& line : run.lines)
      if (line.find("\"level\"") != std::string::npos && line.find("\"won\"") == std::string::npos)
        ADD_FAILURE() << line;
    std::filesystem::remove_all(data);
  }
}

}  // namespace
