#pragma once
#include <string>
#include <vector>

#include "engine/data/Fields.h"

namespace engine {

enum class SynthWave { Sine = 0, Square, Triangle, Saw, Noise };

// One voice of a synthesized clip: a tone, a sweep, filtered noise, or a short run of notes,
// shaped by an envelope. A clip sums its layers.
struct SynthLayer {
  struct Envelope {
    float _attack = 0;   // seconds from silence to full
    float _decay = 0;    // seconds from full down to sustain
    float _sustain = 1;  // level held until the release, 0..1
    float _release = 0;  // seconds down to silence at the end of each note
    void Visit(Fields& f) {
      f("_attack", _attack);
      f("_decay", _decay);
      f("_sustain", _sustain);
      f("_release", _release);
    }
    float At(float t, float duration) const;
  };

  SynthWave _wave = SynthWave::Sine;
  float _start = 0;     // seconds into the clip
  float _duration = 0;  // seconds of the tone, or of each note
  // Pitch in Hz at the start and at the end (an exponential sweep). For noise it is the
  // cut-off of a low-pass filter, 0 for none. Tones with notes leave both at 0.
  float _frequency = 0;
  float _endFrequency = 0;
  float _gain = 1;  // 0..1
  Envelope _envelope;
  // "C4", "F#5", "Bb3", one per _duration; "-" is a rest. Noise layers write "x" for a hit.
  std::vector<std::string> _notes;

  static constexpr float MaxSeconds = 60.0f;  // longer is surely a typo

  void Visit(Fields& f);

  // Seconds from the clip's start to the end of this layer.
  float End() const;
  // Adds the layer into out (mono, sampleRate); seed keeps noise repeatable.
  void Render(std::vector<float>& out, int sampleRate, uint32_t seed) const;

  // Frequency of a note name, or a negative number when it is not one.
  static float NoteFrequency(const std::string& name);

 private:
  void Check(Fields& f) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SynthWave, "Sine", "Square", "Triangle", "Saw", "Noise")
