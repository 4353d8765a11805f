// References that know when their target is gone, and copies of templates.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {
namespace {

// Carries the three kinds of reference a copy has to tell apart, plus a plain value that is simply
// copied.
struct Level : Component {
  std::vector<Ref<GameObject>> deliveryPoint;  // points inside the template
  Ref<GameObject> outside;                     // a scene object outside it
  Ref<Level> self;                             // a component inside it
  int Time = 100;
};

TEST(Refs, KnowWhenTheirTargetIsDestroyed) {
  Engine e;
  GameObject* go = e.create("a");
  Ref<GameObject> r(go);
  // A reference to a component has to go empty as well when the object that owns it is destroyed,
  // though nobody destroys the component by itself.
  Ref<Component> rc(go->addComponent<Level>());
  EXPECT_TRUE(r);
  e.destroy(go);
  EXPECT_TRUE(r) << "destruction happens at the end of the frame";
  e.frame(0.01f);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.get(), nullptr);
  EXPECT_FALSE(rc);
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
}

TEST(Templates, ACopyRunsItsComponentsAndTheTemplateNever) {
  Journal j;
  Engine e;
  GameObject* tmpl = e.create("tmpl");
  tmpl->setActive(false);
  // The recorder sits on a child that is itself switched on; only the inactive parent keeps it
  // silent. The empty journal after two frames shows that not even its create callback ran.
  e.create("child", tmpl)->addComponent<Recorder>(&j, "r", false);
  e.runFrames(2);
  EXPECT_TRUE(j.lines.empty());
  GameObject* copy = e.instantiate(*tmpl);
  EXPECT_TRUE(copy->activeSelf());
  // The copy is switched on although its template is off, and create and enable have run by the
  // time instantiate returns. Start waits for the next frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r:create", "r:enable"}));
  e.frame(0.01f);
  EXPECT_EQ(j.count("r:start"), 1);
  EXPECT_FALSE(tmpl->activeSelf());
}

TEST(Templates, RefsIntoTheTreeFollowTheCopy) {
  Engine e;
  GameObject* outside = e.create("outside");
  GameObject* tmpl = e.create("level");
  tmpl->setActive(false);
  auto* lvl = tmpl->addComponent<Level>();
  GameObject* p0 = e.create("p0", tmpl);
  GameObject* p1 = e.create("p1", tmpl);
  // Both points are children of the template, so the copy's list must lead to the copy's own
  // children, in the same order. The object set on the next line lies outside the tree, so there
  // the copy must keep the very same target.
  lvl->deliveryPoint = {p0, p1};
  lvl->outside = outside;
  lvl->self = lvl;
  lvl->Time = 77;
  GameObject* copy = e.instantiate(*tmpl);
  auto* c = copy->getComponent<Level>();
  ASSERT_NE(c, lvl);
  EXPECT_EQ(c->Time, 77);
  ASSERT_EQ(c->deliveryPoint.size(), 2u);
  EXPECT_EQ(c->deliveryPoint[0].get(), &copy->transform().child(0).gameObject());
  EXPECT_EQ(c->deliveryPoint[1]->name(), "p1");
  // The name alone proves little, since the template's child is also called "p1"; the pointers
  // have to differ too.
  EXPECT_NE(c->deliveryPoint[1].get(), p1);
  EXPECT_EQ(c->outside.get(), outside);
  EXPECT_EQ(c->self.get(), c);
}

TEST(Templates, ACopyKeepsTheTemplatesWorldPlacementUnderANewParent) {
  Engine e;
  GameObject* tmpl = e.create("tmpl");
  tmpl->transform().setPosition({5, 1, 2});
  GameObject* parent = e.create("parent");
  parent->transform().setPosition({100, 0, 0});
  // The new parent is at x = 100 and the template at x = 5. The copy must still stand at x = 5 in
  // the world, which makes its local x -95 rather than 5.
  GameObject* copy = e.instantiate(*tmpl, parent);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  const glm::vec3 p = copy->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(p.z, 2, 1e-4);
}

TEST(NamedOperations, SendMessageReachesEveryComponentThatHasIt) {
  Journal j;
  Engine e;
  GameObject* go = e.create("a");
  go->addComponent<Recorder>(&j, "one", false);
  go->addComponent<Recorder>(&j, "two", false);
  go->addComponent<Level>();
  // The result is true as soon as some component on the object has the operation. Level exposes no
  // "Ping", and that neither fails the call nor stops it from reaching both recorders.
  EXPECT_TRUE(go->sendMessage("Ping"));
  EXPECT_FALSE(go->sendMessage("Pong"));
  EXPECT_EQ(j.count("one:Ping") + j.count("two:Ping"), 2);
}

TEST(NamedOperations, ArgumentsAreCheckedAndCopiesKeepTheirOperations) {
  // The operation is registered by name in the constructor. On a copy it has to act on the copy's
  // own list, which is why the template's list is checked for being empty at the end.
  struct Buttons : Component {
    std::vector<std::string> pressed;
    Buttons() { expose("UI_Buttons", &Buttons::UI_Buttons); }
    void UI_Buttons(std::string name) { pressed.push_back(name); }
  };
  Engine e;
  GameObject* tmpl = e.create("tmpl");
  tmpl->addComponent<Buttons>();
  auto* b = e.instantiate(*tmpl)->getComponent<Buttons>();
  EXPECT_TRUE(b->callOperation("UI_Buttons", std::string("Start")));
  // True means that the name is known, not that the function ran: the int does not match the
  // string parameter, and the list still holds just "Start" afterwards.
  EXPECT_TRUE(b->callOperation("UI_Buttons", 3));  // wrong kind: logged, not called
  EXPECT_EQ(b->pressed, std::vector<std::string>{"Start"});
  EXPECT_TRUE(tmpl->getComponent<Buttons>()->pressed.empty());
}

}  // namespace
}  // namespace cc::test

namespace cc::test {
namespace {

TEST(NamedOperations, BroadcastReachesActiveObjectsOnly) {
  Journal j;
  Engine e;
  e.create("shown")->addComponent<Recorder>(&j, "shown", false);
  GameObject* hidden = e.create("hidden");
  hidden->addComponent<Recorder>(&j, "hidden", false);
  // The recorder was added while its object was still active, so it is fully set up; switching the
  // object off afterwards is enough to keep the broadcast from it.
  hidden->setActive(false);
  e.broadcast("Ping");
  EXPECT_EQ(j.count("shown:Ping"), 1);
  EXPECT_EQ(j.count("hidden:Ping"), 0);
}

}  // namespace
}  // namespace cc::test
