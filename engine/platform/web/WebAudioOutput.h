#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"

namespace engine {

// Sound through the page's Web Audio: an audio worklet plays, on the audio thread, blocks
// the page's thread mixes a few ahead and sends it (a script processor where a page has no
// worklet). Browsers keep sound off until a person touches the page, so the output
// starts on the first touch, click or key; until then (and while the page is hidden, when
// the context is suspended) playback moves on silently, so sources still finish on time.
class WebAudioOutput final : public AudioOutput {
 public:
  // Null when the browser has no Web Audio.
  static std::unique_ptr<WebAudioOutput> Open(std::string& error);
  ~WebAudioOutput() override;

  void Start(SoftwareMixer& mixer) override;
  void Stop() override;
  void Advance(double seconds) override;
  std::string_view Name() const override { return "webaudio"; }

  // Called by the page for each block: interleaved stereo, `frames` long.
  float* Render(int frames);

 private:
  WebAudioOutput() = default;

  SoftwareMixer* _mixer = nullptr;
  NullAudioOutput _silent;
  std::vector<float> _block;
};

}  // namespace engine
