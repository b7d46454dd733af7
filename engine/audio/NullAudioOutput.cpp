/*
 * Turns elapsed seconds into whole mixer frames, then either skips the voices forward or renders
 * them in blocks and keeps the samples up to a limit.
 */
#include "engine/audio/NullAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void NullAudioOutput::KeepMixed(size_t maxFrames) {
  _keepFrames = maxFrames;
  _kept.clear();
  _kept.reserve(maxFrames * SoftwareMixer::Channels);
}

void NullAudioOutput::Advance(double seconds) {
  if (!_mixer || seconds <= 0) return;
  // Whole frames only; the fraction is owed to the next call so no time is lost.
  _owedFrames += seconds * AudioClip::SampleRate;
  // The small bias keeps a sum that rounding left just short, such as 479.9999999, from being cut
  // to 479.
  auto frames = static_cast<int64_t>(_owedFrames + 1e-6);
  _owedFrames -= static_cast<double>(frames);
  if (_keepFrames == 0) {
    _mixer->Skip(frames);
    _framesMixed += frames;
    return;
  }
  while (frames > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frames, BlockFrames));
    _mixer->Render(_block.data(), n);
    const size_t room = _keepFrames * SoftwareMixer::Channels - _kept.size();
    // Once the buffer is full this is 0, but rendering goes on so the voices still advance.
    const size_t take = std::min(room, static_cast<size_t>(n) * SoftwareMixer::Channels);
    _kept.insert(_kept.end(), _block.begin(), _block.begin() + static_cast<std::ptrdiff_t>(take));
    frames -= n;
    _framesMixed += n;
  }
}

}  // namespace engine
