/*
 * Turns a song image into a Song and back, copying fixed-size records as raw bytes, so the struct
 * layouts are the file format. Reader and writer must keep the same order: header, subsongs,
 * patterns, pattern names, instruments with their samples, arpeggios. ReadSong parses into a local
 * Song under the engine lock and moves it into the engine only on success; a malformed image
 * surfaces as an exception that it turns into a ReadResult. Clamping instrument parameters is a
 * separate step that ReadSong does not perform.
 */
#include "engine/song_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace plinket {
namespace {

// Bytes one subsong takes in the file: 180 + 16 x 1024 = 16564.
constexpr size_t kSubsongFileBytes = sizeof(SubsongRecord) + kChannels * sizeof(OrderList);

Subsong ReadSubsong(ByteReader& in) {
  Subsong s;
  static_cast<SubsongRecord&>(s) = in.ReadRecord<SubsongRecord>();
  for (OrderList& list : s.orderLists) list = in.ReadRecord<OrderList>();
  return s;
}

std::string ReadPatternName(ByteReader& in) {
  int32_t length = in.ReadInt32();
  if (length < 1 || length > kMaxPatternNameBytes) throw BadLength();
  in.Require(static_cast<size_t>(length));
  std::string bytes(static_cast<size_t>(length), '\0');
  in.ReadBytes(bytes.data(), bytes.size());
  return std::string(bytes.c_str());  // up to the first NUL, or all bytes if none
}

// Instruments of a 3456 song predate the sample fields (bytes 444..511).
void UpgradeOldInstrument(InstrumentRecord& r) {
  // Stops short of sampleDataFlag, so the test below still sees the file's flag.
  ClearSampleFields(r);
  if (r.sampleDataFlag != 0) {
    r.sampleStart = 0;
    r.sampleLoopStart = 0;
    // Sample points count 16-bit frames, sampleSize counts bytes: 1000 bytes give an end of 500.
    // The size is still unchecked here; ReadInstrumentRecordAndSample checks it next and throws if
    // it is bad.
    r.sampleEnd = r.sampleSize / 2;
  }
}

Instrument ReadInstrumentRecordAndSample(ByteReader& in, bool oldLayout) {
  Instrument ins;
  static_cast<InstrumentRecord&>(ins) = in.ReadRecord<InstrumentRecord>();
  if (oldLayout) UpgradeOldInstrument(ins);
  if (ins.sampleDataFlag != 0) {
    if (ins.sampleSize < 0 || ins.sampleSize > kMaxSampleBytes || ins.sampleSize % 2 != 0)
      throw BadLength();
    in.Require(static_cast<size_t>(ins.sampleSize));
    ins.sampleData.resize(static_cast<size_t>(ins.sampleSize) / 2);
    in.ReadBytes(ins.sampleData.data(), static_cast<size_t>(ins.sampleSize));
  }
  return ins;
}

// Parses a whole song image into `song`; throws ReadFault on malformed data.
ReadResult ParseSong(ByteReader& in, Song& song) {
  // The version decides first, also when the image ends inside the header.
  int16_t version = 0;
  // A second reader over the same bytes peeks at the version, so `in` stays at the start and the
  // full header can be read from there.
  ByteReader(in.Rest()).ReadBytes(&version, sizeof version);
  if (version != kSongVersion && version != kOldSongVersion) return ReadResult::WrongVersion;
  auto header = in.ReadRecord<SongHeader>();
  if (header.subsongCount < 1 || header.subsongCount > kMaxSubsongs ||
      header.patternCount < 1 || header.patternCount > kMaxPatterns ||
      header.instrumentCount < 0 || header.instrumentCount > kMaxInstruments)
    throw BadLength();
  song.version = kSongVersion;  // a 3456 song is upgraded below
  song.headerReserved0 = header.reserved0;
  song.headerReserved1 = header.reserved1;

  // The count is already bounded, so the product stays at or below 1024 x 16564 bytes. Checking it
  // before reserving refuses a short file with a large count before memory is allocated for it.
  in.Require(static_cast<size_t>(header.subsongCount) * kSubsongFileBytes);
  song.subsongs.reserve(static_cast<size_t>(header.subsongCount));
  for (int i = 0; i < header.subsongCount; ++i) song.subsongs.push_back(ReadSubsong(in));

  in.Require(static_cast<size_t>(header.patternCount) * sizeof(Pattern));
  song.patterns.resize(static_cast<size_t>(header.patternCount));
  in.ReadBytes(song.patterns.data(), song.patterns.size() * sizeof(Pattern));

  song.patternNames.reserve(static_cast<size_t>(header.patternCount));
  for (int i = 0; i < header.patternCount; ++i) song.patternNames.push_back(ReadPatternName(in));

  // Covers the records alone; the PCM between them is checked per instrument, once its size is
  // known.
  in.Require(static_cast<size_t>(header.instrumentCount) * sizeof(InstrumentRecord));
  song.instruments.reserve(static_cast<size_t>(header.instrumentCount));
  // Taken from the header, since song.version already holds the current version.
  bool old = header.version == kOldSongVersion;
  for (int i = 0; i < header.instrumentCount; ++i)
    song.instruments.push_back(ReadInstrumentRecordAndSample(in, old));

  song.arpeggios = in.ReadRecord<ArpeggioTables>();
  return ReadResult::Loaded;
}

}  // namespace

ReadResult ReadSong(Engine& e, std::span<const uint8_t> data) {
  std::lock_guard guard(e.lock);
  FreeSong(e);
  ReadResult result;
  try {
    ByteReader in(data);
    Song song;
    song.arpeggios = e.song.arpeggios;  // kept if the file is refused
    result = ParseSong(in, song);
    if (result == ReadResult::Loaded) e.song = std::move(song);
  } catch (const std::bad_alloc&) {
    result = ReadResult::OutOfMemory;
  } catch (const ReadFault&) {
    result = ReadResult::ReadError;
  }
  if (result == ReadResult::Loaded) {
    // The selected subsong survives a load if the new song has it: with index 3 selected, a song
    // of 2 subsongs falls back to 0.
    if (e.currentSubsong >= static_cast<int>(e.song.subsongs.size())) e.currentSubsong = 0;
    std::copy(e.song.subsongs[0].channelMute.begin(), e.song.subsongs[0].channelMute.end(),
              e.muteSwitches.begin());
  } else {
    FreeSong(e);
    NewSong(e);
  }
  // Must happen before the lock is released: voices may still be playing sample data of the song
  // just replaced.
  ResetVoices(e);
  return result;
}

void ClearSampleFields(InstrumentRecord& record) {
  auto bytes = reinterpret_cast<uint8_t*>(&record);
  std::memset(bytes + 444, 0, offsetof(InstrumentRecord, sampleDataFlag) - 444);
}

namespace {

template <typename T>
void ClampField(T& field, int low, int high) {
  // Compared as int64 so that 8-, 16- and 32-bit fields share one path; low and high must fit T
  // for the cast to keep the value.
  field = static_cast<T>(std::clamp<int64_t>(field, low, high));
}

void ClampWaveFx(WaveFx& fx) {
  ClampField(fx.destWave, 0, kWaves - 1);
  ClampField(fx.srcWave1, 0, kWaves - 1);
  ClampField(fx.srcWave2, 0, kWaves - 1);
  // One-based, unlike the waves above: 0 means no oscillator and 16 names wave 15, hence the bound
  // kWaves.
  ClampField(fx.oscWave, 0, kWaves);
  ClampField(fx.oscSpeed, 0, 255);
  ClampField(fx.kind, 0, kFxKinds - 1);
  ClampField(fx.oscTarget, 0, 1);
  ClampField(fx.resetOnNote, 0, 1);
}

}  // namespace

void ClampInstrumentFields(Instrument& ins) {
  ins.name.back() = '\0';
  ins.sampleName.back() = 0;
  ClampField(ins.wave, 0, kWaves - 1);
  ins.waveLength = SnapWaveLength(ins.waveLength);
  ClampField(ins.volume, 0, 255);
  ClampField(ins.finetune, 0, kFinetunes - 1);
  ClampField(ins.arpeggio, 0, kArpeggios - 1);
  for (int16_t* wave : {&ins.volEnvWave, &ins.freqEnvWave, &ins.panEnvWave})
    ClampField(*wave, 0, kWaves);
  for (int16_t* value : {&ins.volEnvSpeed, &ins.volEnvLoop, &ins.freqEnvSpeed, &ins.freqEnvLoop,
                         &ins.panEnvSpeed, &ins.panEnvLoop})
    ClampField(*value, 0, 255);
  for (uint8_t& reset : ins.waveReset) ClampField(reset, 0, 1);
  for (WaveFx& fx : ins.fx) ClampWaveFx(fx);
  // With 500 frames an end of 700 becomes 500, one past the last frame. An instrument without data
  // of its own has 0 frames, so its points all become 0.
  const auto frames = static_cast<int>(ins.sampleData.size());
  for (int32_t* point : {&ins.sampleStart, &ins.sampleLoopStart, &ins.sampleEnd})
    ClampField(*point, 0, frames);
  ins.sampleSize = frames * 2;
  ins.sampleDataFlag = ins.OwnsSample() ? 1 : 0;
}

Instrument ReadInstrument(ByteReader& in) { return ReadInstrumentRecordAndSample(in, false); }

bool WriteInstrument(const Instrument& instrument, ByteSink& sink) {
  InstrumentRecord record = instrument;
  record.sampleDataFlag = instrument.OwnsSample() ? 1 : 0;
  if (instrument.OwnsSample())
    record.sampleSize = static_cast<int32_t>(instrument.sampleData.size() * 2);
  return sink.WriteRecord(record) &&
         sink.Write(instrument.sampleData.data(), instrument.sampleData.size() * 2);
}

// Takes no lock, so a caller passing the engine's live song has to hold it. Once a write fails,
// `ok` short-circuits the remaining ones.
bool WriteSong(const Song& song, ByteSink& sink) {
  SongHeader header{};
  header.version = song.version;
  header.reserved0 = song.headerReserved0;
  header.reserved1 = song.headerReserved1;
  header.patternCount = static_cast<int32_t>(song.patterns.size());
  header.subsongCount = static_cast<int32_t>(song.subsongs.size());
  header.instrumentCount = static_cast<int32_t>(song.instruments.size());
  bool ok = sink.WriteRecord(header);
  for (const Subsong& s : song.subsongs) {
    ok = ok && sink.WriteRecord(static_cast<const SubsongRecord&>(s));
    ok = ok && sink.WriteRecord(s.orderLists);
  }
  ok = ok && sink.Write(song.patterns.data(), song.patterns.size() * sizeof(Pattern));
  for (size_t i = 0; i < song.patterns.size(); ++i) {
    // The header counts patterns, not names, so a missing name is written as an empty one to keep
    // the reader in step.
    const std::string name = i < song.patternNames.size() ? song.patternNames[i] : "";
    const char* text = name.c_str();  // up to the first NUL, as the reader keeps it
    // Includes the NUL: "Bass" gives 5 and an empty name 1, the least ReadPatternName accepts.
    auto length = static_cast<int32_t>(std::strlen(text) + 1);
    ok = ok && sink.WriteInt32(length) && sink.Write(text, static_cast<size_t>(length));
  }
  for (const Instrument& ins : song.instruments) ok = ok && WriteInstrument(ins, sink);
  return ok && sink.WriteRecord(song.arpeggios);
}

}  // namespace plinket
