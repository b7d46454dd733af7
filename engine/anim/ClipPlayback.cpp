/*
 * Plays one clip on an object and those below it: moves time on, writes the curve values and
 * invokes the events passed. Start only records the clip, root and time; the first Advance binds
 * curves to targets, and later steps reuse those bindings. Events can call back into this
 * playback, so Start and Stop raise a generation counter that tells a running step to give up.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetStore.h"
#include "engine/data/Operations.h"

namespace engine {

// Looks through the built-in names first, so a registered property cannot replace one of them. The
// setter is non-null only for Custom, and false means that nobody knows the name.
bool ClipPlayback::ParseChannel(const std::string& property, Channel& channel,
                                AnimatedProperties::Setter& setter) {
  struct Named {
    const char* name;
    Channel channel;
  };
  static const Named builtIn[] = {
      {"localPosition.x", Channel::PositionX}, {"localPosition.y", Channel::PositionY},
      {"localPosition.z", Channel::PositionZ}, {"localEulerAngles.x", Channel::EulerX},
      {"localEulerAngles.y", Channel::EulerY}, {"localEulerAngles.z", Channel::EulerZ},
      {"localScale.x", Channel::ScaleX},       {"localScale.y", Channel::ScaleY},
      {"localScale.z", Channel::ScaleZ},       {"active", Channel::Active},
  };
  for (const Named& n : builtIn) {
    if (property == n.name) {
      channel = n.channel;
      setter = nullptr;
      return true;
    }
  }
  setter = AnimatedProperties::Instance().Find(property);
  channel = Channel::Custom;
  return setter != nullptr;
}

void ClipPlayback::Start(const AnimationClip* clip, Object& root, float time) {
  ++_generation;
  _clip = clip;
  _root = &root;
  float len = clip ? clip->Length() : 0.0f;
  // Starting at 2.5 in a clip of length 2 gives 2; without a clip the time is 0.
  _time = std::clamp(time, 0.0f, len);
  _elapsed = _time;
  _playing = true;
  // The old bindings belong to the previous clip and root, so the next Advance looks the targets
  // up anew.
  _bound = false;
  _firstStep = true;
}

void ClipPlayback::Stop() {
  ++_generation;
  _playing = false;
  _clip = nullptr;
}

float ClipPlayback::NormalizedTime() const {
  // Without a clip or a length the state counts as played through, so exit times up to 1 are met
  // at once.
  if (!_clip || _clip->Length() <= 0) return 1.0f;
  return _elapsed / _clip->Length();
}

void ClipPlayback::Bind(AnimationSystem* system) {
  // Set before any lookup can fail, so curves without a target are not searched for again each
  // frame.
  _bound = true;
  _bindings.clear();
  _slots.clear();
  if (!_clip || !_root) return;
  const auto& curves = _clip->Curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    Binding b{static_cast<int>(i), -1, Channel::Custom, nullptr};
    if (!ParseChannel(c.property, b.channel, b.setter)) {
      if (system && system->ShouldReport(_clip, static_cast<int>(i))) {
        system->Report({_clip->FileName(), "/fields/_curves/" + std::to_string(i) + "/property",
                        "unknown animated property \"" + c.property + "\""});
      }
      continue;
    }
    Transform* t = _root->GetTransform().Find(c.path);
    if (!t) {
      if (system && system->ShouldReport(_clip, static_cast<int>(i))) {
        system->Report({_clip->FileName(), "/fields/_curves/" + std::to_string(i) + "/path",
                        "no object \"" + c.path + "\" below \"" + _root->Name() + "\""});
      }
      continue;
    }
    Object* target = &t->GetObject();
    auto slot = std::find_if(_slots.begin(), _slots.end(),
                             [target](const Slot& s) { return s.target.Get() == target; });
    if (slot == _slots.end()) {
      // All curves on one object share a slot. Its angles start from the current ones, so an axis
      // without a curve keeps the value it had when bound.
      _slots.push_back(Slot{target, t->LocalEulerAngles(), false});
      slot = _slots.end() - 1;
    }
    b.slot = static_cast<int>(slot - _slots.begin());
    _bindings.push_back(b);
  }
}

void ClipPlayback::Sample() {
  if (!_clip) return;
  const auto& curves = _clip->Curves();
  for (Slot& s : _slots) s.eulerTouched = false;
  for (const Binding& b : _bindings) {
    Slot& slot = _slots[static_cast<size_t>(b.slot)];
    Object* o = slot.target.Get();
    // The target may be gone since binding; its curves are then passed over.
    if (!o) continue;
    float v = curves[static_cast<size_t>(b.curve)].curve.Evaluate(_time);
    Transform& t = o->GetTransform();
    switch (b.channel) {
      case Channel::PositionX:
      case Channel::PositionY:
      case Channel::PositionZ: {
        glm::vec3 p = t.LocalPosition();
        // Turns the channel into a component index from 0 to 2, which needs the X, Y and Z
        // channels to be consecutive in the enum.
        p[static_cast<int>(b.channel) - static_cast<int>(Channel::PositionX)] = v;
        t.SetLocalPosition(p);
        break;
      }
      case Channel::EulerX:
      case Channel::EulerY:
      case Channel::EulerZ:
        slot.euler[static_cast<int>(b.channel) - static_cast<int>(Channel::EulerX)] = v;
        // Angles are only gathered here and written after the loop, so each object gets one
        // rotation update with all its axes in it.
        slot.eulerTouched = true;
        break;
      case Channel::ScaleX:
      case Channel::ScaleY:
      case Channel::ScaleZ: {
        glm::vec3 s = t.LocalScale();
        s[static_cast<int>(b.channel) - static_cast<int>(Channel::ScaleX)] = v;
        t.SetLocalScale(s);
        break;
      }
      case Channel::Active:
        // Compared first, so SetActive is called on a change and not every frame.
        if (o->ActiveSelf() != (v > 0.5f)) o->SetActive(v > 0.5f);
        break;
      case Channel::Custom:
        b.setter(*o, v);
        break;
    }
  }
  for (Slot& s : _slots) {
    if (s.eulerTouched && s.target) s.target->GetTransform().SetLocalEulerAngles(s.euler);
  }
}

bool ClipPlayback::FireEvents(float from, float to, AnimationSystem& system) {
  if (!_clip || !_root) return true;
  // Compared after each event: if it differs, the event has started or stopped this playback and
  // the list being walked may belong to another clip.
  const uint32_t generation = _generation;
  const auto& events = _clip->Events();
  for (size_t i = 0; i < events.size(); ++i) {
    const ClipEvent& e = events[i];
    // The range excludes from and includes to, so an event at 0.5 fires in the step 0 to 0.5 and
    // not again in 0.5 to 1. The first step also includes from, or an event exactly at the start
    // time would be missed.
    bool inside = e.time <= to && (e.time > from || (_firstStep && e.time >= from));
    if (!inside) continue;
    if (!Operations::Instance().Invoke(*_root, e.function) &&
        system.ShouldReport(_clip, -1 - static_cast<int>(i))) {
      system.Report({_clip->FileName(), "/fields/_events/" + std::to_string(i) + "/function",
                     "no component on \"" + _root->Name() + "\" offers \"" + e.function + "\""});
    }
    // False makes Advance return without overwriting what the event has just set up.
    if (generation != _generation || !_root) return false;
  }
  return true;
}

void ClipPlayback::Advance(float dt, AnimationSystem& system) {
  if (!_playing || !_root) return;
  if (!_bound) Bind(&system);
  // Time does not run backwards: a negative step, as from a negative state speed, holds the pose.
  dt = std::max(dt, 0.0f);
  const float len = _clip ? _clip->Length() : 0.0f;
  float from = _time;
  _elapsed += dt;
  // A clip without length is a single pose at time 0: sampled on each step, with its events at 0
  // fired on the first.
  if (len <= 0) {
    _time = 0;
    Sample();
    if (_firstStep && !FireEvents(0, 0, system)) return;
    _firstStep = false;
    return;
  }
  if (!_clip->Loop()) {
    // Once time has reached the length, from equals to and no event fires again.
    _time = std::min(_time + dt, len);
    Sample();
    if (!FireEvents(from, _time, system)) return;
    _firstStep = false;
    return;
  }
  // With length 2, time 1.5 and dt 1, to is 2.5: the events up to 2 fire, then to becomes 0.5 and
  // the next pass runs on from 0.
  float to = from + dt;
  // Each pass of the loop fires its own events; a huge step is capped at a few passes.
  for (int pass = 0; to >= len && pass < 4; ++pass) {
    _time = len;
    if (!FireEvents(from, len, system)) return;
    _firstStep = false;
    from = 0;
    to -= len;
  }
  // With length 1 and to at 6.25, four passes leave 2.25 and fmod gives 0.25; the events of the
  // dropped passes do not fire.
  _time = to >= len ? std::fmod(to, len) : to;
  Sample();
  if (!FireEvents(from, _time, system)) return;
  _firstStep = false;
}

}  // namespace engine
