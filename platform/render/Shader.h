#pragma once
// Shaders as the game sees them: a name and the properties a material of that shader has.
// The renderer compiles its own programs for these names; here they are only the table of
// property names, types and defaults that materials answer to.
//
// Built in: "Standard" (_Color, _MainTexture, _EmissionColor, _Metallic, _Glossiness; the
// emission shows only while the material's "_EMISSION" keyword is on), "Custom/Paint" (the
// Standard set plus _PaintMask: the base texture shows where the mask is dark and the paint
// colour where it is light), "Diffuse" (_Color, _MainTexture, lit, no gloss), "Unlit" and
// "Unlit/Transparent" (_Color, _MainTexture) and "UI/Default" (_Color, _MainTexture, blended).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace cc {

enum class ShaderPropertyType { Color, Float, Texture };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Color defaultColor{0.0f};
  float defaultFloat = 0.0f;
  int id = 0;  // filled in by the shader
};

class Shader {
 public:
  Shader(std::string name, std::vector<ShaderProperty> properties, bool transparent = false);

  // The shader of that name (built in or defined), or nullptr.
  static std::shared_ptr<Shader> find(std::string_view name);
  // Registers a shader under its name, replacing one defined before; returns it.
  static std::shared_ptr<Shader> define(std::string name, std::vector<ShaderProperty> properties,
                                        bool transparent = false);
  // A number for a property name, the same for the whole run; lookups by number skip the text.
  static int propertyToId(std::string_view name);
  static const std::string& propertyName(int id);  // empty for a number never handed out

  const std::string& name() const { return name_; }
  bool transparent() const { return transparent_; }  // drawn blended, after opaque things
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* property(int id) const;  // nullptr if the shader has no such property
  bool hasProperty(int id) const { return property(id) != nullptr; }
  bool hasProperty(std::string_view name) const { return hasProperty(propertyToId(name)); }

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  bool transparent_;
};

}  // namespace cc
