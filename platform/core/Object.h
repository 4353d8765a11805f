#pragma once
// Identity and safe references for everything that lives in a scene.
//
// A scene object or component can be destroyed while others still hold it. Game code asks
// "does it still exist" through Ref<T>: a Ref reads as empty once its target is gone, instead
// of dangling. Refs are also how templates stay self-contained: while a template tree is being
// copied (see CloneContext), a Ref that points into the tree is redirected to the copy, so a
// level's list of its own delivery points points at the copy's points, not the template's.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cc {

class Object {
 public:
  Object() : token_(std::make_shared<char>(0)), id_(nextId()) {}
  Object(const Object&) : Object() {}  // a copy is a new object with its own identity
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::uint64_t instanceId() const { return id_; }  // unique for the run, never reused

 protected:
  void expire() { token_.reset(); }  // every Ref to this object reads as empty from now on

 private:
  template <class>
  friend class Ref;
  static std::uint64_t nextId();
  std::shared_ptr<char> token_;
  std::uint64_t id_;
};

// Active while a tree is being copied: maps originals to copies and defers the Refs to
// components until every component of the copy exists.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* current();
  void map(const Object* original, Object* copy) { map_[original] = copy; }
  Object* find(const Object* original) const;  // the copy, or nullptr if outside
  bool inside(const Object* original) const { return pendingOriginals_.count(original) > 0; }
  void expect(const Object* original) { pendingOriginals_.emplace(original, true); }
  void later(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
  void resolve();  // runs the deferred fixups; call once every copy is mapped

 private:
  std::unordered_map<const Object*, Object*> map_;
  std::unordered_map<const Object*, bool> pendingOriginals_;
  std::vector<std::function<void()>> fixups_;
  CloneContext* previous_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  Ref(const Ref& other) { copyFrom(other.ptr_, other.token_); }
  template <class U>
  Ref(const Ref<U>& other) {
    copyFrom(other.ptr_, other.token_);
  }
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    token_ = other.token_;
    return *this;
  }
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }

  T* get() const { return token_.expired() ? nullptr : ptr_; }  // nullptr once destroyed
  T* operator->() const {
    T* p = get();
    assert(p && "use of an empty or destroyed reference");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

  void reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? std::weak_ptr<char>(static_cast<const Object*>(target)->token_) : std::weak_ptr<char>();
  }

 private:
  template <class>
  friend class Ref;

  template <class U>
  void copyFrom(U* ptr, const std::weak_ptr<char>& token) {
    ptr_ = ptr;
    token_ = token;
    CloneContext* ctx = CloneContext::current();
    if (!ctx || !ptr || token.expired()) return;
    const Object* original = static_cast<const Object*>(ptr);
    if (Object* copy = ctx->find(original)) {
      reset(static_cast<T*>(copy));
    } else if (ctx->inside(original)) {
      // A component of the copied tree that is not built yet: point at it once it is.
      ctx->later([this, original, ctx] { reset(static_cast<T*>(ctx->find(original))); });
    }
  }

  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace cc
