/*
 * Reads the input bytes as an instrument and aborts the process when an accepted one breaks a
 * rule. ExerciseInstrumentFile checks the field ranges first, then writes the instrument out,
 * reads it back and compares the two, and plays it last, so an out-of-range field ends the run
 * before the mixer sees it. The same bytes also choose the mixing format.
 */
#include "instrument_harness.h"

#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/mixer.h"
#include "sound_editors/instrument_file.h"

namespace quavrel::fuzz {
namespace {

using plinket::Instrument;
using sound_editors::InstrumentFileResult;

// Calls abort directly, since assert would vanish in a build that defines NDEBUG.
void Require(bool promise) {
  if (!promise) std::abort();
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// What the editors index by: every wave number, table number and point in range.
void RequireFieldsInRange(const Instrument& ins) {
  Require(Within(ins.wave, 0, 15));
  Require(ins.waveLength == 32 || ins.waveLength == 64 || ins.waveLength == 128 ||
          ins.waveLength == 256);
  Require(Within(ins.volume, 0, 255) && Within(ins.finetune, 0, 15) && Within(ins.arpeggio, 0, 15));
  // Envelope waves are numbered from one, so 16 stands for waves[15] and the limit is one higher
  // than for ins.wave.
  for (int wave : {ins.volEnvWave, ins.freqEnvWave, ins.panEnvWave}) Require(Within(wave, 0, 16));
  for (int value : {ins.volEnvSpeed, ins.volEnvLoop, ins.freqEnvSpeed, ins.freqEnvLoop,
                    ins.panEnvSpeed, ins.panEnvLoop})
    Require(Within(value, 0, 255));
  for (const plinket::WaveFx& fx : ins.fx) {
    Require(Within(fx.destWave, 0, 15) && Within(fx.srcWave1, 0, 15) && Within(fx.srcWave2, 0, 15));
    Require(Within(fx.oscWave, 0, 16) && Within(fx.kind, 0, 17) && Within(fx.oscSpeed, 0, 255));
  }
  // Points count frames and may equal the length, so an empty sample forces all three to 0;
  // sampleSize counts bytes, 200 for 100 frames.
  const auto frames = static_cast<int>(ins.sampleData.size());
  for (int point : {ins.sampleStart, ins.sampleLoopStart, ins.sampleEnd}) Require(Within(point, 0, frames));
  Require(ins.sampleShare == 0);
  Require(ins.sampleSize == frames * 2);
  Require(ins.name.back() == '\0');
}

void RequireSameRecord(const Instrument& a, const Instrument& b) {
  // The cast limits the byte comparison to the record base; the sample frames live outside it and
  // are compared separately below.
  Require(std::memcmp(static_cast<const plinket::InstrumentRecord*>(&a),
                      static_cast<const plinket::InstrumentRecord*>(&b),
                      sizeof(plinket::InstrumentRecord)) == 0);
  Require(a.sampleData == b.sampleData);
}

void Play(const Instrument& ins, const uint8_t* data, size_t size) {
  plinket::Engine e;
  plinket::NewSong(e);
  Require(plinket::InitOutputStage(e));
  const int number = plinket::AddInstrument(e, ins) + 1;
  const unsigned pick = size > 0 ? data[size / 2] : 0;
  const int rates[] = {44100, 22050, 11025};
  // A pick of 100 gives rate index 1 (22050), quality 33 % 3 = 0 and 1 + 11 % 2 = 2 channels;
  // empty input gives 44100, quality 0 and one channel.
  const int rate = rates[pick % 3], quality = (pick / 3) % 3, channels = 1 + (pick / 9) % 2;
  std::vector<int16_t> buffer(static_cast<size_t>(1024 * channels));
  for (int note : {1, 47, 80, 113, 127}) {
    plinket::PlayNote(e, 0, number, note);
    for (int i = 0; i < 4; ++i) plinket::Mix(e, buffer.data(), 1024, rate, quality, channels);
  }
  plinket::ReleaseOutputStage(e);
}

}  // namespace

bool ExerciseInstrumentFile(const uint8_t* data, size_t size) {
  Instrument ins;
  const InstrumentFileResult result =
      sound_editors::ReadInstrumentFile(std::span<const uint8_t>(data, size), ins);
  if (result != InstrumentFileResult::Loaded && result != InstrumentFileResult::NoMemoryForSample)
    return false;
  RequireFieldsInRange(ins);
  plinket::VectorSink sink;
  Require(sound_editors::WriteInstrumentFile(ins, sink));
  Require(sink.bytes.size() == sizeof(plinket::InstrumentRecord) + ins.sampleData.size() * 2);
  Instrument again;
  Require(sound_editors::ReadInstrumentFile(sink.bytes, again) == InstrumentFileResult::Loaded);
  RequireSameRecord(ins, again);
  Play(ins, data, size);
  return true;
}

}  // namespace quavrel::fuzz
