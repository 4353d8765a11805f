#pragma once
// A one-line text input. A press on it focuses it (one input at a time has the focus); while
// focused it takes the keys the window feeds it through the event system (or these calls):
// typed text at the caret, backspace, delete, caret moves, Enter to submit, Escape to cancel.
//
// onValueChanged fires with the new text after every change, typed or set by code; onEndEdit
// fires with the text when the edit ends: submit, a press elsewhere, the input being hidden or
// switched off, or cancel (which first puts back the text it had when the edit began). Setting
// the text from code while not editing does not end an edit.
//
// Counts and the caret are in characters (UTF-8 code points), not bytes; characterLimit 0 means
// no limit. Text that does not fit the content type or the limit is left out where typed.
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace cc {

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  InputField() = default;
  InputField(const InputField& other);

  const std::string& text() const { return text_; }
  void setText(std::string t);  // limited and filtered like typing; raises onValueChanged
  void setTextWithoutNotify(std::string t);

  bool isFocused() const { return focused_; }
  void activate();    // takes the focus (from any other input), caret at the end
  void deactivate();  // ends the edit: onEndEdit

  int caretPosition() const { return caret_; }
  void setCaretPosition(int p);            // clamped to the text
  void insertText(std::string_view utf8);  // at the caret, while focused
  void backspace();
  void deleteForward();
  void moveCaret(int delta);
  void caretHome() { setCaretPosition(0); }
  void caretEnd();
  void submit();  // Enter
  void cancel();  // Escape

  void onEnable() override;
  void onDisable() override;

 private:
  void pointerDown(glm::vec2) override { activate(); }
  void changed();
  void show();
  std::string filter(std::string_view utf8, int at) const;

  std::string text_;
  std::string original_;  // at the start of the edit, for cancel
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace cc
