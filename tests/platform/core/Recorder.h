/*
 * Turns engine callbacks into text entries of the form "label:event", such as "a:start", which
 * tests count or compare in order. Several recorders can share one journal, so the entries show
 * how callbacks of different objects interleave. The recorder keeps a plain pointer to the journal
 * and writes to it during teardown too, so the journal must outlive the engine; declare it first.
 */
#pragma once
// A component that writes every callback it gets into a shared journal, for order tests.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace cc::test {

struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  int count(const std::string& s) const {
    int n = 0;
    // The comparison counts as 1 or 0, and only whole entries match: "a:start" does not count
    // "aa:start".
    for (auto& l : lines) n += l == s;
    return n;
  }
  int indexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  bool recordUpdates = true;

  Recorder(Journal* j, std::string l, bool updates = true) : journal(j), label(std::move(l)), recordUpdates(updates) {
    // Makes the function reachable by name, for sendMessage, broadcast and invoke.
    expose("Ping", &Recorder::Ping);
  }
  void Ping() { say("Ping"); }

  void onCreate() override { say("create"); }
  void onEnable() override { say("enable"); }
  void onStart() override { say("start"); }
  void onUpdate() override {
    // Tests that compare whole journals switch this off, or the per-frame entries would swamp the
    // others.
    if (recordUpdates) say("update");
  }
  void onFixedUpdate() override {
    if (recordUpdates) say("fixed");
  }
  void onLateUpdate() override {
    if (recordUpdates) say("late");
  }
  void onDisable() override { say("disable"); }
  void onDestroy() override { say("destroy"); }

  void say(const std::string& what) {
    if (journal) journal->add(label + ":" + what);
  }
};

inline Recorder* addRecorder(GameObject* go, Journal& j, std::string label, bool updates = true) {
  return go->addComponent<Recorder>(&j, std::move(label), updates);
}

}  // namespace cc::test
