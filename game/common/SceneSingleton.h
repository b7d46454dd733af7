#pragma once

namespace game {

// Makes a scene component reachable as T::Instance(). The component derives from
// SceneSingleton<T>, calls RegisterInstance() from Awake and UnregisterInstance() from
// OnDestroy; nothing else can set the slot. The last one to wake is the one returned, and
// only that one clears the slot when it goes, so an older duplicate being destroyed leaves
// the newer one in place, while the newer one going leaves none (the older one is not
// restored). The slot is per type for the whole process, not per world: one world plays
// at a time, and each world's teardown destroys its objects, which clears it.
template <class T>
class SceneSingleton {
 public:
  // The registered instance, or null.
  static T* Instance() { return _instance; }

 protected:
  void RegisterInstance() { _instance = static_cast<T*>(this); }
  void UnregisterInstance() {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 private:
  // Only T can derive from SceneSingleton<T>, so the cast above is always right.
  friend T;
  SceneSingleton() = default;

  static inline T* _instance = nullptr;
};

}  // namespace game
