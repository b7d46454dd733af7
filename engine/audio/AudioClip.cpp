/*
 * Fills a clip's sample buffer from one of three sources: a WAV file, rendered synth layers, or
 * samples handed over in code. Visit checks the authored fields and opens the WAV, but decoding
 * waits for Samples, which runs Generate once. PrepareStep may render layers ahead of that, and
 * Generate continues from the shared _layersRendered count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/data/AssetStore.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_ASSET(AudioClip)

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->_name = std::move(name);
  clip->_samples = std::move(samples);
  // Uses up the once flag, so Samples never runs Generate, which would overwrite the given samples
  // with zeros.
  std::call_once(clip->_generated, [] {});
  return clip;
}

void AudioClip::Visit(Fields& f) {
  f("_name", _name);
  f("_file", _file);
  f("_layers", _layers);
  if (!f.IsReading()) return;
  if (_name.empty()) f.Reject("_name", "a clip needs a name");
  if (_file.empty() == _layers.empty()) {
    f.Reject("_layers", "give either a WAV _file or synth _layers, not both or neither");
    return;
  }
  if (_file.empty()) return;
  AssetStore* store = f.Assets();
  auto path = store ? store->ResolveFile(_file) : std::nullopt;
  if (!path) {
    f.Reject("_file", "\"" + _file + "\" is not a file inside the content folder");
    // With the path gone the clip counts as synthesized with no layers: its length is 0 and _wav
    // is never read.
    _file.clear();
    return;
  }
  if (std::string fault = _wav.Open(*path); !fault.empty()) {
    f.Reject("_file", "\"" + _file + "\": " + fault);
  }
}

int64_t AudioClip::SampleCount() const {
  if (!_file.empty()) return _wav.FramesAt(SampleRate);
  if (_layers.empty()) return static_cast<int64_t>(_samples.size());
  float end = 0;
  for (const auto& layer : _layers) end = std::max(end, layer.End());
  // Bounded even for a recipe that failed its checks, so playing it cannot blow up.
  return std::lround(std::clamp(end, 0.0f, SynthLayer::MaxSeconds) * SampleRate);
}

const std::vector<float>& AudioClip::Samples() const {
  std::call_once(_generated, [this] { Generate(); });
  _ready = true;
  return _samples;
}

bool AudioClip::PrepareStep() const {
  if (_ready) return true;
  // The last layer is left to Samples, which also scales the peak. With three layers, two calls
  // return false and the third finishes.
  if (!_file.empty() || _layersRendered + 1 >= _layers.size()) {
    (void)Samples();
    return true;
  }
  RenderLayer();
  return false;
}

void AudioClip::RenderLayer() const {
  // Only before the first layer, since clearing again would erase those already mixed in.
  if (_layersRendered == 0) _samples.assign(static_cast<size_t>(SampleCount()), 0.0f);
  _layers[_layersRendered].Render(_samples, SampleRate, static_cast<uint32_t>(_layersRendered));
  ++_layersRendered;
}

void AudioClip::Generate() const {
  if (!_file.empty()) {
    _samples = _wav.Decode(SampleRate);
    // Pads or cuts the decoded data to the length already reported by SampleCount.
    _samples.resize(static_cast<size_t>(SampleCount()));
    return;
  }
  if (_layers.empty()) _samples.assign(static_cast<size_t>(SampleCount()), 0.0f);
  while (_layersRendered < _layers.size()) RenderLayer();
  // Layers that add up past full scale are brought back down rather than clipped.
  float peak = 0;
  for (float s : _samples) peak = std::max(peak, std::abs(s));
  // A peak of 1.6 turns a 0.8 sample into 0.5; quieter clips keep their level.
  if (peak > 1.0f) {
    for (float& s : _samples) s /= peak;
  }
}

}  // namespace engine
