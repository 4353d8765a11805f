/*
 * Edits a line of UTF-8 text stored as bytes, while the limit and the caret count characters.
 * Typed text and text set from code both pass through filter, and changes end in show, which
 * updates the text component and the placeholder. An edit runs from activate, which saves
 * original_ for cancel, to deactivate, which raises onEndEdit. These two also keep this input's
 * focused_ flag in step with the event system's focused_ reference.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"

namespace cc {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits set them apart from the
// start of a character.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code points of s, each as its bytes; malformed bytes are dropped.
std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 means 2 bytes, 0xE2 means 3. Zero marks a byte that
    // cannot start a character.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) ok = ok && isContinuation(static_cast<unsigned char>(s[i + k]));
    if (ok) out.push_back(s.substr(i, len));
    // After a malformed sequence only one byte is skipped, so a good character right behind it
    // survives: 0xC3 followed by 'A' yields 'A'.
    i += ok ? len : 1;
  }
  return out;
}

int length(std::string_view s) { return static_cast<int>(characters(s).size()); }

// Byte offset of character index n.
std::size_t byteAt(std::string_view s, int n) {
  // Steps over one lead byte and its continuation bytes per character: in "aéb" index 2 is byte 3.
  // An index past the end gives the size of s.
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i;
}

bool isDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool isAsciiAlnum(std::string_view c) {
  return c.size() == 1 &&
         ((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}

}  // namespace

// focused_ and original_ are left at their defaults, so a copy of an input being edited starts
// without the focus.
InputField::InputField(const InputField& other)
    : Selectable(other),
      characterLimit(other.characterLimit),
      contentType(other.contentType),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      onValueChanged(other.onValueChanged),
      onEndEdit(other.onEndEdit),
      text_(other.text_),
      caret_(other.caret_) {}

std::string InputField::filter(std::string_view utf8, int at) const {
  // Builds what may be inserted at character index `at` of the current text.
  std::string out;
  int count = length(text_);
  std::string before(text_.substr(0, byteAt(text_, at)));
  for (std::string_view c : characters(utf8)) {
    // The limit counts the existing text too: with limit 5 and "abcd" present, pasting "xyz" adds
    // only "x".
    if (characterLimit > 0 && count >= characterLimit) break;
    bool ok = c != "\n" && c != "\r" && c != "\t";
    const int pos = at + length(out);
    // The text as it would stand with the characters accepted so far, so that a second '-' or '.'
    // is found wherever it sits.
    const std::string sofar = before + out + std::string(text_.substr(byteAt(text_, at)));
    switch (contentType) {
      case ContentType::Standard: break;
      case ContentType::IntegerNumber:
        ok = ok && (isDigit(c) || (c == "-" && pos == 0 && sofar.find('-') == std::string::npos));
        break;
      case ContentType::DecimalNumber:
        ok = ok && (isDigit(c) || (c == "-" && pos == 0 && sofar.find('-') == std::string::npos) ||
                    (c == "." && sofar.find('.') == std::string::npos));
        break;
      case ContentType::Alphanumeric: ok = ok && isAsciiAlnum(c); break;
    }
    // A refused character is skipped and the rest still tried: "1a2" becomes "12" in an integer
    // field.
    if (!ok) continue;
    out.append(c);
    ++count;
  }
  return out;
}

void InputField::setText(std::string t) {
  const std::string before = text_;
  setTextWithoutNotify(std::move(t));
  // Compared after filtering, so a new text that filters down to the old one raises nothing.
  if (text_ != before) onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string t) {
  // Cleared before filtering; otherwise the old text would use up the limit and block a new '-' or
  // '.'.
  text_.clear();
  text_ = filter(t, 0);
  // During an edit the caret stays where it was if the new text is long enough; otherwise it goes
  // to the end.
  caret_ = std::min(caret_, length(text_));
  if (!focused_) caret_ = length(text_);
  show();
}

void InputField::activate() {
  if (focused_ || !isActiveAndEnabled()) return;
  if (EventSystem* es = EventSystem::current()) {
    // The other input's onEndEdit listeners run before this one takes the focus.
    if (InputField* other = es->focusedInputField(); other && other != this) other->deactivate();
    es->focused_ = this;
  }
  focused_ = true;
  original_ = text_;
  caret_ = length(text_);
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before onEndEdit is raised, so a listener that hides or submits this input returns at
  // the check above and the event fires once per edit.
  focused_ = false;
  if (EventSystem* es = EventSystem::current(); es && es->focused_.get() == this) es->focused_.reset();
  onEndEdit.invoke(text_);
}

void InputField::setCaretPosition(int p) { caret_ = std::clamp(p, 0, length(text_)); }
void InputField::moveCaret(int delta) { setCaretPosition(caret_ + delta); }
void InputField::caretEnd() { setCaretPosition(length(text_)); }

void InputField::insertText(std::string_view utf8) {
  if (!focused_ || !interactable()) return;
  const std::string add = filter(utf8, caret_);
  if (add.empty()) return;
  text_.insert(byteAt(text_, caret_), add);
  caret_ += length(add);
  changed();
}

void InputField::backspace() {
  if (!focused_ || !interactable() || caret_ == 0) return;
  // The two offsets enclose the whole character before the caret, so a multi-byte character is
  // never cut in half.
  const std::size_t from = byteAt(text_, caret_ - 1), to = byteAt(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  changed();
}

void InputField::deleteForward() {
  if (!focused_ || !interactable() || caret_ >= length(text_)) return;
  const std::size_t from = byteAt(text_, caret_), to = byteAt(text_, caret_ + 1);
  text_.erase(from, to - from);
  changed();
}

void InputField::submit() { deactivate(); }

void InputField::cancel() {
  if (!focused_) return;
  // Listeners get onValueChanged with the restored text before onEndEdit, and only if the edit had
  // changed it.
  if (text_ != original_) {
    text_ = original_;
    caret_ = length(text_);
    changed();
  }
  deactivate();
}

void InputField::onEnable() {
  Selectable::onEnable();
  show();
}

void InputField::onDisable() {
  deactivate();
  Selectable::onDisable();
}

void InputField::changed() {
  show();
  onValueChanged.invoke(text_);
}

void InputField::show() {
  // Tells processInput to collect its elements again, since toggling the placeholder can change
  // what a press hits.
  ++detail::uiChangeCount();
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace cc
