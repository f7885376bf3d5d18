/*
 * Turns formulas into 16-bit waves and drum PCM, and score text into pattern rows of the engine's
 * song. Wave shapes are sampled point by point, while each drum is a stateful lambda that Render
 * calls once per frame in time order. SongWriter's constructor replaces the engine's song, so it
 * comes first; instruments and patterns must exist before a grid or line refers to them, and Line
 * also reads its instrument's finetune. Instrument numbers count from 1, but patterns, rows and
 * wave slots count from 0.
 */
#include "compose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/presets.h"

namespace quavrel::demo {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kRate = 44100;

// Clamping comes before the narrowing cast: 32768 becomes 32767 here, where the cast alone would
// wrap it to -32768.
int16_t ToPoint(double v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

// A repeatable white-noise source (the songs must come out the same on every build).
class Noise {
 public:
  // The shift keeps the upper 24 bits, because the low bits of such a generator repeat quickly.
  // Dividing by 2^23 gives 0 up to just under 2, so the result stays just under 1.
  double Next() {  // -1 .. 1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

// Frames must be computed in order, since the lambdas carry phase, noise and filter state from one
// call to the next.
std::vector<int16_t> Render(double seconds, const std::function<double(double)>& at) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = ToPoint(at(static_cast<double>(i) / kRate) * 32767);
  return pcm;
}

// A one-pole high-pass over a signal, for bright noise.
struct HighPass {
  double last = 0, out = 0;
  // A steady input dies away by the factor `a` per step: with a = 0.5, inputs 1, 1, 1 give 0.5,
  // 0.25, 0.125. `last` is updated after `out`, which needs the previous input.
  double Step(double x, double a) {
    out = a * (out + x - last);
    last = x;
    return out;
  }
};

}  // namespace

Wave WaveFrom(const std::function<double(double)>& shape) {
  Wave w{};
  for (int k = 0; k < plinket::kWavePoints; ++k) w[k] = ToPoint(shape(k / 256.0) * 32767);
  return w;
}

// The sum is built first and scaled by its largest magnitude afterwards, so only the ratios
// between amplitudes matter.
Wave Harmonics(const std::vector<double>& amps, double peak) {
  std::array<double, plinket::kWavePoints> v{};
  double top = 0;
  for (int k = 0; k < plinket::kWavePoints; ++k) {
    int h = 1;
    for (double a : amps) v[k] += a * std::sin(kTau * h++ * k / 256.0);
    top = std::max(top, std::abs(v[k]));
  }
  Wave w{};
  for (int k = 0; k < plinket::kWavePoints; ++k) w[k] = ToPoint(v[k] / top * peak);
  return w;
}

Wave SoftPulse(double width, int harmonics) {
  std::vector<double> amps;
  // A pulse's partial strengths: width 0.5 gives 1, 0, -1/3, 0, 1/5. Harmonics lays them all down
  // as sines, so the spectrum is a pulse's but the outline need not be.
  for (int h = 1; h <= harmonics; ++h) amps.push_back(std::sin(std::numbers::pi * h * width) / h);
  return Harmonics(amps);
}

Wave Pulse(double width) {
  return WaveFrom([width](double t) { return t < width ? 1.0 : -1.0; });
}

Wave Constant(int value) {
  Wave w;
  w.fill(static_cast<int16_t>(value));
  return w;
}

Wave VolumeShape(const std::function<double(double)>& amplitude) {
  Wave w{};
  for (int k = 0; k < plinket::kWavePoints; ++k) {
    // Dividing by 255 lets the last point reach t = 1 exactly; WaveFrom divides by 256 because its
    // cycle wraps round.
    double a = std::clamp(amplitude(k / 255.0), 0.0, 1.0);
    // Amplitude 1 gives -32768, 0.5 gives -2768 and 0 gives 27232.
    w[k] = ToPoint(-32768 + (1 - a) * 60000);
  }
  return w;
}

// With attack 0 the first branch is never taken, so nothing divides by zero. The floor holds for
// the decay only; the attack rises from 0.
Wave Decay(double halfLife, double attack, double floor) {
  return VolumeShape([=](double t) {
    if (t < attack) return t / attack;
    return std::max(floor, std::exp2(-(t - attack) / halfLife));
  });
}

Wave Vibrato(int depth) {
  // The division cancels WaveFrom's scaling, so the wave peaks at `depth` itself.
  return WaveFrom([depth](double t) { return std::sin(kTau * t) * depth / 32767.0; });
}

Wave PanSweep(int width) {
  return WaveFrom([width](double t) { return std::sin(kTau * t) * width * 128 / 32767.0; });
}

// ---- Drums -----------------------------------------------------------------------------

std::vector<int16_t> KickDrum() {
  double phase = 0;
  return Render(0.42, [phase](double t) mutable {
    double freq = 42 + 120 * std::exp(-t * 28);  // the thump falls from 160 to 42 Hz
    // Phase is accumulated because the frequency changes with every frame; sin(kTau * freq * t)
    // would not follow the falling pitch.
    phase += kTau * freq / kRate;
    double body = std::sin(phase) * std::exp(-t * 7.5);
    double click = std::exp(-t * 900) * 0.5;
    return std::tanh(1.6 * (body + click)) * 0.97;
  });
}

std::vector<int16_t> SnareDrum() {
  Noise noise;
  HighPass hp;
  // The noise and filter are captured by copy from fresh objects, so every call returns the same
  // samples.
  return Render(0.28, [noise, hp](double t) mutable {
    double tone = (std::sin(kTau * 185 * t) + 0.5 * std::sin(kTau * 330 * t)) * std::exp(-t * 30);
    double rattle = hp.Step(noise.Next(), 0.7) * std::exp(-t * 14);
    return std::tanh(1.4 * (0.55 * tone + 0.9 * rattle)) * 0.9;
  });
}

std::vector<int16_t> HiHat() {
  Noise noise;
  HighPass first, second;
  return Render(0.32, [noise, first, second](double t) mutable {
    // Noise high-passed twice, ringing a little with two square partials for metal.
    double n = second.Step(first.Step(noise.Next(), 0.5), 0.5);
    double metal = (std::sin(kTau * 6100 * t) > 0 ? 1 : -1) * 0.12 +
                   (std::sin(kTau * 8900 * t) > 0 ? 1 : -1) * 0.08;
    return (1.5 * n + metal) * std::exp(-t * 11) * 0.8;
  });
}

std::vector<int16_t> Clap() {
  Noise noise;
  HighPass hp;
  return Render(0.3, [noise, hp](double t) mutable {
    // Three quick bursts, then a short room.
    double bursts = 0;
    // A burst has dropped to about 0.14 when the next starts 11 ms later, which keeps the three
    // distinct.
    for (double start : {0.0, 0.011, 0.022})
      if (t >= start) bursts += std::exp(-(t - start) * 180);
    double tail = std::exp(-t * 16) * 0.6;
    return std::clamp(hp.Step(noise.Next(), 0.8) * (bursts + tail), -1.0, 1.0) * 0.85;
  });
}

// ---- Instruments -----------------------------------------------------------------------

Instrument WaveInstrument(std::string_view name, const Wave& timbre, int waveLength,
                          const Wave* volumeShape, int envelopeSpeed) {
  Instrument ins = plinket::DefaultInstrument(name);
  ins.waves[0] = timbre;
  ins.wave = 0;
  ins.waveLength = static_cast<int16_t>(waveLength);
  ins.freqEnvWave = 0;
  ins.panEnvWave = 0;
  if (volumeShape) {
    ins.waves[1] = *volumeShape;
    // Envelope wave numbers are 1-based with 0 for off, so 2 means waves[1]; `wave` above is a
    // plain index.
    ins.volEnvWave = 2;
    ins.volEnvSpeed = static_cast<int16_t>(envelopeSpeed);
    ins.volEnvLoop = 255;  // hold the last point
  } else {
    ins.volEnvWave = 0;
  }
  return ins;
}

Instrument SampleInstrument(std::string_view name, int volume, int pan) {
  Instrument ins = plinket::DefaultInstrument(name);
  ins.volume = static_cast<int16_t>(volume);
  ins.volEnvWave = 0;
  ins.freqEnvWave = 0;
  ins.finetune = kSampleFinetune;
  ins.panEnvWave = 0;
  if (pan != 0) {
    // Pan -256..255 times 128 spans -32768..32640, which fits a point. All points are equal, so
    // the envelope can stand still at speed 0.
    ins.waves[3] = Constant(pan * 128);
    ins.panEnvWave = 4;
    ins.panEnvSpeed = 0;
  }
  return ins;
}

// ---- Score -----------------------------------------------------------------------------

int EngineNote(std::string_view pitch, int waveLength) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  auto bad = [&] { return std::invalid_argument("bad pitch '" + std::string(pitch) + "'"); };
  if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') throw bad();
  int semitone = kSemitone[pitch[0] - 'A'];
  size_t i = 1;
  if (pitch[i] == '#') ++semitone, ++i;
  else if (pitch[i] == 'b') --semitone, ++i;
  // Exactly one octave digit must remain. The length test comes first, so "C#" is rejected without
  // reading past its end.
  if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '9') throw bad();
  // A4 gives 5 * 12 + 9 = 69; with a 256-point wave the shift below adds 36, making 105. Cb4 comes
  // out as 59, the same as B3.
  int midi = (pitch[i] - '0' + 1) * 12 + semitone;
  // A 32-point wave sounds at the MIDI pitch of its note number; each doubling of the
  // wave length lowers it an octave.
  int shift = 0;
  for (int length = 32; length < waveLength; length *= 2) shift += 12;
  int note = midi + shift;
  if (note < 1 || note > 127) throw bad();
  return note;
}

SongWriter::SongWriter(Engine& e) : e_(e) {
  plinket::NewSong(e);
  plinket::InstallDefaultArpeggios(e.song);
  // Clearing comes before the silent instrument is added, so that silent_ stays a valid number.
  e.song.instruments.clear();
  Instrument silent = plinket::DefaultInstrument("REST");
  silent.volume = 0;
  silent.volEnvWave = silent.freqEnvWave = silent.panEnvWave = 0;
  silent_ = AddInstrument(silent);
}

int SongWriter::AddInstrument(const Instrument& ins) { return plinket::AddInstrument(e_, ins) + 1; }

void SongWriter::AttachSample(int number, std::vector<int16_t> pcm) {
  Instrument& ins = e_.song.instruments.at(static_cast<size_t>(number - 1));
  ins.sampleStart = 0;
  ins.sampleLoopStart = 0;
  // The size is read before pcm is moved away.
  ins.sampleEnd = static_cast<int32_t>(pcm.size());
  plinket::SetSampleData(e_, number - 1, std::move(pcm));
}

int SongWriter::NewPattern(std::string name) { return plinket::AddPattern(e_, std::move(name)); }

PatternRow& SongWriter::At(int pattern, int row) {
  return e_.song.patterns.at(static_cast<size_t>(pattern)).rows.at(static_cast<size_t>(row));
}

void SongWriter::Grid(int pattern, std::string_view steps,
                      const std::vector<std::pair<char, PatternRow>>& hits) {
  std::string cells;
  for (char c : steps)
    if (c != ' ' && c != '|') cells += c;
  // The empty test also guards the modulo against zero. 16 cells repeat four times; 12 are
  // refused.
  if (cells.empty() || plinket::kPatternRows % cells.size() != 0)
    throw std::invalid_argument("drum grid length must divide 64");
  for (int r = 0; r < plinket::kPatternRows; ++r) {
    char c = cells[static_cast<size_t>(r) % cells.size()];
    // A dot leaves the row as it was, so grids can be layered; a hit replaces the whole row.
    if (c == '.') continue;
    auto hit = std::find_if(hits.begin(), hits.end(), [c](const auto& h) { return h.first == c; });
    if (hit == hits.end()) throw std::invalid_argument(std::string("no drum for '") + c + "'");
    At(pattern, r) = hit->second;
  }
}

int SongWriter::Line(int pattern, int instrument, int waveLength, std::string_view score,
                     int startRow, int slideRows) {
  int row = startRow;
  // Starts at 0 on each call, so a slide needs an earlier note in the same score. Rests leave it
  // unchanged.
  int sounding = 0;  // engine note of the sounding note, for slides
  const int finetune = e_.song.instruments.at(static_cast<size_t>(instrument - 1)).finetune;
  while (!score.empty()) {
    size_t space = score.find(' ');
    std::string_view token = score.substr(0, space);
    score = space == std::string_view::npos ? std::string_view{} : score.substr(space + 1);
    if (token.empty()) continue;
    int rows = 1;
    // The length is cut off before the arpeggio, so a token with both is written C4@13:2.
    if (size_t colon = token.find(':'); colon != std::string_view::npos) {
      rows = std::stoi(std::string(token.substr(colon + 1)));
      token = token.substr(0, colon);
    }
    int arpeggio = -1;
    if (size_t at = token.find('@'); at != std::string_view::npos) {
      arpeggio = std::stoi(std::string(token.substr(at + 1)));
      token = token.substr(0, at);
    }
    // A token may end exactly at row 64: from row 60, `:4` fits and `:5` throws.
    if (row + rows > plinket::kPatternRows) throw std::invalid_argument("line runs past row 63");
    if (token == "-") {
      At(pattern, row) = plinket::NoteRow(1, silent_);
    } else if (token.starts_with('>')) {
      int target = EngineNote(token.substr(1), waveLength);
      int distance = plinket::PitchOf(finetune, target) - plinket::PitchOf(finetune, sounding);
      // A distance of 1600 over 2 rows gives 1600 / 320 = 5. A distance of -100 over 1 row
      // truncates to 0, which the next line raises to 1 and makes -1, so the slide still moves.
      int perTick = distance / (20 * 8 * std::max(1, slideRows));
      int speed = std::clamp(std::abs(perTick), 1, 127) * (distance < 0 ? -1 : 1);
      At(pattern, row) = plinket::EffectRow(plinket::effect::kSlide, target, speed);
      sounding = target;
    } else if (token != ".") {
      sounding = EngineNote(token, waveLength);
      At(pattern, row) = arpeggio >= 0
                             ? plinket::NoteRow(sounding, instrument, plinket::effect::kChangeArpeggio, arpeggio)
                             : plinket::NoteRow(sounding, instrument);
    }
    // Only the token's first row was written; the rows skipped here keep their contents.
    row += rows;
  }
  return row;
}

void SongWriter::Order(int subsong, int channel, const std::vector<int>& patterns) {
  auto& list = e_.song.subsongs.at(static_cast<size_t>(subsong)).orderLists.at(static_cast<size_t>(channel));
  // Patterns beyond the list's length are dropped, and entries after the last given pattern stay
  // as they were.
  for (size_t k = 0; k < patterns.size() && k < list.size(); ++k)
    list[k] = {static_cast<int16_t>(patterns[k]), plinket::kPatternRows};
}

}  // namespace quavrel::demo
