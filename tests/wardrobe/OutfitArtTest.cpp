// Thumbnails painted later, a slice at a time, are the ones painted all at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using namespace wardrobetest;

TEST(OutfitArt, ThumbnailsPaintedASliceAtATimeMatchThosePaintedAtOnce) {
  const WardrobeFile& file = catalogueFile();
  const OutfitArt& whole = catalogueArt();
  OutfitArt later(file, OutfitArt::Pictures::WornOnly);
  EXPECT_EQ(later.thumbnail(0, 0), nullptr);
  EXPECT_EQ(later.colourVariants(1).size(), whole.colourVariants(1).size()) << "what is worn is painted at once";

  // No time at all still paints one a call, so the slices end, one per item; a painter that
  // never says it is done fails here instead of hanging the suite.
  int items = 0;
  for (const WardrobeCategory& c : file.categories) items += static_cast<int>(c.items.size());
  int calls = 1;
  while (calls <= items && !later.paintThumbnails(std::chrono::microseconds(0))) ++calls;
  ASSERT_EQ(calls, items);
  EXPECT_TRUE(later.paintThumbnails(std::chrono::microseconds(0))) << "nothing left to paint";

  for (std::size_t k = 0; k < file.categories.size(); ++k)
    for (std::size_t j = 0; j < file.categories[k].items.size(); ++j) {
      const int ki = static_cast<int>(k), ji = static_cast<int>(j);
      const auto& a = later.thumbnail(ki, ji);
      const auto& b = whole.thumbnail(ki, ji);
      ASSERT_TRUE(a && b) << k << "/" << j;
      EXPECT_EQ(a->name(), b->name());
      EXPECT_EQ(a->texture()->pixels(), b->texture()->pixels()) << a->name();
    }
}

}  // namespace
