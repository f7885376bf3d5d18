#include "sound_editors/wav_sample.h"

#include <algorithm>
#include <cstring>

#include "base/byte_io.h"

namespace quavrel::sound_editors {
namespace {

using base::ByteReader;
using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kMinimumFmtBytes = 16;  // up to and with the bits per sample

bool ReadTag(ByteReader& in, const char (&tag)[5]) {
  std::uint8_t id[4];
  in.ReadBytes(id, 4);
  return std::memcmp(id, tag, 4) == 0;
}

bool TagIs(Bytes id, const char (&tag)[5]) { return std::memcmp(id.data(), tag, 4) == 0; }

// The little-endian uint16 at `offset` of a chunk known to hold it.
std::uint16_t FieldAt(Bytes chunk, std::size_t offset) {
  return ByteReader(chunk.subspan(offset, 2)).ReadUint16();
}

// Walks the chunks after "WAVE" while they start before the RIFF chunk's end
// and their header lies inside the image.
std::optional<WavChunks> WalkChunks(ByteReader& in, std::uint64_t riffEnd) {
  std::optional<Bytes> fmt, data;
  while (in.Position() < riffEnd && in.Remaining() >= kChunkHeaderBytes) {
    const Bytes id = in.Rest().first(4);
    in.Skip(4);
    const std::uint32_t size = in.ReadUint32();
    const Bytes body = in.Rest().first(std::min<std::size_t>(size, in.Remaining()));
    if (!fmt && TagIs(id, "fmt ")) {
      if (size < kMinimumFmtBytes || body.size() < kMinimumFmtBytes) return std::nullopt;
      fmt = body;
    } else if (!data && TagIs(id, "data")) {
      data = body;
    }
    if (fmt && data) return WavChunks{*fmt, *data};
    // The next chunk starts after the data, padded to an even length.
    const std::uint64_t next = std::uint64_t{size} + (size & 1u);
    if (next >= in.Remaining()) break;
    in.Skip(static_cast<std::size_t>(next));
  }
  return std::nullopt;
}

}  // namespace

std::optional<WavChunks> FindWavChunks(Bytes image) {
  try {
    ByteReader in(image);
    if (!ReadTag(in, "RIFF")) return std::nullopt;
    const std::uint64_t riffEnd = kChunkHeaderBytes + std::uint64_t{in.ReadUint32()};
    if (!ReadTag(in, "WAVE")) return std::nullopt;
    return WalkChunks(in, riffEnd);
  } catch (const base::ShortRead&) {
    return std::nullopt;  // shorter than the 12-byte RIFF header
  }
}

WavSampleImage CheckWavSample(Bytes image) {
  const std::optional<WavChunks> chunks = FindWavChunks(image);
  // A data chunk without one whole frame holds no sample either.
  if (!chunks || chunks->data.size() < 2) return {WavRefusal::NotAWave, {}};
  if (FieldAt(chunks->fmt, 2) != 1) return {WavRefusal::NotMono, {}};
  if (FieldAt(chunks->fmt, 0) != 1) return {WavRefusal::NotPcm, {}};
  if (FieldAt(chunks->fmt, 14) != 16) return {WavRefusal::NotSixteenBit, {}};
  const Bytes pcm = chunks->data.first(chunks->data.size() & ~std::size_t{1});
  if (pcm.size() > static_cast<std::size_t>(plinket::kMaxSampleBytes))
    return {WavRefusal::TooLong, {}};
  return {WavRefusal::None, pcm};
}

std::vector<std::int16_t> DecodePcm16(Bytes pcm) {
  std::vector<std::int16_t> frames(pcm.size() / 2);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto value = static_cast<std::uint16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
    frames[i] = static_cast<std::int16_t>(value);
  }
  return frames;
}

// ---- the sample's name ----

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point of the UTF-8 sequence at `text[i]`, advancing i past it; a byte
// that starts no valid sequence (overlong, a surrogate, past U+10FFFF, cut short)
// gives U+FFFD and is passed over alone.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  const std::size_t start = i++;  // a refused sequence passes over its first byte only
  if (length == 1) return lead;
  if (length == 0 || start + length > text.size()) return kReplacement;
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[start + k]);
    if ((next >> 6) != 0x2) return kReplacement;
    c = (c << 6) | (next & 0x3Fu);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  i = start + length;
  return c;
}

}  // namespace

SampleName SampleNameOf(std::string_view path) {
  SampleName name{};
  std::size_t used = 0;
  for (std::size_t i = 0; i < path.size();) {
    char32_t c = NextCodePoint(path, i);
    if (c < 0x10000) {
      if (used + 1 > kSampleNameUnits) break;
      name[used++] = static_cast<std::uint16_t>(c);
    } else {
      if (used + 2 > kSampleNameUnits) break;
      c -= 0x10000;
      name[used++] = static_cast<std::uint16_t>(0xD800 + (c >> 10));
      name[used++] = static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return name;
}

}  // namespace quavrel::sound_editors
