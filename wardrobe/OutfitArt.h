#pragma once
// The pictures of a wardrobe, painted in code from its file: the colour variants of the
// colourable categories, the shirt textures of the Texture categories, and a thumbnail of every
// item for its shop button and cart entry. Pictures are shared by every character's copy of
// an item (only materials are per character), so one OutfitArt serves a whole catalogue.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "wardrobe/WardrobeFile.h"

class OutfitArt {
 public:
  // The thumbnails are for the shop's buttons; a scene without them (the play scene) leaves
  // them out, a picture of 64 KB per item that nothing would show. They take most of the
  // painting's time, so a scene that only leads to the shop paints them later, a few a frame.
  enum class Pictures { All, WornOnly };
  explicit OutfitArt(const WardrobeFile& file, Pictures pictures = Pictures::All);

  // Paints the thumbnails still missing, in order, until `budget` has passed (a thumbnail at
  // least); true once none is missing.
  bool paintThumbnails(std::chrono::microseconds budget);

  // Category k's colour variants, default first; empty for a category without colours.
  const std::vector<std::shared_ptr<cc::Texture>>& colourVariants(int k) const;
  // Item j of Texture category k: the torso texture, then the sleeves'. Empty otherwise.
  const std::vector<std::shared_ptr<cc::Texture>>& shirtTextures(int k, int j) const;
  // Item j of category k as its button shows it; named like the item at run time ("Hats 3").
  // Null while its thumbnail is not painted.
  const std::shared_ptr<cc::Sprite>& thumbnail(int k, int j) const;
  // Every texture painted, thumbnails' included (for uploading ahead of use).
  std::vector<std::shared_ptr<cc::Texture>> textures() const;

 private:
  struct Category {
    std::vector<std::shared_ptr<cc::Texture>> colours;
    std::vector<std::vector<std::shared_ptr<cc::Texture>>> shirts;  // per item
    std::vector<std::shared_ptr<cc::Sprite>> thumbnails;            // per item
  };
  const Category* category(int k) const;

  std::vector<Category> categories_;
  std::vector<WardrobeCategory> pending_;  // the categories while thumbnails are missing
  std::size_t nextCategory_ = 0, nextItem_ = 0;
};
