/*
 * Applies queued commands to the voices, then either renders them into a stereo buffer or skips
 * them forward. Commands are drained before the voices move, so a change lands on a block
 * boundary. Voice state belongs to the pulling thread, which reports back through the position and
 * ended arrays. Stopped and played-out voices both leave through End.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cstring>

namespace engine {

SoftwareMixer::SoftwareMixer() {
  _busGain.fill(1.0f);
}

// The position is stored before the generation's release store, so a reader that acquires the
// generation also sees the final position.
void SoftwareMixer::End(Voice& v, size_t index) {
  v.active = false;
  _position[index].store(v.position, std::memory_order_relaxed);
  _ended[index].store(v.generation, std::memory_order_release);
}

// Bus -1, or an index out of range, means unity gain.
float SoftwareMixer::BusGain(int bus) const {
  return bus >= 0 && bus < MaxBuses ? _busGain[static_cast<size_t>(bus)] : 1.0f;
}

void SoftwareMixer::Apply(const AudioCommand& c) {
  if (c.kind == AudioCommand::Kind::SetBus) {
    if (c.index >= 0 && c.index < MaxBuses) _busGain[static_cast<size_t>(c.index)] = c.gain;
    return;
  }
  if (c.index < 0 || c.index >= MaxVoices) return;
  const size_t i = static_cast<size_t>(c.index);
  Voice& v = _voices[i];
  switch (c.kind) {
    case AudioCommand::Kind::Start:
      v.active = true;
      v.generation = c.generation;
      v.samples = c.samples;
      v.count = c.count;
      v.position = std::clamp<int64_t>(c.position, 0, c.count);
      v.loop = c.loop;
      v.gain = c.gain;
      v.bus = c.bus;
      // A fresh voice starts at its level; only later changes glide.
      v.current = v.target = c.gain * BusGain(c.bus);
      v.rampLeft = 0;
      _position[i].store(v.position, std::memory_order_relaxed);
      break;
    case AudioCommand::Kind::SetVoice:
      // A change addressed to another use of this slot must not touch the sound playing in it now.
      if (v.generation != c.generation) break;
      v.gain = c.gain;
      v.loop = c.loop;
      v.bus = c.bus;
      break;
    case AudioCommand::Kind::Stop:
      // End publishes the voice's generation, so it must first be the one being stopped.
      v.generation = c.generation;
      End(v, i);
      break;
    case AudioCommand::Kind::SetBus:
      break;
  }
}

void SoftwareMixer::Render(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * Channels);
  _commands.TryDrain([this](const AudioCommand& c) { Apply(c); });
  for (size_t vi = 0; vi < _voices.size(); ++vi) {
    Voice& v = _voices[vi];
    if (!v.active) continue;
    if (const float target = v.gain * BusGain(v.bus); target != v.target) {
      v.target = target;
      // Gliding from the current gain avoids a jump when the target moves mid-ramp; from 1.0 to
      // 0.5 the step is -0.5 / 256.
      v.step = (target - v.current) / RampFrames;
      v.rampLeft = RampFrames;
    }
    if (!v.samples) {  // started while nobody listened: silent to its end
      Advance(v, vi, frames);
      continue;
    }
    // An empty clip ends before a sample is read, even when it loops.
    bool ended = v.count <= 0;
    for (int i = 0; i < frames && !ended; ++i) {
      // The last ramp frame takes the target itself, so rounding in the steps leaves no offset.
      if (v.rampLeft > 0) v.current = --v.rampLeft == 0 ? v.target : v.current + v.step;
      const float s = v.samples[v.position] * v.current;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      if (++v.position >= v.count) {
        if (v.loop) {
          v.position = 0;
        } else {
          ended = true;
        }
      }
    }
    if (ended) {
      End(v, vi);
    } else {
      _position[vi].store(v.position, std::memory_order_relaxed);
    }
  }
  for (int i = 0; i < frames * Channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SoftwareMixer::Skip(int64_t frames) {
  _commands.TryDrain([this](const AudioCommand& c) { Apply(c); });
  for (size_t vi = 0; vi < _voices.size(); ++vi) {
    Voice& v = _voices[vi];
    if (!v.active) continue;
    // Nothing is heard here, so the gain jumps to its target and no glide is left for later.
    v.current = v.target = v.gain * BusGain(v.bus);
    v.rampLeft = 0;
    Advance(v, vi, frames);
  }
}

void SoftwareMixer::Advance(Voice& v, size_t index, int64_t frames) {
  v.position += frames;
  if (v.position < v.count) {
    _position[index].store(v.position, std::memory_order_relaxed);
  } else if (v.loop && v.count > 0) {
    // Several loops may pass in one call: position 250 in a 100-frame clip becomes 50.
    v.position %= v.count;
    _position[index].store(v.position, std::memory_order_relaxed);
  } else {
    v.position = v.count;
    End(v, index);
  }
}

}  // namespace engine
