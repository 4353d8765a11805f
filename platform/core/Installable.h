#pragma once
// A service that one instance at a time is installed as (the application, the save store, the
// ad service): the executable installs its own at start, a test installs one for its lifetime,
// and game code reaches whichever is installed through the service's own accessor.
//
//   class SaveStore : public Installable<SaveStore> { ... };
//   SaveStore::Scope saves(*store);      // or SaveStore::install(store.get())
//   SaveStore* s = SaveStore::installed();
//
// An instance that is destroyed while installed uninstalls itself, so nothing hands out a
// pointer to a destroyed service.
#include <utility>

namespace cc {

template <class T>
class Installable {
 public:
  static T* installed() { return static_cast<T*>(current_); }  // nullptr when none is
  static T* install(T* service) {                              // returns the previous one
    return static_cast<T*>(std::exchange(current_, static_cast<Installable*>(service)));
  }

  class Scope {  // installs a service for its lifetime, then puts the previous one back
   public:
    explicit Scope(T& service) : previous_(install(&service)) {}
    ~Scope() { install(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    T* previous_;
  };

 protected:
  Installable() = default;
  ~Installable() {
    if (current_ == this) current_ = nullptr;
  }
  Installable(const Installable&) = default;
  Installable& operator=(const Installable&) = default;

 private:
  static inline Installable* current_ = nullptr;
};

}  // namespace cc
