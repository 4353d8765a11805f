/*
 * Builds small screens from JSON text and checks the object tree, the click bindings and the error
 * messages that come out. The fixture fills a LayoutKit with the colours, lists and shape that the
 * JSON refers to by name, and creates a Board as the target of its bindings. A screen goes through
 * two stages: build parses the text and makes the objects under the canvas, then bind connects
 * them to the Board, fills its fields and hides what the file marks as inactive. Kit entries must
 * therefore be in place before build, and a wrong target, operation or field shows up at bind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiLayout.h"
#include "tests/platform/ui/UiScene.h"

namespace {

using cc::ui::Layout;
using cc::ui::LayoutError;
using cc::ui::LayoutFile;
using cc::ui::LayoutKit;

// A target with two operations, writing what it was called with.
class Board : public cc::Component {
 public:
  // One line per call in the order the calls came, so a single comparison checks the operations,
  // their arguments and their order.
  std::vector<std::string> calls;
  // Fields a layout fills: an object, a component of it, a list in the file's order.
  cc::Ref<cc::GameObject> popup;
  // A plain pointer beside the two Ref fields: a layout can fill either sort. It stays null until
  // a layout that names "board.title" is bound.
  cc::Text* title = nullptr;
  std::vector<cc::Ref<cc::Button>> slots;
  Board() {
    // A binding's "op" is matched against these strings, so the file says "Pick" although the
    // method is pick. Changing a string here breaks the JSON below, while renaming a method does
    // not.
    expose("Pick", &Board::pick);
    expose("Ring", &Board::ring);
    expose("Count", &Board::count);
    // These are the names after the dot in a "fills" entry, as in "board.popup".
    exposeField("popup", &Board::popup);
    exposeField("title", &Board::title);
    exposeField("slots", &Board::slots);
  }
  void pick(const std::string& what) { calls.push_back("Pick " + what); }
  void ring() { calls.push_back("Ring"); }
  // Takes a number, so the "{n}" in the file's "arg" has to arrive as an int and not as text.
  void count(int n) { calls.push_back("Count " + std::to_string(n)); }
};

// A screen with a bit of everything: a repeated row, a pop-up over a shape's content, bindings.
const char* kScreen = R"({
  "about": "a test screen",
  "defaults": {"text": {"font": 40}},
  "elements": [
    {"name": "Root", "kind": "panel", "fill": true, "children": [
      {"name": "Title", "kind": "text", "anchor": [0.5, 1], "offset": [0, -50], "size": [600, 80], "text": "Hello", "colour": "ink",
       "bold": true, "align": "middleLeft"},
      {"name": "Slot{n}", "kind": "button", "repeat": {"over": "things", "step": [250, 0]}, "anchor": [0, 0], "offset": [100, 100],
       "size": [200, 100], "text": "{name} #{n}", "colour": "#ff0000", "caption": {"font": 20, "colour": [0, 0, 1]},
       "onClick": [{"to": "board", "op": "Pick", "arg": "{name}"}, {"hide": "Root/Popup"}], "children": [
        {"name": "Badge", "kind": "text", "text": "{i}"},
        {"name": "Seed {n}", "kind": "button", "repeat": {"over": "{name} seeds"}, "onClick": [{"to": "board", "op": "Count", "arg": "{n}"}]}
      ]},
      {"name": "Framed", "kind": "box", "size": [300, 300], "children": [
        {"name": "Inside", "kind": "text", "text": "in the box"},
        {"name": "Over", "kind": "panel", "overlay": true, "fill": 10}
      ]},
      {"name": "Popup", "kind": "panel", "fill": true, "active": false},
      {"name": "Bell", "kind": "button", "text": "Ring", "onClick": [{"to": "board", "op": "Ring"}, {"show": "Root/Popup"}]}
    ]}
  ]
})";

class UiLayout : public cc::test::UiScene {
 protected:
  // Each test may add to the kit before it calls build, as the whenBuilt test does.
  LayoutKit kit;
  // Made anew in SetUp on an object of the engine. Tests pass it to bind under the name "board",
  // the one the files use in "to" and "fills".
  Board* board = nullptr;

  void SetUp() override {
    // The base goes first, as what follows works with the inherited engine.
    UiScene::SetUp();
    kit.colours["ink"] = cc::hexColor(0x3A2418);
    kit.lists["things"] = {"apple", "pear"};
    // The inner repeat runs over "{name} seeds". Within the apple's slot that becomes "apple
    // seeds", so these keys must match the entries of "things" letter for letter.
    kit.lists["apple seeds"] = {"a", "b", "c"};
    kit.lists["pear seeds"] = {"p"};
    // A shape whose children go in an inner box, as a dialog's do.
    kit.shapes["box"] = [](const LayoutKit::Args& a) {
      // The outer object fills the parent and the file's own place goes to the inner one, so
      // Framed's 300 by 300 is the size of Inner.
      cc::GameObject* outer = cc::ui::element(a.engine, a.name, a.parent, cc::ui::Place::fill());
      cc::GameObject* inner = cc::ui::element(a.engine, "Inner", outer, a.place);
      // The first object stands for the element itself, the second is the content its children go
      // into. Paths follow the real tree, which is why a child is found at
      // Root/Framed/Inner/Inside.
      return LayoutKit::Built{outer, inner, nullptr, nullptr};
    };
    board = engine.create("Board")->addComponent<Board>();
  }

  // The file name is just a label for the start of error messages; nothing is read from disk.
  // Mistakes found in parsing and in building both come out of this one call as a LayoutError.
  Layout build(const std::string& text) { return LayoutFile::parse(text, "screen.json").build(engine, kit, canvas); }
};

TEST_F(UiLayout, BuildsTheTreeWithItsPlacesLooksAndRepeats) {
  Layout ui = build(kScreen);
  cc::Text* title = ui.text("Root/Title");
  EXPECT_EQ(title->text, "Hello");
  EXPECT_EQ(title->fontSize, 40);  // from the kind's defaults
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->alignment, cc::TextAnchor::MiddleLeft);
  EXPECT_EQ(title->color, cc::hexColor(0x3A2418));
  // The file's "anchor", "offset" and "size" end up in the anchors, anchoredPosition and sizeDelta
  // of the element's RectTransform.
  const auto* r = title->gameObject().getComponent<cc::RectTransform>();
  EXPECT_EQ(r->anchorMin, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(r->anchoredPosition, glm::vec2(0.0f, -50.0f));
  EXPECT_EQ(r->sizeDelta, glm::vec2(600.0f, 80.0f));

  // One button per entry of the list, each a step further along, its marks filled in below it too.
  for (int k = 0; k < 2; ++k) {
    // "{n}" counts from 1 and "{i}" from 0. The second entry, "pear", is therefore Slot2, with the
    // caption "pear #2", the badge "1" and an x of 100 + 250 = 350.
    const std::string slot = "Root/Slot" + std::to_string(k + 1);
    cc::Button* b = ui.button(slot);
    EXPECT_EQ(b->gameObject().getComponent<cc::RectTransform>()->anchoredPosition,
              glm::vec2(100.0f + 250.0f * k, 100.0f));
    // On a button "colour" tints the picture, while the text takes its colour from the "caption"
    // block.
    EXPECT_EQ(b->image()->color, cc::hexColor(0xFF0000));
    cc::Text* caption = b->transform().find("Text")->gameObject().getComponent<cc::Text>();
    EXPECT_EQ(caption->text, std::string(k == 0 ? "apple" : "pear") + " #" + std::to_string(k + 1));
    EXPECT_EQ(caption->fontSize, 20);
    // The file gives three numbers, [0, 0, 1]; the alpha is filled in as 1.
    EXPECT_EQ(caption->color, cc::Color(0, 0, 1, 1));
    // Badge has no repeat of its own and takes "{i}" from the slot around it.
    EXPECT_EQ(ui.text(slot + "/Badge")->text, std::to_string(k));
  }
  EXPECT_FALSE(ui.has("Root/Slot3"));
  // A repeat inside a repeat runs over its entry's own list.
  EXPECT_TRUE(ui.has("Root/Slot1/Seed 3"));
  // The pear's list has a single seed, the apple's three, so a repeat that used the wrong entry's
  // list would fail one of these checks.
  EXPECT_TRUE(ui.has("Root/Slot2/Seed 1"));
  EXPECT_FALSE(ui.has("Root/Slot2/Seed 2"));
  // A kind's own parts are elements too.
  EXPECT_EQ(ui.text("Root/Slot1/Text"),
            ui.button("Root/Slot1")->transform().find("Text")->gameObject().getComponent<cc::Text>());

  // A shape's children hang in its content; an overlay on the shape itself.
  EXPECT_EQ(ui.object("Root/Framed/Inner/Inside")->transform().parent(), &ui.object("Root/Framed/Inner")->transform());
  // Over asks for "overlay" and so skips Inner, although the file lists it beside Inside.
  EXPECT_EQ(ui.object("Root/Framed/Over")->transform().parent(), &ui.object("Root/Framed")->transform());

  // Hidden elements stay shown until the scene has bound the layout.
  EXPECT_TRUE(ui.object("Root/Popup")->activeSelf());
  // The key has to be the name used in the file's "to". This call also applies "active": false, so
  // Popup changes state across this line.
  ui.bind({{"board", board}});
  EXPECT_FALSE(ui.object("Root/Popup")->activeSelf());
}

TEST_F(UiLayout, BindingsCallTheNamedOperationsAndShowAndHideInTheFilesOrder) {
  Layout ui = build(kScreen);
  ui.bind({{"board", board}});
  // Bell calls Ring and then shows Popup; the slot pressed next calls Pick and then hides it. Each
  // press thus starts from the state the one before left, and the order of these lines matters.
  ASSERT_TRUE(ui.button("Root/Bell")->press());
  EXPECT_TRUE(ui.object("Root/Popup")->activeSelf());
  ASSERT_TRUE(ui.button("Root/Slot2")->press());
  EXPECT_FALSE(ui.object("Root/Popup")->activeSelf());
  // Two repeats are in force here, and the inner one's "{n}" wins: seed 2 of slot 1 reports 2, not
  // 1.
  ASSERT_TRUE(ui.button("Root/Slot1/Seed 2")->press());
  // A repeated button's argument is its own entry; "{n}" alone is its number.
  EXPECT_EQ(board->calls, (std::vector<std::string>{"Ring", "Pick pear", "Count 2"}));
}

TEST_F(UiLayout, AStepForAnElementRunsAsSoonAsItIsBuiltBeforeItsChildren) {
  std::vector<std::string> seen;
  // Steps are keyed by the element's full path, with the names of all its parents.
  kit.whenBuilt["Root/Framed"] = [&](cc::GameObject& framed) {
    seen.push_back(framed.name() + " with " + std::to_string(framed.transform().childCount()) + " child");
  };
  build(kScreen);
  EXPECT_EQ(seen, (std::vector<std::string>{"Framed with 1 child"}));  // its shape's box, none of the file's yet

  // The step for Framed is still in the kit, so seen is compared before this second build can add
  // to it.
  kit.whenBuilt["Root/Nowhere"] = [](cc::GameObject&) {};
  try {
    build(kScreen);
    // Reached when build throws nothing, which would otherwise let the test pass without checking
    // the message.
    ADD_FAILURE() << "a step for an element the file lacks passed";
  } catch (const LayoutError& e) {
    EXPECT_STREQ(e.what(),
                 "screen.json: Root/Nowhere: the scene has a step for this element, but the layout has none such");
  }
}

// Catches LayoutError alone; another exception goes through and fails the test by itself.
std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const LayoutError& e) {
    return e.what();
  }
  // A text that matches no expected message, so an accepted mistake fails the comparison and says
  // why.
  return "(no error)";
}

// Wraps the text in a panel named Root, hence the "Root/" and "elements[0] (Root)" in the expected
// messages. Several elements can be passed in one string, with commas between them.
std::string withElement(const std::string& element) {
  return R"({"elements": [{"name": "Root", "kind": "panel", "children": [)" + element + "]}]}";
}

TEST_F(UiLayout, EveryMistakeNamesTheFileTheElementAndWhatIsWrong) {
  // Three panels of 700 texts each, just over the limit of 2000. Root, P0, P1 and their texts make
  // 1 + 701 + 701 = 1403, and P2 is number 1404. Its child 0 is then number 1405 and child 596 is
  // number 2001, the first one refused and the one the message names.
  std::string manyElements;
  for (int p = 0; p < 3; ++p) {
    // The comma goes before each item but the first, as JSON allows none after the last.
    manyElements += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
                    R"(", "kind": "panel", "children": [)";
    for (int i = 0; i < 700; ++i)
      manyElements += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) + R"(", "kind": "text"})";
    manyElements += "]}";
  }
  struct Case {
    const char* what;
    std::string file;
    // A part of the message, looked up with find, so some cases leave out the start. A place is
    // given either by position in the file, "elements[0] (Root).children[0] (T)", where a repeated
    // name is still written "R{i}", or by the path of the built element, "Root/T".
    const char* expected;
  };
  // The last case follows from the order of building, each element before its children. Root is 1
  // and each A brings 201 with its own 200 children, so A0 to A23 end at 1 + 24 × 201 = 4825. A24
  // is number 4826, its B0 is 4827 and B174 is 5001, the first past the limit. Changing either
  // count or the limit moves the path in that message.
  const Case cases[] = {
      {"not JSON", "{", "screen.json: not valid JSON"},
      {"an unknown top member", R"({"elements": [], "layouts": []})",
       "screen.json: the file: has an unknown member \"layouts\""},
      {"a typo in a member", withElement(R"({"name": "T", "kind": "text", "fnot": 30})"),
       "screen.json: elements[0] (Root).children[0] (T): has an unknown member \"fnot\""},
      {"a typo in a default", R"({"defaults": {"text": {"colur": "ink"}}, "elements": []})",
       "screen.json: defaults.text: has an unknown member \"colur\""},
      {"a kind nobody builds", withElement(R"({"name": "T", "kind": "gizmo"})"),
       "(T).kind: \"gizmo\" is not a kind of element"},
      {"a colour the palette lacks", withElement(R"({"name": "T", "kind": "text", "colour": "mauve"})"),
       "screen.json: Root/T.colour: \"mauve\" is neither #rrggbb nor a colour of this screen's palette"},
      {"a picture the screen lacks", withElement(R"({"name": "I", "kind": "image", "sprite": "moon"})"),
       "screen.json: Root/I.sprite: \"moon\" is not a picture this screen has"},
      {"a list the screen lacks", withElement(R"({"name": "R{i}", "kind": "panel", "repeat": {"over": "stars"}})"),
       "(R{i}).repeat.over: \"stars\" is not a list this screen has"},
      {"two siblings of one name", withElement(R"({"name": "T", "kind": "text"}, {"name": "T", "kind": "panel"})"),
       "children[1] (T): has the name of an earlier sibling"},
      {"an anchor outside its parent", withElement(R"({"name": "T", "kind": "text", "anchor": [0.5, 2]})"),
       "(T).anchor[1]: is 2, outside -1 to 1"},
      {"fill and an anchor", withElement(R"({"name": "T", "kind": "text", "fill": true, "anchor": [0, 0]})"),
       "(T).anchor: cannot go with \"fill\""},
      {"a text on a panel", withElement(R"({"name": "P", "kind": "panel", "text": "hi"})"),
       "Root/P: has no text to write or to style"},
      {"a slider's value on a text", withElement(R"({"name": "T", "kind": "text", "value": 3})"),
       "Root/T: \"value\" and \"fillColour\" belong to a slider"},
      {"a font of nothing", withElement(R"({"name": "T", "kind": "text", "font": 0})"),
       "(T).font: is 0, outside 1 to 400"},
      {"a binding of two kinds",
       withElement(R"({"name": "B", "kind": "button", "onClick": [{"show": "Root", "op": "Ring"}]})"),
       "(B).onClick[0]: is not one of"},
      // Every element has its own copy of its defaults: the count bounds what a file can make.
      {"more elements than a file may hold", withElement(manyElements),
       "(P2).children[596]: is past the 2000 elements a layout file may hold"},
      {"a name too long for a path", withElement(R"({"name": ")" + std::string(5000, 'n') + R"(", "kind": "text"})"),
       "(Root).children[0].name: \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn... (5000 bytes)\" is longer than the 64 "
       "bytes"},
      {"repeats inside repeats",
       withElement(R"({"name": "A{i}", "kind": "panel", "repeat": {"count": 200}, "children": [)"
                   R"({"name": "B{i}", "kind": "panel", "repeat": {"count": 200}}]})"),
       "screen.json: Root/A24/B174: makes the screen build more than 5000 elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = messageOf([&] { build(c.file); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

TEST_F(UiLayout, ABindingToAMissingTargetOperationOrElementFailsAtBindTimeNotWhenPressed) {
  struct Case {
    const char* what;
    // A single entry of the button's "onClick" list, which is why the messages say onClick[0].
    const char* binding;
    const char* expected;
  };
  const Case cases[] = {
      {"an operation the target lacks", R"({"to": "board", "op": "Rnig"})",
       "screen.json: Root/B.onClick[0]: \"board\" (Board) has no operation \"Rnig\""},
      {"a target the scene does not bind", R"({"to": "bored", "op": "Ring"})",
       "screen.json: Root/B.onClick[0]: \"bored\" is not a target this screen binds"},
      {"an element the file lacks", R"({"show": "Root/Nowhere"})",
       "screen.json: Root/B.onClick[0]: \"Root/Nowhere\" is not an element of this layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built outside messageOf on purpose for the check: an error thrown already here would escape
    // and fail the test, so the message compared below can come from bind alone.
    Layout ui = build(withElement(std::string(R"({"name": "B", "kind": "button", "onClick": [)") + c.binding + "]}"));
    const std::string message = messageOf([&] { ui.bind({{"board", board}}); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  // And the scene asking for an element the file lacks, or for the wrong kind of element.
  Layout ui = build(withElement(R"({"name": "T", "kind": "text"})"));
  EXPECT_EQ(messageOf([&] { ui.object("Root/Gone"); }),
            "screen.json: Root/Gone: the scene asks for this element, but the layout has none such");
  // Root/T exists but is a text, so the complaint is about its kind and not about a missing
  // element.
  EXPECT_EQ(messageOf([&] { ui.button("Root/T"); }),
            "screen.json: Root/T: is not the kind of element the scene takes it for");
}

// The elements a file names as filling fields are in those fields once the scene binds, a list
// in the file's order; a field the target lacks, a target the scene does not bind, or an element
// of the wrong kind stops the binding naming the element.
TEST_F(UiLayout, AnElementFillsTheFieldsItNamesAndAWrongFillFailsAtBindTime) {
  Layout ui = build(withElement(R"({"name": "Group", "kind": "panel", "fills": "board.popup", "children": [
      {"name": "Heading", "kind": "text", "fills": "board.title"},
      {"name": "Pick{n}", "kind": "button", "repeat": {"count": 3}, "fills": "board.slots"}]})"));
  // The fields are read after this call, since it is bind that fills them. The repeated button
  // names one field three times and so adds three entries to slots, Pick1 first.
  ui.bind({{"board", board}});
  EXPECT_EQ(board->popup.get(), ui.object("Root/Group"));
  EXPECT_EQ(board->title, ui.text("Root/Group/Heading"));
  // Stops the test on a wrong size, as the loop below indexes three entries without looking.
  ASSERT_EQ(board->slots.size(), 3u);
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(board->slots[static_cast<std::size_t>(n - 1)].get(), ui.button("Root/Group/Pick" + std::to_string(n)));

  const struct {
    const char* what;
    const char* element;
    const char* expected;
  } cases[] = {
      {"a field the target lacks", R"({"name": "T", "kind": "text", "fills": "board.heading"})",
       "screen.json: Root/T.fills: \"board\" (Board) has no field \"heading\""},
      {"a target the scene does not bind", R"({"name": "T", "kind": "text", "fills": "bored.title"})",
       "screen.json: Root/T.fills: \"bored\" is not a target this screen binds"},
      {"an element of the wrong kind", R"({"name": "P", "kind": "panel", "fills": "board.title"})",
       "screen.json: Root/P.fills: is not the kind of element \"board.title\" takes"},
  };
  // The same Board serves every case and keeps what the first layout put in it; these cases look
  // at the message alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // As above, built outside messageOf, so a wrong fill has to pass build and be refused by bind.
    Layout wrong = build(withElement(c.element));
    const std::string message = messageOf([&] { wrong.bind({{"board", board}}); });
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
  // Without a dot there is no field to look for, whatever the scene binds. This mistake is
  // therefore expected from build, and bind is not called.
  EXPECT_NE(messageOf([&] {
              build(withElement(R"({"name": "T", "kind": "text", "fills": "title"})"));
            }).find("\"title\" is not \"target.field\""),
            std::string::npos);
}

}  // namespace
