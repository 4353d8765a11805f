#pragma once
// Reads a progress record back from a .NET binary object-graph stream ([MS-NRBF]).
//
// What the reader takes: a stream whose root object is one object of class "LevelData" with
// the members Stars (Int32 array), highScore (Int32), Levels (Boolean array) and
// IsGameStartedFirstTime (Boolean). Records are resolved by object id and members by name, in
// any order; arrays may come before or after the object; the library name is ignored, and so
// are extra members and objects nothing needs (strings, other arrays, null runs inside them).
// The class may be written with or without member types, as a user or a system class; an array
// may be a single-primitive array or a one-dimensional BinaryArray of a primitive type.
//
// What it refuses: any other root, a second class object, nested inline objects, remoting
// messages, multi-dimensional or offset arrays, missing or duplicate ids, a member of the wrong
// type or null, bytes after the end record, and every truncated or malformed record. It never
// loads a type, never recurses, does work linear in the input and allocates no more than the
// input holds (every length is checked against the bytes left before anything is reserved).
// Array lengths are not checked against a level count: the caller knows that, see
// LevelData::coversLevels / extendTo.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "progress/LevelData.h"

namespace nrbf {

struct ReadResult {
  std::optional<LevelData> data;  // the record, when the stream holds one
  std::string error;              // otherwise, why not: "<reason> (at byte N)"
};

// Decodes one progress record from `bytes`; never throws, every bad input is an error value.
ReadResult readLevelData(std::span<const uint8_t> bytes) noexcept;

}  // namespace nrbf
