// Note-on and the 77 pattern effect codes.
#include <algorithm>
#include <cstdint>

#include "engine/engine.h"

namespace plinket {
namespace {

// A frame number from an instrument as a 1/256-frame position inside the data.
int32_t FramePosition(int32_t frame, int32_t frames) {
  return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, frames) * 256);
}

// Copies the sample state of `ins` into the voice. Points outside the data are moved to
// its ends, and the loop start never lies after the end, so the walk stays inside.
void StartSample(const Song& song, Voice& v, const Instrument& ins) {
  const Instrument* source = SampleSource(song, ins);
  v.sample = source ? source->sampleData.data() : nullptr;
  v.sampleFrames = source ? static_cast<int32_t>(source->sampleData.size()) : 0;
  v.samplePos = FramePosition(ins.sampleStart, v.sampleFrames);
  v.sampleEnd = FramePosition(ins.sampleEnd, v.sampleFrames);
  v.sampleLoopStart = std::min(FramePosition(ins.sampleLoopStart, v.sampleFrames), v.sampleEnd);
  v.sampleLoop = ins.sampleLoop;
  v.sampleBidi = ins.sampleBidi;
  v.sampleBackward = 0;
}

int32_t Min(int value, int high) { return std::min(value, high); }

// Effect codes 14..57: field j of wave-effect unit u.
void SetWaveFxField(WaveFx& fx, int field, int value) {
  switch (field) {
    case 0: fx.destWave = Min(value, 15); break;
    case 1: fx.srcWave1 = Min(value, 15); break;
    case 2: fx.srcWave2 = Min(value, 15); break;
    case 3: fx.oscWave = Min(value, 15); break;
    case 4: fx.param1 = value; break;
    case 5: fx.param2 = value; break;
    case 6: fx.fxSpeed = value; break;
    case 7: fx.oscSpeed = value; break;
    case 8: fx.oscTarget = static_cast<uint8_t>(Min(value, 1)); break;
    case 9: fx.kind = Min(value, kFxKinds - 1); break;
    case 10: fx.resetOnNote = static_cast<uint8_t>(Min(value, 1)); break;
  }
}

// Effect 1: slide from the last slide target (or the row's note) towards note `value`.
void StartSlide(Voice& v, const Instrument& ins, int rowNote, int value, int param) {
  int target = std::min(value, kNotes - 1);  // a note above 127 does not exist
  int32_t start;
  if (v.slideNote != 0) {
    start = PitchOf(ins.finetune, v.slideNote);
    v.note = v.slideNote;
  } else {
    start = PitchOf(ins.finetune, rowNote);
  }
  v.slideOffset = 0;
  v.slideTarget = PitchOf(ins.finetune, target) - start;
  v.slideSpeed = param * 20;
  v.slideNote = target;
}

void SetInt16(int16_t& field, int value) { field = static_cast<int16_t>(value); }

// Effect 3: an operand 0..255 picks one of the four wave lengths.
int WaveLengthOf(int value) { return value <= 48 ? 32 : value <= 96 ? 64 : value <= 192 ? 128 : 256; }

}  // namespace

void PlayNote(Engine& e, int channel, int instrument, int note) {
  if (channel < 0 || channel >= kChannels) return;
  if (instrument < 0 || instrument > static_cast<int>(e.song.instruments.size())) return;
  Voice& v = e.voices[static_cast<size_t>(channel)];
  if (!e.InstrumentOf(v) && instrument == 0) return;

  v.arpPos = v.volEnvPos = v.panEnvPos = v.freqEnvPos = 0;
  v.note = note;
  v.pitch = 0;
  v.slideNote = note;
  v.slideOffset = v.slideTarget = v.slideSpeed = 0;
  e.clock.lastNoteChannel = channel;

  if (instrument != 0) {
    const Instrument& ins = e.song.instruments[static_cast<size_t>(instrument - 1)];
    StartSample(e.song, v, ins);
    v.freqEnvDelay = ins.freqEnvDelay;
    for (int k = 0; k < kWaves; ++k)
      if (ins.waveReset[k] != 0) v.waves[k] = ins.waves[k];
    v.instrument = instrument - 1;
  }

  const Instrument& playing = *e.InstrumentOf(v);
  for (int u = 0; u < kFxUnits; ++u)
    if (playing.fx[u].kind != 0 && playing.fx[u].resetOnNote != 0) v.fxState[u] = WaveFxState{};
}

void ApplyEffect(Engine& e, int note, int effect, int value, int param, int channel) {
  if (channel < 0 || channel >= kChannels) return;
  Voice& v = e.voices[static_cast<size_t>(channel)];
  Instrument* insPtr = e.InstrumentOf(v);
  if (!insPtr) return;
  Instrument& ins = *insPtr;
  value = std::clamp(value, 0, 255);   // the row operands are one byte each
  param = std::clamp(param, -128, 127);

  if (effect >= 14 && effect <= 57) {
    SetWaveFxField(ins.fx[static_cast<size_t>((effect - 14) / 11)], (effect - 14) % 11, value);
    return;
  }
  if (effect >= 58 && effect <= 73) {
    ins.waveReset[static_cast<size_t>(effect - 58)] = static_cast<uint8_t>(Min(value, 1));
    return;
  }
  switch (effect) {
    case 1: StartSlide(v, ins, note, value, param); break;
    case 2: SetInt16(ins.wave, Min(value, 15)); break;
    case 3: SetInt16(ins.waveLength, WaveLengthOf(value)); break;
    case 4: SetInt16(ins.volume, value); break;
    case 5: SetInt16(ins.volEnvWave, Min(value, 15)); break;
    case 6: SetInt16(ins.volEnvSpeed, value); break;
    case 7: SetInt16(ins.volEnvLoop, value); break;
    case 8: SetInt16(ins.finetune, Min(value, 15)); break;
    case 9: SetInt16(ins.freqEnvWave, Min(value, 15)); break;
    case 10: SetInt16(ins.freqEnvSpeed, value); break;
    case 11: SetInt16(ins.freqEnvLoop, value); break;
    case 12: SetInt16(ins.freqEnvDelay, value); break;
    case 13: SetInt16(ins.arpeggio, Min(value, 15)); break;
    case 74:
      if (Subsong* s = e.CurrentSubsong()) {
        s->bpm = std::clamp(value, 10, 220);
        e.clock.samplesPerTick = TickLength(s->bpm);
      }
      break;
    case 75:
      if (Subsong* s = e.CurrentSubsong()) s->groove = Min(value, 3);
      break;
    default: break;  // 0, 76 and unknown codes do nothing
  }
}

}  // namespace plinket
