#pragma once
// A material: a shader and the values of its properties, addressed by name ("_Color",
// "_EmissionColor", "_MainTexture", "_PaintMask", "_Metallic", "_Glossiness") or by the number
// Shader::propertyToId gives for the name. Materials are shared between renderers through
// shared_ptr; copying a Material makes an independent instance with the same values (textures
// themselves stay shared, as pictures are).
//
// Values are kept per name whatever the shader: changing the shader keeps what was set, and a
// value set for a property the shader lacks is kept for a later shader that has it. Reading a
// property never set gives the shader's default (zero when the shader has no such property).
// hasProperty answers for the current shader only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace cc {

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
  // A material of the named shader; "Standard" when no shader has that name.
  static std::shared_ptr<Material> create(std::string_view shaderName = "Standard", std::string name = "Material");

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  bool hasProperty(std::string_view property) const { return hasProperty(Shader::propertyToId(property)); }
  bool hasProperty(int id) const { return shader_ && shader_->hasProperty(id); }

  // "_Color" and "_MainTexture".
  Color color() const { return getColor(colorId()); }
  void setColor(const Color& c) { setColor(colorId(), c); }
  std::shared_ptr<Texture> mainTexture() const { return getTexture(mainTextureId()); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(mainTextureId(), std::move(t)); }

  Color getColor(std::string_view property) const { return getColor(Shader::propertyToId(property)); }
  Color getColor(int id) const;
  void setColor(std::string_view property, const Color& c) { setColor(Shader::propertyToId(property), c); }
  void setColor(int id, const Color& c);

  float getFloat(std::string_view property) const { return getFloat(Shader::propertyToId(property)); }
  float getFloat(int id) const;
  void setFloat(std::string_view property, float v) { setFloat(Shader::propertyToId(property), v); }
  void setFloat(int id, float v);

  std::shared_ptr<Texture> getTexture(std::string_view property) const {
    return getTexture(Shader::propertyToId(property));
  }
  std::shared_ptr<Texture> getTexture(int id) const;
  void setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    setTexture(Shader::propertyToId(property), std::move(t));
  }
  void setTexture(int id, std::shared_ptr<Texture> t);
  // Tiling of a texture property: uv × scale + offset.
  glm::vec2 getTextureScale(std::string_view property) const;
  glm::vec2 getTextureOffset(std::string_view property) const;
  void setTextureScale(std::string_view property, glm::vec2 scale);
  void setTextureOffset(std::string_view property, glm::vec2 offset);

  // Shader variants switched on by name ("_EMISSION").
  void enableKeyword(std::string_view keyword);
  void disableKeyword(std::string_view keyword);
  bool isKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }  // sorted

  static int colorId();
  static int mainTextureId();

 private:
  struct TextureSlot {
    int id;
    std::shared_ptr<Texture> texture;
    glm::vec2 scale{1.0f}, offset{0.0f};
  };
  TextureSlot* slot(int id);
  const TextureSlot* slot(int id) const;

  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::vector<std::pair<int, Color>> colors_;
  std::vector<std::pair<int, float>> floats_;
  std::vector<TextureSlot> textures_;
  std::vector<std::string> keywords_;
};

}  // namespace cc
