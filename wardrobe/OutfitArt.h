#pragma once
// The pictures of a wardrobe, painted in code from its file: the colour variants of the
// colourable categories, the shirt textures of the Texture categories, and a thumbnail of every
// item for its shop button and cart entry. Pictures are shared by every character's copy of
// an item (only materials are per character), so one OutfitArt serves a whole catalogue.
#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "wardrobe/WardrobeFile.h"

class OutfitArt {
 public:
  // The thumbnails are for the shop's buttons; a scene without them (the play scene) leaves
  // them out, a picture of 64 KB per item that nothing would show.
  enum class Pictures { All, WornOnly };
  explicit OutfitArt(const WardrobeFile& file, Pictures pictures = Pictures::All);  // paints everything at once

  // Category k's colour variants, default first; empty for a category without colours.
  const std::vector<std::shared_ptr<cc::Texture>>& colourVariants(int k) const;
  // Item j of Texture category k: the torso texture, then the sleeves'. Empty otherwise.
  const std::vector<std::shared_ptr<cc::Texture>>& shirtTextures(int k, int j) const;
  // Item j of category k as its button shows it; named like the item at run time ("Hats 3").
  // Null when the art was painted without thumbnails.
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
};
