#pragma once
// A screen's layout as data: a JSON file of UI elements (panels, texts, buttons, pictures,
// sliders, inputs, lists) with their anchors, offsets, sizes, fonts, colours, texts and
// visibility, and what each control's event calls. A scene builds the tree from the file, takes
// the elements it drives by path, and binds the components whose operations the file names.
//
//   {"about": "...", "kinds": {NAME: {"kind": KIND, member: value, ...}, ...},
//    "defaults": {KIND: {member: value, ...}, ...}, "elements": [element, ...]}
//   element   {"name", "kind", place, looks, "active" (false: hidden once bound),
//              "children": [...], "overlay" (true: hangs on the parent shape's own object, over
//              its content: a pop-up on a dialog's shade rather than in its box),
//              "repeat": {"over": LIST | "count": N, "step": [dx, dy]},
//              "onClick" | "onChange" | "onEndEdit": [binding, ...],
//              "fills": "TARGET.FIELD" | [...] (fields of the scene's components this element
//              fills, as they expose them: Component::exposeField)}
//   kind      canvas, object (no rectangle), panel, image, imageButton, text, button, slider,
//             input, list (a sideways scroll list; children go in its content), a kind the
//             scene's kit adds (its own shapes: a rounded button, a dialog box ...) or one the
//             file names in "kinds"
//   place     "fill" (true or an inset) or "anchor" | "anchorMin" + "anchorMax", "offset",
//             "size", "pivot": canvas units, y up, as RectTransform takes them
//   looks     "text", "font", "bold", "align" (upperLeft ... lowerRight), "wrap", "colour" and
//             "outline" ("#rrggbb", [r, g, b(, a)] or a name of the kit's palette), "alpha",
//             "sprite" (a name of the kit's pictures), "imageType" (simple, sliced, filled),
//             "fillMethod", "fillAmount", "preserveAspect", "raycast", "behind" (drawn first
//             among its siblings), "caption" (a button's text: font, bold, colour, outline,
//             offset, active, raycast), "interactable", "default" (a button Enter presses,
//             Button::isDefault); sliders "min", "max", "value",
//             "fillColour"; inputs "limit", "content" (standard, integer, decimal,
//             alphanumeric); lists "spacing", "padding" [l, r, t, b]; canvases "sort" and
//             "scale" (constant, withScreen, expand); "stack" {"axis", "spacing", "align",
//             "padding", "fit" (the element's own length follows its children)} sets the
//             children in a column or a row
//   binding   {"to": TARGET, "op": OPERATION(, "arg": number | text)} calls a named operation of
//             a component the scene binds as TARGET; {"show": PATH} and {"hide": PATH} show or
//             hide another element of the file
//   repeat    builds the element once per entry of a list the kit names (or N times), the k-th
//             offset by k × step; "{i}" (from 0), "{n}" (from 1) and "{name}" (the entry) in
//             the names, texts, bindings' paths and text arguments of the element and of
//             everything under it are replaced (an argument of only "{i}" or "{n}" is that
//             number), and in the "over" of a repeat inside it
//
// Paths are the names from the file's top element down ("MenuCanvas/SettingPanel/Box/Title"),
// as the objects hang in the scene; the parts a kind builds (a button's "Text", a dialog's
// "Box") are elements too. Defaults give members for every element of one kind, and a kind the
// file names is a kind with members of its own (a "playButton" is a button in the play
// colours); an element's own members win. Every problem, in the file or between the file and
// its scene (an unknown member, a colour or picture the kit lacks, an element the scene asks
// for that the file lacks, a target or operation that does not exist), is a LayoutError naming
// the file and the element.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiFactory.h"

namespace cc::ui {

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a scene builds its layout with: the palette, the pictures, its own shapes and the lists
// its repeated elements run over.
struct LayoutKit {
  struct Args {
    Engine& engine;
    std::string name;
    GameObject* parent;
    Place place;
    std::shared_ptr<Sprite> sprite;  // the element's "sprite", for shapes that place it themselves
  };
  // What a shape built: the object, where its children go, and the graphics the element's looks
  // apply to ("colour" to the image where there is one, else to the text; text members to the text).
  struct Built {
    GameObject* object = nullptr;
    GameObject* content = nullptr;  // null: the object itself
    Image* image = nullptr;
    Text* text = nullptr;
  };
  using Shape = std::function<Built(const Args&)>;

  std::map<std::string, Color, std::less<>> colours;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, Shape, std::less<>> shapes;
  std::map<std::string, std::vector<std::string>, std::less<>> lists;
  // Steps run as soon as the element at a path is built, before its children: a component that
  // must come before the controls it drives (it updates first) goes on here.
  std::map<std::string, std::function<void(GameObject&)>, std::less<>> whenBuilt;
};

struct LayoutElement;  // one parsed element (UiLayout.cpp)

class Layout;

// One parsed layout file. Parsing checks the file on its own; building checks it against the kit.
class LayoutFile {
 public:
  LayoutFile();
  ~LayoutFile();
  LayoutFile(LayoutFile&&) noexcept;
  LayoutFile& operator=(LayoutFile&&) noexcept;
  LayoutFile(const LayoutFile&);

  static LayoutFile parse(const std::string& text, const std::string& fileName);  // throws LayoutError
  static LayoutFile load(const std::filesystem::path& dir, const std::string& name);

  const std::string& fileName() const { return file_; }
  // Builds every element under parent (null: at the scene's top), but for the top elements
  // named in leaveOut (parts the scene finds built already), and returns the handles.
  Layout build(Engine& e, const LayoutKit& kit, GameObject* parent = nullptr,
               const std::vector<std::string>& leaveOut = {}) const;

 private:
  std::string file_;
  std::vector<std::shared_ptr<const LayoutElement>> elements_;
};

// A built layout: the elements by path, and the bindings still to wire.
class Layout {
 public:
  const std::string& fileName() const { return file_; }

  GameObject* object(std::string_view path) const;  // throws when the file has no such element
  bool has(std::string_view path) const;
  template <class T>
  T* get(std::string_view path) const {  // the element's component T; throws when it has none
    T* c = object(path)->template getComponent<T>();
    if (!c) fail(path, "is not the kind of element the scene takes it for");
    return c;
  }
  Button* button(std::string_view path) const;
  Text* text(std::string_view path) const;
  Image* image(std::string_view path) const;
  Slider* slider(std::string_view path) const;
  InputField* input(std::string_view path) const;

  // Fills every field the file's elements name (each a field its target exposes, of a kind the
  // element is, else a LayoutError names the element), then wires every binding of the file:
  // each names a target given here and an operation that target has, else a LayoutError names
  // the element, before any control can be pressed.
  // Listeners go on in the file's order, before any the scene adds afterwards. Then the
  // elements the file builds hidden are hidden: until now everything is shown, so the scene
  // adds its components to a tree that is awake, as if it had built the tree itself.
  void bind(const std::map<std::string, Component*, std::less<>>& targets);

  [[noreturn]] void fail(std::string_view path, const std::string& what) const;

 private:
  friend class LayoutFile;
  friend struct LayoutBuilder;
  struct Binding {
    std::string where;  // the element's path and member, for errors
    std::string event;  // onClick, onChange, onEndEdit
    GameObject* control;
    std::string to, op, show, hide;
    bool hasArg = false;
    OpArg arg;
  };
  std::string file_;
  std::map<std::string, GameObject*, std::less<>> objects_;
  std::vector<Binding> bindings_;
  struct Fill {
    std::string where;
    GameObject* element;
    std::string to, field;
  };
  std::vector<Fill> fills_;
  std::vector<std::pair<Ref<GameObject>, bool>> shown_;
};

// The path of an element inside a panel, for scenes that keep the panel's path in one constant:
// under("ShopCanvas/Character_Panel/", "Coins/Value").
inline std::string under(std::string_view panel, std::string_view name) { return std::string(panel).append(name); }

}  // namespace cc::ui
