/*
 * Holds property values in small lists keyed by id, and answers a read from the material's own
 * value first, then the shader's default, then a fixed fallback. Setters never consult the shader,
 * which is why values outlive a change of shader. Texture slots carry their tiling with them, and
 * keywords form a separate sorted list.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace cc {
namespace {
// The pointer leads into the vector, so it holds only until an entry is next added.
template <class V>
const V* lookup(const std::vector<std::pair<int, V>>& list, int id) {
  for (auto& [k, v] : list)
    if (k == id) return &v;
  return nullptr;
}

template <class V>
void store(std::vector<std::pair<int, V>>& list, int id, const V& value) {
  // Overwriting in place keeps each id in the list at most once, which lookup relies on to find
  // the latest value.
  for (auto& [k, v] : list)
    if (k == id) return void(v = value);
  list.emplace_back(id, value);
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::create(std::string_view shaderName, std::string name) {
  std::shared_ptr<Shader> s = Shader::find(shaderName);
  // If "Standard" is not found either, the material has a null shader, which the getters and
  // hasProperty allow for.
  if (!s) s = Shader::find("Standard");
  return std::make_shared<Material>(std::move(s), std::move(name));
}

int Material::colorId() {
  // The name is resolved on the first call only; later calls reuse the number.
  static const int id = Shader::propertyToId("_Color");
  return id;
}

int Material::mainTextureId() {
  static const int id = Shader::propertyToId("_MainTexture");
  return id;
}

Color Material::getColor(int id) const {
  if (const Color* c = lookup(colors_, id)) return *c;
  if (const ShaderProperty* p = shader_ ? shader_->property(id) : nullptr) return p->defaultColor;
  return Color(0.0f);
}

void Material::setColor(int id, const Color& c) { store(colors_, id, c); }

float Material::getFloat(int id) const {
  if (const float* f = lookup(floats_, id)) return *f;
  if (const ShaderProperty* p = shader_ ? shader_->property(id) : nullptr) return p->defaultFloat;
  return 0.0f;
}

void Material::setFloat(int id, float v) { store(floats_, id, v); }

Material::TextureSlot* Material::slot(int id) {
  for (TextureSlot& s : textures_)
    if (s.id == id) return &s;
  return nullptr;
}

// Shares the search with the non-const overload; the search itself writes nothing, so casting
// const away changes no state.
const Material::TextureSlot* Material::slot(int id) const { return const_cast<Material*>(this)->slot(id); }

std::shared_ptr<Texture> Material::getTexture(int id) const {
  const TextureSlot* s = slot(id);
  return s ? s->texture : nullptr;
}

void Material::setTexture(int id, std::shared_ptr<Texture> t) {
  // Only the picture is replaced: scale and offset set earlier for this property stay. Setting
  // null keeps the slot as well.
  if (TextureSlot* s = slot(id)) return void(s->texture = std::move(t));
  textures_.push_back({id, std::move(t)});
}

glm::vec2 Material::getTextureScale(std::string_view property) const {
  const TextureSlot* s = slot(Shader::propertyToId(property));
  // Scale 1 here and offset 0 below leave uv as it is when the property has no slot.
  return s ? s->scale : glm::vec2(1.0f);
}

glm::vec2 Material::getTextureOffset(std::string_view property) const {
  const TextureSlot* s = slot(Shader::propertyToId(property));
  return s ? s->offset : glm::vec2(0.0f);
}

void Material::setTextureScale(std::string_view property, glm::vec2 scale) {
  const int id = Shader::propertyToId(property);
  // A slot without a texture lets tiling be set before the picture arrives. The slot is then
  // looked up afresh, since push_back may move the vector's storage.
  if (!slot(id)) textures_.push_back({id, nullptr});
  slot(id)->scale = scale;
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
  const int id = Shader::propertyToId(property);
  if (!slot(id)) textures_.push_back({id, nullptr});
  slot(id)->offset = offset;
}

void Material::enableKeyword(std::string_view keyword) {
  // Inserting at the lower bound keeps the list sorted and free of duplicates, as the binary
  // searches need; the order of enabling leaves no trace.
  auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end() || *it != keyword) keywords_.insert(it, std::string(keyword));
}

void Material::disableKeyword(std::string_view keyword) {
  auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
  if (it != keywords_.end() && *it == keyword) keywords_.erase(it);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
  return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

}  // namespace cc
