#pragma once
// Paints the thumbnails an outfit art still lacks, a slice of each frame, behind the screen
// that shows (the menu, with the character shop one press away); then it lets go of the art.
#include <memory>

#include "platform/core/Component.h"
#include "wardrobe/OutfitArt.h"

class OutfitPainter : public cc::Component {
 public:
  std::shared_ptr<OutfitArt> art;

  void onUpdate() override;
};
