/*
 * Plays tracks in an endless loop built from timer callbacks. Awake shuffles the sources and calls
 * PlayMusicInLoop; PlaySingleEntry starts a track and waits out its length, PlaybackEnded moves
 * the index on and waits for the pause, and PauseEnded starts the loop again. One continuation,
 * _pendingWait, and one token serve whichever wait is under way, so a new wait needs a new token
 * first. Cancelling the token cuts the wait short but keeps the loop going, unless the player is
 * disabled or destroyed.
 */
#include "game/services/MusicPlayer.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/common/IEnumerableExtensions.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MusicPlayer)

void MusicPlayer::Visit(engine::Fields& f) {
  f("_audioSources", _audioSources);
  f("_delayBetweenPlaybacks", _delayBetweenPlaybacks);
  f("_fadeInConfiguration", _fadeInConfiguration);
  f("_fadeOutConfiguration", _fadeOutConfiguration);
}

void MusicPlayer::CheckContent(const ContentReport& report) const {
  for (size_t i = 0; i < _audioSources.size(); ++i) {
    if (!_audioSources[i]) {
      report("_audioSources/" + std::to_string(i), "expected the audio source of a track");
    } else if (!_audioSources[i]->Clip()) {
      report("_audioSources/" + std::to_string(i), "the track's audio source has no clip");
    }
  }
  if (_delayBetweenPlaybacks < 0) report("_delayBetweenPlaybacks", "expected 0 seconds or more");
}

void MusicPlayer::Awake() {
  RegisterInstance();
  for (auto& source : _audioSources) {
    if (source) source->Stop();
  }
  _orderedSource = IEnumerableExtensions::Shuffle(_audioSources, GetWorld().GetRandom());
  _currentIndex = 0;
  PlayMusicInLoop();
}

void MusicPlayer::Update() {
  if (_orderedSource.empty()) return;
  // Wraps like OnMusicComplete: with 3 tracks, index 2 is followed by 0. A single track is its own
  // next.
  const size_t next = static_cast<size_t>(_currentIndex + 1) % _orderedSource.size();
  const engine::AudioSource* source = _orderedSource[next].Get();
  if (const engine::AudioClip* clip = source ? source->Clip().Get() : nullptr) {
    (void)clip->PrepareStep();
  }
}

void MusicPlayer::OnDestroy() {
  // Set before ResumeWait, so the resumed continuation finds the player not running and ends
  // instead of scheduling another wait.
  _destroyed = true;
  SetEnabled(false);
  if (_tokenSource) _tokenSource->Cancel();
  // The scheduler drops the waits of a destroyed owner; resume the one under way here so
  // the loop ends the way a cancelled wait ends it.
  ResumeWait(true);
  UnregisterInstance();
}

void MusicPlayer::NewToken() {
  // A cancelled source stays cancelled, so each wait gets a fresh one; reusing it would end the
  // next wait at once.
  _tokenSource.emplace();
  _currentToken = _tokenSource->Token();
}

void MusicPlayer::PlayNext() {
  if (_tokenSource && !_tokenSource->IsCancellationRequested()) _tokenSource->Cancel();
}

void MusicPlayer::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    // Drops the continuation, so a later ResumeWait cannot revive a loop that has stopped.
    _pendingWait = nullptr;
    engine::Log::Info(std::string("Music Player stopped: ") + e.what());
  }
}

void MusicPlayer::PlayMusicInLoop() {
  if (!Running() || _orderedSource.empty()) return;
  Guarded([this] {
    NewToken();
    _currentPlayTask =
        PlaySingleEntry(_currentToken, [this](bool cancelled) { PlaybackEnded(cancelled); });
  });
}

// Throws for an index outside the list, a lost source or a missing clip. The loop calls it inside
// Guarded, which logs the fault; a direct caller receives the exception.
engine::TimerHandle MusicPlayer::PlaySingleEntry(engine::CancellationToken token,
                                                 std::function<void(bool cancelled)> ended) {
  if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_orderedSource.size())) {
    throw std::out_of_range("no track at position " + std::to_string(_currentIndex));
  }
  engine::AudioSource* source = _orderedSource[_currentIndex].Get();
  if (!source) throw std::runtime_error("the audio source of a track is gone");
  const engine::AudioClip* clip = source->Clip().Get();
  if (!clip) throw std::runtime_error("a track's audio source has no clip");
  const float length = clip->Length();
  const float fadeIn = _fadeInConfiguration.Duration, fadeOut = _fadeOutConfiguration.Duration;

  // Ends the previous envelope first, so two sequences do not write volumes at the same time.
  _playbackSq.Kill();
  auto& tweens = GetWorld().System<engine::TweenSystem>();
  engine::Ref<engine::AudioSource> target = source;
  auto volume = [target](float v) {
    if (target) target->SetVolume(v);
  };
  // A clip shorter than its two fades has no hold: it fades straight out again.
  _playbackSq = tweens.CreateSequence().SetTarget(source);
  // A clip of 180 seconds with fades of 2 and 3 holds full volume for 175, so the envelope ends
  // with the clip.
  _playbackSq.Append(tweens.Float(0, 1, volume, fadeIn).SetEase(_fadeInConfiguration.Ease))
      .AppendInterval(length - fadeIn - fadeOut)
      .Append(tweens.Float(1, 0, volume, fadeOut).SetEase(_fadeOutConfiguration.Ease));
  // Silenced before playing, so the track is not heard at its old volume before the fade begins.
  source->SetVolume(0);
  source->Play();

  return Wait(length, std::move(token), std::move(ended));
}

engine::TimerHandle MusicPlayer::Wait(double seconds, engine::CancellationToken token,
                                      std::function<void(bool cancelled)> then) {
  // Stored here rather than in the timer's callback, so OnDestroy can run it when the scheduler no
  // longer will.
  _pendingWait = std::move(then);
  return GetWorld().GetScheduler().WaitWallClockOrCancel(
      *this, seconds, std::move(token), [this](bool cancelled) { ResumeWait(cancelled); });
}

void MusicPlayer::ResumeWait(bool cancelled) {
  // Moved out and cleared before the call, because the continuation may start another Wait that
  // fills the field again. A second resume of the same wait finds it empty and does nothing.
  if (auto pending = std::move(_pendingWait)) {
    _pendingWait = nullptr;
    pending(cancelled);
  }
}

void MusicPlayer::PlaybackEnded(bool cancelled) {
  if (cancelled) engine::Log::Info(kPlaybackInterrupted);
  // Checked before OnMusicComplete, so a disabled player leaves its index on the current track.
  if (!Running()) {
    engine::Log::Info(kDisabled);
    return;
  }
  Guarded([this] {
    // After a skip the old token is already cancelled; renewing it lets the pause run its full
    // time.
    NewToken();
    OnMusicComplete();
    Wait(_delayBetweenPlaybacks, _currentToken, [this](bool c) { PauseEnded(c); });
  });
}

void MusicPlayer::PauseEnded(bool cancelled) {
  if (cancelled) engine::Log::Info(kTransitionInterrupted);
  // A cancelled pause also continues here, so skipping during the pause starts the next track
  // right away.
  PlayMusicInLoop();
}

void MusicPlayer::OnMusicComplete() {
  if (_orderedSource.empty()) return;
  // Stops the source before the index moves, while it still points at the track that ended.
  if (engine::AudioSource* source = _orderedSource[_currentIndex].Get()) source->Stop();
  _currentIndex = (_currentIndex + 1) % static_cast<int>(_orderedSource.size());
}

}  // namespace game
