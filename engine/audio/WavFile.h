#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A PCM or float WAV file: the header is read up front so faults show when content loads;
// the samples are decoded on demand, mixed down to mono and resampled to the mixer's rate.
class WavFile {
 public:
  // Empty on success, else what is wrong with the file.
  std::string Open(const std::filesystem::path& path);
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  int64_t Frames() const { return _frames; }
  // Frames once resampled to `rate`.
  int64_t FramesAt(int rate) const;
  // Mono samples at `rate`; empty if the file changed or vanished since Open.
  std::vector<float> Decode(int rate) const;

  // Writes interleaved samples (-1..1, clamped) as 16-bit PCM; empty on success, else why not.
  static std::string Write(const std::filesystem::path& path, const std::vector<float>& samples,
                           int channels, int rate);

 private:
  std::filesystem::path _path;
  int _format = 0;  // 1 integer PCM, 3 float
  int _channels = 0;
  int _sampleRate = 0;
  int _bits = 0;
  int64_t _dataOffset = 0;
  int64_t _frames = 0;
};

}  // namespace engine
