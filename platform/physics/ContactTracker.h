#pragma once
// Contacts between colliders: found after each physics step from Bullet's contact manifolds,
// compared with the step before, and handed to the components of the objects involved.
#include <cstdint>
#include <vector>

class btDispatcher;

namespace cc {

class Collider;

namespace physics_detail {

class ContactTracker {
 public:
  // Reads the collider pairs that touch after a step and turns the changes into events.
  void collect(btDispatcher& dispatcher);
  // Calls components back: every trigger enter, every trigger stay, every trigger exit, then
  // every collision enter, each list in pair order (lower instance id first).
  void dispatch();
  void forget(const Collider& c);  // its contacts end silently: no exit is ever reported
  std::size_t touchingCount() const { return touching_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;  // the one with the lower instance id
    Collider* b = nullptr;
    std::uint64_t idA = 0, idB = 0;
    std::uint64_t serialA = 0, serialB = 0;  // registrations the pair was seen with
    float distance = 0.0f;                   // deepest point (negative: overlapping)
    bool trigger = false;
  };
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

  static bool before(const Pair& x, const Pair& y) { return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB; }
  static bool same(const Pair& x, const Pair& y) { return x.idA == y.idA && x.idB == y.idB; }
  static bool stillThere(const Collider& c, std::uint64_t serial);
  static bool leaving(const Collider& c);  // its object, or an ancestor, is being destroyed
  static bool live(const Pair& p);         // both still registered and staying
  void deliver(Kind kind, const Pair& p);
  static bool deliverSide(Kind kind, const Pair& p, Collider& self, Collider& other);

  std::vector<Pair> touching_;  // sorted, as of the last step
  std::vector<Pair> found_;     // scratch for the step being read
  std::vector<Pair> next_;
  std::vector<Pair> enters_, stays_, exits_, hits_;
};

}  // namespace physics_detail
}  // namespace cc
