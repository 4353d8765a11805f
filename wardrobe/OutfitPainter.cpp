#include "wardrobe/OutfitPainter.h"

#include <chrono>

// About 2 ms a frame: a second or so for a whole wardrobe, and the menu keeps its frame rate.
void OutfitPainter::onUpdate() {
  if (art && art->paintThumbnails(std::chrono::milliseconds(2))) art.reset();
}
