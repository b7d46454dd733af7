#pragma once
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace game {

// Raising a callback list or a single callback that may hold nothing: an empty one does
// nothing, so raisers never test first.
class ActionExtensions {
 public:
  template <class... Args>
  static void SafeInvoke(engine::Event<Args...>& callbacks, Args... args) {
    if (!callbacks.Empty()) callbacks.Invoke(std::move(args)...);
  }
  template <class... Args>
  static void SafeInvoke(const std::function<void(Args...)>& callback, Args... args) {
    if (callback) callback(std::move(args)...);
  }

  // The two- and three-argument forms keep the game's older spelling.
  template <class A, class B>
  static void SaveInvoke(engine::Event<A, B>& callbacks, A a, B b) {
    SafeInvoke(callbacks, std::move(a), std::move(b));
  }
  template <class A, class B, class C>
  static void SaveInvoke(engine::Event<A, B, C>& callbacks, A a, B b, C c) {
    SafeInvoke(callbacks, std::move(a), std::move(b), std::move(c));
  }
  template <class A, class B>
  static void SaveInvoke(const std::function<void(A, B)>& callback, A a, B b) {
    SafeInvoke(callback, std::move(a), std::move(b));
  }
  template <class A, class B, class C>
  static void SaveInvoke(const std::function<void(A, B, C)>& callback, A a, B b, C c) {
    SafeInvoke(callback, std::move(a), std::move(b), std::move(c));
  }
};

}  // namespace game
