// The song model: the byte-exact records of a .zvs file and the Song that holds them.
//
// The records (SongHeader, SubsongRecord, OrderEntry, Pattern, WaveFx, InstrumentRecord)
// have exactly the size and field offsets of the file format, checked by static_asserts
// below. On 64-bit machines the in-memory order lists and sample data cannot live in the
// 4-byte file fields, so they are kept beside the record: `Subsong` adds the 16 order
// lists to `SubsongRecord`, `Instrument` adds the sample PCM to `InstrumentRecord`.
//
// Editors change these records in place. Single-field stores need no lock; anything that
// adds, removes or reallocates records goes through the structural operations of
// engine.h, which take the engine lock.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinket {

static_assert(std::endian::native == std::endian::little,
              "song records are stored little-endian byte for byte");

inline constexpr int kChannels = 16;            // order lists per subsong, voices
inline constexpr int kOrderEntries = 256;       // entries per order list
inline constexpr int kPatternRows = 64;         // rows per pattern and per position
inline constexpr int kWaves = 16;               // waves per instrument
inline constexpr int kWavePoints = 256;         // points per wave
inline constexpr int kFxUnits = 4;              // wave-effect units per instrument
inline constexpr int kFxKinds = 18;             // NONE .. SQUASH
inline constexpr int kArpeggios = 16;           // arpeggio tables
inline constexpr int kArpeggioSteps = 16;       // steps per arpeggio table
inline constexpr int kNotes = 128;              // pitch-table columns
inline constexpr int kFinetunes = 16;           // pitch-table rows

// The largest sample an instrument may own: 8,000,000 frames (181 s at 44100 Hz), so
// that every position in 1/256 frame stays inside int32.
inline constexpr int32_t kMaxSampleBytes = 16'000'000;

inline constexpr int16_t kSongVersion = 3457;         // the layout this engine writes
inline constexpr int16_t kOldSongVersion = 3456;      // upgraded on load
inline constexpr int16_t kInstrumentVersion = 1235;
inline constexpr int16_t kOldInstrumentVersion = 1234;

using Wave = std::array<int16_t, kWavePoints>;
using Name32 = std::array<char, 32>;  // NUL-terminated ASCII in a 32-byte field

// Copies `text` into a 32-byte name field: cleared first, at most 31 characters kept.
void SetName(Name32& field, std::string_view text);
// The text of a name field up to its first NUL (or all 32 bytes when it has none).
std::string NameText(const Name32& field);

// ---------------------------------------------------------------------------------------
// File records
// ---------------------------------------------------------------------------------------

struct SongHeader {
  int16_t version;
  std::array<uint8_t, 2> reserved0;
  int32_t patternCount;
  int32_t subsongCount;
  int32_t instrumentCount;
  std::array<uint8_t, 36> reserved1;
};

struct OrderEntry {
  int16_t pattern = 0;  // index into Song::patterns (0 = the "Empty" pattern)
  int16_t rows = 64;    // rows of the pattern this entry plays, 1..64
  friend bool operator==(const OrderEntry&, const OrderEntry&) = default;
};
using OrderList = std::array<OrderEntry, kOrderEntries>;

struct PatternRow {
  uint8_t note = 0;        // 0 = none, 1..127 = pitch-table column
  uint8_t value = 0;       // first effect operand
  uint8_t instrument = 0;  // 0 = none, n = Song::instruments[n - 1]
  int8_t param = 0;        // second effect operand (signed)
  uint8_t effect = 0;      // effect code 0..76
  friend bool operator==(const PatternRow&, const PatternRow&) = default;
};

struct Pattern {
  std::array<PatternRow, kPatternRows> rows{};
  friend bool operator==(const Pattern&, const Pattern&) = default;
};

// The in-file part of a subsong (180 bytes).
struct SubsongRecord {
  std::array<uint8_t, 64> orderListSlots;  // file only: no meaning, kept as read
  std::array<uint8_t, kChannels> channelMute;  // 1 = muted
  int32_t bpm;
  int32_t groove;          // 0..3
  int32_t startPosition;
  int32_t startRow;
  int32_t endPosition;
  int32_t endRow;
  int32_t loopPosition;
  int32_t loopRow;
  int16_t loopSong;        // 0 = stop at the end point, other = jump to the loop point
  Name32 name;
  int16_t channelCount;    // 1..16
  uint16_t delay;          // echo delay in samples at 44100 Hz
  std::array<uint8_t, kChannels> echoSend;
  int16_t amplify;         // output gain in percent
  std::array<uint8_t, 12> reserved;
};

// A subsong in memory: the record plus its 16 order lists (one per channel).
struct Subsong : SubsongRecord {
  std::array<OrderList, kChannels> orderLists;
};

// Wave-effect kinds, in file order.
enum class FxKind : int32_t {
  None, Negate, Sweep, Averager, WaveMix, Filter, FiltWhistle, Morph, DynaMorph,
  Distortion, ScrollLeft, Upsample, Clipper, Lowpass, Highpass, Bandpass, MetalNoise, Squash
};

struct WaveFx {
  int32_t destWave;     // 0..15
  int32_t srcWave1;     // 0..15
  int32_t srcWave2;     // 0..15
  int32_t oscWave;      // 0 = no oscillator, n = wave n - 1
  int32_t param1;
  int32_t param2;
  int32_t fxSpeed;
  int32_t oscSpeed;     // 0..255
  int32_t kind;         // FxKind 0..17
  uint8_t oscTarget;    // 0 = oscillator drives param1, 1 = param2
  uint8_t resetOnNote;  // 1 = running state cleared at note-on
  std::array<uint8_t, 2> reserved;
};

// The in-file part of an instrument (8712 bytes).
struct InstrumentRecord {
  int16_t version;
  Name32 name;
  int16_t wave;          // timbre wave 0..15
  int16_t waveLength;    // 32, 64, 128 or 256 points
  int16_t volume;        // 0..255
  int16_t volEnvWave;    // 0 = off, n = wave n - 1
  int16_t volEnvSpeed;
  int16_t volEnvLoop;
  int16_t finetune;      // 0..15
  int16_t freqEnvWave;
  int16_t freqEnvSpeed;
  int16_t freqEnvLoop;
  int16_t freqEnvDelay;
  int16_t arpeggio;      // 0..15
  std::array<uint8_t, kWaves> waveReset;  // 1 = working wave restored at note-on
  int16_t panEnvWave;
  int16_t panEnvSpeed;
  int16_t panEnvLoop;
  std::array<uint8_t, 12> reserved0;
  std::array<WaveFx, kFxUnits> fx;
  std::array<uint16_t, 96> sampleName;    // UTF-16 path of the imported WAV file
  std::array<uint8_t, 50> reserved1;
  int16_t sampleShare;   // 0 = own data, n = data of instrument n
  int16_t sampleLoop;
  int16_t sampleBidi;
  int32_t sampleStart;
  int32_t sampleLoopStart;
  int32_t sampleEnd;
  uint32_t sampleDataFlag;  // file only: non-zero = sampleSize bytes of PCM follow
  int32_t sampleSize;       // bytes of own sample data (frames x 2)
  std::array<Wave, kWaves> waves;
};

// An instrument in memory: the record plus the 16-bit mono PCM it owns (empty = none).
// Keep `sampleSize` equal to sampleData.size() * 2: SetSampleData (engine.h) does.
struct Instrument : InstrumentRecord {
  std::vector<int16_t> sampleData;

  bool OwnsSample() const { return !sampleData.empty(); }
};

using ArpeggioTable = std::array<int8_t, kArpeggioSteps>;
using ArpeggioTables = std::array<ArpeggioTable, kArpeggios>;

// The one document. Lists are indexed from 0: pattern row instrument n is instruments[n-1].
struct Song {
  int16_t version = kSongVersion;
  std::array<uint8_t, 2> headerReserved0{};   // SongHeader bytes 2..3, kept as read
  std::array<uint8_t, 36> headerReserved1{};  // SongHeader bytes 16..51, kept as read
  std::vector<Subsong> subsongs;
  std::vector<Pattern> patterns;          // pattern 0 is the "Empty" pattern
  std::vector<std::string> patternNames;  // one per pattern
  std::vector<Instrument> instruments;
  ArpeggioTables arpeggios{};
};

// ---------------------------------------------------------------------------------------
// Layout checks: sizes and key offsets of the file format.
// ---------------------------------------------------------------------------------------

static_assert(sizeof(SongHeader) == 52);
static_assert(offsetof(SongHeader, patternCount) == 4);
static_assert(offsetof(SongHeader, subsongCount) == 8);
static_assert(offsetof(SongHeader, instrumentCount) == 12);
static_assert(offsetof(SongHeader, reserved1) == 16);

static_assert(sizeof(OrderEntry) == 4);
static_assert(sizeof(OrderList) == 1024);
static_assert(sizeof(PatternRow) == 5);
static_assert(sizeof(Pattern) == 320);

static_assert(sizeof(SubsongRecord) == 180);
static_assert(offsetof(SubsongRecord, channelMute) == 64);
static_assert(offsetof(SubsongRecord, bpm) == 80);
static_assert(offsetof(SubsongRecord, groove) == 84);
static_assert(offsetof(SubsongRecord, startPosition) == 88);
static_assert(offsetof(SubsongRecord, endPosition) == 96);
static_assert(offsetof(SubsongRecord, loopPosition) == 104);
static_assert(offsetof(SubsongRecord, loopSong) == 112);
static_assert(offsetof(SubsongRecord, name) == 114);
static_assert(offsetof(SubsongRecord, channelCount) == 146);
static_assert(offsetof(SubsongRecord, delay) == 148);
static_assert(offsetof(SubsongRecord, echoSend) == 150);
static_assert(offsetof(SubsongRecord, amplify) == 166);
static_assert(offsetof(SubsongRecord, reserved) == 168);

static_assert(sizeof(WaveFx) == 40);
static_assert(offsetof(WaveFx, oscWave) == 12);
static_assert(offsetof(WaveFx, fxSpeed) == 24);
static_assert(offsetof(WaveFx, kind) == 32);
static_assert(offsetof(WaveFx, oscTarget) == 36);
static_assert(offsetof(WaveFx, resetOnNote) == 37);

static_assert(sizeof(InstrumentRecord) == 8712);
static_assert(offsetof(InstrumentRecord, name) == 2);
static_assert(offsetof(InstrumentRecord, wave) == 34);
static_assert(offsetof(InstrumentRecord, volume) == 38);
static_assert(offsetof(InstrumentRecord, finetune) == 46);
static_assert(offsetof(InstrumentRecord, freqEnvDelay) == 54);
static_assert(offsetof(InstrumentRecord, arpeggio) == 56);
static_assert(offsetof(InstrumentRecord, waveReset) == 58);
static_assert(offsetof(InstrumentRecord, panEnvWave) == 74);
static_assert(offsetof(InstrumentRecord, reserved0) == 80);
static_assert(offsetof(InstrumentRecord, fx) == 92);
static_assert(offsetof(InstrumentRecord, sampleName) == 252);
static_assert(offsetof(InstrumentRecord, reserved1) == 444);
static_assert(offsetof(InstrumentRecord, sampleShare) == 494);
static_assert(offsetof(InstrumentRecord, sampleLoop) == 496);
static_assert(offsetof(InstrumentRecord, sampleBidi) == 498);
static_assert(offsetof(InstrumentRecord, sampleStart) == 500);
static_assert(offsetof(InstrumentRecord, sampleLoopStart) == 504);
static_assert(offsetof(InstrumentRecord, sampleEnd) == 508);
static_assert(offsetof(InstrumentRecord, sampleDataFlag) == 512);
static_assert(offsetof(InstrumentRecord, sampleSize) == 516);
static_assert(offsetof(InstrumentRecord, waves) == 520);

static_assert(sizeof(ArpeggioTables) == 256);

// ---------------------------------------------------------------------------------------
// Defaults and helpers for building songs
// ---------------------------------------------------------------------------------------

// A subsong as the New commands make it: 120 BPM, end at position 1, 4 channels,
// delay 32768, amplify 100, loopSong 0, every order entry {pattern 0, 64 rows}.
Subsong DefaultSubsong(std::string_view name = "Empty");

// The default Instrument: "Empty", volume 255, envelopes on waves 2/3/4 (volume,
// frequency, pan), all waves zero, no wave effects, no sample.
Instrument DefaultInstrument(std::string_view name = "Empty");

// The wave length a number of points is played at: 32 up to 32, 64 up to 64, 128 up to
// 128, else 256 (the WAVELEN knob and loaded instruments).
int16_t SnapWaveLength(int points);

// The instrument whose sample data `ins` plays: itself when its sampleShare is 0, else
// instrument sampleShare. Null when that instrument does not exist or owns no data.
const Instrument* SampleSource(const Song& song, const Instrument& ins);

// Note numbers for composing in code: Note("C-4"), Note("F#2"), Note("a#5").
// Note 0 is C in octave 0 (pitch 262, which plays a 256-point wave at about 1 Hz,
// a 32-point wave at about 8 Hz); notes 1..127 are playable.
constexpr int Note(std::string_view name) {
  constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() != 3) return 0;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  if (name[1] == '#') ++semitone;
  else if (name[1] == 'b') --semitone;
  else if (name[1] != '-') return 0;
  if (name[2] < '0' || name[2] > '9') return 0;
  int note = (name[2] - '0') * 12 + semitone;
  return note >= 1 && note < kNotes ? note : 0;
}

// A pattern row that starts `note` on instrument `instrument` (1-based), optionally with
// an effect.
constexpr PatternRow NoteRow(int note, int instrument, int effect = 0, int value = 0,
                             int param = 0) {
  return PatternRow{static_cast<uint8_t>(note), static_cast<uint8_t>(value),
                    static_cast<uint8_t>(instrument), static_cast<int8_t>(param),
                    static_cast<uint8_t>(effect)};
}

// A wave-effect unit of `kind` writing wave `dest` from waves `src1` and `src2`, with
// every other field 0 (no oscillator, parameters 0, speed 0, state kept at note-on).
constexpr WaveFx WaveFxUnit(FxKind kind, int dest, int src1 = 0, int src2 = 0) {
  WaveFx fx{};
  fx.kind = static_cast<int32_t>(kind);
  fx.destWave = dest;
  fx.srcWave1 = src1;
  fx.srcWave2 = src2;
  return fx;
}

// A pattern row that only applies an effect.
constexpr PatternRow EffectRow(int effect, int value, int param = 0) {
  return NoteRow(0, 0, effect, value, param);
}

// The effect codes the pattern editor offers by name.
namespace effect {
inline constexpr int kNothing = 0;
inline constexpr int kSlide = 1;
inline constexpr int kVolume = 4;
inline constexpr int kFinetune = 8;
inline constexpr int kChangeArpeggio = 13;
inline constexpr int kChangeBpm = 74;
inline constexpr int kChangeGroove = 75;
// Field j (0..10: dest, src1, src2, osc wave, param1, param2, fx speed, osc speed,
// osc target, kind, reset on note) of wave-effect unit u (0..3).
constexpr int WaveFxField(int unit, int field) { return 14 + 11 * unit + field; }
// Wave-reset flag of wave k.
constexpr int WaveResetFlag(int wave) { return 58 + wave; }
}  // namespace effect

}  // namespace plinket
