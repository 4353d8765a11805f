/*
 * Turns a JSON description of a screen into live UI objects in three steps, and reports whatever
 * it rejects as a LayoutError naming the file and the place in it. Parsing checks the text and
 * reduces it to trees of constant LayoutElement records, with the defaults of their kinds already
 * merged in. Building walks those trees with a kit of named colours, pictures, lists and shapes,
 * expands repeats, and records in a Layout the path of each object made. Event bindings, field
 * fills and active states are only noted while building. Layout::bind applies them afterwards,
 * once the components they refer to can be supplied, so it has to follow the build.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/app/ContentFile.h"
#include "platform/app/JsonReader.h"

namespace cc::ui {

using nlohmann::json;

namespace {

constexpr float kMaxUnits = 20000.0f;  // canvas units: far beyond any screen
constexpr int kMaxFont = 400;
// Caps a repeat written as "count". A repeat over one of the kit's lists takes that list's length
// and is held back only by kMaxBuilt.
constexpr int kMaxRepeat = 200;
// Each element gets its own copy of its kind's defaults, and repeats inside repeats multiply:
// without these a file of a few hundred KB could make millions of objects. The shipped screens
// write at most 110 elements and build at most 152.
constexpr std::size_t kMaxWritten = 2000;
// Needed beside kMaxWritten because reading counts a repeated element once: a repeat of 200 inside
// a repeat of 200 is two written elements but would be more than 40000 built ones.
constexpr std::size_t kMaxBuilt = 5000;
// A name is part of every path and message about its element (the shipped ones have at most 22).
constexpr std::size_t kMaxName = 64;

// Adds pairs of numbers to the shared reader. Its failures throw, which is why code after a failed
// check may rely on that check having passed.
class Reader : public JsonReader<LayoutError> {
 public:
  using JsonReader::JsonReader;

  // The limit holds for both numbers and in both directions: anchors and pivots pass 1 and so take
  // -1 to 1, while offsets and sizes take the wide default range.
  glm::vec2 vec2(const json& v, const std::string& where, float limit = kMaxUnits) const {
    // Size and type are tested before v[0] and v[1] are read, since indexing a constant json array
    // past its end is undefined.
    if (!v.is_array() || v.size() != 2) fail(where, "is not an array of two numbers");
    return {number(v[0], where + "[0]", -limit, limit), number(v[1], where + "[1]", -limit, limit)};
  }
};

// A colour as the file writes it: a value, or a name the kit must know.
struct ColourSpec {
  // Set when the file spelled the colour out; otherwise name is set and is looked up in the kit's
  // palette at build time, so a wrong name passes parsing.
  std::optional<Color> value;
  std::string name;
  // Replaces the alpha of the colour found, whether that came from value or from the palette.
  std::optional<float> alpha;
};

// An empty optional means the file said nothing, and the text keeps what the kit gave it when it
// was built.
struct TextLooks {
  std::optional<std::string> text;
  std::optional<int> font;
  std::optional<bool> bold, wrap;
  std::optional<TextAnchor> align;
  std::optional<ColourSpec> colour;
};

struct BindingSpec {
  // Ends in the binding's own number, such as "onClick[1]". LayoutBuilder::one cuts that last
  // bracket off to name the binding by its element's path, so the ending has to stay.
  std::string where;
  // Either to and op are filled, or show alone, or hide alone; bindings() refuses mixtures. Later
  // code tells the forms apart by which strings are empty.
  std::string to, op, show, hide;
  bool hasArg = false;
  OpArg arg;
};

}  // namespace

// One element as written, after its kind's defaults are merged in. Parsing fills it and building
// only reads it, since one record may be built many times through repeats or repeated builds.
// Empty optionals leave the built object as its kind made it.
struct LayoutElement {
  std::string where;  // the element's place in the file, for errors before its path is known
  // The name may still hold marks such as "{n}", which are replaced for each copy. The kind is the
  // base kind when the file named one of its own.
  std::string name, kind;
  Place place;
  TextLooks looks;
  std::optional<ColourSpec> colour, outline;
  std::optional<float> fillAmount;
  std::optional<Canvas::ScaleMode> scale;
  std::optional<std::string> sprite;
  std::optional<Image::ImageType> imageType;
  std::optional<Image::FillMethod> fillMethod;
  std::optional<bool> preserveAspect, raycast, active, behind, interactable, isDefault;
  bool overlay = false;  // hangs on the parent shape's own object, not in its content
  // A button's caption.
  bool hasCaption = false;
  TextLooks caption;
  std::optional<glm::vec2> captionOffset;
  std::optional<ColourSpec> captionOutline;
  std::optional<bool> captionActive, captionRaycast;
  // Sliders, inputs, lists, canvases.
  std::optional<float> min, max, value;
  std::optional<ColourSpec> fillColour;
  std::optional<int> limit;
  std::optional<InputField::ContentType> content;
  std::optional<float> spacing;
  std::optional<LayoutGroup::Padding> padding;
  std::optional<int> sort;
  // A column or row of the children.
  bool hasStack = false;
  LayoutGroup::Axis stackAxis = LayoutGroup::Axis::Vertical;
  float stackSpacing = 0.0f;
  std::optional<LayoutGroup::Align> stackAlign;
  std::optional<LayoutGroup::Padding> stackPadding;
  bool stackFit = false;
  // Repetition.
  bool repeated = false;
  // The list's name with its marks unreplaced, because a repeat inside another may pick a
  // different list for each outer entry. Empty when repeatCount is used.
  std::string repeatOver;
  int repeatCount = 0;
  // Added to the position once per copy, so copy 0 stands at the element's own offset.
  glm::vec2 repeatStep{0.0f};

  std::vector<std::pair<std::string, std::vector<BindingSpec>>> events;  // event name, bindings
  std::vector<std::pair<std::string, std::string>> fills;                // target, field
  std::vector<std::shared_ptr<const LayoutElement>> children;
};

namespace {

// The kinds that LayoutBuilder::shape handles itself. A file may not define a kind under one of
// these names; a new branch there needs its name here too.
const std::set<std::string, std::less<>> kBuiltIn = {"canvas", "object", "panel",  "image", "imageButton",
                                                     "text",   "button", "slider", "input", "list"};
// The members an element may have after merging. A new member has to be listed here as well as
// read in element(), or files using it are refused as having an unknown member.
const std::set<std::string, std::less<>> kMembers = {
    "name",      "kind",      "fill",       "anchor",         "anchorMin", "anchorMax", "offset",  "size",
    "pivot",     "text",      "font",       "bold",           "align",     "wrap",      "colour",  "alpha",
    "sprite",    "imageType", "fillMethod", "preserveAspect", "raycast",   "behind",    "caption", "interactable",
    "min",       "max",       "value",      "fillColour",     "limit",     "content",   "spacing", "padding",
    "sort",      "stack",     "active",     "overlay",        "children",  "repeat",    "onClick", "onChange",
    "onEndEdit", "outline",   "fillAmount", "scale",          "default",   "fills"};

// Maps a word of the file to an enum value by exact, case-sensitive comparison. The option names
// are gathered while comparing, so that a failure can list all the choices.
template <class T>
T pick(const Reader& r, const json& v, const std::string& where,
       const std::vector<std::pair<const char*, T>>& options) {
  const std::string s = v.is_string() ? v.get<std::string>() : std::string();
  std::string all;
  for (const auto& [name, value] : options) {
    if (s == name) return value;
    all += (all.empty() ? "" : ", ") + std::string(name);
  }
  r.fail(where, (v.is_string() ? "\"" + excerpt(s) + "\" is not " : std::string("is not ")) + "one of " + all);
}

// Refuses anything that is not an object and any member outside the allowed ones, so a misspelt
// optional member becomes an error instead of being ignored.
void onlyMembers(const Reader& r, const json& o, const std::string& where, std::initializer_list<const char*> allowed) {
  if (!o.is_object()) r.fail(where, "is not an object");
  for (auto it = o.begin(); it != o.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
      r.fail(where, "has an unknown member \"" + it.key() + "\"");
}

// Reads three spellings: an array of numbers, text starting with "#", or a palette name. [1, 0.5,
// 0] gives an opaque colour, since alpha starts at 1 and only a fourth number changes it. Colour
// channels may go up to 8 but alpha stops at 1.
ColourSpec colour(const Reader& r, const json& v, const std::string& where) {
  ColourSpec c;
  if (v.is_array()) {
    if (v.size() != 3 && v.size() != 4) r.fail(where, "is not [r, g, b] or [r, g, b, a]");
    Color k{r.number(v[0], where + "[0]", 0, 8), r.number(v[1], where + "[1]", 0, 8),
            r.number(v[2], where + "[2]", 0, 8), 1.0f};
    if (v.size() == 4) k.a = r.number(v[3], where + "[3]", 0, 1);
    c.value = k;
  } else if (v.is_string() && v.get<std::string>().starts_with("#")) {
    c.value = Color(r.colour(v, where));
  } else {
    // Parsing has no kit at hand, so the name is only stored here; LayoutBuilder::colourOf checks
    // it.
    c.name = r.text(v, where);
  }
  return c;
}

// The order is left, right, top, bottom, and negative padding is refused.
LayoutGroup::Padding padding(const Reader& r, const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) r.fail(where, "is not [left, right, top, bottom]");
  return {r.number(v[0], where + "[0]", 0, kMaxUnits), r.number(v[1], where + "[1]", 0, kMaxUnits),
          r.number(v[2], where + "[2]", 0, kMaxUnits), r.number(v[3], where + "[3]", 0, kMaxUnits)};
}

TextAnchor anchorOf(const Reader& r, const json& v, const std::string& where) {
  return pick<TextAnchor>(r, v, where,
                          {{"upperLeft", TextAnchor::UpperLeft},
                           {"upperCenter", TextAnchor::UpperCenter},
                           {"upperRight", TextAnchor::UpperRight},
                           {"middleLeft", TextAnchor::MiddleLeft},
                           {"middleCenter", TextAnchor::MiddleCenter},
                           {"middleRight", TextAnchor::MiddleRight},
                           {"lowerLeft", TextAnchor::LowerLeft},
                           {"lowerCenter", TextAnchor::LowerCenter},
                           {"lowerRight", TextAnchor::LowerRight}});
}

// The text members of an element or of its caption, read from object o.
void textLooks(const Reader& r, const json& o, const std::string& where, TextLooks& t) {
  // Colour is not read here: an element's colour may belong to its image instead of its text, so
  // callers read it themselves.
  if (const json* v = r.optional(o, where, "text")) {
    if (!v->is_string()) r.fail(where + ".text", "is not a text");
    t.text = v->get<std::string>();
  }
  if (const json* v = r.optional(o, where, "font")) t.font = r.whole(*v, where + ".font", 1, kMaxFont);
  if (const json* v = r.optional(o, where, "bold")) t.bold = r.flag(*v, where + ".bold");
  if (const json* v = r.optional(o, where, "wrap")) t.wrap = r.flag(*v, where + ".wrap");
  if (const json* v = r.optional(o, where, "align")) t.align = anchorOf(r, *v, where + ".align");
}

// Reads the list under one event. Whether the targets, operations and elements it names exist is
// not known yet; Layout::bind checks that.
std::vector<BindingSpec> bindings(const Reader& r, const json& v, const std::string& where) {
  std::vector<BindingSpec> out;
  const json& list = r.array(v, where, 32);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string w = where + "[" + std::to_string(i) + "]";
    const json& b = list[i];
    onlyMembers(r, b, w, {"to", "op", "arg", "show", "hide"});
    BindingSpec s;
    s.where = w;
    if (const json* show = r.optional(b, w, "show")) s.show = r.text(*show, w + ".show");
    if (const json* hide = r.optional(b, w, "hide")) s.hide = r.text(*hide, w + ".hide");
    // Any one of the three members makes this a call, so a lone "arg" is treated as a call and
    // then has to supply "to" and "op" as well.
    const bool calls = b.contains("to") || b.contains("op") || b.contains("arg");
    // Counts the forms present and wants exactly one: {} counts 0 and {"to": "game", "show":
    // "Menu"} counts 2, and both are refused.
    if (static_cast<int>(calls) + static_cast<int>(!s.show.empty()) + static_cast<int>(!s.hide.empty()) != 1)
      r.fail(w, "is not one of {\"to\", \"op\"(, \"arg\")}, {\"show\"} or {\"hide\"}");
    if (calls) {
      s.to = r.text(r.member(b, w, "to"), w + ".to");
      s.op = r.text(r.member(b, w, "op"), w + ".op");
      if (const json* a = r.optional(b, w, "arg")) {
        s.hasArg = true;
        // Integers are tested first because is_number() is true for them too. The spelling picks
        // the stored type: 3 becomes a whole number and 3.0 a float.
        if (a->is_number_integer())
          s.arg = r.whole(*a, w + ".arg", -1000000, 1000000);
        else if (a->is_number())
          s.arg = r.number(*a, w + ".arg", -1e6f, 1e6f);
        else if (a->is_string())
          s.arg = a->get<std::string>();
        else
          r.fail(w + ".arg", "is not a number or a text");
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

// Reads one element and, through recursion, its children. It merges the kind's members first, then
// checks and converts the result, so that inherited members pass the same checks as written ones.
// The counter written is shared by the entire file, while depth follows one branch.
std::shared_ptr<const LayoutElement> element(const Reader& r, const json& given, const json& defaults,
                                             const json& kinds, const std::string& where, int depth,
                                             std::size_t& written) {
  // Bounds the recursion. Top elements have depth 0, so depth 32 is the last that passes.
  if (depth > 32) r.fail(where, "nests too deep");
  // Counted before anything is allocated: element 2000 is still read and the next one fails.
  if (++written > kMaxWritten)
    r.fail(where, "is past the " + std::to_string(kMaxWritten) + " elements a layout file may hold");
  if (!given.is_object()) r.fail(where, "is not an object");
  auto e = std::make_shared<LayoutElement>();
  e->name = r.text(r.member(given, where, "name"), where + ".name");
  if (e->name.size() > kMaxName)
    r.fail(where + ".name",
           "\"" + excerpt(e->name) + "\" is longer than the " + std::to_string(kMaxName) + " bytes a name may have");
  e->kind = r.text(r.member(given, where, "kind"), where + ".kind");
  // From here on messages carry the name too, as in "elements[3] (Title)", which is easier to find
  // in a file than a number alone.
  const std::string w = where + " (" + excerpt(e->name) + ")";
  e->where = w;
  // The element's own members, then its kind's defaults; a kind the file names is a base kind
  // with members of its own, under the element's and above the base kind's defaults.
  json o = given;
  // Copies only the members o lacks, so whatever is inherited first wins and the order of the
  // calls below is the order of priority. Members are taken whole: an element's caption of
  // {"text": "Go"} hides all of its kind's caption, font included.
  const auto inherit = [&o](const json& from) {
    for (auto it = from.begin(); it != from.end(); ++it)
      if (!o.contains(it.key())) o[it.key()] = *it;
  };
  // Looks up the kind as written, which may be one the file names. Its defaults therefore outrank
  // that kind's own members: with font 30 in "defaults" and 40 in "kinds" for the same name, the
  // element gets 30.
  if (auto d = defaults.find(e->kind); d != defaults.end()) inherit(*d);
  if (auto k = kinds.find(e->kind); k != kinds.end()) {
    // A copy, because "kind" is taken out of it and the shared kinds must stay whole for later
    // elements. LayoutFile::parse has already made sure that "kind" is a text and names no other
    // kind of this file, so one step of lookup is enough.
    json own = *k;
    e->kind = own["kind"].get<std::string>();
    own.erase("kind");
    inherit(own);
    if (auto d = defaults.find(e->kind); d != defaults.end()) inherit(*d);
  }
  o.erase("kind");
  // Runs on the merged object, after the element's name is known for the message.
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!kMembers.contains(it.key())) r.fail(w, "has an unknown member \"" + it.key() + "\"");

  // Where it goes.
  if (const json* f = r.optional(o, w, "fill")) {
    // "fill" decides the entire placement, so no other placement member may stand beside it. This
    // looks at merged members: an element with "fill" also clashes with a "size" from its kind's
    // defaults.
    for (const char* m : {"anchor", "anchorMin", "anchorMax", "offset", "size", "pivot"})
      if (o.contains(m)) r.fail(w + "." + m, "cannot go with \"fill\"");
    if (f->is_boolean()) {
      if (!f->get<bool>()) r.fail(w + ".fill", "is false: leave it out instead");
      e->place = Place::fill();
    } else {
      // A number is passed on to Place::fill and may be negative.
      e->place = Place::fill(r.number(*f, w + ".fill", -kMaxUnits, kMaxUnits));
    }
  } else {
    if (const json* a = r.optional(o, w, "anchor")) {
      if (o.contains("anchorMin") || o.contains("anchorMax"))
        r.fail(w + ".anchor", "cannot go with \"anchorMin\" or \"anchorMax\"");
      // One point for both anchors; separate corners have to be given as a pair, as the next
      // branch requires.
      e->place.anchorMin = e->place.anchorMax = r.vec2(*a, w + ".anchor", 1.0f);
    } else if (o.contains("anchorMin") || o.contains("anchorMax")) {
      e->place.anchorMin = r.vec2(r.member(o, w, "anchorMin"), w + ".anchorMin", 1.0f);
      e->place.anchorMax = r.vec2(r.member(o, w, "anchorMax"), w + ".anchorMax", 1.0f);
    }
    if (const json* v = r.optional(o, w, "offset")) e->place.position = r.vec2(*v, w + ".offset");
    if (const json* v = r.optional(o, w, "size")) e->place.size = r.vec2(*v, w + ".size");
    if (const json* v = r.optional(o, w, "pivot")) e->place.pivot = r.vec2(*v, w + ".pivot", 1.0f);
  }

  // How it looks.
  textLooks(r, o, w, e->looks);
  if (const json* v = r.optional(o, w, "colour")) e->colour = colour(r, *v, w + ".colour");
  // Must come after the colour is read, since it is stored inside it. It lets a palette colour be
  // used at another strength, as in "colour": "gold" with "alpha": 0.5.
  if (const json* v = r.optional(o, w, "alpha")) {
    if (!e->colour) r.fail(w + ".alpha", "needs a \"colour\"");
    e->colour->alpha = r.number(*v, w + ".alpha", 0, 1);
  }
  if (const json* v = r.optional(o, w, "outline")) e->outline = colour(r, *v, w + ".outline");
  if (const json* v = r.optional(o, w, "fillAmount")) e->fillAmount = r.number(*v, w + ".fillAmount", 0, 1);
  if (const json* v = r.optional(o, w, "scale"))
    e->scale = pick<Canvas::ScaleMode>(r, *v, w + ".scale",
                                       {{"constant", Canvas::ScaleMode::ConstantPixelSize},
                                        {"withScreen", Canvas::ScaleMode::ScaleWithScreenSize},
                                        {"expand", Canvas::ScaleMode::Expand}});
  if (const json* v = r.optional(o, w, "sprite")) e->sprite = r.text(*v, w + ".sprite");
  if (const json* v = r.optional(o, w, "imageType"))
    e->imageType = pick<Image::ImageType>(r, *v, w + ".imageType",
                                          {{"simple", Image::ImageType::Simple},
                                           {"sliced", Image::ImageType::Sliced},
                                           {"filled", Image::ImageType::Filled}});
  if (const json* v = r.optional(o, w, "fillMethod"))
    e->fillMethod = pick<Image::FillMethod>(r, *v, w + ".fillMethod",
                                            {{"horizontal", Image::FillMethod::Horizontal},
                                             {"vertical", Image::FillMethod::Vertical},
                                             {"radial360", Image::FillMethod::Radial360}});
  if (const json* v = r.optional(o, w, "preserveAspect")) e->preserveAspect = r.flag(*v, w + ".preserveAspect");
  if (const json* v = r.optional(o, w, "raycast")) e->raycast = r.flag(*v, w + ".raycast");
  if (const json* v = r.optional(o, w, "behind")) e->behind = r.flag(*v, w + ".behind");
  if (const json* v = r.optional(o, w, "active")) e->active = r.flag(*v, w + ".active");
  if (const json* v = r.optional(o, w, "overlay")) e->overlay = r.flag(*v, w + ".overlay");
  if (const json* v = r.optional(o, w, "interactable")) e->interactable = r.flag(*v, w + ".interactable");
  if (const json* v = r.optional(o, w, "default")) e->isDefault = r.flag(*v, w + ".default");
  if (const json* c = r.optional(o, w, "caption")) {
    const std::string wc = w + ".caption";
    onlyMembers(r, *c, wc,
                {"text", "font", "bold", "wrap", "align", "colour", "outline", "offset", "active", "raycast"});
    e->hasCaption = true;
    // The caption has its own looks, kept apart from the element's, because on a button both end
    // up on the same text and the caption's are applied last.
    textLooks(r, *c, wc, e->caption);
    if (const json* v = r.optional(*c, wc, "colour")) e->caption.colour = colour(r, *v, wc + ".colour");
    if (const json* v = r.optional(*c, wc, "offset")) e->captionOffset = r.vec2(*v, wc + ".offset");
    if (const json* v = r.optional(*c, wc, "outline")) e->captionOutline = colour(r, *v, wc + ".outline");
    if (const json* v = r.optional(*c, wc, "active")) e->captionActive = r.flag(*v, wc + ".active");
    if (const json* v = r.optional(*c, wc, "raycast")) e->captionRaycast = r.flag(*v, wc + ".raycast");
  }

  // What some kinds take.
  if (const json* v = r.optional(o, w, "min")) e->min = r.number(*v, w + ".min", -1e6f, 1e6f);
  if (const json* v = r.optional(o, w, "max")) e->max = r.number(*v, w + ".max", -1e6f, 1e6f);
  // Compared only when both are given, and equal bounds fail too: min 5 with max 5 stops here.
  if (e->min && e->max && !(*e->min < *e->max)) r.fail(w + ".max", "is not above \"min\"");
  if (const json* v = r.optional(o, w, "value")) e->value = r.number(*v, w + ".value", -1e6f, 1e6f);
  if (const json* v = r.optional(o, w, "fillColour")) e->fillColour = colour(r, *v, w + ".fillColour");
  if (const json* v = r.optional(o, w, "limit")) e->limit = r.whole(*v, w + ".limit", 0, 10000);
  if (const json* v = r.optional(o, w, "content"))
    e->content = pick<InputField::ContentType>(r, *v, w + ".content",
                                               {{"standard", InputField::ContentType::Standard},
                                                {"integer", InputField::ContentType::IntegerNumber},
                                                {"decimal", InputField::ContentType::DecimalNumber},
                                                {"alphanumeric", InputField::ContentType::Alphanumeric}});
  if (const json* v = r.optional(o, w, "spacing")) e->spacing = r.number(*v, w + ".spacing", 0, kMaxUnits);
  if (const json* v = r.optional(o, w, "padding")) e->padding = padding(r, *v, w + ".padding");
  if (const json* v = r.optional(o, w, "sort")) e->sort = r.whole(*v, w + ".sort", -1000, 1000);
  // The axis is required once a stack is given; its other members are optional.
  if (const json* s = r.optional(o, w, "stack")) {
    const std::string ws = w + ".stack";
    onlyMembers(r, *s, ws, {"axis", "spacing", "align", "padding", "fit"});
    e->hasStack = true;
    e->stackAxis = pick<LayoutGroup::Axis>(
        r, r.member(*s, ws, "axis"), ws + ".axis",
        {{"vertical", LayoutGroup::Axis::Vertical}, {"horizontal", LayoutGroup::Axis::Horizontal}});
    if (const json* v = r.optional(*s, ws, "spacing")) e->stackSpacing = r.number(*v, ws + ".spacing", 0, kMaxUnits);
    if (const json* v = r.optional(*s, ws, "align"))
      e->stackAlign = pick<LayoutGroup::Align>(r, *v, ws + ".align",
                                               {{"start", LayoutGroup::Align::Start},
                                                {"center", LayoutGroup::Align::Center},
                                                {"end", LayoutGroup::Align::End}});
    if (const json* v = r.optional(*s, ws, "padding")) e->stackPadding = padding(r, *v, ws + ".padding");
    if (const json* v = r.optional(*s, ws, "fit")) e->stackFit = r.flag(*v, ws + ".fit");
  }
  if (const json* rep = r.optional(o, w, "repeat")) {
    const std::string wr = w + ".repeat";
    onlyMembers(r, *rep, wr, {"over", "count", "step"});
    e->repeated = true;
    // Equal answers mean both or neither were given, and either case leaves the number of copies
    // undecided. A count of 0 is allowed and builds nothing.
    if (rep->contains("over") == rep->contains("count"))
      r.fail(wr, "needs one of \"over\" (a list of the scene) or \"count\"");
    if (const json* v = r.optional(*rep, wr, "over")) e->repeatOver = r.text(*v, wr + ".over");
    if (const json* v = r.optional(*rep, wr, "count")) e->repeatCount = r.whole(*v, wr + ".count", 0, kMaxRepeat);
    if (const json* v = r.optional(*rep, wr, "step")) e->repeatStep = r.vec2(*v, wr + ".step");
  }
  for (const char* event : {"onClick", "onChange", "onEndEdit"})
    if (const json* v = r.optional(o, w, event)) e->events.emplace_back(event, bindings(r, *v, w + "." + event));
  if (const json* v = r.optional(o, w, "fills")) {
    // "target.field", or a list of them: the fields of the scene's components this element fills.
    const json one = v->is_string() ? json::array({*v}) : *v;
    const json& list = r.array(one, w + ".fills", 8);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string text = r.text(list[i], w + ".fills");
      const std::size_t dot = text.find('.');
      // The first dot splits the text: "hud.score" gives target "hud" and field "score". ".score"
      // and "hud." fail for an empty half, and "a.b.c" gives field "b.c".
      if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        r.fail(w + ".fills", "\"" + excerpt(text) + "\" is not \"target.field\"");
      e->fills.emplace_back(text.substr(0, dot), text.substr(dot + 1));
    }
  }

  if (const json* c = r.optional(o, w, "children")) {
    const json& list = r.array(*c, w + ".children");
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Passes the same counter on and a place that contains this element's name, so a message
      // about a deep child shows the names above it.
      auto child = element(r, list[i], defaults, kinds, w + ".children[" + std::to_string(i) + "]", depth + 1, written);
      // A path must lead to one element; repeated ones are told apart by their number.
      if (!child->repeated && !names.insert(child->name).second)
        r.fail(child->where, "has the name of an earlier sibling; paths would not tell them apart");
      e->children.push_back(std::move(child));
    }
  }
  return e;
}

// Replaces the marks in a text: for index 2 and entry "Red", "{name} {i}/{n}" becomes "Red 2/3".
// Outside any repeat the index is 0 and the entry empty, so "{n}" turns into "1" and "{name}"
// disappears.
std::string substitute(std::string s, std::size_t i, const std::string& entry) {
  // The entry's mark comes last so that an entry which itself contains "{i}" or "{n}" is inserted
  // unchanged.
  const std::pair<std::string, std::string> marks[] = {
      {"{i}", std::to_string(i)}, {"{n}", std::to_string(i + 1)}, {"{name}", entry}};
  for (const auto& [mark, value] : marks)
    for (std::size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + value.size()))
      s.replace(at, mark.size(), value);
  return s;
}

}  // namespace

LayoutFile::LayoutFile() = default;
LayoutFile::~LayoutFile() = default;
LayoutFile::LayoutFile(LayoutFile&&) noexcept = default;
LayoutFile& LayoutFile::operator=(LayoutFile&&) noexcept = default;
// A copy shares the parsed elements with its source; they are constant, so neither can change the
// other.
LayoutFile::LayoutFile(const LayoutFile&) = default;

// Checks "kinds" and "defaults" completely before any element is read, because element() merges
// them without checking their shape again. The first problem throws, so no partly read layout is
// returned.
LayoutFile LayoutFile::parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  const json doc = r.parse(text);
  onlyMembers(r, doc, "the file", {"about", "kinds", "defaults", "elements"});
  // An empty object stands in for a missing section, which lets element() search it without a
  // special case. The same goes for defaults below.
  json kinds = json::object();
  if (const json* k = r.optional(doc, "the file", "kinds")) {
    if (!k->is_object()) r.fail("kinds", "is not an object of named kinds");
    for (auto it = k->begin(); it != k->end(); ++it) {
      const std::string w = "kinds." + it.key();
      if (kBuiltIn.contains(it.key())) r.fail(w, "is a kind of its own already");
      const std::string base = r.text(r.member(*it, w, "kind"), w + ".kind");
      // Forbids chains and loops of kinds, including one that names itself, since element()
      // follows a single step. A base that is not built in is accepted here and has to be found
      // among the kit's shapes when building.
      if (k->contains(base))
        r.fail(w + ".kind",
               "\"" + excerpt(base) + "\" is a kind of this file: a kind builds on a built-in or a screen's own");
      // Name, children and repeat belong to a single element and cannot be shared through a kind.
      for (auto m = it->begin(); m != it->end(); ++m)
        if (!kMembers.contains(m.key()) || m.key() == "name" || m.key() == "children" || m.key() == "repeat")
          r.fail(w, "has an unknown member \"" + m.key() + "\"");
    }
    kinds = *k;
  }
  json defaults = json::object();
  if (const json* d = r.optional(doc, "the file", "defaults")) {
    if (!d->is_object()) r.fail("defaults", "is not an object of kinds");
    for (auto it = d->begin(); it != d->end(); ++it) {
      const std::string w = "defaults." + it.key();
      if (!it->is_object()) r.fail(w, "is not an object");
      // "kind" is barred because element() has settled the kind before it merges any defaults. A
      // section for a kind that no element uses is accepted and has no effect.
      for (auto m = it->begin(); m != it->end(); ++m)
        if (!kMembers.contains(m.key()) || m.key() == "name" || m.key() == "kind" || m.key() == "children")
          r.fail(w, "has an unknown member \"" + m.key() + "\"");
    }
    defaults = *d;
  }
  LayoutFile f;
  f.file_ = fileName;
  const json& list = r.array(r.member(doc, "the file", "elements"), "elements");
  std::set<std::string> names;
  // One counter for all top elements and their descendants, so the limit holds for the file and
  // not for each tree.
  std::size_t written = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto e = element(r, list[i], defaults, kinds, "elements[" + std::to_string(i) + "]", 0, written);
    // The same rule as for siblings further down: plain names must differ, and repeated elements
    // are checked when their paths are recorded.
    if (!e->repeated && !names.insert(e->name).second) r.fail(e->where, "has the name of an earlier element");
    f.elements_.push_back(std::move(e));
  }
  return f;
}

LayoutFile LayoutFile::load(const std::filesystem::path& dir, const std::string& name) {
  return ContentFile<LayoutFile, LayoutError>::load(dir, name);
}

// Builds one file's elements, resolving the kit's names as it goes.
struct LayoutBuilder {
  // These references must outlive the builder, which LayoutFile::build keeps only for the length
  // of one call.
  Engine& e;
  const LayoutKit& kit;
  Layout& out;
  // Counts every copy made during one build, across all top elements. Parts that a kind adds by
  // itself are not counted.
  std::size_t built = 0;

  // Used while out is still being filled; only its file name has to be set by then, which
  // LayoutFile::build does before creating the builder.
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw LayoutError(out.file_ + ": " + where + ": " + what);
  }

  // Resolves the colour at the moment of use and applies a separate alpha last, so [1, 0, 0, 0.8]
  // with "alpha" 0.5 ends at 0.5.
  Color colourOf(const ColourSpec& c, const std::string& where) const {
    Color k;
    if (c.value) {
      k = *c.value;
    } else {
      auto it = kit.colours.find(c.name);
      if (it == kit.colours.end())
        fail(where, "\"" + excerpt(c.name) + "\" is neither #rrggbb nor a colour of this screen's palette");
      k = it->second;
    }
    if (c.alpha) k.a = *c.alpha;
    return k;
  }

  // Writes only what the file gave. The colour is left to the caller, because resolving a name
  // needs the kit and may fail.
  static void applyText(Text* t, const TextLooks& l) {
    if (l.text) t->text = *l.text;
    if (l.font) t->fontSize = *l.font;
    if (l.bold) t->bold = *l.bold;
    if (l.wrap) t->wrap = *l.wrap;
    if (l.align) t->alignment = *l.align;
  }

  // Lets one() refuse text members on an element that has no text, which would otherwise be
  // dropped unnoticed.
  static bool anyText(const TextLooks& l) { return l.text || l.font || l.bold || l.wrap || l.align || l.colour; }

  // Makes the object for one element's kind and reports which parts it has. Those parts steer
  // one(): image and text say where colours, outlines and raycast go, and content says where the
  // children hang.
  LayoutKit::Built shape(const LayoutElement& el, const std::string& name, GameObject* parent, const Place& place,
                         const std::shared_ptr<Sprite>& sprite, const std::string& path) const {
    const std::string& k = el.kind;
    LayoutKit::Built b;
    if (k == "canvas") {
      // Also fails for a top element when the whole layout is built under a given parent.
      if (parent) fail(path, "a canvas goes at the top of the scene");
      b.object = canvas(e, name, el.sort.value_or(0));
    } else if (k == "object") {
      b.object = e.create(name, parent);
    } else if (k == "panel") {
      b.object = element(e, name, parent, place);
    } else if (k == "image" || k == "imageButton") {
      b.image = image(e, name, parent, place);
      b.object = &b.image->gameObject();
      // The button is set to use this same image as its target graphic, so pressing and colouring
      // concern one picture.
      if (k == "imageButton") b.object->addComponent<Button>()->targetGraphic = b.image;
    } else if (k == "text") {
      b.text = text(e, name, parent, place, {});
      b.object = &b.text->gameObject();
    } else if (k == "button") {
      // Needs the full name: the variable button is already in scope in its own initialiser and
      // would hide the function.
      Button* button = cc::ui::button(e, name, parent, place);
      b.object = &button->gameObject();
      // The text is left unset for a button, so "colour" on it goes to the image. The button's own
      // text is found in one() as the caption.
      b.image = button->image();
    } else if (k == "slider") {
      // Without bounds in the file a slider runs from 0 to 1.
      Slider* s = slider(e, name, parent, place, el.min.value_or(0.0f), el.max.value_or(1.0f));
      b.object = &s->gameObject();
    } else if (k == "input") {
      InputField* f = inputField(e, name, parent, place);
      b.object = &f->gameObject();
      b.image = f->gameObject().getComponent<Image>();
    } else if (k == "list") {
      ScrollRect* s = horizontalList(e, name, parent, place, el.spacing.value_or(20.0f));
      b.object = &s->gameObject();
      // A list's children go into the scrolled content, which lies below the object that carries
      // the list's path.
      b.content = &s->content->gameObject();
    } else {
      // The kit is asked last, so a kit shape under a built-in kind's name is not reached.
      auto it = kit.shapes.find(k);
      if (it == kit.shapes.end())
        fail(el.where + ".kind", "\"" + excerpt(k) + "\" is not a kind of element this screen builds");
      // The picture is handed over so that the shape can use it while building; one() also sets it
      // afterwards if an image comes back.
      b = it->second(LayoutKit::Args{e, name, parent, place, sprite});
      if (!b.object) fail(path, "its kind \"" + k + "\" built nothing");
    }
    return b;
  }

  // index and entry: those of the nearest repeated element above, for the marks in a text.
  void parts(Transform& t, const std::string& path) {
    // Records everything below t by path, children before the next sibling. It runs before the
    // element's own children are built, so it sees only parts the kind made. Of two parts with one
    // path, emplace keeps the first.
    for (int i = 0; i < t.childCount(); ++i) {
      Transform& child = t.child(i);
      const std::string p = path + "/" + child.gameObject().name();
      out.objects_.emplace(p, &child.gameObject());
      parts(child, p);
    }
  }

  // Expands an element into its copies and hands each to one(). The index and entry passed in are
  // those of the nearest repeat above; a plain element passes them on unchanged, so marks work at
  // any depth below a repeat.
  void build(const LayoutElement& el, GameObject* parent, const std::string& parentPath, std::size_t index = 0,
             const std::string& entry = {}) {
    if (!el.repeated) {
      one(el, substitute(el.name, index, entry), el.place, parent, parentPath, index, entry);
      return;
    }
    std::vector<std::string> entries;
    if (!el.repeatOver.empty()) {
      // A repeat inside a repeat may run over a list of its own entry's ("{name} colours").
      const std::string over = substitute(el.repeatOver, index, entry);
      auto it = kit.lists.find(over);
      if (it == kit.lists.end())
        fail(el.where + ".repeat.over", "\"" + excerpt(over) + "\" is not a list this screen has");
      entries = it->second;
    } else {
      // A counted repeat has its numbers as entries, so "{name}" reads the same as "{i}" in it.
      for (int i = 0; i < el.repeatCount; ++i) entries.push_back(std::to_string(i));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Place place = el.place;
      // With offset 10 and step 50 along an axis, the copies stand at 10, 60 and 110.
      place.position += el.repeatStep * static_cast<float>(i);
      // The element's own index and entry replace the outer ones for everything below it. An empty
      // list makes no copies and is no error.
      one(el, substitute(el.name, i, entries[i]), place, parent, parentPath, i, entries[i]);
    }
  }

  // Builds a single copy: makes the object, records its paths, applies the looks, runs the scene's
  // step, builds the children, then notes events, fills and the active state. A member that the
  // built object has no part for is mostly answered with an error, so a mistake in the file shows
  // up at once.
  void one(const LayoutElement& el, const std::string& name, const Place& place, GameObject* parent,
           const std::string& parentPath, std::size_t index, const std::string& entry) {
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Counted before the object is made, so a runaway repeat stops at the limit instead of after
    // it.
    if (++built > kMaxBuilt)
      fail(path, "makes the screen build more than " + std::to_string(kMaxBuilt) + " elements (repeats included)");
    std::shared_ptr<Sprite> sprite;
    if (el.sprite) {
      // Resolved before the object exists because a kit shape receives the picture as an argument.
      auto it = kit.sprites.find(*el.sprite);
      if (it == kit.sprites.end())
        fail(path + ".sprite", "\"" + excerpt(*el.sprite) + "\" is not a picture this screen has");
      sprite = it->second;
    }
    const LayoutKit::Built b = shape(el, name, parent, place, sprite, path);
    // Catches copies whose name has no mark: "Slot" over three entries fails at the second, while
    // "Slot {n}" gives "Slot 1" to "Slot 3". It also catches a child named like a part its
    // parent's kind already built, such as "Text" in a button.
    if (!out.objects_.emplace(path, b.object).second) fail(path, "is a second element at this path");
    GameObject* go = b.object;
    // The parts a kind builds (a button's "Text", a dialog's "Box", a list's "Viewport/Content")
    // are elements too.
    parts(go->transform(), path);

    // Its looks: the text members go to its text, or a button's caption.
    Text* text = b.text;
    Text* caption = nullptr;
    // A caption is a child called "Text" on an object with a Button. The test looks at the object,
    // not the kind, so a button from a kit shape can have one too.
    if (!text)
      if (Transform* t = go->transform().find("Text"); t && go->getComponent<Button>())
        caption = t->gameObject().getComponent<Text>();
    // A copy, since the element is constant and serves every repeat, while the marks come out
    // differently for each.
    TextLooks looks = el.looks;
    if (looks.text) looks.text = substitute(*looks.text, index, entry);
    if (Text* target = text ? text : caption)
      applyText(target, looks);
    else if (anyText(looks))
      fail(path, "has no text to write or to style");
    if (el.colour) {
      const Color c = colourOf(*el.colour, path + ".colour");
      // The image comes first when a kind has both; outline and raycast below choose in the same
      // order.
      if (b.image)
        b.image->color = c;
      else if (text)
        text->color = c;
      else
        fail(path + ".colour", "has nothing to colour");
    }
    if (el.outline) {
      const Color c = colourOf(*el.outline, path + ".outline");
      if (b.image)
        b.image->outline = c;
      else if (text)
        text->outline = c;
      else
        fail(path + ".outline", "has nothing to ring");
    }
    if (el.fillAmount) {
      if (!b.image) fail(path + ".fillAmount", "belongs to an image");
      b.image->setFillAmount(*el.fillAmount);
    }
    if (el.scale) {
      auto* c = go->getComponent<Canvas>();
      if (!c) fail(path + ".scale", "belongs to a canvas");
      c->scaleMode = *el.scale;
    }
    if (el.hasCaption) {
      if (!caption) fail(path + ".caption", "belongs to a button");
      // Follows the element's own looks on purpose of order: on a button with "font" 20 and a
      // caption font of 30, both write to the same text and 30 remains.
      applyText(caption, el.caption);
      if (el.caption.colour) caption->color = colourOf(*el.caption.colour, path + ".caption.colour");
      if (el.captionOffset) caption->gameObject().getComponent<RectTransform>()->anchoredPosition = *el.captionOffset;
      if (el.captionOutline) caption->outline = colourOf(*el.captionOutline, path + ".caption.outline");
      if (el.captionActive) caption->gameObject().setActive(*el.captionActive);
      if (el.captionRaycast) caption->raycastTarget = *el.captionRaycast;
    }
    const bool imageLooks = el.imageType || el.fillMethod || el.preserveAspect;
    // These members shape a picture, so they are refused where the kind returned no image, before
    // any of them is applied.
    if (imageLooks && !b.image) fail(path, "has no picture to shape");
    if (b.image) {
      if (sprite) b.image->sprite = sprite;
      if (el.imageType) b.image->type = *el.imageType;
      if (el.fillMethod) b.image->fillMethod = *el.fillMethod;
      if (el.preserveAspect) b.image->preserveAspect = *el.preserveAspect;
    }
    if (el.raycast) {
      if (b.image)
        b.image->raycastTarget = *el.raycast;
      else if (text)
        text->raycastTarget = *el.raycast;
      else
        fail(path + ".raycast", "has nothing to press");
    }
    if (el.interactable) {
      auto* s = go->getComponent<Selectable>();
      if (!s) fail(path + ".interactable", "is not a control");
      s->setInteractable(*el.interactable);
    }
    if (el.isDefault) {
      auto* button = go->getComponent<Button>();
      if (!button) fail(path + ".default", "belongs to a button");
      button->isDefault = *el.isDefault;
    }
    if (el.value || el.fillColour) {
      auto* s = go->getComponent<Slider>();
      if (!s) fail(path, "\"value\" and \"fillColour\" belong to a slider");
      if (el.value) s->setValueWithoutNotify(*el.value);
      if (el.fillColour)
        s->fillRect->gameObject().getComponent<Image>()->color = colourOf(*el.fillColour, path + ".fillColour");
    }
    if (el.limit || el.content) {
      auto* f = go->getComponent<InputField>();
      if (!f) fail(path, "\"limit\" and \"content\" belong to an input");
      if (el.limit) f->characterLimit = *el.limit;
      if (el.content) f->contentType = *el.content;
    }
    if (el.padding) {
      // Testing the kind also guarantees that b.content is set, because shape() fills it for every
      // list.
      if (el.kind != "list") fail(path + ".padding", "belongs to a list");
      if (auto* row = b.content->getComponent<LayoutGroup>()) row->padding = *el.padding;
    }
    if (el.hasStack) {
      // The group goes on the element's own object, not on a separate content object below it.
      auto* stack = go->addComponent<LayoutGroup>(el.stackAxis, el.stackSpacing);
      if (el.stackAlign) stack->crossAlignment = *el.stackAlign;
      if (el.stackPadding) stack->padding = *el.stackPadding;
      stack->fitContent = el.stackFit;
    }
    // Puts the object first among the siblings built so far; a later sibling that is also "behind"
    // goes in front of it in that order.
    if (el.behind.value_or(false)) go->transform().setSiblingIndex(0);

    // The scene's step for this path comes after the looks, so it can override them, but before
    // the children, so it cannot find those yet.
    if (auto step = kit.whenBuilt.find(path); step != kit.whenBuilt.end()) step->second(*go);

    // Where its children go: a shape's content hangs somewhere below the object.
    GameObject* content = b.content ? b.content : go;
    std::string contentPath = path;
    if (content != go) {
      std::string rest;
      // Climbs from the content up to the object, putting each name in front: a list "Scores"
      // gives "Scores/Viewport/Content". Children need this full path so that theirs match the
      // real tree.
      for (Transform* t = &content->transform(); t && t != &go->transform(); t = t->parent())
        rest = "/" + t->gameObject().name() + rest;
      contentPath += rest;
      // Changes nothing if parts() has already recorded the content.
      out.objects_.emplace(contentPath, content);
    }
    // An overlay child skips the content and hangs on the object itself, so its path lacks the
    // content's part as well.
    for (const auto& child : el.children)
      if (child->overlay)
        build(*child, go, path, index, entry);
      else
        build(*child, content, contentPath, index, entry);

    for (const auto& [event, list] : el.events)
      for (const BindingSpec& s : list) {
        // Names the binding by its built path and number, as in "Menu/Play.onClick[1]", since the
        // place in the file would be the same for all copies of a repeat.
        Layout::Binding bd{path + "." + event + s.where.substr(s.where.rfind('[')),
                           event,
                           go,
                           s.to,
                           s.op,
                           substitute(s.show, index, entry),
                           substitute(s.hide, index, entry),
                           s.hasArg,
                           s.arg};
        // A text argument takes the marks too; one that is only "{i}" or "{n}" is the number.
        if (const auto* text = std::get_if<std::string>(&bd.arg)) {
          // For index 2, "{i}" is stored as the number 2 and "{n}" as 3, while "Row {n}" becomes
          // the text "Row 3". The type matters because the operation receives the argument as
          // stored.
          if (*text == "{i}" || *text == "{n}")
            bd.arg = static_cast<int>(index) + (*text == "{n}" ? 1 : 0);
          else
            bd.arg = substitute(*text, index, entry);
        }
        out.bindings_.push_back(std::move(bd));
      }
    for (const auto& [to, field] : el.fills) out.fills_.push_back({path + ".fills", go, to, field});
    // Only noted, so the object keeps its built state until Layout::bind has connected everything.
    // Children are noted before their parents.
    if (el.active) out.shown_.emplace_back(go, *el.active);
  }
};

// Builds the elements under parent, or at the top of the scene when it is null, and returns the
// record that bind() works from. The file itself is not changed, so it can be built again.
Layout LayoutFile::build(Engine& e, const LayoutKit& kit, GameObject* parent,
                         const std::vector<std::string>& leaveOut) const {
  Layout out;
  out.file_ = file_;
  LayoutBuilder b{e, kit, out};
  for (const std::string& name : leaveOut)
    if (std::none_of(elements_.begin(), elements_.end(), [&](const auto& el) { return el->name == name; }))
      b.fail(name, "the scene leaves out an element the layout does not have");
  for (const auto& el : elements_)
    if (std::find(leaveOut.begin(), leaveOut.end(), el->name) == leaveOut.end()) b.build(*el, parent, "");
  // Can be checked only once all paths are known. A renamed element thus stops the build instead
  // of losing its step unnoticed.
  for (const auto& [path, step] : kit.whenBuilt)
    if (!out.objects_.contains(path))
      b.fail(path, "the scene has a step for this element, but the layout has none such");
  return out;
}

// For elements the scene cannot do without: a missing path throws, so the result needs no test for
// absence. Use has() to ask first.
GameObject* Layout::object(std::string_view path) const {
  auto it = objects_.find(path);
  if (it == objects_.end()) fail(path, "the scene asks for this element, but the layout has none such");
  return it->second;
}

bool Layout::has(std::string_view path) const { return objects_.contains(path); }

Button* Layout::button(std::string_view path) const { return get<Button>(path); }
Text* Layout::text(std::string_view path) const { return get<Text>(path); }
Image* Layout::image(std::string_view path) const { return get<Image>(path); }
Slider* Layout::slider(std::string_view path) const { return get<Slider>(path); }
InputField* Layout::input(std::string_view path) const { return get<InputField>(path); }

void Layout::fail(std::string_view path, const std::string& what) const {
  throw LayoutError(file_ + ": " + std::string(path) + ": " + what);
}

// Connects a built layout to the scene's components, found by the names the file uses. The order
// is fills, then events, then active states. Each list is emptied once done, so a second call
// finds nothing left to apply.
void Layout::bind(const std::map<std::string, Component*, std::less<>>& targets) {
  auto targetOf = [&](const std::string& where, const std::string& to) {
    auto it = targets.find(to);
    // A name registered with a null component counts as missing, so the code below may use the
    // result without a test.
    if (it == targets.end() || !it->second) fail(where, "\"" + excerpt(to) + "\" is not a target this screen binds");
    return it->second;
  };
  for (const Fill& f : fills_) {
    Component* target = targetOf(f.where, f.to);
    // Asked separately from filling, so that a wrong field name and a wrong type of element give
    // different messages.
    if (!target->hasField(f.field))
      fail(f.where,
           "\"" + excerpt(f.to) + "\" (" + target->gameObject().name() + ") has no field \"" + excerpt(f.field) + "\"");
    if (!target->fillField(f.field, *f.element))
      fail(f.where, "is not the kind of element \"" + excerpt(f.to) + "." + excerpt(f.field) + "\" takes");
  }
  fills_.clear();
  for (const Binding& b : bindings_) {
    std::function<void()> fn;
    Component* target = nullptr;
    // An empty target name marks the show and hide forms, which need no component from the scene.
    if (!b.to.empty()) {
      target = targetOf(b.where, b.to);
      if (!target->hasOperation(b.op))
        fail(b.where, "\"" + excerpt(b.to) + "\" (" + target->gameObject().name() + ") has no operation \"" +
                          excerpt(b.op) + "\"");
    } else {
      const std::string& path = b.show.empty() ? b.hide : b.show;
      // The path is a full one from the top of the layout, not relative to the element that
      // carries the binding.
      auto it = objects_.find(path);
      if (it == objects_.end()) fail(b.where, "\"" + excerpt(path) + "\" is not an element of this layout");
      // Captures its own reference and flag, not the binding, because the bindings are cleared
      // below while the listener lives on. The test inside makes it do nothing once the object is
      // gone.
      fn = [shown = Ref<GameObject>(it->second), on = b.hide.empty()] {
        if (shown) shown->setActive(on);
      };
    }
    // Generic because the events have different types and arguments. Showing and hiding ignores
    // whatever the event passes; a call is registered by operation name, with the file's argument
    // if it gave one.
    auto add = [&](auto& event) {
      // Copies fn, which is local to this turn of the loop.
      if (fn)
        event.addPersistentListener([fn](auto&&...) { fn(); });
      else if (b.hasArg)
        event.addPersistentListener(target, b.op, b.arg);
      else
        event.addPersistentListener(target, b.op);
    };
    if (b.event == "onClick") {
      auto* button = b.control->getComponent<Button>();
      if (!button) fail(b.where, "is on an element that is not a button");
      add(button->onClick);
    } else if (b.event == "onChange") {
      if (auto* s = b.control->getComponent<Slider>())
        add(s->onValueChanged);
      else if (auto* f = b.control->getComponent<InputField>())
        add(f->onValueChanged);
      else
        fail(b.where, "is on an element that is neither a slider nor an input");
    } else {
      // What remains is "onEndEdit", the last of the three events element() reads; a new event
      // needs a branch of its own before this one.
      auto* f = b.control->getComponent<InputField>();
      if (!f) fail(b.where, "is on an element that is not an input");
      add(f->onEndEdit);
    }
  }
  bindings_.clear();
  // Comes last, so that nothing is switched off before its fields and listeners are in place.
  // Objects that no longer exist are passed over.
  for (const auto& [object, on] : shown_)
    if (object) object->setActive(on);
  shown_.clear();
}

}  // namespace cc::ui
