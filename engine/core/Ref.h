#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Referenceable;

// Shared between a live object and every handle to it. The target is cleared when the
// object is destroyed; the block itself goes when the last handle lets go of it.
struct RefBlock {
  Referenceable* target = nullptr;
  uint32_t handles = 0;
};

// Base of everything a Ref can point at: objects and components.
class Referenceable {
 public:
  Referenceable() = default;
  Referenceable(const Referenceable&) = delete;
  Referenceable& operator=(const Referenceable&) = delete;
  virtual ~Referenceable() { Invalidate(); }

  RefBlock* Block();  // created on first use
  bool HasHandles() const { return _block && _block->handles > 0; }

 protected:
  // Turns every handle false; called when destruction takes effect.
  void Invalidate();

 private:
  RefBlock* _block = nullptr;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Referenceable* target) { Reset(target); }
  RefBase(const RefBase& o) : _block(o._block) { Retain(); }
  RefBase(RefBase&& o) noexcept : _block(o._block) { o._block = nullptr; }
  RefBase& operator=(const RefBase& o) {
    if (this != &o) {
      RefBlock* old = _block;
      _block = o._block;
      Retain();
      Release(old);
    }
    return *this;
  }
  RefBase& operator=(RefBase&& o) noexcept {
    if (this != &o) {
      Release(_block);
      _block = o._block;
      o._block = nullptr;
    }
    return *this;
  }
  ~RefBase() { Release(_block); }

  void Reset(Referenceable* target = nullptr);
  Referenceable* GetBase() const { return _block ? _block->target : nullptr; }
  explicit operator bool() const { return GetBase() != nullptr; }

 private:
  void Retain() {
    if (_block) ++_block->handles;
  }
  static void Release(RefBlock* block);

  RefBlock* _block = nullptr;
};

// Weak handle to an object or component: false once the target is destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(Upcast(target)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o) {}

  T* Get() const { return static_cast<T*>(GetBase()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  static Referenceable* Upcast(T* p) { return p; }
};

}  // namespace engine
