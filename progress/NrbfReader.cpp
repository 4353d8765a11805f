/*
 * Decodes a .NET binary stream held in memory into a LevelData, or returns an error text.
 * Reader::run goes through the bytes record by record and picks a handler by the type byte; the
 * handlers collect members, arrays, library ids and references without resolving them. Resolution
 * waits for finish, after the end record, because a reference may come before the array it points
 * to. A step that fails stores its reason and returns false, and run then stops. readLevelData is
 * the way in and lets no exception out.
 */
#include "progress/NrbfReader.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "progress/NrbfFormat.h"

namespace nrbf {
namespace {

// A progress record has four members; a few extra ones from another version are tolerated.
constexpr int32_t kMaxMembers = 64;

// One member value or array element, reduced to what the progress record can use.
struct Value {
  // Missing marks a member whose value has not been read. Other marks a value that was read past
  // but that the record cannot use, such as a string or a Double.
  enum class Kind : uint8_t { Missing, Int32, Boolean, Reference, Null, Other };
  Kind kind = Kind::Missing;
  int32_t number = 0;  // the Int32, the Boolean as 0/1, or the referenced object id
};

struct Member {
  std::string name;
  std::optional<BinaryType> type;  // absent in the class records without member types
  uint8_t primitive = 0;           // for Primitive and PrimitiveArray members
  Value value;
};

struct Object {
  // Just the Int32 and Boolean arrays keep their contents. The other kinds are stored so that
  // references to them resolve and a repeated id is noticed.
  enum class Kind : uint8_t { Record, Int32Array, BooleanArray, OtherArray, String };
  Kind kind = Kind::OtherArray;
  std::vector<int32_t> ints;
  std::vector<bool> bools;
};

// The values still owed to the last object record: its members, or the elements of an array
// of objects. Values are never nested (inline objects are refused), so one frame is enough.
struct Frame {
  enum class Kind : uint8_t { None, Members, Elements };
  Kind kind = Kind::None;
  size_t next = 0;    // Members: index of the member whose value comes next
  uint64_t left = 0;  // Elements: values still to come
};

// Accepts the type codes that have a raw value; 4 is a gap in the format's numbering. It must run
// before a byte from the stream is used as a PrimitiveType.
bool isPrimitive(uint8_t p) { return p >= 1 && p <= 16 && p != 4; }

// Bytes of one raw value; 0 for the two types of variable length (Char, Decimal).
size_t fixedSize(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// A name from the stream, made safe to put in a log line.
std::string shown(std::string_view s) {
  std::string out = "'";
  // Bytes outside printable ASCII become '?' one by one, so a two-byte character shows as two.
  // Only the first 40 bytes are kept.
  for (char c : s.substr(0, 40)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out + (s.size() > 40 ? "...'" : "'");
}

// Decodes one stream and is then used up, since run does not reset the state it builds. The bytes
// are viewed, not copied, so they must outlive the reader. The bool methods share one rule: false
// means that error_ is set and reading must stop.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  ReadResult run();

 private:
  using Handler = bool (Reader::*)();
  static const std::array<Handler, 18> kHandlers;

  // Input
  size_t left() const { return bytes_.size() - pos_; }
  bool u8(uint8_t& v);
  bool i32(int32_t& v);
  bool string(std::string& s);
  bool skip(size_t n);
  bool fail(std::string reason);
  bool truncated() { return fail("truncated"); }

  // Values
  bool inFrame() const { return frame_.kind != Frame::Kind::None; }
  bool needFrame();
  bool noFrame();
  bool primitiveValue(uint8_t p, Value& v);
  bool skipPrimitive(PrimitiveType p);
  bool putValue(Value v, uint64_t count = 1);
  bool addObject(int32_t id, Object object);
  bool knownLibrary(int32_t id);
  bool typeInfo(BinaryType type, uint8_t& primitive);

  // Records, one handler per record type
  bool header();
  bool classRecord(bool system, bool typed);
  bool systemClassWithMembers() { return classRecord(true, false); }
  bool classWithMembers() { return classRecord(false, false); }
  bool systemClassWithMembersAndTypes() { return classRecord(true, true); }
  bool classWithMembersAndTypes() { return classRecord(false, true); }
  bool objectString();
  bool binaryArray();
  bool memberPrimitiveTyped();
  bool memberReference();
  bool objectNull();
  bool messageEnd();
  bool library();
  bool nullMultiple256();
  bool nullMultiple();
  bool arraySinglePrimitive();
  bool arraySingleObject();
  bool primitiveArray(int32_t id, int32_t length, uint8_t p);
  bool objectArray(int32_t id, int32_t length);

  ReadResult finish();
  ReadResult failure() { return ReadResult{std::nullopt, error_}; }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  // Where the current record or bare member value began. Error texts give this position, not the
  // exact byte at which reading stopped.
  size_t recordStart_ = 0;
  std::string error_;

  bool headerSeen_ = false;
  bool ended_ = false;
  int32_t rootId_ = 0;
  std::optional<int32_t> recordId_;  // the LevelData object, once its record is read
  // Kept in stream order, which is also the order in which the values arrive.
  std::vector<Member> members_;
  Frame frame_;
  std::unordered_map<int32_t, Object> objects_;
  std::unordered_set<int32_t> libraries_;
  // Ids of the references met so far, checked against objects_ once the whole stream has been
  // read.
  std::vector<int32_t> references_;
};

// Indexed directly by the record type byte, so the order of the entries is part of the format. A
// null entry is reported as an unsupported record.
const std::array<Reader::Handler, 18> Reader::kHandlers = {
    &Reader::header,                          // 0 SerializedStreamHeader
    nullptr,                                  // 1 ClassWithId: only for a second object of a class
    &Reader::systemClassWithMembers,          // 2
    &Reader::classWithMembers,                // 3
    &Reader::systemClassWithMembersAndTypes,  // 4
    &Reader::classWithMembersAndTypes,        // 5
    &Reader::objectString,                    // 6 BinaryObjectString
    &Reader::binaryArray,                     // 7
    &Reader::memberPrimitiveTyped,            // 8
    &Reader::memberReference,                 // 9
    &Reader::objectNull,                      // 10
    &Reader::messageEnd,                      // 11
    &Reader::library,                         // 12 BinaryLibrary
    &Reader::nullMultiple256,                 // 13
    &Reader::nullMultiple,                    // 14
    &Reader::arraySinglePrimitive,            // 15
    &Reader::arraySingleObject,               // 16 ArraySingleObject
    &Reader::arraySingleObject,               // 17 ArraySingleString: same layout
};

bool Reader::u8(uint8_t& v) {
  if (left() < 1) return truncated();
  v = bytes_[pos_++];
  return true;
}

bool Reader::i32(int32_t& v) {
  if (left() < 4) return truncated();
  uint32_t u = 0;
  // The low byte comes first whatever the host's byte order: 0F 00 00 00 gives 15. Joining the
  // bytes unsigned keeps the shift into the top bit well defined.
  for (int i = 0; i < 4; ++i) u |= uint32_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += 4;
  v = static_cast<int32_t>(u);
  return true;
}

bool Reader::string(std::string& s) {
  uint32_t length = 0;
  // The length is stored in groups of seven bits, lowest first, and a set top bit means that
  // another group follows. AC 02 gives 44 + (2 << 7) = 300.
  for (int i = 0;; ++i) {
    uint8_t group = 0;
    if (!u8(group)) return false;
    // The fifth group is shifted by 28, so only three bits fit below the sign bit of a 32-bit
    // length. The test also refuses a continuation bit here, which ends the loop after five groups
    // at most.
    if (i == 4 && group > 0x07) return fail("bad string length");
    length |= uint32_t{group & 0x7Fu} << (7 * i);
    if (!(group & 0x80)) break;
  }
  // Tested before the copy, so a short stream that claims a huge length causes no allocation.
  if (length > left()) return truncated();
  s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return true;
}

bool Reader::skip(size_t n) {
  if (n > left()) return truncated();
  pos_ += n;
  return true;
}

bool Reader::fail(std::string reason) {
  // The first reason is kept, as it is the one nearest the cause. The fixed false result lets
  // callers write return fail(...).
  if (error_.empty()) error_ = std::move(reason) + " (at byte " + std::to_string(recordStart_) + ")";
  return false;
}

// needFrame guards records that supply a value, and noFrame guards those that start an object or
// array of their own. Together they keep a single frame_ sufficient.
bool Reader::needFrame() { return inFrame() || fail("a member value outside any object"); }

bool Reader::noFrame() { return !inFrame() || fail("an object nested in another object"); }

bool Reader::primitiveValue(uint8_t p, Value& v) {
  if (!isPrimitive(p)) return fail("bad primitive type " + std::to_string(p));
  auto type = static_cast<PrimitiveType>(p);
  if (type == PrimitiveType::Int32) {
    v.kind = Value::Kind::Int32;
    return i32(v.number);
  }
  if (type == PrimitiveType::Boolean) {
    uint8_t b = 0;
    if (!u8(b)) return false;
    // Any byte other than 0 counts as true, so number is exactly 0 or 1.
    v = {Value::Kind::Boolean, static_cast<int32_t>(b != 0)};
    return true;
  }
  // The value is of no use, but its bytes must still be passed over or the next record would start
  // in the wrong place.
  v.kind = Value::Kind::Other;
  return skipPrimitive(type);
}

bool Reader::skipPrimitive(PrimitiveType p) {
  if (size_t size = fixedSize(p)) return skip(size);
  if (p == PrimitiveType::Decimal) {  // written as its decimal text
    std::string text;
    return string(text);
  }
  uint8_t lead = 0;  // Char: one UTF-8 sequence
  if (!u8(lead)) return false;
  // The lead byte tells how many bytes follow: E2 begins with the bits 1110, so two more are
  // skipped. 9 stands for a byte that cannot start a character. The following bytes are counted
  // but not examined.
  size_t more = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 9;
  if (more == 9) return fail("bad UTF-8 character");
  return skip(more);
}

// Settles values owed to the open frame, so callers first make sure that there is one. A member's
// value is stored, while array elements are merely counted: a run of 3 nulls with 5 elements left
// leaves 2.
bool Reader::putValue(Value v, uint64_t count) {
  if (frame_.kind == Frame::Kind::Members) {
    if (count != 1) return fail("a run of nulls in a member list");
    // The index is in range because run closes the frame as soon as next reaches the number of
    // members.
    members_[frame_.next++].value = v;
  } else {
    if (count == 0 || count > frame_.left) return fail("a run of nulls that does not fit the array");
    frame_.left -= count;
  }
  return true;
}

bool Reader::addObject(int32_t id, Object object) {
  // try_emplace leaves an existing entry untouched, so a repeated id is an error and cannot
  // replace an object read earlier.
  return objects_.try_emplace(id, std::move(object)).second || fail("object id " + std::to_string(id) + " used twice");
}

bool Reader::knownLibrary(int32_t id) {
  // The library's own record has to come before the class or type that names it.
  return libraries_.contains(id) || fail("reference to missing library " + std::to_string(id));
}

// The additional type information that follows a member or element type.
bool Reader::typeInfo(BinaryType type, uint8_t& primitive) {
  std::string className;
  int32_t libraryId = 0;
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      if (!u8(primitive)) return false;
      return isPrimitive(primitive) || fail("bad primitive type " + std::to_string(primitive));
    // The class name is read just to get past it; its text is not compared with anything.
    case BinaryType::SystemClass: return string(className);
    case BinaryType::Class: return string(className) && i32(libraryId) && knownLibrary(libraryId);
    // The remaining types, such as String and Object, have no additional bytes in the stream.
    default: return true;
  }
}

bool Reader::header() {
  if (headerSeen_) return fail("a second stream header");
  int32_t headerId, major, minor;
  // The root id is kept for finish, which compares it with the id of the LevelData. headerId is
  // read only to reach the version numbers behind it.
  if (!i32(rootId_) || !i32(headerId) || !i32(major) || !i32(minor)) return false;
  if (major != 1 || minor != 0)
    return fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
  headerSeen_ = true;
  return true;
}

// Reads the four kinds of class record, which share one layout: id, name, member count and member
// names. A typed record adds the member types, and a non-system class ends with its library id.
// The values are not read here; the frame opened at the end makes run collect them.
bool Reader::classRecord(bool system, bool typed) {
  if (!noFrame()) return false;
  int32_t id = 0, count = 0;
  std::string name;
  if (!i32(id) || !string(name) || !i32(count)) return false;
  if (name != kClassName) return fail("unexpected class " + shown(name));
  if (recordId_) return fail("a second LevelData object");
  // The limit is applied before the resize, so a damaged count cannot ask for a large allocation.
  if (count < 0 || count > kMaxMembers) return fail("bad member count " + std::to_string(count));
  members_.resize(static_cast<size_t>(count));
  for (Member& m : members_) {
    if (!string(m.name)) return false;
    // Compares m with the members before it and stops at m itself, as the later names are still
    // empty.
    for (const Member& earlier : members_) {
      if (&earlier == &m) break;
      if (earlier.name == m.name) return fail("member " + shown(m.name) + " appears twice");
    }
  }
  if (typed) {
    for (Member& m : members_) {
      uint8_t t = 0;
      if (!u8(t)) return false;
      if (t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return fail("bad member type " + std::to_string(t));
      m.type = static_cast<BinaryType>(t);
    }
    // A second pass is needed because the stream lists the type bytes of all members first and
    // their additional information afterwards, in the same order.
    for (Member& m : members_)
      if (!typeInfo(*m.type, m.primitive)) return false;
  }
  int32_t libraryId = 0;
  if (!system && (!i32(libraryId) || !knownLibrary(libraryId))) return false;
  if (!addObject(id, Object{Object::Kind::Record, {}, {}})) return false;
  recordId_ = id;
  if (count > 0) frame_ = {Frame::Kind::Members, 0, 0};
  return true;
}

bool Reader::objectString() {
  int32_t id = 0;
  std::string text;
  if (!i32(id) || !string(text) || !addObject(id, Object{Object::Kind::String, {}, {}})) return false;
  // Inside a frame the string is itself one of the values owed; outside it merely becomes an
  // object that references can name.
  return !inFrame() || putValue({Value::Kind::Other, 0});
}

bool Reader::binaryArray() {
  if (!noFrame()) return false;
  int32_t id = 0, rank = 0, length = 0;
  uint8_t arrayType = 0, elementType = 0, primitive = 0;
  if (!i32(id) || !u8(arrayType) || !i32(rank)) return false;
  // With this kind and rank, one length follows directly. Other kinds have more fields here, which
  // would be misread as the length and type.
  if (arrayType != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1)
    return fail("only one-dimensional arrays are supported");
  if (!i32(length) || !u8(elementType)) return false;
  if (elementType > static_cast<uint8_t>(BinaryType::PrimitiveArray))
    return fail("bad element type " + std::to_string(elementType));
  if (!typeInfo(static_cast<BinaryType>(elementType), primitive)) return false;
  // Primitive elements follow as bare bytes and are read at once. Elements of other types follow
  // as records of their own, so a frame has to count them.
  if (elementType == static_cast<uint8_t>(BinaryType::Primitive)) return primitiveArray(id, length, primitive);
  return objectArray(id, length);
}

bool Reader::memberPrimitiveTyped() {
  uint8_t p = 0;
  Value v;
  // The && chain fixes the order: check the frame, read the type code, read the value, store it. A
  // failure at any step leaves the later ones undone.
  return needFrame() && u8(p) && primitiveValue(p, v) && putValue(v);
}

bool Reader::memberReference() {
  int32_t id = 0;
  if (!needFrame() || !i32(id)) return false;
  // The id is only noted, since the object it names may come later in the stream.
  references_.push_back(id);
  return putValue({Value::Kind::Reference, id});
}

bool Reader::objectNull() { return needFrame() && putValue({Value::Kind::Null, 0}); }

bool Reader::messageEnd() {
  // run closes a completed frame before it reads the next type byte, so a frame still open here
  // really lacks values.
  if (inFrame()) return fail("the stream ends inside an object");
  ended_ = true;
  return true;
}

bool Reader::library() {
  int32_t id = 0;
  std::string name;  // ignored: the game may have been built under another name
  if (!i32(id) || !string(name)) return false;
  return libraries_.insert(id).second || fail("library id " + std::to_string(id) + " used twice");
}

bool Reader::nullMultiple256() {
  uint8_t count = 0;
  // A count of 0 needs no test here because putValue refuses it for members and for elements.
  return needFrame() && u8(count) && putValue({Value::Kind::Null, 0}, count);
}

bool Reader::nullMultiple() {
  int32_t count = 0;
  if (!needFrame() || !i32(count)) return false;
  // The sign is tested before the cast; a negative count would otherwise become a huge unsigned
  // one.
  return count > 0 ? putValue({Value::Kind::Null, 0}, static_cast<uint64_t>(count)) : fail("bad null count");
}

bool Reader::arraySinglePrimitive() {
  int32_t id = 0, length = 0;
  uint8_t primitive = 0;
  return noFrame() && i32(id) && i32(length) && u8(primitive) && primitiveArray(id, length, primitive);
}

bool Reader::arraySingleObject() {
  int32_t id = 0, length = 0;
  return noFrame() && i32(id) && i32(length) && objectArray(id, length);
}

bool Reader::primitiveArray(int32_t id, int32_t length, uint8_t p) {
  if (!isPrimitive(p)) return fail("bad primitive type " + std::to_string(p));
  if (length < 0) return fail("negative array length");
  auto type = static_cast<PrimitiveType>(p);
  auto count = static_cast<size_t>(length);
  // 0 for Char and Decimal, where the divisor below becomes 1. Dividing the bytes left avoids an
  // overflowing product: 12 bytes left allow at most 3 Int32 elements.
  size_t size = fixedSize(type);
  // Every element takes at least one byte, so this bounds both the allocation and the loop.
  if (count > left() / std::max<size_t>(size, 1)) return fail("truncated: array longer than the stream");

  Object array{Object::Kind::OtherArray, {}, {}};
  if (type == PrimitiveType::Int32) {
    array.kind = Object::Kind::Int32Array;
    array.ints.resize(count);
    for (int32_t& v : array.ints) i32(v);  // cannot run short: checked above
  } else if (type == PrimitiveType::Boolean) {
    array.kind = Object::Kind::BooleanArray;
    array.bools.resize(count);
    for (size_t i = 0; i < count; ++i) array.bools[i] = bytes_[pos_ + i] != 0;
    // The loop above reads bytes_ directly, so the position has to be moved on separately.
    pos_ += count;
  } else if (size) {
    pos_ += count * size;
  } else {
    // Elements of variable length can still run past the end after the check above, so each skip
    // is tested.
    for (size_t i = 0; i < count; ++i)
      if (!skipPrimitive(type)) return false;
  }
  return addObject(id, std::move(array));
}

bool Reader::objectArray(int32_t id, int32_t length) {
  if (length < 0) return fail("negative array length");
  if (!addObject(id, Object{Object::Kind::OtherArray, {}, {}})) return false;
  // The length is not compared with the bytes left: nothing is allocated for the elements, and one
  // short null record can stand for many of them.
  if (length > 0) frame_ = {Frame::Kind::Elements, 0, static_cast<uint64_t>(length)};
  return true;
}

ReadResult Reader::run() {
  if (bytes_.size() > kMaxStreamBytes) {
    fail("larger than any progress file (" + std::to_string(bytes_.size()) + " bytes)");
    return failure();
  }
  // Every pass consumes at least one byte, so the loop ends within bytes_.size() passes.
  while (!ended_) {
    // Completed frames are closed here, before the next read, so bare values and records need no
    // closing step of their own. Without this, the record after the last value would be taken for
    // another value.
    if (frame_.kind == Frame::Kind::Members && frame_.next == members_.size()) frame_ = {};
    if (frame_.kind == Frame::Kind::Elements && frame_.left == 0) frame_ = {};
    recordStart_ = pos_;

    if (frame_.kind == Frame::Kind::Members) {
      Member& m = members_[frame_.next];
      // A member without a type compares unequal here, so its value is read as a record with its
      // own type byte, for example through memberPrimitiveTyped.
      if (m.type == BinaryType::Primitive) {  // a typed primitive member is a bare value
        Value v;
        if (!primitiveValue(m.primitive, v) || !putValue(v)) return failure();
        continue;
      }
    }

    uint8_t type = 0;
    if (!u8(type)) return failure();
    // The header has to be the first record, so a file of another kind is normally refused at its
    // first byte.
    if (!headerSeen_ && type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      fail("not a .NET binary stream");
      return failure();
    }
    Handler handler = type < kHandlers.size() ? kHandlers[type] : nullptr;
    if (!handler) {
      fail("unsupported record type " + std::to_string(type));
      return failure();
    }
    if (!(this->*handler)()) return failure();
  }
  // Moved past the end record, so the error below gives the position of the first extra byte.
  recordStart_ = pos_;
  if (left() > 0) {
    fail("bytes after the end of the stream");
    return failure();
  }
  return finish();
}

// Checks what can be judged only with the whole stream read, then builds the result. Its errors
// carry no byte position, since they concern the record as a whole.
ReadResult Reader::finish() {
  auto error = [](std::string reason) { return ReadResult{std::nullopt, std::move(reason)}; };
  if (!recordId_) return error("no LevelData object");
  if (rootId_ != *recordId_) return error("the root object is not the LevelData");
  for (int32_t id : references_)
    if (!objects_.contains(id)) return error("reference to missing object " + std::to_string(id));

  auto member = [&](std::string_view name) -> const Member* {
    // Members are found by name, so their order in the stream does not matter and extra ones are
    // ignored.
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.name == name; });
    return it == members_.end() ? nullptr : &*it;
  };
  const Member* stars = member(kMemberStars);
  const Member* score = member(kMemberHighScore);
  const Member* levels = member(kMemberLevels);
  const Member* first = member(kMemberFirstTime);
  const std::pair<const Member*, const char*> required[] = {
      {stars, kMemberStars}, {score, kMemberHighScore}, {levels, kMemberLevels}, {first, kMemberFirstTime}};
  for (auto [m, name] : required)
    if (!m) return error(std::string("member ") + name + " missing");

  // Members written with types must carry the types a serializer gives int[], int, bool[], bool.
  auto typed = [](const Member* m, BinaryType type, PrimitiveType p) {
    // A member without a type passes here; the checks on its actual value below still apply.
    return !m->type || (*m->type == type && m->primitive == static_cast<uint8_t>(p));
  };
  if (!typed(stars, BinaryType::PrimitiveArray, PrimitiveType::Int32) ||
      !typed(score, BinaryType::Primitive, PrimitiveType::Int32) ||
      !typed(levels, BinaryType::PrimitiveArray, PrimitiveType::Boolean) ||
      !typed(first, BinaryType::Primitive, PrimitiveType::Boolean))
    return error("a member has the wrong type");

  auto array = [&](const Member* m, Object::Kind kind) -> Object* {
    // A null or inline value gives no array, so a record whose Stars or Levels is null is refused.
    if (m->value.kind != Value::Kind::Reference) return nullptr;
    Object& object = objects_.at(m->value.number);  // every reference was checked above
    return object.kind == kind ? &object : nullptr;
  };
  Object* starArray = array(stars, Object::Kind::Int32Array);
  Object* levelArray = array(levels, Object::Kind::BooleanArray);
  if (!starArray) return error("Stars is not an Int32 array");
  if (!levelArray) return error("Levels is not a Boolean array");
  if (score->value.kind != Value::Kind::Int32) return error("highScore is not an Int32");
  if (first->value.kind != Value::Kind::Boolean) return error("IsGameStartedFirstTime is not a Boolean");

  LevelData data;
  // The contents are moved out of objects_, which is not read again. The two arrays cannot be the
  // same object because their kinds differ, but their lengths are not compared here.
  data.setStars(std::make_shared<std::vector<int32_t>>(std::move(starArray->ints)));
  data.setHighScore(score->value.number);
  data.setLevels(std::make_shared<std::vector<bool>>(std::move(levelArray->bools)));
  data.setIsGameStartedFirstTime(first->value.number != 0);
  return ReadResult{std::move(data), {}};
}

}  // namespace

ReadResult readLevelData(std::span<const uint8_t> bytes) noexcept {
  // The function is noexcept, so an exception that got past this block would end the program.
  try {
    return Reader(bytes).run();
  } catch (...) {  // only an allocation can throw here
    return ReadResult{std::nullopt, "out of memory"};
  }
}

}  // namespace nrbf
