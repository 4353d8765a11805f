#pragma once
// The wardrobe: characters, their outfit categories and the items of each category, and the
// two ways an item is put on a character's model. The shop and the play scene hold the same
// catalogue in the same order and agree only through the saved keys (state/Keys.h), which hold
// indices into it: the item a category wears ("ItemId"), the colour of a colourable item
// ("HairColor"), what is owned.
//
// The records are plain scene data: the layout fills them in, the component that holds them
// owns them. Scene objects are held through Refs, so a destroyed part reads as absent and is
// skipped rather than touched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

// One outfit item.
struct Items {
  enum class Customize_Type : std::int32_t {
    Object = 0,   // worn by showing its own model part and hiding the others of its category
    Texture = 1,  // worn by swapping the main texture of some of the character's materials
  };

  static constexpr std::int32_t kDefaultCoinPrice = 20;
  static constexpr std::int32_t kDefaultCashPrice = 2;

  Customize_Type Type = Customize_Type::Object;
  std::string Name;                     // "<category> <index>" at run time; the ownership key is built from it
  std::shared_ptr<cc::Sprite> sprites;  // its picture on the shop button and the cart entry
  std::vector<std::shared_ptr<cc::Material>> Texture_Change_object;  // Texture: materials changed
  std::vector<std::shared_ptr<cc::Texture>> texture;                 // Texture: entry j goes on material j
  cc::Ref<cc::GameObject> Object;                                    // Object: the part shown while worn
  bool is_colorizeable = false;
  cc::Ref<cc::GameObject> Texture_buttons_panel;               // colour buttons; only item 0's is ever shown
  std::shared_ptr<cc::Material> Texturize_Material;            // recoloured by its main texture
  std::vector<std::shared_ptr<cc::Texture>> Colorize_Texture;  // colour variants; 0 = default
  cc::Ref<cc::GameObject> inner_button;                        // run time: its button in the shop
  std::int32_t Coin_price = kDefaultCoinPrice;
  std::int32_t Cash_price = kDefaultCashPrice;

  // Gives a colourable item colour n (its material takes variant n). False, with a log line,
  // when n is not one of its variants; nothing changes then.
  bool colour(int n);
};

// One outfit category of a character.
struct Categories {
  std::string Name;                                 // panel title at refresh; prefix of its items' run-time names
  cc::Ref<cc::GameObject> MainButton;               // its button in the shop; the object name identifies it
  cc::Ref<cc::GameObject> CameraTransformPosition;  // camera pose while the category is open
  std::vector<Items> Item;                          // display order; item 0 is the default

  // Puts item j on: a Texture item swaps its materials' main textures, an Object item hides
  // every item's part of this category, in order, then shows its own. False when j is no item
  // (logged) or its type is neither; nothing is worn then.
  bool wear(int j);
};

// One playable character.
struct Characters {
  cc::Ref<cc::GameObject> Character;  // the model; a scene shows one character's model at a time
  bool isunlock = false;              // owned; loaded from the keys
  std::int32_t Price = 0;             // unlock price in coins
  std::vector<Categories> Category;

  // Dresses this character, catalogue index c, in its saved outfit. stored.size() is the
  // number of categories to dress; stored[k] receives the item index saved for category k.
  // Object categories hide every part, colour each colourable item from its saved colour and
  // show the saved item; Texture categories wear the saved item and leave colours alone.
  // Categories or items the catalogue does not have are skipped with a log line.
  void putOnSavedOutfit(int c, std::vector<int>& stored);
};
