/*
 * Small helpers over screen objects: the writers test their Ref before use, the press helpers all
 * register through onClick, and labelNumber hands a present label's text to parseInt.
 */
#include "platform/ui/UiSteps.h"

#include <charconv>

#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace cc::ui {

void show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->setActive(on);
}

void setText(const Ref<Text>& label, std::string_view text) {
  if (Text* t = label.get()) t->text = std::string(text);
}

void setText(const Ref<InputField>& input, std::string_view text) {
  if (InputField* i = input.get()) i->setText(std::string(text));
}

// The button must exist: it is used without a null test, unlike the Ref arguments above.
void onClick(Button* button, std::function<void()> listener) {
  button->onClick.addPersistentListener(std::move(listener));
}

void showOnClick(Button* button, GameObject* target, bool on) {
  // The listener holds a Ref and tests it at each press, so a target that is gone by then is
  // skipped.
  onClick(button, [t = Ref<GameObject>(target), on] {
    if (t) t->setActive(on);
  });
}

void hideOnClick(Button* button, GameObject* target) { showOnClick(button, target, false); }

GameObject* parentObject(GameObject* box) { return &box->transform().parent()->gameObject(); }

std::shared_ptr<Sprite> painted(const std::string& name, int w, int h, const std::function<void(Texture&)>& paint) {
  auto t = Texture::create(name, w, h);
  paint(*t);
  return Sprite::create(name, t);
}

bool parseInt(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with ptr short of
  // end and is refused here, before out is touched.
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

bool labelNumber(const Ref<Text>& label, std::int32_t& out) { return label && parseInt(label->text, out); }

}  // namespace cc::ui
