#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SynthLayer.h"
#include "engine/audio/WavFile.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"

namespace engine {

// A sound: mono samples at the mixer's rate, read from a WAV file in content or synthesized
// from layers. Samples are made on first use, once; the length is known without them.
class AudioClip final : public Asset {
  ENGINE_ASSET(AudioClip)
 public:
  static constexpr int SampleRate = 44100;

  // A clip made in code (tests, tools).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples);

  const std::string& Name() const { return _name; }
  // Seconds.
  float Length() const { return static_cast<float>(SampleCount()) / SampleRate; }
  int64_t SampleCount() const;
  const std::vector<float>& Samples() const;
  // Makes a synthesized clip's samples one layer a call, so a long clip is made over
  // several frames instead of stalling the one that first plays it; a WAV clip is read
  // whole. True once Samples() is ready. Never on the audio thread.
  bool PrepareStep() const;
  bool IsSynthesized() const { return _file.empty(); }

  void Visit(Fields& f) override;

 private:
  void Generate() const;
  void RenderLayer() const;

  std::string _name;
  std::string _file;  // content-relative WAV path, or empty for a synthesized clip
  std::vector<SynthLayer> _layers;

  WavFile _wav;
  mutable std::once_flag _generated;
  mutable std::vector<float> _samples;
  mutable size_t _layersRendered = 0;  // into _samples, before they are ready
  mutable bool _ready = false;
};

}  // namespace engine
