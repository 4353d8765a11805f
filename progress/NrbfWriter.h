#pragma once
// Writes a progress record as a .NET binary object-graph stream ([MS-NRBF]).
#include <cstdint>
#include <optional>
#include <vector>

#include "progress/LevelData.h"

namespace nrbf {

// The assembly name our files carry in their BinaryLibrary record; readers ignore it.
inline constexpr const char* kLibraryName = "CrustCourier, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The stream holding `data` as its one root object, byte for byte as a conforming serializer
// writes it; empty when the stream would exceed kMaxStreamBytes (no reader would take it).
std::optional<std::vector<uint8_t>> writeLevelData(const LevelData& data);

}  // namespace nrbf
