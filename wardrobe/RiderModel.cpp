/*
 * Builds character models with their catalogue records. For each one it makes a rig, a set of body
 * materials and a shape per bone, then creates the items of every category on that rig. Clothing
 * works in two ways: shirts swap the textures of the shared torso and sleeve materials, while
 * other items are objects that are shown or hidden. Hats are connected last, once all the hair
 * parts they may hide are known.
 */
#include "wardrobe/RiderModel.h"

#include <map>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"
#include "state/Keys.h"
#include "wardrobe/BodyShapes.h"
#include "wardrobe/HatOverHair.h"

namespace {

constexpr int kEmoteStates = 12;
constexpr float kEmoteSeconds = 2.4f;

std::shared_ptr<cc::Material> plain(const std::string& name, const cc::Color& c) {
  auto m = cc::Material::create("Standard", name);
  m->setColor(c);
  m->setFloat("_Glossiness", 0.2f);
  return m;
}

// The white base colour leaves the texture's own colours untinted.
std::shared_ptr<cc::Material> textured(const std::string& name, std::shared_ptr<cc::Texture> t) {
  auto m = plain(name, cc::colors::white);
  m->setMainTexture(std::move(t));
  return m;
}

cc::GameObject* meshObject(cc::Engine& e, const std::string& name, cc::GameObject* parent,
                           const std::shared_ptr<cc::Mesh>& mesh, const glm::vec3& at, const glm::vec3& size,
                           const glm::vec3& turn, std::shared_ptr<cc::Material> material) {
  cc::GameObject* o = e.create(name, parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalEulerAngles(turn);
  o->transform().setLocalScale(size);
  o->addComponent<cc::MeshRenderer>(mesh, std::move(material));
  return o;
}

// The materials of one character's body, and the hair parts its hats hide.
struct Body {
  // Made afresh for each character, so changing one rider's shirt leaves the others alone. The
  // torso and sleeve materials are also handed to the shirt items, which dress the body through
  // them.
  std::shared_ptr<cc::Material> skin, trousers, shoes, torso, sleeves;
  std::map<std::uint32_t, std::shared_ptr<cc::Material>> paints;  // fixed part colours
  std::vector<cc::Ref<cc::GameObject>> hatHides;

  // Bones that are not named in a returning case end up in trousers. The result refers to a
  // member, so it is valid only as long as this Body.
  const std::shared_ptr<cc::Material>& forBone(cc::HumanBone b) const {
    switch (b) {
      case cc::HumanBone::Head:
      case cc::HumanBone::LeftLowerArm:
      case cc::HumanBone::RightLowerArm:
      case cc::HumanBone::LeftHand:
      case cc::HumanBone::RightHand: return skin;
      case cc::HumanBone::Spine: return torso;
      case cc::HumanBone::LeftUpperArm:
      case cc::HumanBone::RightUpperArm: return sleeves;
      case cc::HumanBone::LeftFoot:
      case cc::HumanBone::RightFoot: return shoes;
      case cc::HumanBone::Hips:
      case cc::HumanBone::LeftUpperLeg:
      case cc::HumanBone::LeftLowerLeg:
      case cc::HumanBone::RightUpperLeg:
      case cc::HumanBone::RightLowerLeg: break;
    }
    return trousers;
  }

  // Parts of the same fixed colour share one material, so altering it would recolour them all.
  // References stay valid as more colours are added, because a map does not move its entries.
  const std::shared_ptr<cc::Material>& paint(const cc::Color& c) {
    // The key packs the four 8 bit channels, so opaque red becomes 0xFF0000FF. Colours that round
    // to the same bytes count as one. Widening before the shift keeps a red of 255 from
    // overflowing a signed int.
    const auto rgba = cc::toRgba8(c);
    const std::uint32_t key = (std::uint32_t{rgba[0]} << 24) | (std::uint32_t{rgba[1]} << 16) |
                              (std::uint32_t{rgba[2]} << 8) | rgba[3];
    auto& m = paints[key];
    if (!m) m = plain("Part", c);
    return m;
  }
};

// Adds a looping rest state and twelve emotes named "0" to "11", the name and the variant being
// the same number. Each emote plays once and then blends back to Idle without needing a condition.
void addShopStates(cc::Animator& animator) {
  animator.addState("Idle", 3.0f).motion = cc::HumanoidMotion::Idle;
  for (int n = 0; n < kEmoteStates; ++n) {
    cc::AnimatorState s;
    s.name = std::to_string(n);
    s.length = kEmoteSeconds;
    s.loop = false;
    s.motion = cc::HumanoidMotion::Emote;
    s.variant = n;
    animator.addState(std::move(s));
    animator.addTransition({.from = std::to_string(n),
                            .to = "Idle",
                            .conditions = {},
                            .hasExitTime = true,
                            .exitTime = 1.0f,
                            .duration = 0.3f});
  }
}

// Here k and the item index must match the positions in the file that the art was painted from, as
// pictures are fetched by number alone.
Categories category(cc::Engine& e, const WardrobeCategory& entry, int k, const OutfitArt& art, cc::HumanoidRig& rig,
                    Body& body, const std::string& who) {
  Categories cat;
  cat.Name = entry.name;
  const auto& variants = art.colourVariants(k);
  for (std::size_t j = 0; j < entry.items.size(); ++j) {
    const WardrobeItem& s = entry.items[j];
    Items item;
    item.Type = entry.type;
    item.Name = keys::itemName(entry.name, static_cast<int>(j));
    // This stays null when the art has not painted the thumbnail by now; the item keeps the
    // pointer it gets here.
    item.sprites = art.thumbnail(k, static_cast<int>(j));
    item.Coin_price = s.coins;
    item.Cash_price = s.cash;
    if (entry.type == Items::Customize_Type::Texture) {
      // The order has to match shirtTextures, which gives the torso first and the sleeves second.
      item.Texture_Change_object = {body.torso, body.sleeves};
      item.texture = art.shirtTextures(k, static_cast<int>(j));
    } else {
      // Each colourable item gets a material of its own per character, starting with the default
      // colour, so recolouring one does not touch another item or rider.
      if (entry.colourable()) {
        item.is_colorizeable = true;
        item.Colorize_Texture = variants;
        item.Texturize_Material = textured(who + " " + item.Name, variants.front());
      }
      // Without that bone the item hangs on the rig's own object instead.
      cc::Transform* bone = rig.bone(s.bone);
      // The object is created even for an item with no parts, so choosing nothing is handled like
      // any other choice.
      cc::GameObject* worn = e.create(item.Name, bone ? &bone->gameObject() : &rig.gameObject());
      for (std::size_t p = 0; p < s.parts.size(); ++p) {
        const WardrobePart& part = s.parts[p];
        // A fixed colour wins. The remaining parts share the item's material, so a new colour
        // reaches them all together.
        auto material = part.colour ? body.paint(*part.colour) : item.Texturize_Material;
        cc::GameObject* shape = meshObject(e, "Part " + std::to_string(p), worn, bodyshapes::forPart(part.shape),
                                           part.at, part.size, part.turn, std::move(material));
        // Only collected here; build hands the list to the hats after the last category.
        if (part.hatHides) body.hatHides.emplace_back(shape);
      }
      // The first item starts out worn and the rest hidden, so one item per category shows.
      worn->setActive(j == 0);
      item.Object = worn;
    }
    cat.Item.push_back(std::move(item));
  }
  return cat;
}

}  // namespace

// An index outside the file's characters throws from at() before anything is created.
Characters RiderModel::build(cc::Engine& engine, const WardrobeFile& file, const OutfitArt& art, int c,
                             cc::GameObject* parent, const Options& options) {
  const WardrobeCharacter& entry = file.characters.at(static_cast<std::size_t>(c));
  cc::GameObject* model = engine.create(entry.name, parent);
  cc::HumanoidRig* rig = cc::HumanoidRig::build(*model, entry.height);

  Body body;
  body.skin = plain(entry.name + " skin", entry.skin);
  body.trousers = plain(entry.name + " trousers", entry.trousers);
  body.shoes = plain(entry.name + " shoes", entry.shoes);
  body.torso = plain(entry.name + " shirt", cc::colors::white);
  body.sleeves = plain(entry.name + " sleeves", cc::colors::white);

  // Shapes sit at their bone's origin at unit scale, so size and offset have to come from the mesh
  // itself. Bones the rig lacks are skipped.
  for (int i = 0; i < cc::kHumanBoneCount; ++i) {
    const auto bone = static_cast<cc::HumanBone>(i);
    cc::Transform* part = rig->bone(bone);
    if (!part) continue;
    meshObject(engine, "Shape", &part->gameObject(), bodyshapes::forBone(bone), glm::vec3(0.0f), glm::vec3(1.0f),
               glm::vec3(0.0f), body.forBone(bone));
  }
  if (cc::Transform* head = rig->bone(cc::HumanBone::Head))
    meshObject(engine, "Mouth", &head->gameObject(), bodyshapes::mouth(), glm::vec3(0.0f), glm::vec3(1.0f),
               glm::vec3(0.0f), body.paint(bodyshapes::kMouth));

  Characters record;
  record.Character = model;
  record.Price = entry.price;
  for (std::size_t k = 0; k < file.categories.size(); ++k)
    record.Category.push_back(category(engine, file.categories[k], static_cast<int>(k), art, *rig, body, entry.name));
  for (std::size_t k = 0; k < file.categories.size(); ++k) {
    // This needs a second pass, because a hair category may come after the hats in the file and
    // its parts would be missing from the list. Hat items without parts get no component, so going
    // bareheaded hides no hair.
    if (!file.categories[k].hat) continue;
    for (std::size_t j = 0; j < file.categories[k].items.size(); ++j)
      if (!file.categories[k].items[j].parts.empty())
        if (cc::GameObject* hat = record.Category[k].Item[j].Object.get())
          hat->addComponent<HatOverHair>()->hides = body.hatHides;
  }
  // The look before any outfit is put on: every category's first item.
  for (Categories& cat : record.Category)
    if (!cat.Item.empty() && cat.Item.front().Type == Items::Customize_Type::Texture) cat.wear(0);

  auto* animator = model->addComponent<cc::Animator>();
  // The emote states are added only on request; otherwise the animator is left without states
  // here.
  if (options.emotes) addShopStates(*animator);
  return record;
}

std::vector<Characters> RiderModel::buildAll(cc::Engine& engine, const WardrobeFile& file, const OutfitArt& art,
                                             cc::GameObject* parent, const Options& options) {
  std::vector<Characters> out;
  for (std::size_t c = 0; c < file.characters.size(); ++c) {
    out.push_back(build(engine, file, art, static_cast<int>(c), parent, options));
    // Records keep the file's order, so an index means the same character in both. All models
    // share one parent, and only character 0 is left visible.
    out.back().Character->setActive(c == 0);
  }
  return out;
}
