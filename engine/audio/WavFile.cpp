/*
 * Parses the chunks of a RIFF/WAVE file, turns its samples into mono floats at a chosen rate, and
 * writes floats back out as 16-bit PCM. Open checks the header and keeps only the format, data
 * offset and frame count; Decode opens the path again and relies on those fields, so a successful
 * Open must come first. Open and Write report faults as text, while Decode answers with an empty
 * vector.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/data/OutputFile.h"
#include "engine/data/RegularFile.h"

namespace engine {

namespace {
// Builds the value byte by byte, so the host's own byte order does not matter. The top byte is
// widened first because a byte promotes to int, where 0x80 shifted by 24 would reach the sign bit.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

std::string WavFile::Open(const std::filesystem::path& path) {
  _path = path;
  // A FIFO or a device named as a sound would block the load or never end.
  if (std::string fault = RegularFile::Check(path); !fault.empty()) return fault;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "missing file";
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return "not a WAV file (no RIFF/WAVE header)";
  }
  bool haveFormat = false;
  int blockAlign = 0;
  // Chunks other than fmt and data are skipped; the loop ends at the data chunk, at a fault, or
  // when no further chunk header can be read.
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) {
      return haveFormat ? "no data chunk" : "no fmt chunk";
    }
    const uint32_t size = U32(chunk + 4);
    // Chunk bodies are padded to an even length: a body of 5 bytes at offset 20 puts the next
    // chunk at 26. The sum is 64-bit, so a size near 4 GiB cannot wrap.
    const int64_t next = static_cast<int64_t>(in.tellg()) + size + (size & 1);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return "short fmt chunk";
      _format = U16(fmt);
      if (_format == 0xFFFE && size >= 40) {
        // Extensible header: the real format code starts the sub-format GUID.
        unsigned char ext[24];
        if (!in.read(reinterpret_cast<char*>(ext), 24)) return "short fmt chunk";
        _format = U16(ext + 8);
      }
      _channels = U16(fmt + 2);
      _sampleRate = static_cast<int>(U32(fmt + 4));
      blockAlign = U16(fmt + 12);
      _bits = U16(fmt + 14);
      const bool pcm = _format == 1 && (_bits == 8 || _bits == 16 || _bits == 24 || _bits == 32);
      const bool flt = _format == 3 && _bits == 32;
      if (!pcm && !flt) {
        return "unsupported encoding (expected 8, 16, 24 or 32-bit PCM, or 32-bit float)";
      }
      if (_channels < 1 || _channels > 8) return "expected 1 to 8 channels";
      if (_sampleRate < 4000 || _sampleRate > 192000) return "sample rate out of range";
      // Decode steps through tightly packed samples, so stereo at 24 bits must give 6. This also
      // rules out a zero divisor for the frame count below.
      if (blockAlign != _channels * _bits / 8) return "inconsistent block size";
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return "data before the fmt chunk";
      _dataOffset = in.tellg();
      in.seekg(0, std::ios::end);
      const int64_t available = static_cast<int64_t>(in.tellg()) - _dataOffset;
      // The declared size may exceed what the file holds, so the smaller counts. The division then
      // drops a partial last frame: 1003 bytes in blocks of 4 give 250 frames.
      const int64_t bytes = std::min<int64_t>(size, available);
      _frames = bytes / blockAlign;
      if (_frames == 0) return "no samples";
      return "";
    }
    in.seekg(next);
    if (!in) return "truncated file";
  }
}

// Decode sizes its output with this too, so both agree. Rounding can reach 0 for a tiny clip: 1
// frame at 192000 Hz asked for at 48000 is 0.25.
int64_t WavFile::FramesAt(int rate) const {
  if (_frames <= 0 || _sampleRate <= 0) return 0;
  if (_sampleRate == rate) return _frames;
  return static_cast<int64_t>(std::llround(static_cast<double>(_frames) * rate / _sampleRate));
}

std::vector<float> WavFile::Decode(int rate) const {
  if (FramesAt(rate) == 0) return {};
  std::ifstream in(_path, std::ios::binary);
  const size_t bytesPerSample = static_cast<size_t>(_bits / 8);
  std::vector<unsigned char> raw(static_cast<size_t>(_frames) * _channels * bytesPerSample);
  in.seekg(_dataOffset);
  if (!in ||
      !in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size())))
    return {};
  std::vector<float> mono(static_cast<size_t>(_frames));
  const unsigned char* p = raw.data();
  for (auto& out : mono) {
    float sum = 0;
    for (int c = 0; c < _channels; ++c, p += bytesPerSample) {
      switch (_bits) {
        case 8:
          // 8-bit samples are unsigned around 128: 0 becomes -1 and 255 about 0.992.
          sum += (static_cast<float>(p[0]) - 128.0f) / 128.0f;
          break;
        case 16:
          sum += static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
          break;
        case 24: {
          const uint32_t u = (static_cast<uint32_t>(p[0]) << 8) |
                             (static_cast<uint32_t>(p[1]) << 16) |
                             (static_cast<uint32_t>(p[2]) << 24);
          // The sample sits in the top three bytes, so shifting back down carries its sign along:
          // FF FF FF becomes 0xFFFFFF00, then -1.
          const int32_t v = static_cast<int32_t>(u) >> 8;
          sum += static_cast<float>(v) / 8388608.0f;
          break;
        }
        default:
          if (_format == 3) {
            float f;
            std::memcpy(&f, p, 4);
            // One NaN or infinity would spread into the channel mean and the interpolated
            // neighbours, so it counts as silence.
            sum += std::isfinite(f) ? f : 0.0f;
          } else {
            sum += static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
          }
      }
    }
    out = sum / static_cast<float>(_channels);
  }
  if (_sampleRate == rate) return mono;
  // Linear resampling is plenty for short effects.
  std::vector<float> out(static_cast<size_t>(FramesAt(rate)));
  const double step = static_cast<double>(_sampleRate) / rate;
  for (size_t i = 0; i < out.size(); ++i) {
    // From 22050 to 44100 Hz the step is 0.5: output 3 reads x = 1.5, halfway between samples 1
    // and 2. Past the end, the clamped indices hold the last sample.
    const double x = static_cast<double>(i) * step;
    const size_t k = static_cast<size_t>(x);
    const float a = mono[std::min(k, mono.size() - 1)];
    const float b = mono[std::min(k + 1, mono.size() - 1)];
    out[i] = a + (b - a) * static_cast<float>(x - static_cast<double>(k));
  }
  return out;
}

namespace {

void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavFile::Write(const std::filesystem::path& path, const std::vector<float>& samples,
                           int channels, int rate) {
  if (channels < 1 || rate < 1) return "a WAV file needs at least one channel and a rate";
  const uint64_t dataBytes = samples.size() * 2;
  // The RIFF size field holds 36 plus the data bytes and has only 32 bits; 36 is the 44-byte
  // header without its first 8 bytes.
  if (dataBytes > 0xFFFFFFFFull - 36) return "too many samples for one WAV file";
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  PutLe(bytes, static_cast<uint32_t>(36 + dataBytes), 4);
  bytes += "WAVEfmt ";
  PutLe(bytes, 16, 4);
  PutLe(bytes, 1, 2);  // integer PCM
  PutLe(bytes, static_cast<uint32_t>(channels), 2);
  PutLe(bytes, static_cast<uint32_t>(rate), 4);
  PutLe(bytes, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLe(bytes, static_cast<uint32_t>(channels * 2), 2);
  PutLe(bytes, 16, 2);
  bytes += "data";
  PutLe(bytes, static_cast<uint32_t>(dataBytes), 4);
  for (float s : samples) {
    // Clamping before scaling keeps the result within int16_t; NaN needs its own test because
    // clamp lets it through. Full scale is written as 32767, which Decode, dividing by 32768,
    // reads back as about 0.99997.
    const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    PutLe(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))), 2);
  }
  return OutputFile::Write(path, bytes);
}

}  // namespace engine
