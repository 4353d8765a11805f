#pragma once
// Builds .NET binary streams record by record, so a test can write the variants another
// serializer might produce, and the broken ones a disk might.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/NrbfFormat.h"

class StreamBuilder {
 public:
  using BinaryType = nrbf::BinaryType;
  using PrimitiveType = nrbf::PrimitiveType;
  using RecordType = nrbf::RecordType;

  struct Member {
    std::string name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Int32;  // used by Primitive and PrimitiveArray
  };

  // The members as our writer declares them.
  static std::vector<Member> levelDataMembers() {
    return {{"Stars", BinaryType::PrimitiveArray, PrimitiveType::Int32},
            {"highScore", BinaryType::Primitive, PrimitiveType::Int32},
            {"Levels", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
            {"IsGameStartedFirstTime", BinaryType::Primitive, PrimitiveType::Boolean}};
  }

  std::vector<uint8_t> bytes;

  StreamBuilder& u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBuilder& record(RecordType t) { return u8(static_cast<uint8_t>(t)); }
  StreamBuilder& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& str(std::string_view s) {
    for (auto n = static_cast<uint32_t>(s.size());; n >>= 7) {
      if (n < 0x80) {
        u8(static_cast<uint8_t>(n));
        break;
      }
      u8(static_cast<uint8_t>((n & 0x7F) | 0x80));
    }
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }

  StreamBuilder& header(int32_t root = 1, int32_t major = 1, int32_t minor = 0) {
    return record(RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(major).i32(minor);
  }
  StreamBuilder& library(int32_t id = 2, std::string_view name = "Some.Other.Build, Version=2.1.0.0") {
    return record(RecordType::BinaryLibrary).i32(id).str(name);
  }
  // A class record with member types; `library` none writes the system-class variant.
  StreamBuilder& typedClass(int32_t id, std::string_view name, const std::vector<Member>& members,
                            std::optional<int32_t> library = 2) {
    record(library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
    i32(id).str(name).i32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) str(m.name);
    for (const Member& m : members) u8(static_cast<uint8_t>(m.type));
    for (const Member& m : members)
      if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
        u8(static_cast<uint8_t>(m.primitive));
    if (library) i32(*library);
    return *this;
  }
  // A class record without member types; every value that follows is a record.
  StreamBuilder& untypedClass(int32_t id, std::string_view name, const std::vector<std::string>& members,
                              std::optional<int32_t> library = 2) {
    record(library ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
    i32(id).str(name).i32(static_cast<int32_t>(members.size()));
    for (const std::string& m : members) str(m);
    if (library) i32(*library);
    return *this;
  }

  StreamBuilder& ref(int32_t id) { return record(RecordType::MemberReference).i32(id); }
  StreamBuilder& null() { return record(RecordType::ObjectNull); }
  StreamBuilder& typedInt(int32_t v) {
    return record(RecordType::MemberPrimitiveTyped).u8(static_cast<uint8_t>(PrimitiveType::Int32)).i32(v);
  }
  StreamBuilder& typedBool(bool v) {
    return record(RecordType::MemberPrimitiveTyped).u8(static_cast<uint8_t>(PrimitiveType::Boolean)).u8(v);
  }
  StreamBuilder& string(int32_t id, std::string_view text) {
    return record(RecordType::BinaryObjectString).i32(id).str(text);
  }
  StreamBuilder& ints(int32_t id, const std::vector<int32_t>& values) {
    record(RecordType::ArraySinglePrimitive).i32(id).i32(static_cast<int32_t>(values.size()));
    u8(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t v : values) i32(v);
    return *this;
  }
  StreamBuilder& bools(int32_t id, const std::vector<bool>& values) {
    record(RecordType::ArraySinglePrimitive).i32(id).i32(static_cast<int32_t>(values.size()));
    u8(static_cast<uint8_t>(PrimitiveType::Boolean));
    for (bool v : values) u8(v);
    return *this;
  }
  StreamBuilder& end() { return record(RecordType::MessageEnd); }

  // The class record and its inline values, as our writer lays them out.
  StreamBuilder& levelData(int32_t highScore = 0, bool firstTime = false) {
    typedClass(1, "LevelData", levelDataMembers()).ref(3).i32(highScore).ref(4);
    return u8(firstTime);
  }
  // A whole stream as our writer lays it out, but with our own library name.
  static std::vector<uint8_t> standard(const std::vector<int32_t>& stars, const std::vector<bool>& levels) {
    return StreamBuilder().header().library().levelData().ints(3, stars).bools(4, levels).end().bytes;
  }
};
