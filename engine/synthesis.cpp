#include "engine/synthesis.h"

#include <algorithm>

#include "engine/int_math.h"

namespace plinket {
namespace {

// The working wave a 1-based envelope or oscillator number names; null for 0 (off) and
// for numbers outside 1..16.
const Wave* OneBasedWave(const Voice& v, int number) {
  if (number < 1 || number > kWaves) return nullptr;
  return &v.waves[static_cast<size_t>(number - 1)];
}

// Steps the envelope and reads its point; null wave means the envelope is off.
bool ReadEnvelope(const Voice& v, int waveNumber, int32_t& position, int32_t speed,
                  int32_t loop, int32_t& value) {
  const Wave* w = OneBasedWave(v, waveNumber);
  if (!w) return false;
  value = (*w)[static_cast<size_t>(StepEnvelope(position, speed, loop))];
  return true;
}

void MoveSlide(Voice& v) {
  if (v.slideSpeed > 0 && v.slideOffset < v.slideTarget)
    v.slideOffset = std::min(v.slideOffset + v.slideSpeed, v.slideTarget);
  else if (v.slideSpeed < 0 && v.slideOffset > v.slideTarget)
    v.slideOffset = std::max(v.slideOffset + v.slideSpeed, v.slideTarget);
}

}  // namespace

int32_t StepEnvelope(int32_t& position, int32_t speed, int32_t loop) {
  int32_t p = position + speed;
  if (p >= kWavePoints) {
    p = p - kWavePoints + loop;
    if (p >= kWavePoints) p = loop;
  }
  // Speeds and loop points from a file may lie outside 0..255; keep the index in the
  // wave (a no-op for values in range).
  position = p & (kWavePoints - 1);
  return position;
}

int32_t EnvelopeAttenuation(int32_t point) { return std::max((point + 32768) / -6, -10000); }

int32_t VoiceVolume(int32_t instrumentVolume, int32_t attenuation, int32_t masterVolume) {
  return (((instrumentVolume * (attenuation + 10000)) >> 8) * masterVolume >> 8) - 10000;
}

void UpdateInstrument(Engine& e, Voice& v, const Instrument& ins) {
  int32_t point = 0;
  int32_t attenuation = 0;
  if (ReadEnvelope(v, ins.volEnvWave, v.volEnvPos, ins.volEnvSpeed, ins.volEnvLoop, point))
    attenuation = EnvelopeAttenuation(point);
  v.volume = VoiceVolume(ins.volume, attenuation, e.masterVolume);

  v.pan = ReadEnvelope(v, ins.panEnvWave, v.panEnvPos, ins.panEnvSpeed, ins.panEnvLoop, point)
              ? point >> 7
              : 0;

  const ArpeggioTable& arp =
      e.song.arpeggios[static_cast<size_t>(std::clamp<int>(ins.arpeggio, 0, kArpeggios - 1))];
  int offset = arp[static_cast<size_t>(v.arpPos & (kArpeggioSteps - 1))];
  v.arpPos = (v.arpPos + 1) % kArpeggioSteps;
  int32_t pitch = PitchOf(ins.finetune, v.note + offset);

  // Any delay but 0 counts down, also a negative one from a file (the envelope then
  // never starts); the count wraps rather than overflowing.
  if (v.freqEnvDelay != 0)
    v.freqEnvDelay = Sub32(v.freqEnvDelay, 1);
  else if (ReadEnvelope(v, ins.freqEnvWave, v.freqEnvPos, ins.freqEnvSpeed, ins.freqEnvLoop,
                        point))
    pitch -= point;

  v.pitch = pitch + v.slideOffset;
  MoveSlide(v);
}

}  // namespace plinket
