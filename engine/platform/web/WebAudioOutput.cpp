#include "engine/platform/web/WebAudioOutput.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

namespace {

constexpr int kBlockFrames = 1024;  // about 23 ms: the shortest block browsers play smoothly
WebAudioOutput* g_output = nullptr;

// The bodies are JavaScript.
// clang-format off
EM_JS(int, bl_audio_open, (int sampleRate, int frames), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let context;
  try {
    context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
  } catch (e) {
    context = new Context();  // a browser that will not take the rate resamples instead
  }
  const node = context.createScriptProcessor(frames, 0, 2);
  node.onaudioprocess = (e) => {
    const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
    const ptr = Module["_bl_audio_render"](left.length);
    if (!ptr) {
      left.fill(0);
      right.fill(0);
      return;
    }
    const samples = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + left.length * 2);
    for (let i = 0; i < left.length; ++i) {
      left[i] = samples[2 * i];
      right[i] = samples[2 * i + 1];
    }
  };
  node.connect(context.destination);
  const audio = {context: context, node: node, unlocked: false};
  // The game plays while the page is shown and upright (see WebHost).
  const playing = () => document.visibilityState === "visible" && !Module["turned"];
  // Browsers start sound only inside a person's gesture.
  audio.unlock = () => {
    if (!playing()) return;
    context.resume().then(() => { audio.unlocked = true; });
  };
  audio.visibility = () => {
    if (playing()) {
      if (audio.unlocked) context.resume();
    } else {
      context.suspend();
    }
  };
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.addEventListener(type, audio.unlock, true);
  }
  document.addEventListener("visibilitychange", audio.visibility);
  document.addEventListener("bottlelift-turn", audio.visibility);
  Module["bottleliftAudio"] = audio;
  return 1;
});

EM_JS(int, bl_audio_running, (), {
  const audio = Module["bottleliftAudio"];
  return audio && audio.context.state === "running" ? 1 : 0;
});

EM_JS(void, bl_audio_close, (), {
  const audio = Module["bottleliftAudio"];
  if (!audio) return;
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.removeEventListener(type, audio.unlock, true);
  }
  document.removeEventListener("visibilitychange", audio.visibility);
  document.removeEventListener("bottlelift-turn", audio.visibility);
  audio.node.disconnect();
  audio.context.close();
  delete Module["bottleliftAudio"];
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* bl_audio_render(int frames) {
  return g_output ? g_output->Render(frames) : nullptr;
}

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(std::string& error) {
  if (g_output) {
    error = "the page's sound is in use";
    return nullptr;
  }
  if (!bl_audio_open(AudioClip::SampleRate, kBlockFrames)) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  std::unique_ptr<WebAudioOutput> out(new WebAudioOutput());
  g_output = out.get();
  return out;
}

WebAudioOutput::~WebAudioOutput() {
  g_output = nullptr;
  bl_audio_close();
}

void WebAudioOutput::Start(SoftwareMixer& mixer) {
  _mixer = &mixer;
  _silent.Start(mixer);
}

void WebAudioOutput::Stop() {
  _mixer = nullptr;
  _silent.Stop();
}

void WebAudioOutput::Advance(double seconds) {
  if (!bl_audio_running()) _silent.Advance(seconds);
}

float* WebAudioOutput::Render(int frames) {
  if (!_mixer || frames <= 0) return nullptr;
  _block.resize(static_cast<size_t>(frames) * SoftwareMixer::Channels);
  _mixer->Render(_block.data(), frames);
  return _block.data();
}

}  // namespace engine
