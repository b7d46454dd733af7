#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

// No device: moves playback on at the pace of the wall clock, on the main thread, so
// sources still finish on time. Asked to keep what it mixes, it really mixes.
class NullAudioOutput final : public AudioOutput {
 public:
  void Start(SoftwareMixer& mixer) override { _mixer = &mixer; }
  void Stop() override { _mixer = nullptr; }
  void Advance(double seconds) override;
  std::string_view Name() const override { return "null"; }
  bool Audible() const override { return _keepFrames > 0; }

  // Keeps up to maxFrames of mixed stereo frames (reserved now, so mixing stays allocation free).
  void KeepMixed(size_t maxFrames);
  const std::vector<float>& Mixed() const { return _kept; }
  void ClearMixed() { _kept.clear(); }
  int64_t FramesMixed() const { return _framesMixed; }

 private:
  static constexpr int BlockFrames = 1024;

  SoftwareMixer* _mixer = nullptr;
  double _owedFrames = 0;
  int64_t _framesMixed = 0;
  size_t _keepFrames = 0;
  std::vector<float> _kept;
  std::array<float, BlockFrames * SoftwareMixer::Channels> _block{};
};

}  // namespace engine
