/*
 * Holds one process-wide registry of shaders by name and of numbers for property names. The first
 * find() or define() adds the built-in shaders, so a later define() can replace one of them
 * without being overwritten. Constructing a shader turns its property names into numbers through
 * propertyToId(), and property() then compares numbers only.
 */
#include "platform/render/Shader.h"

#include <map>
#include <unordered_map>

namespace cc {
namespace {

struct Registry {
  std::unordered_map<std::string, int> ids;
  // A property's number is its index here, so ids and names must grow together; the first name
  // registered gets 1.
  std::vector<std::string> names{""};  // id 0 is never handed out
  // The transparent comparison lets find() search with a string_view without building a string.
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  bool builtIns = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

ShaderProperty color(std::string name, Color def) { return {std::move(name), ShaderPropertyType::Color, def, 0.0f, 0}; }
ShaderProperty number(std::string name, float def) {
  return {std::move(name), ShaderPropertyType::Float, Color(0.0f), def, 0};
}
ShaderProperty texture(std::string name) {
  return {std::move(name), ShaderPropertyType::Texture, Color(0.0f), 0.0f, 0};
}

void addBuiltIns(Registry& r) {
  r.builtIns = true;
  auto add = [&](std::string name, std::vector<ShaderProperty> props, bool transparent) {
    auto s = std::make_shared<Shader>(name, std::move(props), transparent);
    r.shaders[name] = s;
  };
  add("Standard",
      {color("_Color", colors::white), texture("_MainTexture"), color("_EmissionColor", colors::black),
       number("_Metallic", 0.0f), number("_Glossiness", 0.5f)},
      false);
  add("Custom/Paint",
      {color("_Color", colors::white), texture("_MainTexture"), texture("_PaintMask"),
       color("_EmissionColor", colors::black), number("_Metallic", 0.0f), number("_Glossiness", 0.5f)},
      false);
  add("Diffuse", {color("_Color", colors::white), texture("_MainTexture")}, false);
  add("Unlit", {color("_Color", colors::white), texture("_MainTexture")}, false);
  add("Unlit/Transparent", {color("_Color", colors::white), texture("_MainTexture")}, true);
  add("UI/Default", {color("_Color", colors::white), texture("_MainTexture")}, true);
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, bool transparent)
    : name_(std::move(name)), properties_(std::move(properties)), transparent_(transparent) {
  // Any id passed in is overwritten, so a shader's numbers agree with those propertyToId() gives
  // callers.
  for (ShaderProperty& p : properties_) p.id = propertyToId(p.name);
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
  Registry& r = registry();
  if (!r.builtIns) addBuiltIns(r);
  auto it = r.shaders.find(name);
  return it == r.shaders.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::define(std::string name, std::vector<ShaderProperty> properties, bool transparent) {
  Registry& r = registry();
  if (!r.builtIns) addBuiltIns(r);
  auto s = std::make_shared<Shader>(name, std::move(properties), transparent);
  // Only the registry entry changes: whoever still holds the replaced shader keeps using it. The
  // name is moved here because the constructor call above still needed it.
  r.shaders[std::move(name)] = s;
  return s;
}

// An unknown name is registered on the spot, so merely asking hasProperty() about a name gives it
// a number.
int Shader::propertyToId(std::string_view name) {
  Registry& r = registry();
  auto it = r.ids.find(std::string(name));
  if (it != r.ids.end()) return it->second;
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::propertyName(int id) {
  Registry& r = registry();
  // Zero, negative and too large numbers all end at the empty string in slot 0.
  if (id <= 0 || id >= static_cast<int>(r.names.size())) return r.names[0];
  return r.names[static_cast<std::size_t>(id)];
}

const ShaderProperty* Shader::property(int id) const {
  for (const ShaderProperty& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace cc
