#pragma once
// Builds the rider characters of the wardrobe file as scene objects, the same way for the shop's
// stage and for the play scene, so both catalogues match part for part:
//
//   <character name>            the model: a HumanoidRig, an Animator, standing on its origin
//     Hips, Spine, Head, ...    the rig's body parts, each drawn with its rounded shape
//                               (BodyShapes) and the head with its mouth
//       <category> <j>          on the item's body part: one object per Object item, with a
//                               mesh per part; only item 0 of each category is shown
//
// Every character has its own materials (skin, trousers, shoes, shirt body, shirt sleeves and
// one per colourable item), so dressing one never changes another. Pictures come from an
// OutfitArt and are shared. The result is the catalogue record of the character, its
// categories and items filled in except for what belongs to the shop's screen (MainButton,
// CameraTransformPosition, Texture_buttons_panel, inner_button).
#include <vector>

#include "platform/core/Engine.h"
#include "wardrobe/Catalogue.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/WardrobeFile.h"

class RiderModel {
 public:
  struct Options {
    // The shop's animator states: "Idle" (the default) and the emotes "0" to "11", each going
    // back to "Idle" when it ends. Without them the animator has no states, for the caller to
    // add its own.
    bool emotes = false;
  };

  // Character c of the file under parent, looking as the layout wants it before any outfit
  // is put on: item 0 of every category worn, colourable items in their colour 0.
  static Characters build(cc::Engine& engine, const WardrobeFile& file, const OutfitArt& art, int c,
                          cc::GameObject* parent, const Options& options);
  // Every character of the file, in order; only the first is shown, the others wait hidden.
  static std::vector<Characters> buildAll(cc::Engine& engine, const WardrobeFile& file, const OutfitArt& art,
                                          cc::GameObject* parent, const Options& options);
};
