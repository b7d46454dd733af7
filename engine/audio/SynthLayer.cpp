/*
 * Checks a synth layer's fields when they are read, and renders the layer by adding it into a mono
 * buffer. Visit hands over to Check, whose limits keep durations above 0 and the envelope inside
 * each note, as Render and the envelope expect. Render goes through the notes, or makes a single
 * pass without them, and scales each wave or noise sample by the gain and envelope. All running
 * state is local to the call, so equal seeds and fields give equal output.
 */
#include "engine/audio/SynthLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kMaxSeconds = SynthLayer::MaxSeconds;
constexpr float kNyquist = 22050.0f;

// Small deterministic noise source: the same recipe always sounds the same.
struct Noise {
  uint32_t state;
  float Next() {
    // A linear congruential step that relies on unsigned 32-bit wraparound.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator are its weakest, so the top 24 are used; a float holds them
    // exactly, and they map to -1 up to just under 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// The phase is in cycles and must already be wrapped to 0..1. Noise gives 0 here because Render
// draws it from its own generator.
float Wave(SynthWave wave, double phase) {
  switch (wave) {
    case SynthWave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case SynthWave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case SynthWave::Triangle:
      // Starts at the peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
      return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case SynthWave::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case SynthWave::Noise:
      break;
  }
  return 0.0f;
}
}  // namespace

// A stage of length 0 fails its strict comparison, so its division is never reached. With duration
// 1, sustain 0.5 and release 0.4, time 0.8 gives 0.5 * 0.2 / 0.4 = 0.25.
float SynthLayer::Envelope::At(float t, float duration) const {
  if (t < 0 || t >= duration) return 0.0f;
  if (t < _attack) return t / _attack;
  if (t < _attack + _decay) return 1.0f - (1.0f - _sustain) * (t - _attack) / _decay;
  const float releaseAt = duration - _release;
  if (t < releaseAt) return _sustain;
  return _sustain * (duration - t) / _release;
}

void SynthLayer::Visit(Fields& f) {
  f("_wave", _wave);
  f("_start", _start);
  f("_duration", _duration);
  f("_frequency", _frequency);
  f("_endFrequency", _endFrequency);
  f("_gain", _gain);
  f("_envelope", _envelope);
  f("_notes", _notes);
  if (f.IsReading()) Check(f);
}

void SynthLayer::Check(Fields& f) const {
  // Written as a negated range so that NaN, which fails every comparison, is rejected too.
  if (!(_duration > 0 && _duration <= kMaxSeconds)) {
    f.Reject("_duration", "expected seconds above 0 and at most 60");
  }
  if (!(_start >= 0 && _start <= kMaxSeconds)) {
    f.Reject("_start", "expected seconds from 0 to 60");
  }
  if (!(_gain >= 0 && _gain <= 1)) f.Reject("_gain", "expected a gain from 0 to 1");
  const bool noise = _wave == SynthWave::Noise;
  for (auto [name, hz] : {std::pair{"_frequency", _frequency}, {"_endFrequency", _endFrequency}}) {
    if (!(hz >= 0 && hz <= kNyquist)) {
      f.Reject(name, "expected Hz from 0 to 22050");
    } else if (!noise && _notes.empty() && hz == 0) {
      f.Reject(name, "a tone without notes needs a frequency above 0");
    } else if (!noise && !_notes.empty() && hz != 0) {
      f.Reject(name, "a tone with notes takes its pitch from them; leave this at 0");
    }
  }
  // Render filters only when both ends of the sweep are above 0, so a single one would have no
  // effect.
  if (noise && ((_frequency == 0) != (_endFrequency == 0))) {
    f.Reject("_endFrequency", "a noise filter needs both frequencies, or neither");
  }
  const Envelope& e = _envelope;
  // The small allowance accepts stages that fill the note exactly but sum slightly over it in
  // floats.
  if (!(e._attack >= 0 && e._decay >= 0 && e._release >= 0) ||
      !(e._attack + e._decay + e._release <= _duration + 1e-6f)) {
    f.Reject("_envelope", "attack, decay and release must be 0 or more and fit in _duration");
  }
  if (!(e._sustain >= 0 && e._sustain <= 1)) {
    f.Reject("_envelope", "expected _sustain from 0 to 1");
  }
  for (size_t i = 0; i < _notes.size(); ++i) {
    const std::string& n = _notes[i];
    if (n == "-" || (noise ? n == "x" : NoteFrequency(n) >= 0)) continue;
    f.Reject("_notes",
             "entry " + std::to_string(i) + " \"" + n + "\" is not " +
                 (noise ? "a hit (expected x, or - for a rest)"
                        : "a note (expected a name such as C4, F#5, Bb3, or - for a rest)"));
  }
  if (End() > kMaxSeconds) f.Reject("_notes", "the layer runs past 60 seconds");
}

// Goes through MIDI numbers, where A4 is 69 at 440 Hz. For Bb3, B is 11, the flat makes it 10 and
// octave 3 adds 48, giving 58, or about 233.1 Hz.
float SynthLayer::NoteFrequency(const std::string& name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone, ++i;
  } else if (name[i] == 'b') {
    --semitone, ++i;
  }
  // Exactly one octave digit must remain, which turns away both "C#" and "C44".
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Rests count as well: three entries of 0.5 s starting at 1 s end at 2.5 s.
float SynthLayer::End() const {
  const size_t count = _notes.empty() ? 1 : _notes.size();
  return _start + _duration * static_cast<float>(count);
}

void SynthLayer::Render(std::vector<float>& out, int sampleRate, uint32_t seed) const {
  const size_t count = _notes.empty() ? 1 : _notes.size();
  const double rate = sampleRate;
  const int noteFrames = static_cast<int>(std::lround(_duration * rate));
  Noise noise{seed * 2654435761u + 1u};
  for (size_t n = 0; n < count; ++n) {
    if (!_notes.empty() && _notes[n] == "-") continue;
    float f0 = _frequency, f1 = _endFrequency;
    if (!_notes.empty() && _wave != SynthWave::Noise) f0 = f1 = NoteFrequency(_notes[n]);
    // Rounded from the layer's own time rather than summed from noteFrames, so rounding errors do
    // not pile up over a long run of notes.
    const int64_t first = std::lround((_start + _duration * static_cast<double>(n)) * rate);
    double phase = 0;
    float filtered = 0;
    for (int i = 0; i < noteFrames; ++i) {
      const int64_t at = first + i;
      if (at < 0 || at >= static_cast<int64_t>(out.size())) continue;
      const float t = static_cast<float>(i / rate);
      const float u = t / _duration;
      // Equal times give equal pitch ratios: a sweep from 400 to 100 Hz passes 200 Hz halfway.
      const float hz = f0 > 0 && f1 > 0 ? f0 * std::pow(f1 / f0, u) : 0.0f;
      float s;
      if (_wave == SynthWave::Noise) {
        s = noise.Next();
        if (hz > 0) {
          // Coefficient of a one-pole low-pass filter; a higher cut-off brings it nearer 1,
          // letting more of the noise through.
          const float a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / sampleRate);
          filtered += a * (s - filtered);
          s = filtered;
        }
      } else {
        s = Wave(_wave, phase);
        // Adding up the phase keeps the wave continuous while the pitch moves; the wrap below
        // keeps it in the range Wave needs.
        phase += hz / rate;
        phase -= std::floor(phase);
      }
      out[static_cast<size_t>(at)] += s * _gain * _envelope.At(t, _duration);
    }
  }
}

}  // namespace engine
