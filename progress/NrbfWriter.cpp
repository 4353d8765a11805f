/*
 * Serializes one LevelData into a byte vector in a single forward pass, with no back-patching. The
 * size is checked first; then Out appends the header, library, class description, member values,
 * the two arrays and the end record. Fixed ids tie the records together, so an id written in one
 * place must match its use in another.
 */
#include "progress/NrbfWriter.h"

#include <string_view>

#include "progress/NrbfFormat.h"

namespace nrbf {
namespace {

// Object ids as a serializer hands them out, in encounter order.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kStarsId = 3;
constexpr int32_t kLevelsId = 4;

class Out {
 public:
  std::vector<uint8_t> bytes;

  void u8(uint8_t v) { bytes.push_back(v); }
  void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    // Low byte first whatever the host's byte order: 3 becomes 03 00 00 00, and -1 becomes FF four
    // times.
    for (int shift = 0; shift < 32; shift += 8) u8(static_cast<uint8_t>(u >> shift));
  }
  // Length-prefixed UTF-8: the length in 7-bit groups, low group first.
  void string(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      // A length of 200 gives group 0x48 with 1 left over, so the bytes are C8 01. The do-while
      // still writes one zero byte for an empty string.
      uint8_t group = n & 0x7F;
      n >>= 7;
      u8(n ? group | 0x80 : group);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

}  // namespace

std::optional<std::vector<uint8_t>> writeLevelData(const LevelData& data) {
  static const std::vector<int32_t> noStars;
  static const std::vector<bool> noLevels;
  // An absent array is written as one of length zero, since the reader refuses a null member.
  const std::vector<int32_t>& stars = data.Stars ? *data.Stars : noStars;
  const std::vector<bool>& levels = data.Levels ? *data.Levels : noLevels;
  // Fixed part is well under 512 bytes; check before any length could overflow an Int32.
  if (stars.size() * 4 + levels.size() + 512 > kMaxStreamBytes) return std::nullopt;

  Out out;
  out.bytes.reserve(256 + stars.size() * 4 + levels.size());

  out.record(RecordType::SerializedStreamHeader);
  out.i32(kRootId);
  out.i32(-1);  // header id: no remoting headers
  out.i32(1);   // major version
  out.i32(0);   // minor version

  out.record(RecordType::BinaryLibrary);
  out.i32(kLibraryId);
  out.string(kLibraryName);

  out.record(RecordType::ClassWithMembersAndTypes);
  out.i32(kRootId);
  out.string(kClassName);
  out.i32(4);
  for (const char* name : {kMemberStars, kMemberHighScore, kMemberLevels, kMemberFirstTime}) out.string(name);
  for (BinaryType t :
       {BinaryType::PrimitiveArray, BinaryType::Primitive, BinaryType::PrimitiveArray, BinaryType::Primitive})
    out.u8(static_cast<uint8_t>(t));
  // One entry per member, in the order of the names: the element type for an array, the value's
  // own type otherwise.
  for (PrimitiveType t : {PrimitiveType::Int32, PrimitiveType::Int32, PrimitiveType::Boolean, PrimitiveType::Boolean})
    out.u8(static_cast<uint8_t>(t));
  out.i32(kLibraryId);

  // Values follow in the same member order. Primitives sit inline without a record byte; arrays
  // are only referenced here and follow the object under these ids.
  out.record(RecordType::MemberReference);
  out.i32(kStarsId);
  out.i32(data.highScore);
  out.record(RecordType::MemberReference);
  out.i32(kLevelsId);
  out.u8(data.IsGameStartedFirstTime ? 1 : 0);

  out.record(RecordType::ArraySinglePrimitive);
  out.i32(kStarsId);
  out.i32(static_cast<int32_t>(stars.size()));
  out.u8(static_cast<uint8_t>(PrimitiveType::Int32));
  for (int32_t s : stars) out.i32(s);

  out.record(RecordType::ArraySinglePrimitive);
  out.i32(kLevelsId);
  out.i32(static_cast<int32_t>(levels.size()));
  out.u8(static_cast<uint8_t>(PrimitiveType::Boolean));
  for (bool unlocked : levels) out.u8(unlocked ? 1 : 0);

  out.record(RecordType::MessageEnd);
  // The move is needed because a member of a local is not moved implicitly; without it the whole
  // buffer would be copied.
  return std::move(out.bytes);
}

}  // namespace nrbf
