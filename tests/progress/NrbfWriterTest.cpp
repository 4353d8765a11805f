#include "progress/NrbfWriter.h"

#include <gtest/gtest.h>

#include <string_view>

#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "tests/progress/Record.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Lets the expected stream below be written record by record.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

using progress_test::record;

TEST(NrbfWriter, WritesTheRecordByteForByte) {
  // Three levels: 3 stars and 1 star on the first two, the third unlocked and not yet played.
  const std::vector<uint8_t> expected = concat({
      // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1, version 1.0
      Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      // BinaryLibrary: type 12, LibraryId 2, name of 67 (0x43) bytes
      Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 0x43},
      text("CrustCourier, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"),
      // ClassWithMembersAndTypes: type 5, ObjectId 1, name, 4 members
      Bytes{0x05, 0x01, 0x00, 0x00, 0x00, 0x09},
      text("LevelData"),
      Bytes{0x04, 0x00, 0x00, 0x00},
      Bytes{0x05},
      text("Stars"),
      Bytes{0x09},
      text("highScore"),
      Bytes{0x06},
      text("Levels"),
      Bytes{0x16},
      text("IsGameStartedFirstTime"),
      // member types PrimitiveArray, Primitive, PrimitiveArray, Primitive; then Int32, Int32, Boolean, Boolean
      Bytes{0x07, 0x00, 0x07, 0x00, 0x08, 0x08, 0x01, 0x01},
      // LibraryId 2
      Bytes{0x02, 0x00, 0x00, 0x00},
      // Stars: MemberReference to 3; highScore 0; Levels: MemberReference to 4; IsGameStartedFirstTime false
      Bytes{0x09, 0x03, 0x00, 0x00, 0x00},
      Bytes{0x00, 0x00, 0x00, 0x00},
      Bytes{0x09, 0x04, 0x00, 0x00, 0x00},
      Bytes{0x00},
      // ArraySinglePrimitive: type 15, ObjectId 3, length 3, Int32; 3, 1, 0
      Bytes{0x0F, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x08},
      Bytes{0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      // ArraySinglePrimitive: type 15, ObjectId 4, length 3, Boolean; true, true, true
      Bytes{0x0F, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01},
      Bytes{0x01, 0x01, 0x01},
      // MessageEnd
      Bytes{0x0B},
  });

  std::optional<std::vector<uint8_t>> written = nrbf::writeLevelData(record({3, 1, 0}, {true, true, true}));
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, expected);
}

TEST(NrbfWriter, WritesScoreFlagAndEmptyArrays) {
  LevelData data;  // fresh: empty arrays
  data.setHighScore(-2);
  data.setIsGameStartedFirstTime(true);
  std::optional<std::vector<uint8_t>> written = nrbf::writeLevelData(data);
  ASSERT_TRUE(written);
  const std::vector<uint8_t> tail = {0x09, 0x03, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x09, 0x04, 0x00,
                                     0x00, 0x00, 0x01, 0x0F, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0x08, 0x0F, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x0B};
  ASSERT_GE(written->size(), tail.size());
  EXPECT_EQ(std::vector<uint8_t>(written->end() - static_cast<long>(tail.size()), written->end()), tail);
}

TEST(NrbfWriter, TreatsANullArrayAsEmpty) {
  LevelData data = record({1, 2}, {true});
  data.Stars = nullptr;  // the fields are public; a careless caller must not crash a save
  std::optional<std::vector<uint8_t>> written = nrbf::writeLevelData(data);
  ASSERT_TRUE(written);
  nrbf::ReadResult back = nrbf::readLevelData(*written);
  ASSERT_TRUE(back.data) << back.error;
  EXPECT_TRUE(back.data->getStars()->empty());
  EXPECT_EQ(*back.data->getLevels(), std::vector<bool>{true});
}

TEST(NrbfWriter, RefusesARecordNoReaderWouldTake) {
  const size_t levels = nrbf::kMaxStreamBytes / 4;
  EXPECT_FALSE(nrbf::writeLevelData(record(std::vector<int32_t>(levels, 1), std::vector<bool>(levels, true))));

  // Anything it does write stays readable: the largest record just under the limit.
  const size_t fits = (nrbf::kMaxStreamBytes - 512) / 5;
  std::optional<std::vector<uint8_t>> big = nrbf::writeLevelData(
      record(std::vector<int32_t>(fits, 2), std::vector<bool>(fits, false)));
  ASSERT_TRUE(big);
  nrbf::ReadResult back = nrbf::readLevelData(*big);
  ASSERT_TRUE(back.data) << back.error;
  EXPECT_EQ(back.data->getStars()->size(), fits);
}

}  // namespace
