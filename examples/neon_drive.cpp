// "Neon Drive": driving synth-pop in A minor at 125 BPM, about 61 s, looping back to the
// first full groove. Sample drums synthesised in code, a resonant bass whose LOWPASS
// cutoff an oscillator sweeps, pulse-width arpeggios through MORPH, a lead that MORPHs between
// saw and square with vibrato and slides, WAVEMIX pads panned by their envelopes, and
// dotted-eighth echo on arpeggio, lead and pads.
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

constexpr int kLong = 256;  // every wave instrument here plays full 256-point waves

// Oscillator wave numbers are 1-based: wave k is oscillator k + 1.
void Oscillate(WaveFx& fx, int wave, int speed, int target = 0) {
  fx.oscWave = wave + 1;
  fx.oscSpeed = speed;
  fx.oscTarget = static_cast<uint8_t>(target);
}

struct Instruments {
  int kick, snare, clap, hatClosed, hatOpen, bass, arp, lead, pad;
};

Instruments AddInstruments(SongWriter& w) {
  const auto& presets = plinket::PresetWaves();
  Instruments n{};

  n.kick = w.AddInstrument(SampleInstrument("KICK", 255));
  w.AttachSample(n.kick, KickDrum());
  n.snare = w.AddInstrument(SampleInstrument("SNARE", 215, -30));
  w.AttachSample(n.snare, SnareDrum());
  n.clap = w.AddInstrument(SampleInstrument("CLAP", 150, 40));
  w.AttachSample(n.clap, Clap());

  Instrument open = SampleInstrument("OPEN HAT", 100, 60);
  n.hatOpen = w.AddInstrument(open);
  w.AttachSample(n.hatOpen, HiHat());
  // The closed hat borrows the open hat's sample and chokes it with a fast envelope.
  Instrument closed = SampleInstrument("CLOSED HAT", 125, 60);
  closed.sampleShare = static_cast<int16_t>(n.hatOpen);
  closed.sampleEnd = 6000;
  closed.waves[1] = Decay(0.09);
  closed.volEnvWave = 2;
  closed.volEnvSpeed = 24;
  closed.volEnvLoop = 255;
  n.hatClosed = w.AddInstrument(closed);

  // Bass: a saw through a resonant LOWPASS whose cutoff follows a slow oscillator.
  Wave pluck = Decay(0.35, 0, 0.35);
  Instrument bass = WaveInstrument("ACID BASS", presets[plinket::kSaw], kLong, &pluck, 8);
  bass.waves[2] = presets[plinket::kSaw];
  bass.waves[3] = WaveFrom([](double t) { return -0.55 + 0.45 * std::sin(6.2831853 * t); });
  bass.fx[0] = WaveFxUnit(FxKind::Lowpass, 0, 2);
  bass.fx[0].param2 = 150;  // resonance
  Oscillate(bass.fx[0], 3, 1);
  bass.volume = 215;
  n.bass = w.AddInstrument(bass);

  // Arpeggio: soft pulses; MORPH moves between a narrow and a square one as its
  // oscillator turns, a pulse-width sweep without the aliasing of hard edges.
  Wave blip = Decay(0.28, 0, 0.18);
  Instrument arp = WaveInstrument("PULSE ARP", SoftPulse(0.25, 12), kLong, &blip, 10);
  arp.waves[2] = SoftPulse(0.12, 12);
  arp.waves[3] = SoftPulse(0.5, 12);
  arp.waves[4] = presets[plinket::kTriangle];
  arp.fx[0] = WaveFxUnit(FxKind::Morph, 0, 2, 3);
  Oscillate(arp.fx[0], 4, 2);
  arp.volume = 150;
  arp.arpeggio = 1;
  n.arp = w.AddInstrument(arp);

  // Lead: MORPH from a saw (wave 2) to a square (wave 3) and back, by oscillator wave 4;
  // vibrato (wave 5) after a short delay.
  Wave swell = Decay(0.6, 0.04, 0.55);
  Instrument lead = WaveInstrument("MORPH LEAD", presets[plinket::kSaw], kLong, &swell, 3);
  lead.waves[2] = Harmonics({1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12});  // soft saw
  lead.waves[3] = Harmonics({1, 0, 0.33, 0, 0.2, 0, 0.14, 0, 0.11});      // soft square
  lead.waves[4] = presets[plinket::kSine];
  lead.fx[0] = WaveFxUnit(FxKind::Morph, 0, 2, 3);
  Oscillate(lead.fx[0], 4, 3);
  lead.waves[5] = Vibrato(1700);
  lead.freqEnvWave = 6;
  lead.freqEnvSpeed = 20;
  lead.freqEnvLoop = 0;
  lead.freqEnvDelay = 14;
  lead.volume = 150;
  n.lead = w.AddInstrument(lead);

  // Pad: two saws mixed while one scrolls against the other (WAVEMIX), a slow swell and
  // a pan envelope that sweeps it across the stereo field.
  Wave slow = VolumeShape([](double t) { return t < 0.3 ? t / 0.3 : 1.0 - 0.3 * (t - 0.3); });
  Instrument pad = WaveInstrument("PHASE PAD", presets[plinket::kTriangle], kLong, &slow, 2);
  pad.waves[2] = Harmonics({1, 0.45, 0.3, 0.2, 0.12, 0.08});
  pad.fx[0] = WaveFxUnit(FxKind::WaveMix, 0, 2, 2);
  pad.fx[0].fxSpeed = 1;
  pad.waves[3] = PanSweep(170);
  pad.panEnvWave = 4;
  pad.panEnvSpeed = 1;
  pad.panEnvLoop = 0;
  pad.volume = 120;
  n.pad = w.AddInstrument(pad);
  return n;
}

// The four chords of a section, each a bar of 16 rows.
struct Chord {
  const char* bassLow;
  const char* bassHigh;
  const char* arpRoot;
  int arpTable;  // 1 minor, 2 major
};
constexpr Chord kVerse[4] = {{"A1", "A2", "A4", 1}, {"F1", "F2", "F4", 2},
                             {"C2", "C3", "C5", 2}, {"G1", "G2", "G4", 2}};
constexpr Chord kBridge[4] = {{"F1", "F2", "F4", 2}, {"G1", "G2", "G4", 2},
                              {"A1", "A2", "A4", 1}, {"E1", "E2", "E4", 2}};

std::string Repeat(const std::string& token, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += token + " ";
  return s;
}

// Eighth-note octave bass; `driving` false gives long notes for the bridge.
std::string BassLine(const Chord (&chords)[4], bool driving) {
  std::string s;
  for (const Chord& c : chords) {
    std::string low = c.bassLow, high = c.bassHigh;
    s += driving ? Repeat(low + ":2 " + high + ":2", 4) : low + ":6 " + low + ":2 " + high + ":4 " + low + ":4 ";
  }
  return s;
}

std::string ArpLine(const Chord (&chords)[4]) {
  std::string s;
  for (const Chord& c : chords)
    s += Repeat(std::string(c.arpRoot) + "@" + std::to_string(c.arpTable) + ":2", 8);
  return s;
}

constexpr const char* kMelodyA =
    "E5:4 D5:2 C5:2 D5:4 E5:2 A4:2 "
    "C5:6 >D5:2 C5:2 A4:2 G4:2 A4:2 "
    "G4:4 C5:4 E5:4 G5:2 E5:2 "
    "D5:8 >B4:4 .:2 -:2";
constexpr const char* kMelodyB =
    "A5:4 G5:2 E5:2 G5:2 A5:4 E5:2 "
    "F5:4 E5:2 C5:2 A4:4 C5:4 "
    "E5:2 G5:2 C6:4 B5:2 G5:2 E5:2 D5:2 "
    "B4:4 >D5:4 E5:6 -:2";
constexpr const char* kBridgeLead =
    "C5:8 A4:8 "
    "D5:8 B4:8 "
    "E5:12 D5:2 C5:2 "
    "B4:8 >G#4:6 -:2";
constexpr const char* kPadHigh = "A4:16 B4:16 C5:16 B4:16";
constexpr const char* kPadLow = "F4:16 G4:16 E4:16 E4:16";
constexpr const char* kPadVerseHigh = "C5:16 A4:16 G4:16 B4:16";
constexpr const char* kPadVerseLow = "E4:16 F4:16 E4:16 D4:16";

}  // namespace

void BuildNeonDrive(Engine& e) {
  SongWriter w(e);
  Instruments n = AddInstruments(w);

  auto pattern = [&](const char* name) { return w.NewPattern(name); };
  // Drums.
  const std::vector<std::pair<char, PatternRow>> kit = {
      {'K', NoteRow(kSampleNote, n.kick)},        {'S', NoteRow(kSampleNote, n.snare)},
      {'s', NoteRow(kSampleNote - 2, n.snare)},   {'C', NoteRow(kSampleNote, n.clap)},
      {'h', NoteRow(kSampleNote, n.hatClosed)},   {'o', NoteRow(kSampleNote, n.hatOpen)},
      {'t', NoteRow(kSampleNote - 5, n.snare)}};
  int kick4 = pattern("KICK 4/4");
  w.Grid(kick4, "K...K...K...K...", kit);
  int kickFill = pattern("KICK FILL");
  w.Grid(kickFill, "K...K...K...K... K...K...K...K... K...K...K...K... K...K...K.K.K.K.", kit);
  int kickHalf = pattern("KICK HALF");
  w.Grid(kickHalf, "K.........K..... K.........K..... K.........K..... K.........K.K...", kit);
  int snare = pattern("BACKBEAT");
  w.Grid(snare, "....S.......S... ....S.......S... ....S.......S... ....S.......S.ss", kit);
  int clap = pattern("CLAPS");
  w.Grid(clap, "........C....... ........C....... ........C....... ........C.......", kit);
  int roll = pattern("SNARE ROLL");
  w.Grid(roll, "........S....... ........S....... S...S...S...S... SsSsSsSstttsSSSS", kit);
  int hats = pattern("HATS");
  w.Grid(hats, "hhohhhohhhohhhoh", kit);
  int hatsLight = pattern("HATS LIGHT");
  w.Grid(hatsLight, "..h...h...h...h.", kit);

  // Bass, arpeggio, lead and pads.
  int bass = pattern("BASS VERSE");
  w.Line(bass, n.bass, kLong, BassLine(kVerse, true));
  int bassBridge = pattern("BASS BRIDGE");
  w.Line(bassBridge, n.bass, kLong, BassLine(kBridge, false));
  int arp = pattern("ARP VERSE");
  w.Line(arp, n.arp, kLong, ArpLine(kVerse));
  int arpBridge = pattern("ARP BRIDGE");
  w.Line(arpBridge, n.arp, kLong, ArpLine(kBridge));
  int leadA = pattern("LEAD A");
  w.Line(leadA, n.lead, kLong, kMelodyA, 0, 2);
  int leadB = pattern("LEAD B");
  w.Line(leadB, n.lead, kLong, kMelodyB, 0, 2);
  int leadBridge = pattern("LEAD BRIDGE");
  w.Line(leadBridge, n.lead, kLong, kBridgeLead, 0, 3);
  int padHigh = pattern("PAD HIGH");
  w.Line(padHigh, n.pad, kLong, kPadHigh);
  int padLow = pattern("PAD LOW");
  w.Line(padLow, n.pad, kLong, kPadLow);
  int padVerseHigh = pattern("PAD VERSE HIGH");
  w.Line(padVerseHigh, n.pad, kLong, kPadVerseHigh);
  int padVerseLow = pattern("PAD VERSE LOW");
  w.Line(padVerseLow, n.pad, kLong, kPadVerseLow);

  plinket::Subsong& s = e.song.subsongs[0];
  plinket::SetName(s.name, "NEON DRIVE");
  s.bpm = 125;
  s.channelCount = 8;
  s.amplify = 480;
  s.delay = 3 * 8 * plinket::TickLength(125);  // a dotted eighth
  s.echoSend = {0, 30, 0, 0, 70, 90, 55, 55};
  s.endPosition = 8;
  s.endRow = 0;
  s.loopSong = 1;
  s.loopPosition = 1;  // back to the first full groove, past the intro

  // Positions: intro, verse, verse + lead A, verse + lead B, bridge, build, lead A, lead B.
  const int _ = 0;
  w.Order(0, 0, {kick4, kick4, kick4, kick4, kickHalf, kickFill, kick4, kick4});
  w.Order(0, 1, {_, snare, snare, snare, clap, roll, snare, snare});
  w.Order(0, 2, {hatsLight, hats, hats, hats, hatsLight, hats, hats, hats});
  w.Order(0, 3, {bass, bass, bass, bass, bassBridge, bassBridge, bass, bass});
  w.Order(0, 4, {arp, arp, arp, arp, _, arpBridge, arp, arp});
  w.Order(0, 5, {_, _, leadA, leadB, leadBridge, _, leadA, leadB});
  w.Order(0, 6, {_, _, _, _, padHigh, padHigh, padVerseHigh, padVerseHigh});
  w.Order(0, 7, {_, _, _, _, padLow, padLow, padVerseLow, padVerseLow});
}

}  // namespace quavrel::demo
