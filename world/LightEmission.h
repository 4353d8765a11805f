#pragma once
// A lamp whose body glows with its light: the emission of one of the renderer's materials
// follows the light on the same object (dark when the light is switched off, brighter with its
// intensity). Only the renderer's own copy of the material changes, not the lamps that share it.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class LightEmission : public cc::Component {
 public:
  cc::Ref<cc::Light> sharedLight;           // found at start
  cc::Ref<cc::MeshRenderer> lightRenderer;  // the lamp's visible body (scene)
  std::int32_t materialIndex = 0;           // which of its materials glows
  bool noTexture = false;                   // glow in the light's colour instead of white
  bool applyAlpha = false;                  // also drive the base colour's alpha
  float multiplier = 1.0f;
  std::int32_t emissionColorID = 0;
  std::int32_t colorID = 0;
  std::shared_ptr<cc::Material> material;  // the renderer's own instance
  cc::Color targetColor{0.0f};

  void onStart() override;
  void onUpdate() override;
};
