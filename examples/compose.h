// A small kit for composing songs in code through the engine's song model: waves and
// envelope shapes, drum sounds synthesised as PCM, and a score notation for patterns.
//
// Pitches in scores are scientific names ("A4" = 440 Hz, "C#3", "Bb2"). The engine's
// note numbers depend on how many points of its wave an instrument plays: a 256-point
// wave sounds three octaves below a 32-point one at the same note number, so the kit
// converts names with the instrument's wave length (see EngineNote).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace quavrel::demo {

using plinket::Engine;
using plinket::Instrument;
using plinket::PatternRow;
using plinket::Wave;

// ---- Waves and envelope shapes -----------------------------------------------------------

// A wave from a function of the phase 0..1 (one cycle), scaled to +-32767 at 1.0.
Wave WaveFrom(const std::function<double(double)>& shape);
// Additive: harmonic h (1-based) at amplitude amps[h - 1], normalised to `peak`.
Wave Harmonics(const std::vector<double>& amps, double peak = 30000);
// A pulse of duty cycle `width` built from its first `harmonics` partials: softer than
// Pulse, and without its aliasing at high notes.
Wave SoftPulse(double width, int harmonics);
Wave Pulse(double width);  // +-32767, high for the first `width` of the cycle
Wave Constant(int value);

// A volume envelope: amplitude 0..1 at envelope time t = 0..1 (point 0..255). The engine
// reads points -32768 as full level and 27232 and above as silence, linearly between.
Wave VolumeShape(const std::function<double(double)>& amplitude);
// Exponential decay from full level: amplitude halves every `halfLife` of the envelope,
// with `attack` of the envelope spent rising first; never below `floor`.
Wave Decay(double halfLife, double attack = 0, double floor = 0);
// A frequency envelope (positive points lower the pitch by that many pitch units):
// vibrato of `depth` pitch units, one cycle per 256 points.
Wave Vibrato(int depth);
// A pan envelope: a sine sweep between -width and +width (pan -256..255).
Wave PanSweep(int width);

// ---- Drum sounds (16-bit PCM at 44100 Hz) ------------------------------------------------

std::vector<int16_t> KickDrum();
std::vector<int16_t> SnareDrum();
std::vector<int16_t> HiHat();      // an open hat; a closed one is its start, cut short
std::vector<int16_t> Clap();

// The note and finetune at which a 44100 Hz sample plays at its own speed.
inline constexpr int kSampleNote = 89;
inline constexpr int kSampleFinetune = 4;

// ---- Instruments -------------------------------------------------------------------------

// A wave instrument: timbre on wave 0, volume envelope on wave 1 (off when `volume` is
// empty), no frequency or pan envelope, no effects.
Instrument WaveInstrument(std::string_view name, const Wave& timbre, int waveLength,
                          const Wave* volumeShape, int envelopeSpeed);
// A sample instrument for PCM recorded at 44100 Hz (play it at kSampleNote): flat volume,
// centred unless `pan` is given (-256..255).
Instrument SampleInstrument(std::string_view name, int volume, int pan = 0);

// ---- Score notation ----------------------------------------------------------------------

// The engine note number for a scientific pitch name played by an instrument whose
// wave is `waveLength` points long; throws std::invalid_argument for a bad name or a
// note outside 1..127.
int EngineNote(std::string_view pitch, int waveLength);

// Builds one song: instruments, patterns, order lists.
class SongWriter {
 public:
  explicit SongWriter(Engine& e);

  // Adds an instrument; returns its pattern-row number (1-based).
  int AddInstrument(const Instrument& ins);
  // Gives instrument `number` its own sample, played from the first to the last frame.
  void AttachSample(int number, std::vector<int16_t> pcm);
  // Adds an all-empty pattern; returns its index.
  int NewPattern(std::string name);
  PatternRow& At(int pattern, int row);

  // Drum grid: one character per row ('.' = nothing, others looked up in `hits`), the
  // text repeated to fill the 64 rows; spaces and '|' are ignored.
  void Grid(int pattern, std::string_view steps,
            const std::vector<std::pair<char, PatternRow>>& hits);

  // A melodic line from `startRow`, for instrument `instrument` (1-based), whose wave is
  // `waveLength` points. Tokens, separated by spaces, each lasting `:n` rows (default 1):
  //   C4:2     a note           .:4   nothing (the previous note sounds on)
  //   -:2      a rest: the channel switches to the silent instrument
  //   >E4:2    slide from the sounding note to E4 over about `slideRows` rows
  //   C4@13    a note that also selects arpeggio table 13 (Chng Arp)
  // Returns the row after the line.
  int Line(int pattern, int instrument, int waveLength, std::string_view score,
           int startRow = 0, int slideRows = 1);

  // Order list: channel `channel` of subsong `subsong` plays these patterns in turn.
  void Order(int subsong, int channel, const std::vector<int>& patterns);

  Engine& engine() { return e_; }
  int silentInstrument() const { return silent_; }

 private:
  Engine& e_;
  int silent_;  // instrument number of the silent instrument rests switch to
};

}  // namespace quavrel::demo
