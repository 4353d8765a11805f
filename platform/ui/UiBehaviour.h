#pragma once
// The base of every UI component. It carries a set of kind bits so the layout pass can sort an
// object's components with one cast each instead of one per kind it looks for.
#include "platform/core/Component.h"

namespace cc {

class GameObject;
class RectTransform;

class UiBehaviour : public Component {
 public:
  enum Kind : unsigned {
    kRectTransform = 1u << 0,
    kGraphic = 1u << 1,
    kSelectable = 1u << 2,
    kCanvas = 1u << 3,
    kLayoutGroup = 1u << 4,
    kScrollRect = 1u << 5,
    kRectMask = 1u << 6,
  };

  unsigned uiKind() const { return kind_; }
  RectTransform* rectTransform() const;  // on the same object, if any

  // c as a UI component, or nullptr: the answer per concrete type is remembered, so the UI pass
  // does not pay for a dynamic_cast on every component of every object.
  static UiBehaviour* from(Component* c);
  static RectTransform* rectOf(const GameObject& go);  // the object's RectTransform, if any

 protected:
  explicit UiBehaviour(unsigned kind) : kind_(kind) {}
  UiBehaviour(const UiBehaviour&) = default;

 private:
  unsigned kind_;
};

}  // namespace cc
