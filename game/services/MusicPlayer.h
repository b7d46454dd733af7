#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "game/common/SceneSingleton.h"
#include "game/data/SmoothingConfiguration.h"

namespace game {

// The background music: authored tracks, each on its own source, played one after
// another in an order shuffled once, each faded in and out, with a pause between them.
// The loop waits on cancellable wall-clock timers; skipping and destruction cancel the
// wait under way.
class MusicPlayer final : public engine::Component, public SceneSingleton<MusicPlayer> {
  ENGINE_COMPONENT(MusicPlayer)
 public:
  static constexpr const char* kPlaybackInterrupted = "Playback of current music is interrupted";
  static constexpr const char* kTransitionInterrupted = "Transition between songs was interrupted";
  static constexpr const char* kDisabled = "Music Player is disabled";

  // Skips ahead: ends the wait under way (a track or the pause after it), once.
  void PlayNext();
  // Starts the loop; it runs at once up to its first wait.
  void PlayMusicInLoop();
  // Starts the current track with its volume envelope; `ended` runs once the clip's
  // length has passed on the wall clock, or early with true once the token is cancelled.
  engine::TimerHandle PlaySingleEntry(engine::CancellationToken token,
                                      std::function<void(bool cancelled)> ended);
  // Stops the current track and moves on to the next in the shuffled order.
  void OnMusicComplete();

  const std::vector<engine::Ref<engine::AudioSource>>& OrderedSource() const {
    return _orderedSource;
  }
  int CurrentIndex() const { return _currentIndex; }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Makes the next track's samples a little each frame while this one plays, so the change
  // of track does not make a long clip in one frame.
  void Update() override;

 private:
  bool Running() const { return Enabled() && !_destroyed; }
  void NewToken();
  // Waits on the wall clock until the time is up or the token is cancelled, then `then`.
  engine::TimerHandle Wait(double seconds, engine::CancellationToken token,
                           std::function<void(bool cancelled)> then);
  void ResumeWait(bool cancelled);
  void PlaybackEnded(bool cancelled);
  void PauseEnded(bool cancelled);
  // Runs a step of the loop; a fault in it ends the loop and is logged.
  void Guarded(const std::function<void()>& step);

  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  float _delayBetweenPlaybacks = 0;
  SmoothingConfiguration _fadeInConfiguration;
  SmoothingConfiguration _fadeOutConfiguration;

  std::vector<engine::Ref<engine::AudioSource>> _orderedSource;
  int _currentIndex = 0;
  engine::TimerHandle _currentPlayTask;
  std::optional<engine::CancellationTokenSource> _tokenSource;
  engine::CancellationToken _currentToken;
  engine::Sequence _playbackSq;
  // The continuation of the wait under way: a destroyed owner's waits never resume, so
  // destruction resumes it itself.
  std::function<void(bool)> _pendingWait;
  bool _destroyed = false;
};

}  // namespace game
