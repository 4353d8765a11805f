/*
 * Each function resolves its reference once through get() and works on the raw pointer only within
 * the call. Where that gives null, setters do nothing and getters return false, an empty string, 0
 * or nullptr.
 */
#include "levelplay/Screen.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace screen {

bool isShown(const cc::Ref<cc::GameObject>& object) {
  cc::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

std::string textOf(const cc::Ref<cc::Text>& text) {
  cc::Text* t = text.get();
  return t ? t->text : std::string();
}

void setFill(const cc::Ref<cc::Image>& image, float amount) {
  if (cc::Image* i = image.get()) i->setFillAmount(amount);
}

float fillOf(const cc::Ref<cc::Image>& image) {
  cc::Image* i = image.get();
  return i ? i->fillAmount() : 0.0f;
}

void setSprite(const cc::Ref<cc::Image>& image, std::shared_ptr<cc::Sprite> sprite) {
  if (cc::Image* i = image.get()) i->sprite = std::move(sprite);
}

// Null means either no image or an image whose transform has no parent.
cc::GameObject* parentOf(const cc::Ref<cc::Image>& image) {
  cc::Image* i = image.get();
  if (!i) return nullptr;
  cc::Transform* p = i->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// Switches only the Canvas component, so isShown(), which reads the object's active state, does
// not tell whether the canvas is on.
void enableCanvas(const cc::Ref<cc::GameObject>& layer, bool on) {
  if (cc::GameObject* o = layer.get())
    if (auto* canvas = o->getComponent<cc::Canvas>()) canvas->setEnabled(on);
}

}  // namespace screen
