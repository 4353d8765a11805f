/*
 * Puts outfit items on a character's model, either by showing one part and hiding the rest of its
 * category or by swapping material textures. A whole outfit is restored by reading one item index
 * per category from the saved keys, then wearing and colouring what those indices name. Each index
 * is range-checked before it is used; a bad one is logged and skipped, so that category keeps its
 * look.
 */
#include "wardrobe/Catalogue.h"

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiSteps.h"
#include "state/Keys.h"

namespace {

using cc::ui::show;

// With size 3, indices 0 to 2 pass while -1 and 3 fail; size 0 passes none.
bool isIndex(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }

}  // namespace

bool Items::colour(int n) {
  if (!isIndex(n, Colorize_Texture.size())) {
    cc::Log::line("Wardrobe: " + Name + " has no colour " + std::to_string(n) + "; its colour is left as it is");
    return false;
  }
  // An item without a material still returns true: the result tells whether n is a valid variant,
  // not whether anything was repainted.
  if (Texturize_Material) Texturize_Material->setMainTexture(Colorize_Texture[static_cast<std::size_t>(n)]);
  return true;
}

bool Categories::wear(int j) {
  if (!isIndex(j, Item.size())) {
    cc::Log::line("Wardrobe: " + Name + " has no item " + std::to_string(j) + "; nothing is worn");
    return false;
  }
  Items& item = Item[static_cast<std::size_t>(j)];
  switch (item.Type) {
    case Items::Customize_Type::Texture:
      // A material list shorter than the texture list is bad data; the textures without a
      // material are dropped rather than read past the end.
      for (std::size_t i = 0; i < item.texture.size() && i < item.Texture_Change_object.size(); ++i)
        if (item.Texture_Change_object[i]) item.Texture_Change_object[i]->setMainTexture(item.texture[i]);
      return true;
    case Items::Customize_Type::Object:
      // Hiding comes first, so a part that two items share still ends up visible.
      for (Items& other : Item) show(other.Object, false);
      show(item.Object, true);
      return true;
  }
  return false;
}

void Characters::putOnSavedOutfit(int c, std::vector<int>& stored) {
  // Every slot is filled before any dressing, because the loop below returns early when the
  // catalogue has fewer categories than stored.
  for (std::size_t k = 0; k < stored.size(); ++k) stored[k] = cc::Prefs::getInt(keys::ItemId(c, static_cast<int>(k)));

  for (std::size_t k = 0; k < stored.size(); ++k) {
    if (k >= Category.size()) {
      cc::Log::line("Wardrobe: character " + std::to_string(c) + " has " + std::to_string(Category.size()) +
                    " categories, " + std::to_string(stored.size()) + " were asked for; the rest are left as they are");
      return;
    }
    Categories& category = Category[k];
    const int saved = stored[k];
    if (!isIndex(saved, category.Item.size())) {
      cc::Log::line("Wardrobe: " + category.Name + " has no item " + std::to_string(saved) + "; it keeps its look");
      continue;
    }
    Items& worn = category.Item[static_cast<std::size_t>(saved)];
    switch (worn.Type) {
      case Items::Customize_Type::Object:
        for (std::size_t j = 0; j < category.Item.size(); ++j) {
          Items& item = category.Item[j];
          show(item.Object, false);
          // Hidden items are coloured as well, each from the key of its own index j rather than
          // that of the worn item.
          if (item.is_colorizeable) item.colour(cc::Prefs::getInt(keys::HairColor(c, static_cast<int>(j))));
        }
        show(worn.Object, true);
        break;
      case Items::Customize_Type::Texture: category.wear(saved); break;
    }
  }
}
