#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class ClockSource;
class Time;

// Routines, timed calls and wall-clock waits of one world, each owned by a component.
class Scheduler {
 public:
  Scheduler(const Time& time, const ClockSource& clock) : _time(time), _clock(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  TimerHandle CallAfter(Component& owner, std::function<void()> fn, double seconds);
  // The continuation runs on the main thread at frame step 7, unless cancelled first.
  TimerHandle WaitWallClock(Component& owner, double seconds, CancellationToken token,
                            std::function<void()> continuation);
  // The same wait, but it also ends early once the token is cancelled: the continuation
  // then runs (at frame step 7) with `cancelled` true, as an awaited task would resume.
  TimerHandle WaitWallClockOrCancel(Component& owner, double seconds, CancellationToken token,
                                    std::function<void(bool cancelled)> continuation);
  void Cancel(TimerHandle handle);
  void CancelAll(const Component& owner);

  // Frame step 4: routines resume, due timed calls run.
  void StepRoutinesAndTimers();
  // Frame step 7: wall-clock continuations run.
  void StepWallClock();

  size_t RoutineCount() const { return _routines.size(); }

 private:
  struct RoutineEntry {
    uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    double resumeAt;      // game or unscaled seconds, by the wait kind
    int64_t resumeFrame;  // earliest frame it may resume
    bool done;
  };
  struct TimerEntry {
    uint64_t id;
    Ref<Component> owner;
    double at;
    std::function<void()> fn;
    CancellationToken token;
    bool wallClock;
    bool done;
    std::function<void(bool)> ended;  // for waits that also end on cancellation
  };

  void Resume(RoutineEntry& e);
  bool Ready(const RoutineEntry& e) const;
  void Sweep();

  const Time& _time;
  const ClockSource& _clock;
  std::vector<RoutineEntry> _routines;
  std::vector<TimerEntry> _timers;
  std::vector<TimerEntry> _dueScratch;
  uint64_t _nextId = 0;
  int _stepping = 0;
};

}  // namespace engine
