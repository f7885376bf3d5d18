// "Lantern Swing": a swung jazz-lounge tune in D dorian at 92 BPM with groove 2, about
// 63 s, looping back past the intro; and a second subsong, "Lantern Coda", that plays a
// chorus, slows down through Chng BPM and stops. Everything is synthesised from waves:
// a kick whose frequency envelope drops the pitch, METALNOISE hats, a snare of noise
// through BANDPASS and CLIPPER, an upright bass plucked by AVERAGER, electric-piano
// comping through DYNAMORPH with pan envelopes, a lead through an oscillator-driven FILTER, and rolling seventh chords
// from the song's own arpeggio tables through DISTORTION.
#include <cmath>
#include <string>

#include "compose.h"
#include "demo_songs.h"
#include "engine/presets.h"

namespace quavrel::demo {
namespace {

using plinket::FxKind;
using plinket::NoteRow;
using plinket::WaveFxUnit;
using plinket::WaveFx;

constexpr int kLong = 256;

struct Instruments {
  int kick, snare, hat, bass, epLeft, epRight, lead, roll;
};

// Rolling chords: each chord tone held for four ticks, so a 16-step table rolls through
// a seventh chord once every two rows.
plinket::ArpeggioTable Roll(int a, int b, int c, int d) {
  return {static_cast<int8_t>(a), static_cast<int8_t>(a), static_cast<int8_t>(a), static_cast<int8_t>(a),
          static_cast<int8_t>(b), static_cast<int8_t>(b), static_cast<int8_t>(b), static_cast<int8_t>(b),
          static_cast<int8_t>(c), static_cast<int8_t>(c), static_cast<int8_t>(c), static_cast<int8_t>(c),
          static_cast<int8_t>(d), static_cast<int8_t>(d), static_cast<int8_t>(d), static_cast<int8_t>(d)};
}
constexpr int kMinor7 = 1, kDominant7 = 2, kMajor7 = 3;

Instrument ElectricPiano(std::string_view name, int panDirection) {
  const auto& presets = plinket::PresetWaves();
  Wave ring = Decay(0.3);  // struck and left to ring out, like a piano
  Instrument ep = WaveInstrument(name, presets[plinket::kSine], kLong, &ring, 3);
  ep.waves[2] = presets[plinket::kSine];
  ep.waves[3] = Harmonics({1, 0.6, 0.3, 0.25, 0, 0.1});  // the tine's bite
  ep.fx[0] = WaveFxUnit(FxKind::DynaMorph, 0, 2, 3);
  ep.fx[0].oscWave = 3;  // wave 2 (the sine) turns the morph round
  ep.fx[0].oscSpeed = 2;
  ep.waves[4] = PanSweep(110 * panDirection);
  ep.panEnvWave = 5;
  ep.panEnvSpeed = 2;
  ep.volume = 120;
  return ep;
}

Instruments AddInstruments(SongWriter& w) {
  const auto& presets = plinket::PresetWaves();
  Instruments n{};

  // Kick: a sine dropped from about 150 Hz to 55 Hz by the frequency envelope.
  Wave thump = Decay(0.14);
  Instrument kick = WaveInstrument("SINE KICK", presets[plinket::kSine], kLong, &thump, 8);
  kick.waves[2] = WaveFrom([](double t) { return -0.75 * std::exp(-t * 256 / 10); });
  kick.freqEnvWave = 3;
  kick.freqEnvSpeed = 8;
  kick.freqEnvLoop = 255;
  kick.volume = 255;
  n.kick = w.AddInstrument(kick);

  // Snare: fresh METALNOISE every tick, through a resonant BANDPASS and a CLIPPER.
  Wave brush = Decay(0.16);
  Instrument snare = WaveInstrument("BRUSH SNARE", presets[plinket::kZero], kLong, &brush, 12);
  snare.fx[0] = WaveFxUnit(FxKind::MetalNoise, 2, 0);
  snare.fx[1] = WaveFxUnit(FxKind::Bandpass, 0, 2);
  snare.fx[1].param1 = 90;
  snare.fx[1].param2 = 60;
  snare.fx[2] = WaveFxUnit(FxKind::Clipper, 0, 0);  // drive the band back up, with some crunch
  snare.fx[2].param1 = 56;
  snare.waves[3] = plinket::PresetWaves()[plinket::kZero];
  snare.waves[3][0] = -20 * 128;
  snare.panEnvWave = 4;
  snare.panEnvSpeed = 0;
  snare.volume = 230;
  n.snare = w.AddInstrument(snare);

  Wave tick = Decay(0.1);
  Instrument hat = WaveInstrument("NOISE HAT", presets[plinket::kZero], kLong, &tick, 28);
  hat.fx[0] = WaveFxUnit(FxKind::MetalNoise, 0, 0);
  hat.waves[3] = Constant(45 * 128);
  hat.panEnvWave = 4;
  hat.panEnvSpeed = 0;
  hat.volume = 95;
  n.hat = w.AddInstrument(hat);

  // Upright bass: a bright saw that AVERAGER smooths a little more every tick.
  Wave body = Decay(0.45, 0.01);
  Instrument bass = WaveInstrument("UPRIGHT", presets[plinket::kSaw], kLong, &body, 4);
  bass.fx[0] = WaveFxUnit(FxKind::Averager, 0, 0);
  bass.fx[0].fxSpeed = 2;
  bass.volume = 230;
  n.bass = w.AddInstrument(bass);

  n.epLeft = w.AddInstrument(ElectricPiano("EP LEFT", -1));
  n.epRight = w.AddInstrument(ElectricPiano("EP RIGHT", 1));

  // Lead: a pulse through a two-pole FILTER whose centre an oscillator sweeps (a slow
  // wah), with delayed vibrato.
  Wave breath = Decay(0.7, 0.05, 0.5);
  Instrument lead = WaveInstrument("WAH LEAD", presets[plinket::kSaw], kLong, &breath, 4);
  lead.waves[2] = Pulse(0.4);
  // The oscillator holds the centre between the 2nd and the 6th harmonic.
  lead.waves[3] = WaveFrom([](double t) { return -0.93 + 0.06 * std::sin(6.2831853 * t); });
  lead.fx[0] = WaveFxUnit(FxKind::Filter, 0, 2);
  lead.fx[0].param2 = 40;  // bandwidth
  lead.fx[0].oscWave = 4;
  lead.fx[0].oscSpeed = 2;
  lead.waves[4] = Vibrato(1500);
  lead.freqEnvWave = 5;
  lead.freqEnvSpeed = 16;
  lead.freqEnvDelay = 10;
  lead.volume = 150;
  n.lead = w.AddInstrument(lead);

  // Rolling chords: a triangle folded by DISTORTION into a glassy tone.
  Wave glass = Decay(0.5, 0, 0.25);
  Instrument roll = WaveInstrument("GLASS ROLL", presets[plinket::kTriangle], kLong, &glass, 4);
  roll.waves[2] = presets[plinket::kTriangle];
  roll.fx[0] = WaveFxUnit(FxKind::Distortion, 0, 2);
  roll.fx[0].param1 = 21;
  roll.volume = 70;
  roll.arpeggio = kMinor7;
  n.roll = w.AddInstrument(roll);
  return n;
}

struct Chord {
  const char* walk;     // four quarter notes of walking bass
  const char* shellLow; // electric-piano shell voicing
  const char* shellHigh;
  const char* rollRoot;
  int table;
};
constexpr Chord kVerse[4] = {
    {"D2:4 F2:4 A2:4 C3:4 ", "F3", "C4", "D5", kMinor7},
    {"G1:4 B1:4 D2:4 F2:4 ", "F3", "B3", "G4", kDominant7},
    {"C2:4 E2:4 G2:4 B2:4 ", "E3", "B3", "C5", kMajor7},
    {"A1:4 C#2:4 E2:4 >G2:4 ", "C#4", "G3", "A4", kDominant7}};
constexpr Chord kBridge[4] = {
    {"Bb1:4 D2:4 F2:4 A2:4 ", "D3", "A3", "Bb4", kMajor7},
    {"A1:4 C#2:4 E2:4 G2:4 ", "C#3", "G3", "A4", kDominant7},
    {"D2:4 F2:4 A2:4 C3:4 ", "F3", "C4", "D5", kMinor7},
    {"D2:4 A1:4 C2:4 >C#2:4 ", "F3", "C4", "D5", kMinor7}};

// Comping rhythm: a chord on the downbeat, one on the "and" of two, and a push.
std::string Comp(const Chord (&chords)[4], bool high) {
  std::string s;
  for (const Chord& c : chords) {
    std::string v = high ? c.shellHigh : c.shellLow;
    s += v + ":6 " + v + ":5 " + v + ":5 ";
  }
  return s;
}

std::string Walk(const Chord (&chords)[4]) {
  std::string s;
  for (const Chord& c : chords) s += c.walk;
  return s;
}

std::string Rolls(const Chord (&chords)[4]) {
  std::string s;
  for (const Chord& c : chords) {
    std::string note = std::string(c.rollRoot) + "@" + std::to_string(c.table);
    s += note + ":8 " + note + ":8 ";
  }
  return s;
}

constexpr const char* kMelodyA =
    "A4:3 C5:3 D5:2 F5:4 E5:2 D5:2 "
    "B4:4 >C5:2 D5:2 F5:4 E5:2 D5:2 "
    "E5:6 G5:2 B4:4 C5:4 "
    "C#5:4 E5:4 G5:2 F5:2 E5:2 C#5:2";
constexpr const char* kMelodyB =
    "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 D5:2 "
    "F5:6 >E5:2 D5:4 B4:4 "
    "C5:4 E5:2 G5:2 B5:6 A5:2 "
    "G5:4 E5:4 C#5:4 A4:4";
constexpr const char* kBridgeLead =
    "D5:8 >F5:4 E5:2 D5:2 "
    "C#5:8 E5:4 A4:4 "
    "F5:4 E5:2 D5:2 A5:8 "
    ".:8 -:8";
constexpr const char* kCodaLead =
    "A4:3 C5:3 D5:2 F5:8 "
    "F5:4 E5:4 D5:4 B4:4 "
    "E5:12 -:4 "
    ".:16";

}  // namespace

void BuildLanternSwing(Engine& e) {
  SongWriter w(e);
  auto& arps = e.song.arpeggios;
  arps[kMinor7] = Roll(0, 3, 7, 10);
  arps[kDominant7] = Roll(0, 4, 7, 10);
  arps[kMajor7] = Roll(0, 4, 7, 11);
  Instruments n = AddInstruments(w);
  auto pattern = [&](const char* name) { return w.NewPattern(name); };

  const std::vector<std::pair<char, PatternRow>> kit = {
      {'K', NoteRow(EngineNote("A1", kLong), n.kick)},
      {'S', NoteRow(EngineNote("D5", kLong), n.snare)},
      {'g', NoteRow(EngineNote("D5", kLong), n.snare)},
      {'h', NoteRow(127, n.hat)},
      {'H', NoteRow(122, n.hat)}};
  int kicks = pattern("KICKS");
  w.Grid(kicks, "K.........K..... K......K..K..... K.........K..... K......K..K...K.", kit);
  int snares = pattern("BRUSHES");
  w.Grid(snares, "....S.......S... ....S.......S..g ....S.......S... ....S.....S.S..g", kit);
  int hats = pattern("SWING HATS");
  w.Grid(hats, "H.hhH.hhH.hhH.hh", kit);
  int hatsSoft = pattern("HATS SOFT");
  w.Grid(hatsSoft, "H...H...H...H.h.", kit);

  int walk = pattern("WALK A");
  w.Line(walk, n.bass, kLong, Walk(kVerse), 0, 2);
  int walkBridge = pattern("WALK B");
  w.Line(walkBridge, n.bass, kLong, Walk(kBridge), 0, 2);
  int compLow = pattern("COMP LOW A");
  w.Line(compLow, n.epLeft, kLong, Comp(kVerse, false));
  int compHigh = pattern("COMP HIGH A");
  w.Line(compHigh, n.epRight, kLong, Comp(kVerse, true));
  int compLowBridge = pattern("COMP LOW B");
  w.Line(compLowBridge, n.epLeft, kLong, Comp(kBridge, false));
  int compHighBridge = pattern("COMP HIGH B");
  w.Line(compHighBridge, n.epRight, kLong, Comp(kBridge, true));
  int leadA = pattern("LEAD A");
  w.Line(leadA, n.lead, kLong, kMelodyA, 0, 2);
  int leadB = pattern("LEAD B");
  w.Line(leadB, n.lead, kLong, kMelodyB, 0, 2);
  // The coda starts with this pattern and slows the tempo down, which changes its subsong
  // for good: set the tempo again where it starts, so that it plays the same every time.
  w.At(leadB, 0).effect = plinket::effect::kChangeBpm;
  w.At(leadB, 0).value = 92;
  int leadBridge = pattern("LEAD BRIDGE");
  w.Line(leadBridge, n.lead, kLong, kBridgeLead, 0, 3);
  int rolls = pattern("ROLLS A");
  w.Line(rolls, n.roll, kLong, Rolls(kVerse));
  int rollsBridge = pattern("ROLLS B");
  w.Line(rollsBridge, n.roll, kLong, Rolls(kBridge));

  // The coda: one more ii-V-I, slowing down on the last chord, then stop.
  int codaLead = pattern("CODA LEAD");
  w.Line(codaLead, n.lead, kLong, kCodaLead);
  w.At(codaLead, 32).effect = plinket::effect::kChangeBpm;
  w.At(codaLead, 32).value = 80;
  w.At(codaLead, 40) = plinket::EffectRow(plinket::effect::kChangeBpm, 68);
  w.At(codaLead, 48) = plinket::EffectRow(plinket::effect::kChangeBpm, 56);
  int codaBass = pattern("CODA BASS");
  w.Line(codaBass, n.bass, kLong, "D2:4 F2:4 A2:4 C3:4 G1:4 B1:4 D2:4 F2:4 C2:32");
  int codaLow = pattern("CODA LOW");
  w.Line(codaLow, n.epLeft, kLong, "F3:6 F3:10 F3:6 F3:10 E3:32");
  int codaHigh = pattern("CODA HIGH");
  w.Line(codaHigh, n.epRight, kLong, "C4:6 C4:10 B3:6 B3:10 B3:32");
  int codaHats = pattern("CODA HATS");
  w.Grid(codaHats, "H...H...H...H.h. H...H...H...H... ................ ................", kit);
  int codaKick = pattern("CODA KICK");
  w.Grid(codaKick, "K.........K..... K.........K..... K............... ................", kit);

  plinket::Subsong& s = e.song.subsongs[0];
  plinket::SetName(s.name, "LANTERN SWING");
  s.bpm = 92;
  s.groove = 2;  // even rows 10 ticks, odd rows 6: swung sixteenths
  s.channelCount = 8;
  s.amplify = 500;
  s.delay = 3 * 8 * plinket::TickLength(92);
  s.echoSend = {0, 25, 0, 0, 45, 45, 80, 110};
  s.endPosition = 6;
  s.loopSong = 1;
  s.loopPosition = 1;

  // Positions: intro, chorus, chorus + melody A, bridge, chorus + melody B, bridge.
  const int _ = 0;
  w.Order(0, 0, {_, kicks, kicks, kicks, kicks, kicks});
  w.Order(0, 1, {_, snares, snares, snares, snares, snares});
  w.Order(0, 2, {hatsSoft, hats, hats, hats, hats, hats});
  w.Order(0, 3, {walk, walk, walk, walkBridge, walk, walkBridge});
  w.Order(0, 4, {compLow, compLow, compLow, compLowBridge, compLow, compLowBridge});
  w.Order(0, 5, {compHigh, compHigh, compHigh, compHighBridge, compHigh, compHighBridge});
  w.Order(0, 6, {_, _, leadA, leadBridge, leadB, leadBridge});
  w.Order(0, 7, {_, _, _, rollsBridge, rolls, rollsBridge});

  // Subsong 1: the coda stops at its end point instead of looping.
  int coda = plinket::AddSubsong(e);  // reallocates the list: `s` is gone
  plinket::Subsong& c = e.song.subsongs[static_cast<size_t>(coda)];
  c = e.song.subsongs[0];
  plinket::SetName(c.name, "LANTERN CODA");
  c.endPosition = 2;
  c.loopSong = 0;
  c.loopPosition = 0;
  for (auto& list : c.orderLists) list.fill({0, 64});
  w.Order(coda, 0, {kicks, codaKick});
  w.Order(coda, 1, {snares, _});
  w.Order(coda, 2, {hats, codaHats});
  w.Order(coda, 3, {walk, codaBass});
  w.Order(coda, 4, {compLow, codaLow});
  w.Order(coda, 5, {compHigh, codaHigh});
  w.Order(coda, 6, {leadB, codaLead});
  w.Order(coda, 7, {rolls, _});
}

}  // namespace quavrel::demo
