/*
 * Feeds byte streams held in memory to nrbf::readLevelData and checks that it returns either the
 * expected LevelData or an error with the right reason. The streams come from nrbf::writeLevelData
 * or are put together record by record with StreamBuilder, whose chained calls append to its
 * bytes. The tests go from round trips through cut-off streams and unusual but valid layouts to
 * malformed input, the size limit and the exact form of an error message. They share no state, so
 * they can run in any order.
 */
#include "progress/NrbfReader.h"

#include <gtest/gtest.h>

#include "progress/NrbfWriter.h"
#include "tests/progress/Record.h"
#include "tests/progress/StreamBuilder.h"

namespace {

using B = StreamBuilder;
using BinaryType = nrbf::BinaryType;
using PrimitiveType = nrbf::PrimitiveType;
using RecordType = nrbf::RecordType;

using progress_test::record;

// Compares whole records with ==, so stars, levels, the flag and the score must all survive the
// trip. A successful read must also leave the error text empty.
TEST(NrbfReader, ReadsBackWhatTheWriterWrote) {
  // 300 entries are more than a single byte can count, so a length cut down to one byte would show
  // up here.
  std::vector<int32_t> many(300);
  std::vector<bool> unlocked(300);
  for (size_t i = 0; i < many.size(); ++i) {
    // Stars run 0, 1, 2, 3 and start again, while every third level is unlocked. The periods of 4
    // and 3 line up only every 12 entries, so values that are shifted or dropped do not go
    // unnoticed.
    many[i] = static_cast<int32_t>(i % 4);
    unlocked[i] = i % 3 == 0;
  }
  // The arguments are stars, levels, the first-start flag and the score. The cases run from two
  // empty arrays to the long ones. Neither side may clamp or repair anything: -1 stars and
  // INT32_MAX have to come back as they went in, and the two arrays need not be equally long.
  const LevelData cases[] = {
      record({}, {}, false, 0),
      record({0}, {true}, true, 0),
      record({3, 1, 0, 0}, {true, true, true, false}, false, 0),
      record({-1, INT32_MAX, INT32_MIN}, {false, true, false}, false, 123456),  // values pass through
      record({1, 2}, {true, true, true, true, false}, false, 0),                // lengths may differ
      record(many, unlocked, false, 0),
  };
  for (const LevelData& data : cases) {
    std::optional<std::vector<uint8_t>> bytes = nrbf::writeLevelData(data);
    // Without bytes there is nothing to read, and the next line dereferences the optional, so the
    // test has to stop here.
    ASSERT_TRUE(bytes);
    nrbf::ReadResult back = nrbf::readLevelData(*bytes);
    // Stops before *back.data is used and prints the reader's reason, which tells more than a
    // failed comparison would.
    ASSERT_TRUE(back.data) << back.error;
    EXPECT_EQ(*back.data, data);
    EXPECT_TRUE(back.error.empty());
  }
}

// Cuts each stream at each possible length and expects the same kind of answer: no data, and an
// error that says the stream is truncated. A partly filled record must not come back, even when
// just the final end record is lost.
TEST(NrbfReader, FailsCleanlyOnEveryTruncation) {
  // The first stream is the writer's own output. The second has a class without member types, so
  // its score and flag arrive as records that carry their own type. Together they put cuts inside
  // both ways of sending a value, and inside the class description and the arrays as well.
  const std::vector<std::vector<uint8_t>> streams = {
      *nrbf::writeLevelData(record({3, 2, 1}, {true, true, false}, true, 7)),
      B().header()
          .library()
          .untypedClass(1, "LevelData", {"Stars", "highScore", "Levels", "IsGameStartedFirstTime"})
          .ref(3)
          .typedInt(0)
          .ref(4)
          .typedBool(false)
          .ints(3, {1})
          .bools(4, {true})
          .end()
          .bytes,
  };
  for (const std::vector<uint8_t>& full : streams) {
    // The uncut stream must be readable. Otherwise the failures below could come from a bad
    // fixture and not from the cut.
    ASSERT_TRUE(nrbf::readLevelData(full).data);
    // Starts at 0, the empty stream, and stops one short of full.size(), because the full length
    // is the valid stream just checked.
    for (size_t length = 0; length < full.size(); ++length) {
      // The span views the first length bytes without copying them. Its size is all that tells the
      // reader where to stop, since the rest of the stream still lies behind it in memory.
      nrbf::ReadResult result = nrbf::readLevelData(std::span(full.data(), length));
      EXPECT_FALSE(result.data) << "prefix of " << length << " bytes";
      // The reason matters as much as the failure. A cut in the middle of a length or a name must
      // not be reported as a bad value.
      EXPECT_NE(result.error.find("truncated"), std::string::npos) << length << ": " << result.error;
    }
  }
}

// Streams another conforming serializer could write for the same record.
TEST(NrbfReader, AcceptsOtherLayoutsOfTheSameRecord) {
  // Member names for the classes sent without types. They stand in the same order as
  // B::levelDataMembers(), where index 0 is Stars, 1 highScore, 2 Levels and 3
  // IsGameStartedFirstTime.
  const std::vector<std::string> names = {"Stars", "highScore", "Levels", "IsGameStartedFirstTime"};
  // Members that LevelData does not have. The reader must still consume their values exactly, or
  // each later value would be read from the wrong place. The string is sent inline with id 5, and
  // the history array refers back to that id.
  B::Member extraString{"playerName", BinaryType::String};
  // Its array declares 300 entries and fills them with one reference, one null, runs of 200 and 97
  // nulls and one last string: 1 + 1 + 200 + 97 + 1 = 300. Each run has to count as that many
  // entries, not as one.
  B::Member extraList{"history", BinaryType::StringArray};
  // Sent below as two zero Int32 values, which make up the eight bytes of a double.
  B::Member extraDouble{"bestTime", BinaryType::Primitive, PrimitiveType::Double};
  // A character has no fixed size in the stream. The one below is the two bytes C3 A9 in UTF-8, so
  // the reader has to work out the length from the first byte.
  B::Member extraChar{"grade", BinaryType::Primitive, PrimitiveType::Char};

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Each stream encodes the record in expected, so a new case must use the same four values. The
  // reader has to match members by name and arrays by id, because order and ids vary: in the first
  // case the arrays 9 and 8 come before object 7, which the header names as root. Library records
  // may stand between values or arrays. The array with id 6 in the self-holding case contains a
  // reference to itself, so references in ignored data must not be followed endlessly, and array
  // 11 is referred to by nothing.
  const Case cases[] = {
      {"arrays before the object, other ids and library", B().header(7)
                                                              .library(40, "")
                                                              .ints(9, {2, 0})
                                                              .bools(8, {true, false})
                                                              .typedClass(7, "LevelData", B::levelDataMembers(), 40)
                                                              .ref(9)
                                                              .i32(5)
                                                              .ref(8)
                                                              .u8(1)
                                                              .end()
                                                              .bytes},
      {"members in another order", B().header()
                                       .library()
                                       .typedClass(1, "LevelData",
                                                   {B::levelDataMembers()[3], B::levelDataMembers()[2],
                                                    B::levelDataMembers()[1], B::levelDataMembers()[0]})
                                       .u8(1)
                                       .ref(4)
                                       .i32(5)
                                       .ref(3)
                                       .ints(3, {2, 0})
                                       .bools(4, {true, false})
                                       .end()
                                       .bytes},
      {"class without member types, a library record between its values", B().header()
                                                                              .library()
                                                                              .untypedClass(1, "LevelData", names)
                                                                              .ref(3)
                                                                              .library(9)
                                                                              .typedInt(5)
                                                                              .ref(4)
                                                                              .typedBool(true)
                                                                              .ints(3, {2, 0})
                                                                              .bools(4, {true, false})
                                                                              .end()
                                                                              .bytes},
      {"system class without member types", B().header()
                                                .untypedClass(1, "LevelData", names, std::nullopt)
                                                .ref(3)
                                                .typedInt(5)
                                                .ref(4)
                                                .typedBool(true)
                                                .ints(3, {2, 0})
                                                .bools(4, {true, false})
                                                .end()
                                                .bytes},
      {"system class with member types", B().header()
                                             .typedClass(1, "LevelData", B::levelDataMembers(), std::nullopt)
                                             .ref(3)
                                             .i32(5)
                                             .ref(4)
                                             .u8(1)
                                             .ints(3, {2, 0})
                                             .bools(4, {true, false})
                                             .end()
                                             .bytes},
      {"BinaryArray of one dimension, a library record between the arrays", B().header()
                                                                                .library()
                                                                                .levelData(5, true)
                                                                                .record(RecordType::BinaryArray)
                                                                                .i32(3)
                                                                                .u8(0)
                                                                                .i32(1)
                                                                                .i32(2)
                                                                                .u8(0)
                                                                                .u8(8)
                                                                                .i32(2)
                                                                                .i32(0)
                                                                                .library(77)
                                                                                .record(RecordType::BinaryArray)
                                                                                .i32(4)
                                                                                .u8(0)
                                                                                .i32(1)
                                                                                .i32(2)
                                                                                .u8(0)
                                                                                .u8(1)
                                                                                .u8(1)
                                                                                .u8(0)
                                                                                .end()
                                                                                .bytes},
      {"extra members: a string, a string array with null runs, a double, a char",
       B().header()
           .library()
           .typedClass(1, "LevelData",
                       {extraString, B::levelDataMembers()[0], extraList, B::levelDataMembers()[1], extraDouble,
                        B::levelDataMembers()[2], extraChar, B::levelDataMembers()[3]})
           .string(5, "Ana")
           .ref(3)
           .ref(6)
           .i32(5)
           .i32(0)
           .i32(0)
           .ref(4)
           .u8(0xC3)
           .u8(0xA9)
           .u8(1)
           .ints(3, {2, 0})
           .bools(4, {true, false})
           .record(RecordType::ArraySingleString)
           .i32(6)
           .i32(300)
           .ref(5)
           .null()
           .record(RecordType::ObjectNullMultiple256)
           .u8(200)
           .record(RecordType::ObjectNullMultiple)
           .i32(97)
           .string(10, "last")
           .end()
           .bytes},
      {"an ignored object array that holds itself and stray arrays nobody uses",
       B().header()
           .library()
           .typedClass(1, "LevelData",
                       {B::levelDataMembers()[0],
                        B::levelDataMembers()[1],
                        B::levelDataMembers()[2],
                        B::levelDataMembers()[3],
                        {"loop", BinaryType::ObjectArray}})
           .ref(3)
           .i32(5)
           .ref(4)
           .u8(1)
           .ref(6)
           .record(RecordType::ArraySingleObject)
           .i32(6)
           .i32(2)
           .ref(6)
           .typedInt(3)
           .ints(3, {2, 0})
           .bools(4, {true, false})
           .ints(11, {9, 9})
           .end()
           .bytes},
      {"a boolean byte other than 1 counts as true", B().header()
                                                         .library()
                                                         .typedClass(1, "LevelData", B::levelDataMembers())
                                                         .ref(3)
                                                         .i32(5)
                                                         .ref(4)
                                                         .u8(2)
                                                         .ints(3, {2, 0})
                                                         .bools(4, {true, false})
                                                         .end()
                                                         .bytes},
  };
  // Stars {2, 0}, levels {true, false}, the flag set and a score of 5. The case with a flag byte
  // of 2 must give plain true here as well.
  const LevelData expected = record({2, 0}, {true, false}, true, 5);
  for (const Case& c : cases) {
    nrbf::ReadResult result = nrbf::readLevelData(c.bytes);
    // A failed read ends the whole test, because the next line dereferences the data. Cases
    // further down the table are then not run.
    ASSERT_TRUE(result.data) << c.what << ": " << result.error;
    EXPECT_EQ(*result.data, expected) << c.what;
  }
}

// Streams that are not one of our records, or not whole: each fails with its reason.
TEST(NrbfReader, RefusesForeignAndMalformedStreams) {
  // These values make a valid record on their own, with the stars sent as object 3 and the levels
  // as object 4 in most cases. What makes a stream fail is therefore the one thing its case
  // changes.
  const std::vector<int32_t> stars = {1, 0};
  const std::vector<bool> levels = {true, false};
  auto members = B::levelDataMembers();
  // Returns a changed copy, so members itself stays valid for the other cases. The values sent
  // have to follow the new type: withType(1, Primitive, Int64) goes with two Int32 zeros, eight
  // bytes in all, so that what follows still lines up and the type is the only thing wrong.
  auto withType = [&](size_t i, BinaryType t, PrimitiveType p) {
    auto m = members;
    m[i].type = t;
    m[i].primitive = p;
    return m;
  };
  // Also works on a copy. renamed(1, "HighScore") shows that names are compared with their case,
  // since highScore is then reported missing. renamed(1, "Stars") gives two members the same name.
  auto renamed = [&](size_t i, std::string name) {
    auto m = members;
    m[i].name = std::move(name);
    return m;
  };
  // A complete, valid stream with one more byte behind its end record. The reader must not stop at
  // the end record and call the stream good.
  std::vector<uint8_t> trailing = B::standard(stars, levels);
  trailing.push_back(0x00);

  struct Case {
    const char* what;
    // Many streams break off right after the offending record, with no arrays and no end. That is
    // deliberate in effect: the expected reason is the specific one and not "truncated", so the
    // reader has to check a record as soon as it has read it. Moving such a check to the end of
    // the read would change the reason and fail these cases.
    std::vector<uint8_t> bytes;
    // A part of the error text, not the whole of it, because the reader may add more, such as the
    // byte position. Rewording a message in the reader means changing it here too.
    const char* reason;
  };
  // Lengths are where the limits lie. The string length bytes FF FF FF FF 07 carry seven bits each
  // and give 2147483647, a legal number that the stream cannot fill, hence "truncated"; a sixth
  // group is refused as a bad length. An array that claims INT32_MAX entries with four bytes left
  // is refused by comparing it with the stream. A null run of INT32_MAX must not overflow the
  // count of an array of three. In a member list even a run of two nulls for two members is
  // refused, though it would fit.
  const Case cases[] = {
      {"empty", {}, "truncated"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a .NET binary stream"},
      {"another version", B().header(1, 2, 0).bytes, "unknown format version 2.0"},
      {"another class",
       B().header()
           .library()
           .typedClass(1, "Inventory", members)
           .ref(3)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "unexpected class 'Inventory'"},
      {"a namespaced class name", B().header().library().typedClass(1, "Game.LevelData", members).bytes,
       "unexpected class"},
      {"root is an array", B().header(3).library().levelData().ints(3, stars).bools(4, levels).end().bytes,
       "the root object is not the LevelData"},
      {"a second record", B().header().library().levelData().typedClass(5, "LevelData", members).bytes,
       "a second LevelData object"},
      {"missing member",
       B().header()
           .library()
           .typedClass(1, "LevelData", renamed(1, "HighScore"))
           .ref(3)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "member highScore missing"},
      {"duplicate member", B().header().library().typedClass(1, "LevelData", renamed(1, "Stars")).bytes,
       "member 'Stars' appears twice"},
      {"Int64 score",
       B().header()
           .library()
           .typedClass(1, "LevelData", withType(1, BinaryType::Primitive, PrimitiveType::Int64))
           .ref(3)
           .i32(0)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "a member has the wrong type"},
      {"Byte array for stars",
       B().header()
           .library()
           .typedClass(1, "LevelData", withType(0, BinaryType::PrimitiveArray, PrimitiveType::Byte))
           .ref(3)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "a member has the wrong type"},
      {"stars declared as object",
       B().header()
           .library()
           .typedClass(1, "LevelData", withType(0, BinaryType::Object, PrimitiveType::Int32))
           .ref(3)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "a member has the wrong type"},
      {"stars refer to the Boolean array",
       B().header()
           .library()
           .typedClass(1, "LevelData", members)
           .ref(4)
           .i32(0)
           .ref(4)
           .u8(0)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "Stars is not an Int32 array"},
      {"untyped score sent as Int16",
       B().header()
           .library()
           .untypedClass(1, "LevelData", {"Stars", "highScore", "Levels", "IsGameStartedFirstTime"})
           .ref(3)
           .record(RecordType::MemberPrimitiveTyped)
           .u8(7)
           .u8(0)
           .u8(0)
           .ref(4)
           .typedBool(false)
           .ints(3, stars)
           .bools(4, levels)
           .end()
           .bytes,
       "highScore is not an Int32"},
      {"null stars",
       B().header()
           .library()
           .typedClass(1, "LevelData", members)
           .null()
           .i32(0)
           .ref(4)
           .u8(0)
           .bools(4, levels)
           .end()
           .bytes,
       "Stars is not an Int32 array"},
      {"cyclic: stars refer to the record itself",
       B().header()
           .library()
           .typedClass(1, "LevelData", members)
           .ref(1)
           .i32(0)
           .ref(4)
           .u8(0)
           .bools(4, levels)
           .end()
           .bytes,
       "Stars is not an Int32 array"},
      {"reference to a missing object", B().header().library().levelData().ints(3, stars).end().bytes,
       "reference to missing object 4"},
      {"duplicate object id", B().header().library().levelData().ints(3, stars).bools(3, levels).end().bytes,
       "object id 3 used twice"},
      {"array reusing the record's id", B().header().library().levelData().ints(1, stars).bytes,
       "object id 1 used twice"},
      {"duplicate library id", B().header().library().library().bytes, "library id 2 used twice"},
      {"missing library", B().header().library(5).levelData().bytes, "reference to missing library 2"},
      {"huge array length",
       B().header()
           .library()
           .levelData()
           .record(RecordType::ArraySinglePrimitive)
           .i32(3)
           .i32(INT32_MAX)
           .u8(8)
           .i32(1)
           .bytes,
       "array longer than the stream"},
      {"negative array length",
       B().header().library().levelData().record(RecordType::ArraySinglePrimitive).i32(3).i32(-1).u8(8).bytes,
       "negative array length"},
      {"huge string length",
       B().header().record(RecordType::BinaryLibrary).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).bytes,
       "truncated"},
      {"string length of six groups",
       B().header()
           .record(RecordType::BinaryLibrary)
           .i32(2)
           .u8(0xFF)
           .u8(0xFF)
           .u8(0xFF)
           .u8(0xFF)
           .u8(0xFF)
           .u8(0x01)
           .bytes,
       "bad string length"},
      {"huge member count",
       B().header().library().record(RecordType::ClassWithMembersAndTypes).i32(1).str("LevelData").i32(INT32_MAX).bytes,
       "bad member count"},
      {"null run longer than its array",
       B().header()
           .record(RecordType::ArraySingleObject)
           .i32(6)
           .i32(3)
           .record(RecordType::ObjectNullMultiple)
           .i32(INT32_MAX)
           .bytes,
       "a run of nulls that does not fit the array"},
      {"null run in a member list",
       B().header()
           .library()
           .untypedClass(1, "LevelData", {"Stars", "highScore"})
           .record(RecordType::ObjectNullMultiple256)
           .u8(2)
           .bytes,
       "a run of nulls in a member list"},
      {"a value outside any object", B().header().ref(3).bytes, "a member value outside any object"},
      {"an object inline in a member list",
       B().header().library().untypedClass(1, "LevelData", {"Stars", "highScore"}).ints(3, stars).bytes,
       "an object nested in another object"},
      {"two-dimensional array",
       B().header().record(RecordType::BinaryArray).i32(3).u8(2).i32(2).i32(1).i32(1).u8(0).u8(8).i32(0).bytes,
       "only one-dimensional arrays are supported"},
      {"array with a lower bound",
       B().header().record(RecordType::BinaryArray).i32(3).u8(3).i32(1).i32(1).i32(5).u8(0).u8(8).i32(0).bytes,
       "only one-dimensional arrays are supported"},
      {"bad primitive type", B().header().record(RecordType::ArraySinglePrimitive).i32(3).i32(0).u8(18).bytes,
       "bad primitive type 18"},
      {"bad member type",
       B().header()
           .library()
           .record(RecordType::ClassWithMembersAndTypes)
           .i32(1)
           .str("LevelData")
           .i32(1)
           .str("Stars")
           .u8(9)
           .bytes,
       "bad member type 9"},
      {"a second header", B().header().header().bytes, "a second stream header"},
      {"ClassWithId", B().header().record(RecordType::ClassWithId).i32(5).i32(1).bytes, "unsupported record type 1"},
      {"remoting call", B().header().u8(21).bytes, "unsupported record type 21"},
      {"end inside a member list", B().header().library().untypedClass(1, "LevelData", {"Stars"}).end().bytes,
       "the stream ends inside an object"},
      {"bytes after the end", trailing, "bytes after the end of the stream"},
      {"no record at all", B().header().ints(1, stars).end().bytes, "no LevelData object"},
  };
  // The checks in this loop are EXPECT, not ASSERT, since nothing is dereferenced. One wrong case
  // does not hide the ones after it.
  for (const Case& c : cases) {
    nrbf::ReadResult result = nrbf::readLevelData(c.bytes);
    EXPECT_FALSE(result.data) << c.what;
    // Prints the error that did come back, so a case that fails for another reason than intended
    // can be told from one that was accepted.
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": got \"" << result.error << "\"";
  }
}

// The size check has to come before any parsing, so that the cost of refusing a huge stream does
// not depend on its content.
TEST(NrbfReader, RefusesAnOversizedStreamBeforeLookingAtIt) {
  std::vector<uint8_t> big = B::standard({1}, {true});
  // Starts from a valid record and pads it with zeros to one byte over the limit. Parsed first, it
  // would be refused for the bytes after its end, so the reason checked below shows which test the
  // reader made first.
  big.resize(nrbf::kMaxStreamBytes + 1, 0);
  nrbf::ReadResult result = nrbf::readLevelData(big);
  EXPECT_FALSE(result.data);
  EXPECT_NE(result.error.find("larger than any progress file"), std::string::npos) << result.error;
}

// Class names come out of the stream and end up in the error text, so bytes that cannot be printed
// must be replaced before anyone logs or shows them.
TEST(NrbfReader, ErrorsNameTheOffendingByteAndStayPrintable) {
  // Built in two steps, unlike the other streams, because the size has to be taken between the
  // library record and the class record.
  B stream = B().header().library();
  // The number of bytes so far is also the zero-based offset of the next record's first byte. The
  // error must point there, at the start of the record, and not at the name inside it.
  const size_t classStart = stream.bytes.size();
  // The seven characters are the four letters of Evil, a line feed, the byte 01 and the byte FF.
  // The last three cannot be printed, and each must become one question mark, so the name keeps
  // its length. The member list is empty because the name alone is enough to refuse the class.
  stream.typedClass(1, std::string("Evil\n\x01\xFF", 7), {});
  nrbf::ReadResult result = nrbf::readLevelData(stream.bytes);
  ASSERT_FALSE(result.data);
  // The one test here that compares the whole message, so it fixes the quotes, the replacement
  // character and the wording of the position.
  EXPECT_EQ(result.error,
            "unexpected class 'Evil" + std::string(3, '?') + "' (at byte " + std::to_string(classStart) + ")");
}

}  // namespace
