/*
 * At start the light, the material and the property ids are looked up; each update then derives an
 * emission colour from the light. A missing material or emission property disables the component.
 */
#include "world/LightEmission.h"

#include "platform/core/GameObject.h"
#include "platform/render/Shader.h"

void LightEmission::onStart() {
  sharedLight = gameObject().getComponent<cc::Light>();
  if (cc::MeshRenderer* r = lightRenderer.get()) material = r->material(static_cast<std::size_t>(materialIndex));
  if (!material) {
    setEnabled(false);
    return;
  }
  material->enableKeyword("_EMISSION");
  emissionColorID = cc::Shader::propertyToId("_EmissionColor");
  colorID = cc::Shader::propertyToId("_Color");
  if (!material->hasProperty(emissionColorID)) setEnabled(false);
}

void LightEmission::onUpdate() {
  const cc::Light* light = sharedLight.get();
  if (!material || !light) return;
  // Intensity 2 with multiplier 0.5 gives 1, plain white when noTexture is off.
  const float k = light->intensity * multiplier;
  if (!light->enabled())
    targetColor = cc::Color(0.0f);
  else if (noTexture)
    targetColor = light->color * k;
  else
    targetColor = cc::Color(k);
  if (applyAlpha) material->setColor(colorID, cc::Color(1.0f, 1.0f, 1.0f, k));
  const cc::Color now = material->getColor(emissionColorID);
  // The dot product below is a squared distance, so its limit of 1e-10 means a difference of
  // 0.00001.
  const cc::Color d = now - targetColor;
  // Nearly equal colours are left alone, so the material is not rewritten every frame.
  if (glm::dot(d, d) >= 1e-10f) material->setColor(emissionColorID, targetColor);
}
