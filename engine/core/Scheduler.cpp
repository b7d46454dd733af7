/*
 * Runs coroutines and delayed callbacks for components, with one list for routines and one for
 * timers of both clocks. Starting or scheduling appends an entry under a new id; the step
 * functions run what is due and mark finished entries done. While _stepping is above zero nothing
 * is erased, and a later Sweep removes entries that are done or have lost their owner. Callbacks
 * may append during a step and so move the vectors, which is why entries are reached again by
 * index or id after user code has run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Start took the coroutine frames out of their Routine objects, so the frames still listed here
// have to be destroyed by hand.
Scheduler::~Scheduler() {
  for (auto& e : _routines) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty Routine yields id 0, which tests false; real ids start at 1.
  if (!h) return {};
  uint64_t id = ++_nextId;
  _routines.push_back(RoutineEntry{id, Ref<Component>(&owner), h, 0, 0, false});
  Resume(_routines.back());
  return {id};
}

void Scheduler::Resume(RoutineEntry& entry) {
  // Resuming may start routines and grow the list, so find the entry again afterwards.
  uint64_t id = entry.id;
  Routine::Handle h = entry.handle;
  ++_stepping;
  h.resume();
  --_stepping;
  auto it = std::find_if(_routines.begin(), _routines.end(),
                         [id](const RoutineEntry& e) { return e.id == id; });
  // The routine may have stopped itself while it ran. Its entry is then already done and must not
  // be given a new wait.
  if (it == _routines.end() || it->done) return;
  auto& p = h.promise();
  if (h.done() || p.failed) {
    if (p.failed) Log::Info("routine stopped by an error it did not handle");
    it->done = true;
    return;
  }
  // A wait lasts at least until the next frame: WaitSeconds(0) reached in frame 10 resumes in
  // frame 11. Timed waits count from now, so 0.5 seconds asked for at 2.0 is due at 2.5.
  it->resumeFrame = _time.FrameCount() + 1;
  switch (p.wait) {
    case Routine::WaitKind::GameSeconds:
      it->resumeAt = _time.TimeSeconds() + p.seconds;
      break;
    case Routine::WaitKind::UnscaledSeconds:
      it->resumeAt = _time.UnscaledTimeSeconds() + p.seconds;
      break;
    default:
      it->resumeAt = 0;
      break;
  }
}

// The frame test comes first, so a predicate is not called in the frame that began the wait. An
// empty predicate counts as fulfilled.
bool Scheduler::Ready(const RoutineEntry& e) const {
  if (_time.FrameCount() < e.resumeFrame) return false;
  const auto& p = e.handle.promise();
  switch (p.wait) {
    case Routine::WaitKind::GameSeconds:
      return _time.TimeSeconds() >= e.resumeAt;
    case Routine::WaitKind::UnscaledSeconds:
      return _time.UnscaledTimeSeconds() >= e.resumeAt;
    case Routine::WaitKind::Until:
      return !p.until || p.until();
    default:
      return true;
  }
}

// Only marks the entry, because the call may come from inside the very routine being stopped;
// Sweep does nothing then, and the frame outlives the call.
void Scheduler::Stop(RoutineHandle handle) {
  for (auto& e : _routines) {
    if (e.id == handle.id) e.done = true;
  }
  Sweep();
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : _routines) {
    if (e.owner.Get() == &owner) e.done = true;
  }
  Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& e : _routines) {
    // A done or ownerless entry may still be waiting for Sweep, so being listed is not enough.
    if (e.id == handle.id) return !e.done && e.owner;
  }
  return false;
}

TimerHandle Scheduler::CallAfter(Component& owner, std::function<void()> fn, double seconds) {
  uint64_t id = ++_nextId;
  _timers.push_back(TimerEntry{id,
                               Ref<Component>(&owner),
                               _time.TimeSeconds() + seconds,
                               std::move(fn),
                               {},
                               false,
                               false,
                               {}});
  return {id};
}

TimerHandle Scheduler::WaitWallClock(Component& owner, double seconds, CancellationToken token,
                                     std::function<void()> continuation) {
  uint64_t id = ++_nextId;
  _timers.push_back(TimerEntry{id,
                               Ref<Component>(&owner),
                               _clock.WallSeconds() + seconds,
                               std::move(continuation),
                               std::move(token),
                               true,
                               false,
                               {}});
  return {id};
}

// Fills ended and leaves fn empty; StepWallClock tells the two kinds of wait apart by that.
TimerHandle Scheduler::WaitWallClockOrCancel(Component& owner, double seconds,
                                             CancellationToken token,
                                             std::function<void(bool cancelled)> continuation) {
  uint64_t id = ++_nextId;
  _timers.push_back(TimerEntry{id,
                               Ref<Component>(&owner),
                               _clock.WallSeconds() + seconds,
                               {},
                               std::move(token),
                               true,
                               false,
                               std::move(continuation)});
  return {id};
}

void Scheduler::Cancel(TimerHandle handle) {
  for (auto& t : _timers) {
    if (t.id == handle.id) t.done = true;
  }
  Sweep();
}

void Scheduler::CancelAll(const Component& owner) {
  for (auto& t : _timers) {
    if (t.owner.Get() == &owner) t.done = true;
  }
  Sweep();
}

void Scheduler::StepRoutinesAndTimers() {
  ++_stepping;
  // Routines started during the loop have already run to their first wait, so the count taken here
  // leaves them for the next frame.
  const size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = _routines[i];
    if (e.done) continue;
    if (!e.owner) {
      e.done = true;
      continue;
    }
    // Indexed again because the predicate called by Ready may have started a routine and moved the
    // vector, leaving e dangling.
    if (Ready(e)) Resume(_routines[i]);
  }

  // Due calls run in time order; calls they schedule for now wait for the next frame.
  _dueScratch.clear();
  const double now = _time.TimeSeconds();
  for (auto& t : _timers) {
    if (!t.done && !t.wallClock && t.at <= now) {
      // Copies only what sorting and lookup need. The callback stays in _timers, where a
      // cancellation by an earlier callback of this step is still noticed.
      _dueScratch.push_back(TimerEntry{t.id, t.owner, t.at, {}, {}, false, false, {}});
    }
  }
  // With calls due at 1.2 and 1.1 and the time at 1.25, the one for 1.1 runs first; equal times
  // keep their scheduling order.
  std::stable_sort(_dueScratch.begin(), _dueScratch.end(),
                   [](const TimerEntry& a, const TimerEntry& b) { return a.at < b.at; });
  for (auto& due : _dueScratch) {
    for (auto& t : _timers) {
      if (t.id != due.id || t.done) continue;
      t.done = true;
      if (t.owner) {
        // Moved to a local because the callback may schedule more timers and reallocate the vector
        // that holds it.
        auto fn = std::move(t.fn);
        fn();
      }
      break;
    }
  }
  --_stepping;
  Sweep();
}

void Scheduler::StepWallClock() {
  ++_stepping;
  const double now = _clock.WallSeconds();
  const size_t count = _timers.size();
  for (size_t i = 0; i < count; ++i) {
    if (_timers[i].done || !_timers[i].wallClock) continue;
    if (!_timers[i].owner) {
      _timers[i].done = true;
      continue;
    }
    const bool cancelled = _timers[i].token.IsCancellationRequested();
    // A cancelled plain wait is dropped without running anything. A wait with ended goes on, and
    // gets true even if its time has also come.
    if (cancelled && !_timers[i].ended) {
      _timers[i].done = true;
      continue;
    }
    if (cancelled || _timers[i].at <= now) {
      _timers[i].done = true;
      if (_timers[i].ended) {
        auto ended = std::move(_timers[i].ended);
        ended(cancelled);
      } else {
        auto fn = std::move(_timers[i].fn);
        fn();
      }
    }
  }
  --_stepping;
  Sweep();
}

// Destroying a coroutine is allowed only while it is suspended, so nothing is removed until every
// nested step and resume has returned.
void Scheduler::Sweep() {
  if (_stepping > 0) return;
  std::erase_if(_routines, [](RoutineEntry& e) {
    if (!e.done && e.owner) return false;
    if (e.handle) e.handle.destroy();
    return true;
  });
  std::erase_if(_timers, [](const TimerEntry& t) { return t.done || !t.owner; });
}

}  // namespace engine
