/*
 * Checks how a LevelData record holds its star and level arrays. They sit behind shared pointers,
 * so a copied record and the caller's own pointer reach the same vectors, while clone gives a
 * record with vectors of its own. Setters must put an array in place of null, and extendTo must
 * fill up arrays too short for a level count without replacing them.
 */
#include "progress/LevelData.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelData, CopiesShareTheArraysAndCloneDoesNot) {
  auto stars = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0});
  auto levels = std::make_shared<std::vector<bool>>(std::vector<bool>{true, false});
  LevelData data;
  data.setStars(stars);
  data.setLevels(levels);

  // The controller holds the same arrays and edits them in place; the record sees the edit.
  LevelData shared = data;
  (*stars)[1] = 3;
  (*levels)[1] = true;
  EXPECT_EQ(data.getStars().get(), stars.get());
  EXPECT_EQ((*shared.getStars())[1], 3);
  EXPECT_TRUE((*shared.getLevels())[1]);

  // The clone is taken after star 1 became 3; the write to star 0 that follows must not reach it,
  // so it still reads 0 there.
  LevelData own = data.clone();
  (*stars)[0] = 2;
  EXPECT_EQ((*own.getStars())[0], 0);
  EXPECT_NE(own.getLevels().get(), levels.get());
}

TEST(LevelData, SettersNeverStoreANullArray) {
  LevelData data;
  EXPECT_TRUE(data.getStars() && data.getStars()->empty());
  EXPECT_TRUE(data.getLevels() && data.getLevels()->empty());
  data.setStars(nullptr);
  data.setLevels(nullptr);
  EXPECT_TRUE(data.getStars() && data.getLevels());
}

TEST(LevelData, ExtendToLengthensShortArraysInPlace) {
  LevelData data;
  data.setStars(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3}));
  data.setLevels(std::make_shared<std::vector<bool>>(std::vector<bool>{true, true, true, false, false}));
  const std::vector<int32_t>* starArray = data.getStars().get();
  EXPECT_FALSE(data.coversLevels(4));

  data.extendTo(4);
  EXPECT_TRUE(data.coversLevels(4));
  EXPECT_EQ(data.getStars().get(), starArray);  // same array: holders of it see the new entries
  EXPECT_EQ(*data.getStars(), (std::vector<int32_t>{3, 0, 0, 0}));
  EXPECT_EQ(data.getLevels()->size(), 5u);  // longer arrays are kept as they are

  // Assigning the field goes round the setter's null guard, so coversLevels and extendTo must cope
  // with null themselves.
  data.Stars = nullptr;
  EXPECT_FALSE(data.coversLevels(1));
  data.extendTo(2);
  EXPECT_EQ(*data.getStars(), (std::vector<int32_t>{0, 0}));
  data.extendTo(-1);
  EXPECT_EQ(data.getStars()->size(), 2u);
}

}  // namespace
