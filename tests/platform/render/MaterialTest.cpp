// Materials answer to the property names the game's lamp and paint code use.
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace cc {
namespace {

// Checks that a material holds its own values, while its shader declares which property names it
// has and their defaults. Values are reached by name or by the id that Shader::propertyToId gives
// for that name, and both lead to the same slot. Because the values belong to the material, they
// outlive a change of shader and can differ between a material and its copy. Most tests write
// through one route and read back through another.
TEST(Material, ShadersDeclareThePropertiesTheGameAddressesByName) {
  struct Case {
    const char* shader;
    std::vector<const char*> has, lacks;
  };
  const std::vector<Case> cases{
      {"Standard", {"_Color", "_EmissionColor", "_MainTexture", "_Metallic", "_Glossiness"}, {"_PaintMask"}},
      {"Custom/Paint", {"_Color", "_MainTexture", "_PaintMask", "_Metallic", "_Glossiness"}, {}},
      {"Unlit", {"_Color", "_MainTexture"}, {"_EmissionColor", "_Metallic"}},
  };
  for (const Case& c : cases) {
    auto m = Material::create(c.shader);
    ASSERT_EQ(m->shader()->name(), c.shader);
    for (const char* p : c.has) EXPECT_TRUE(m->hasProperty(p)) << c.shader << " " << p;
    for (const char* p : c.lacks) EXPECT_FALSE(m->hasProperty(p)) << c.shader << " " << p;
  }
  // An unknown name gives null rather than some fallback shader.
  EXPECT_EQ(Shader::find("No/Such/Shader"), nullptr);
}

TEST(Material, ValuesByNameAndByIdAreTheSameSlot) {
  auto m = Material::create("Standard");
  EXPECT_EQ(m->color(), colors::white);  // shader default
  EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.5f);

  // Asking twice for the same name gives the same id, so code can look an id up once and keep it.
  const int emission = Shader::propertyToId("_EmissionColor");
  EXPECT_EQ(emission, Shader::propertyToId("_EmissionColor"));
  EXPECT_NE(emission, Shader::propertyToId("_Color"));
  m->setColor(emission, Color(0.2f, 0.3f, 0.4f, 0.5f));
  EXPECT_EQ(m->getColor("_EmissionColor"), Color(0.2f, 0.3f, 0.4f, 0.5f));

  m->setColor("_Color", colors::red);
  EXPECT_EQ(m->color(), colors::red);
  m->setFloat("_Metallic", 0.8f);
  EXPECT_FLOAT_EQ(m->getFloat(Shader::propertyToId("_Metallic")), 0.8f);

  auto tex = Texture::create("base", 4, 4);
  m->setTexture("_MainTexture", tex);
  EXPECT_EQ(m->mainTexture(), tex);
  // Reading a texture that was never set gives null, even under a name Standard does not declare.
  EXPECT_EQ(m->getTexture("_PaintMask"), nullptr);
}

TEST(Material, ChangingTheShaderKeepsValuesAndChangesWhatItHas) {
  auto m = Material::create("Standard");
  m->setColor(colors::blue);
  auto mask = Texture::create("mask", 2, 2);
  m->setTexture("_PaintMask", mask);  // not a Standard property, but kept
  EXPECT_FALSE(m->hasProperty("_PaintMask"));

  m->setShader(Shader::find("Custom/Paint"));
  EXPECT_TRUE(m->hasProperty("_PaintMask"));
  EXPECT_EQ(m->getTexture("_PaintMask"), mask);
  EXPECT_EQ(m->color(), colors::blue);

  // Unlit declares no emission, so hasProperty follows the new shader, while the blue set two
  // shaders ago is still there.
  m->setShader(Shader::find("Unlit"));
  EXPECT_FALSE(m->hasProperty("_EmissionColor"));
  EXPECT_EQ(m->color(), colors::blue);
}

TEST(Material, Keywords) {
  auto m = Material::create();
  EXPECT_FALSE(m->isKeywordEnabled("_EMISSION"));
  m->enableKeyword("_EMISSION");
  // Enabling twice holds the keyword once, so the single disable below is enough to clear it.
  m->enableKeyword("_EMISSION");
  m->enableKeyword("_ALPHA");
  EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));
  // The list is in name order: _EMISSION was enabled first but comes second.
  EXPECT_EQ(m->keywords(), (std::vector<std::string>{"_ALPHA", "_EMISSION"}));
  m->disableKeyword("_EMISSION");
  EXPECT_FALSE(m->isKeywordEnabled("_EMISSION"));
  // Disabling a keyword that is not on changes nothing.
  m->disableKeyword("_NEVER_ON");
  EXPECT_EQ(m->keywords(), std::vector<std::string>{"_ALPHA"});
}

TEST(Material, ACopyIsAnIndependentInstance) {
  Material original(Shader::find("Custom/Paint"), "Paint");
  original.setColor(colors::green);
  original.setFloat("_Metallic", 0.3f);
  original.enableKeyword("_EMISSION");
  // The copy is then changed in colour, number, keyword and shader, since sharing any one of these
  // would show in the original.
  Material copy = original;
  copy.setColor(colors::red);
  copy.setFloat("_Metallic", 0.9f);
  copy.disableKeyword("_EMISSION");
  copy.setShader(Shader::find("Standard"));
  EXPECT_EQ(original.color(), colors::green);
  EXPECT_FLOAT_EQ(original.getFloat("_Metallic"), 0.3f);
  EXPECT_TRUE(original.isKeywordEnabled("_EMISSION"));
  EXPECT_EQ(original.shader()->name(), "Custom/Paint");
}

TEST(Material, DefinedShadersAreFoundByName) {
  // The entry carries both a colour and a number as defaults; a Float property starts from the
  // number, here 2.
  Shader::define("Test/Glow", {{"_Glow", ShaderPropertyType::Float, Color(0.0f), 2.0f}});
  auto m = Material::create("Test/Glow");
  EXPECT_TRUE(m->hasProperty("_Glow"));
  EXPECT_FLOAT_EQ(m->getFloat("_Glow"), 2.0f);
  EXPECT_FALSE(m->hasProperty("_Color"));
}

}  // namespace
}  // namespace cc
