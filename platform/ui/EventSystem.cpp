/*
 * Turns queued pointer and key input into presses, clicks, drags, scrolling and text edits. The
 * public input calls only append to queue_; processInput takes the whole queue and sends each
 * event through handle to its own method. A press lives in pointers_ from down until up or cancel,
 * and carries the control and scroll view found at the start. Hit tests share elements_, which is
 * collected again only once stale_ is set, so whatever changes the UI between two tests has to be
 * noticed there.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace cc {
namespace {

// Climbs from the object itself to the root and skips disabled components, so a switched-off
// control lets an enabled one above it answer. A null start gives null.
template <class T>
T* nearestEnabled(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* s = detail::componentAs<T>(c.get()); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::current();
  return e ? e->system<EventSystem>() : nullptr;
}

void EventSystem::setSelectedGameObject(GameObject* go) {
  // The old input ends its edit before selected_ changes; selecting the focused input's own object
  // leaves the edit running.
  if (InputField* f = focused_.get(); f && &f->gameObject() != go) f->deactivate();
  selected_ = go;
}

void EventSystem::pointerDown(glm::vec2 p, int id) { queue_.push_back({Event::Down, id, p, {}, {}}); }
void EventSystem::pointerMove(glm::vec2 p, int id) { queue_.push_back({Event::Move, id, p, {}, {}}); }
void EventSystem::pointerUp(glm::vec2 p, int id) { queue_.push_back({Event::Up, id, p, {}, {}}); }
void EventSystem::pointerCancel(int id) { queue_.push_back({Event::Cancel, id, {}, {}, {}}); }

void EventSystem::tap(glm::vec2 p, int id) {
  pointerDown(p, id);
  pointerUp(p, id);
}

bool EventSystem::tapOn(const GameObject& target, int id) {
  const RectTransform* r = target.getComponent<RectTransform>();
  if (!r) return false;
  // The tap is aimed at a point, not at the object: a graphic lying over the centre takes the
  // press instead.
  tap(r->screenRect(Canvas::screenSize()).center(), id);
  return true;
}

void EventSystem::textInput(std::string_view utf8) {
  queue_.push_back({Event::Text, kMouse, {}, std::string(utf8), {}});
}
void EventSystem::keyDown(UiKey k) { queue_.push_back({Event::Key, kMouse, {}, {}, k}); }

GameObject* EventSystem::raycast(glm::vec2 p) {
  stale_ = true;
  return hit(p);
}

bool EventSystem::isPointerDown(int id) const {
  for (const Pointer& pt : pointers_)
    if (pt.id == id) return true;
  return false;
}

void EventSystem::processInput() {
  std::vector<Event> events = std::move(queue_);  // what listeners queue waits for the next frame
  queue_.clear();
  stale_ = true;  // objects may have been made, moved or destroyed since the last input step
  for (const Event& e : events) {
    // Comparing the change count lets events that alter nothing, such as a run of plain moves,
    // share one collected list.
    const std::uint64_t before = detail::uiChangeCount();
    handle(e);
    if (detail::uiChangeCount() != before) stale_ = true;  // listeners ran or a control moved
  }
  // A finger resting on a pedal that was hidden (the pause panel) holds it again once it is shown.
  for (Pointer& pt : pointers_)
    if (pt.slides) holdPedalUnder(pt);
  stale_ = true;
}

void EventSystem::holdPedalUnder(Pointer& pt) {
  Selectable* under = nearestEnabled<Selectable>(hit(pt.last));
  // A control that is not a usable pedal counts as none, so a finger sliding onto it releases the
  // pedal it held.
  if (under && !(under->holdsWhileOver && under->interactable() && under->isShown())) under = nullptr;
  Selectable* now = pt.pressed.get();
  if (under == now) {
    if (now && !now->isPressed()) now->holdBegin();  // it forgot the press while hidden
    return;
  }
  // Once the hold has moved to another pedal or to none, this press can no longer click, even if
  // the finger returns to where it began.
  pt.clickable = false;
  if (now) now->holdEnd();
  pt.pressed = under;
  if (under) under->holdBegin();
}

void EventSystem::sceneLoaded() {
  queue_.clear();
  pointers_.clear();
  elements_.clear();
  stale_ = true;
}

void EventSystem::handle(const Event& e) {
  switch (e.kind) {
    case Event::Down: down(e.pointer, e.point); break;
    case Event::Move: move(e.pointer, e.point); break;
    case Event::Up: up(e.pointer, e.point); break;
    case Event::Cancel: cancel(e.pointer); break;
    case Event::Text:
      if (InputField* f = focused_.get()) f->insertText(e.text);
      break;
    case Event::Key: key(e.key); break;
  }
}

GameObject* EventSystem::hit(glm::vec2 p) {
  if (stale_) {
    UiTree::collect(Canvas::screenSize(), elements_);
    stale_ = false;
  }
  const int i = UiTree::hitTest(elements_, p);
  return i < 0 ? nullptr : &elements_[static_cast<std::size_t>(i)].graphic->gameObject();
}

EventSystem::Pointer* EventSystem::find(int id) {
  for (Pointer& pt : pointers_)
    if (pt.id == id) return &pt;
  return nullptr;
}

void EventSystem::down(int id, glm::vec2 p) {
  if (find(id)) cancel(id);  // a second down without an up: the first press is dropped
  GameObject* target = hit(p);
  Pointer pt;
  pt.id = id;
  pt.downAt = pt.last = p;
  pt.scroll = nearestEnabled<ScrollRect>(target);
  Selectable* control = nearestEnabled<Selectable>(target);
  // Over a control that is not interactable, pressed stays empty but the pointer is still recorded
  // with its scroll view, so a drag begun there can scroll.
  if (control && control->interactable()) pt.pressed = control;
  pt.slides = control && control->interactable() && control->holdsWhileOver;
  // Recorded before any control is called, so the press already exists while the calls below run.
  pointers_.push_back(pt);

  if (!control) return setSelectedGameObject(nullptr);
  if (!control->interactable()) return;
  setSelectedGameObject(&control->gameObject());
  control->holdBegin();
  // Checked again because holdBegin may have led to the control being switched off.
  if (control->isActiveAndEnabled() && control->interactable()) control->pointerDown(p);
}

void EventSystem::move(int id, glm::vec2 p) {
  Pointer* pt = find(id);
  if (!pt) return;
  const glm::vec2 delta = p - pt->last;
  pt->last = p;
  if (pt->slides) return holdPedalUnder(*pt);
  Selectable* control = pt->pressed.get();
  // A control that takes drags keeps the whole gesture, so moving it never scrolls the view around
  // it.
  if (control && control->takesDrag()) {
    if (control->isActiveAndEnabled() && control->interactable()) control->pointerDrag(p);
    return;
  }
  ScrollRect* scroll = pt->scroll.get();
  if (!scroll || !scroll->isActiveAndEnabled()) return;
  // The first scroll covers the whole way from the down point, so the content catches up with the
  // finger. With a threshold of 10, moves to 6 and then 12 pixels away scroll by 0 and then 12;
  // after that each move adds its own delta.
  if (!pt->dragging && glm::distance(p, pt->downAt) >= dragThreshold) {
    pt->dragging = true;
    pt->clickable = false;
    // With the press forgotten, the later up finds no control and makes no click.
    pt->pressed.reset();
    if (control) control->holdEnd();
    scroll->dragBy(p - pt->downAt);
    return;
  }
  if (pt->dragging) scroll->dragBy(delta);
}

void EventSystem::up(int id, glm::vec2 p) {
  Pointer* pt = find(id);
  if (!pt) return;
  // Copied out because the erase below leaves pt dangling, and the pointer must be gone before the
  // control is called.
  Ref<Selectable> pressed = pt->pressed;
  const bool clickable = pt->clickable;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  Selectable* control = pressed.get();
  if (!control) return;
  // Hidden or switched off meanwhile, the control forgot the press: no click then.
  const bool held = control->isPressed();
  // Like held, this is read before holdEnd lets go of the control; the state is then checked again
  // below, in case the release changed it.
  const bool over = nearestEnabled<Selectable>(hit(p)) == control;
  control->holdEnd();
  if (clickable && held && over && control->isShown() && control->interactable()) {
    setSelectedGameObject(&control->gameObject());
    control->click();
  }
}

// Releases the control as up does, but without a click and without touching the selection.
void EventSystem::cancel(int id) {
  Pointer* pt = find(id);
  if (!pt) return;
  Ref<Selectable> pressed = pt->pressed;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  if (Selectable* control = pressed.get()) control->holdEnd();
}

void EventSystem::key(UiKey k) {
  InputField* f = focused_.get();
  if (!f) {
    if (k == UiKey::Enter || k == UiKey::Space) pressDefaultButton();
    return;
  }
  switch (k) {
    case UiKey::Space: break;  // arrives as text
    case UiKey::Backspace: f->backspace(); break;
    case UiKey::Delete: f->deleteForward(); break;
    case UiKey::Left: f->moveCaret(-1); break;
    case UiKey::Right: f->moveCaret(1); break;
    case UiKey::Home: f->caretHome(); break;
    case UiKey::End: f->caretEnd(); break;
    case UiKey::Enter: f->submit(); break;
    case UiKey::Escape: f->cancel(); break;
  }
}

// Walks the draw order backwards, so the topmost default button gets the first chance. press
// returns false for a button that cannot be used, and the search then goes on to the next one
// beneath. A button is found only through a graphic on its own object.
void EventSystem::pressDefaultButton() {
  std::vector<UiElement> shown;
  UiTree::collect(Canvas::screenSize(), shown);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    auto* b = it->graphic->gameObject().getComponent<Button>();
    if (b && b->isDefault && b->press()) return;
  }
}

}  // namespace cc
