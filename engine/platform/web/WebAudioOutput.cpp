#include "engine/platform/web/WebAudioOutput.h"

#include <emscripten.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

namespace {

// About 23 ms a block; four are kept queued, which covers a slow frame of the game.
constexpr int kBlockFrames = 1024;
// The page's callback carries no object, so it finds the output here. Open refuses a second output
// while this is set.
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
  // stats: what the worklet played and how often it ran dry since fed (or since the page
  // sent it "reset"), for the page's own measure of the sound.
  const audio = {context: context, node: null, unlocked: false, sent: 0, played: 0,
                 stats: {played: 0, gaps: 0, longestGap: 0, gapFrames: 0, quantum: 128}};
  // One block of the mixer, interleaved stereo, copied out of the heap; null when silent.
  const render = () => {
    const ptr = Module["_bl_audio_render"](frames);
    return ptr ? HEAPF32.slice(ptr >> 2, (ptr >> 2) + frames * 2) : null;
  };
  // The worklet plays on the audio thread from a queue the page keeps a few blocks deep;
  // each report of what it played tops the queue up, so a slow frame of the game does not
  // leave the speaker empty.
  const queueFrames = frames * 4;
  const topUp = () => {
    while (audio.sent - audio.played < queueFrames) {
      const block = render() || new Float32Array(frames * 2);
      audio.node.port.postMessage(block, [block.buffer]);
      audio.sent += frames;
    }
  };
  const processor = () => {
    class Output extends AudioWorkletProcessor {
      constructor() {
        super();
        this.blocks = [];
        this.at = 0;
        this.fed = false;
        this.played = 0;
        this.reported = 0;
        this.gap = 0;
        this.stats = {gaps: 0, longestGap: 0, gapFrames: 0};
        this.port.onmessage = (e) => {
          if (e.data === "reset") {
            this.stats = {gaps: 0, longestGap: 0, gapFrames: 0};
            return;
          }
          this.blocks.push(e.data);
          this.fed = true;
        };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || left, n = left.length;
        let i = 0;
        while (i < n && this.blocks.length) {
          const block = this.blocks[0];
          const take = Math.min(n - i, block.length / 2 - this.at);
          for (let k = 0; k < take; ++k) {
            left[i + k] = block[2 * (this.at + k)];
            right[i + k] = block[2 * (this.at + k) + 1];
          }
          i += take;
          this.at += take;
          if (this.at * 2 >= block.length) {
            this.blocks.shift();
            this.at = 0;
          }
        }
        this.played += i;
        if (i < n) {
          left.fill(0, i);
          right.fill(0, i);
          if (this.fed) {
            if (this.gap === 0) this.stats.gaps++;
            this.gap += n - i;
            this.stats.gapFrames += n - i;
            this.stats.longestGap = Math.max(this.stats.longestGap, this.gap);
          }
        } else {
          this.gap = 0;
        }
        if (this.played - this.reported >= 512 || i < n) {
          this.reported = this.played;
          this.port.postMessage({
            played: this.played,
            quantum: n,
            gaps: this.stats.gaps,
            longestGap: this.stats.longestGap,
            gapFrames: this.stats.gapFrames
          });
        }
        return true;
      }
    }
    registerProcessor("bottlelift-output", Output);
  };
  const useScriptProcessor = () => {
    // Where there is no worklet (a page not served securely) the page's thread fills each
    // block when the browser asks for it.
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (e) => {
      const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      const block = render();
      for (let i = 0; i < left.length; ++i) {
        left[i] = block ? block[2 * i] : 0;
        right[i] = block ? block[2 * i + 1] : 0;
      }
    };
    node.connect(context.destination);
    audio.node = node;
  };
  if (context.audioWorklet && window.AudioWorkletNode) {
    const source = URL.createObjectURL(new Blob(["(" + processor.toString() + ")()"],
                                                {type: "text/javascript"}));
    context.audioWorklet.addModule(source).then(() => {
      URL.revokeObjectURL(source);
      if (audio.closed) return;
      const node = new AudioWorkletNode(context, "bottlelift-output",
                                        {numberOfInputs: 0, outputChannelCount: [2]});
      node.port.onmessage = (e) => {
        audio.played = e.data.played;
        audio.stats = e.data;
        topUp();
      };
      node.connect(context.destination);
      // The worklet asks for its first blocks once the context runs.
      audio.node = node;
    }, (e) => {
      console.log("no audio worklet (" + e + "): sound through a script processor");
      if (!audio.closed) useScriptProcessor();
    });
  } else {
    useScriptProcessor();
  }
  // The game plays while the page is shown and upright and can draw (see WebHost).
  const playing = () =>
      document.visibilityState === "visible" && !Module["turned"] && !Module["contextLost"];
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
  document.addEventListener("bottlelift-context", audio.visibility);
  Module["bottleliftAudio"] = audio;
  return 1;
});

EM_JS(int, bl_audio_running, (), {
  const audio = Module["bottleliftAudio"];
  return audio && audio.node && audio.context.state === "running" ? 1 : 0;
});

EM_JS(void, bl_audio_close, (), {
  const audio = Module["bottleliftAudio"];
  if (!audio) return;
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.removeEventListener(type, audio.unlock, true);
  }
  document.removeEventListener("visibilitychange", audio.visibility);
  document.removeEventListener("bottlelift-turn", audio.visibility);
  document.removeEventListener("bottlelift-context", audio.visibility);
  audio.closed = true;
  if (audio.node) audio.node.disconnect();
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
  // Cleared before closing, so a block asked for from here on gets null and not a dying object.
  g_output = nullptr;
  bl_audio_close();
}

void WebAudioOutput::Start(SoftwareMixer& mixer) {
  // The mixer is borrowed and must stay alive until Stop.
  _mixer = &mixer;
  _silent.Start(mixer);
}

void WebAudioOutput::Stop() {
  _mixer = nullptr;
  _silent.Stop();
}

void WebAudioOutput::Advance(double seconds) {
  // Just one of the two drives the mixer at a time; with both, playback would run ahead of real
  // time.
  if (!bl_audio_running()) _silent.Advance(seconds);
}

float* WebAudioOutput::Render(int frames) {
  if (!_mixer || frames <= 0) return nullptr;
  // The block is reused, so the returned pointer holds only until the next call.
  _block.resize(static_cast<size_t>(frames) * SoftwareMixer::Channels);
  _mixer->Render(_block.data(), frames);
  return _block.data();
}

}  // namespace engine
