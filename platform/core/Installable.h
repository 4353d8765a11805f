#pragma once
// A service that one instance at a time is installed as (the application, the save store, the
// ad service, the content files, the input state): the executable installs its own at start, a
// test installs one for its lifetime, and game code reaches whichever is installed through
// current(). With none installed, current() throws, naming the service: a missing service is a
// fault in how the program was set up, never something to paper over with a stand-in.
//
//   class SaveStore : public Installable<SaveStore> {
//     static constexpr const char* kServiceName = "save store";
//     ...
//   };
//   SaveStore::Scope saves(*store);          // installed until saves goes, then the previous one
//   SaveStore::Owner held(std::move(value));  // the same, for a service the scope itself keeps
//   SaveStore& s = SaveStore::current();
//
// An instance that is destroyed while installed uninstalls itself, so nothing hands out a
// pointer to a destroyed service.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace cc {

template <class T>
class Installable {
 public:
  static T* installed() { return static_cast<T*>(current_); }  // nullptr when none is
  static T& current() {
    if (!current_) throw std::logic_error(std::string("no ") + T::kServiceName + " is installed");
    return *static_cast<T*>(current_);
  }
  static T* install(T* service) {  // returns the previous one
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

  class Owner {  // keeps a service and installs it for its lifetime, then puts the previous one back
   public:
    explicit Owner(T service) : service_(std::make_unique<T>(std::move(service))), scope_(*service_) {}
    T& get() { return *service_; }
    const T& get() const { return *service_; }

   private:
    std::unique_ptr<T> service_;
    Scope scope_;
  };

 protected:
  Installable() = default;
  ~Installable() {
    if (current_ == this) current_ = nullptr;
  }
  Installable(const Installable&) = default;
  Installable& operator=(const Installable&) = default;
  Installable(Installable&&) noexcept = default;
  Installable& operator=(Installable&&) noexcept = default;

 private:
  static inline Installable* current_ = nullptr;
};

}  // namespace cc
