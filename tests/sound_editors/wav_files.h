#pragma once
// WAV files the sample tests write: a RIFF WAVE image with a "fmt " and a
// "data" chunk, every field and size of which a test may set to what a
// damaged or unusual file holds.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quavrel::shell::testing {

struct WavLayout {
  std::uint16_t formatTag = 1;  // 1 = PCM
  std::uint16_t channels = 1;
  std::uint16_t bits = 16;
  std::uint32_t fmtSize = 16;  // the fmt chunk is cut or zero-padded to it
  bool dataFirst = false;      // "data" before "fmt "
  std::optional<std::uint32_t> riffSize =
      std::nullopt;  // the RIFF size field; default: the true one
  std::optional<std::uint32_t> dataSize =
      std::nullopt;                             // the data size field; default: the true one
  std::vector<std::uint8_t> leadingChunk = {};  // a whole chunk put before the two
};

inline void PutUint16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutUint32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutUint16(out, v & 0xFFFF);
  PutUint16(out, v >> 16);
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Little-endian bytes of 16-bit frames.
inline std::vector<std::uint8_t> PcmBytes(const std::vector<std::int16_t>& frames) {
  std::vector<std::uint8_t> bytes;
  for (std::int16_t f : frames) PutUint16(bytes, static_cast<std::uint16_t>(f));
  return bytes;
}

// A chunk: id, size and data padded to an even length.
inline std::vector<std::uint8_t> Chunk(const char* id, const std::vector<std::uint8_t>& data,
                                       std::optional<std::uint32_t> size = std::nullopt) {
  std::vector<std::uint8_t> out;
  PutTag(out, id);
  PutUint32(out, size.value_or(static_cast<std::uint32_t>(data.size())));
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2 && !size) out.push_back(0);
  return out;
}

inline std::vector<std::uint8_t> WavImage(const std::vector<std::uint8_t>& data,
                                          const WavLayout& layout = {}) {
  std::vector<std::uint8_t> fmt;
  PutUint16(fmt, layout.formatTag);
  PutUint16(fmt, layout.channels);
  PutUint32(fmt, 44100);                                       // sample rate
  PutUint32(fmt, 44100u * layout.channels * layout.bits / 8);  // bytes per second
  PutUint16(fmt, static_cast<std::uint16_t>(layout.channels * layout.bits / 8));  // block align
  PutUint16(fmt, layout.bits);
  fmt.resize(layout.fmtSize, 0);
  // A data chunk whose size field says more than it holds is the file's last.
  std::vector<std::uint8_t> dataChunk = Chunk("data", data);
  if (layout.dataSize) dataChunk = Chunk("data", data, layout.dataSize);
  const std::vector<std::uint8_t> fmtChunk = Chunk("fmt ", fmt);
  std::vector<std::uint8_t> body;
  PutTag(body, "WAVE");
  body.insert(body.end(), layout.leadingChunk.begin(), layout.leadingChunk.end());
  const auto& first = layout.dataFirst ? dataChunk : fmtChunk;
  const auto& second = layout.dataFirst ? fmtChunk : dataChunk;
  body.insert(body.end(), first.begin(), first.end());
  body.insert(body.end(), second.begin(), second.end());
  std::vector<std::uint8_t> image;
  PutTag(image, "RIFF");
  PutUint32(image, layout.riffSize.value_or(static_cast<std::uint32_t>(body.size())));
  image.insert(image.end(), body.begin(), body.end());
  return image;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A recognisable sound: a sine of 441 Hz at 44100 Hz (100 frames a period).
inline std::vector<std::int16_t> Tone(int frames, int amplitude = 20000) {
  std::vector<std::int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    out[static_cast<size_t>(i)] =
        static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / 100.0)));
  return out;
}

// A mono 16-bit PCM WAV file of `frames` written to `path`.
inline void WriteToneWav(const std::filesystem::path& path, int frames) {
  WriteBytes(path, WavImage(PcmBytes(Tone(frames))));
}

}  // namespace quavrel::shell::testing
