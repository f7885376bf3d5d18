// The Plinket engine state and the operations editors and hosts use on it.
//
// One Engine object holds everything: the song, the 16 voices, the clock, the echo and
// de-click state and the lock. The nine exported player functions (plinket.h) and the
// editor work on the process-wide instance, TheEngine(); tests make their own.
//
// Threading: the mixer (Mix, PlinketMix) tries `lock` for 10 ms and skips the buffer when
// it cannot get it. Structural operations below take the lock themselves (it is
// re-entrant, so callers may already hold it). Single-field edits of the song are plain
// stores. Everything else (StartSubsong, PlayNote, ...) expects the caller to hold the
// lock whenever another thread may be mixing.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/song.h"

namespace plinket {

// Running state of one wave-effect unit on one voice.
struct WaveFxState {
  int32_t pos = 0;       // NEGATE position, WAVEMIX offset, UPSAMPLE countdown
  int32_t oscPhase = 0;  // 0..255
  double gain = 0, coefA = 0, coefB = 0;  // FILTER / FILTWHISTLE coefficients
  double y1 = 0, y2 = 0;                  // FILTER / FILTWHISTLE output history
  int32_t hp = 0, s1 = 0, s2 = 0;         // LOWPASS / HIGHPASS / BANDPASS state
};

// Playback state of one channel.
struct Voice {
  int32_t orderIndex = 0;   // current order entry; -1 = before the first
  int32_t row = 0;          // row within the current order entry
  int32_t instrument = -1;  // index into Song::instruments; -1 = idle
  int32_t volEnvPos = 0, panEnvPos = 0;
  int32_t arpPos = 0;
  int32_t note = 0;         // note of the last note-on or slide
  int32_t pitch = 0;        // pitch-table units, computed every tick
  int32_t volume = 0;       // -10000 (silent) .. 0 (full)
  int32_t pan = 0;          // -256 (left) .. 255 (right)
  int32_t slideOffset = 0, slideTarget = 0, slideSpeed = 0, slideNote = 0;
  int32_t freqEnvPos = 0, freqEnvDelay = 0;
  const int16_t* sample = nullptr;  // PCM being played, or null
  int32_t sampleFrames = 0;         // frames available at `sample`
  int32_t sampleLoopStart = 0, sampleEnd = 0;  // in 1/256 frame
  int16_t sampleLoop = 0, sampleBidi = 0, sampleBackward = 0;
  int32_t samplePos = 0;    // in 1/256 frame; -1 = ended
  uint16_t wavePhase = 0;   // 8.8 fixed point in wave points
  std::array<WaveFxState, kFxUnits> fxState{};
  std::array<Wave, kWaves> waves{};  // working copies, rewritten by the wave effects

  bool Idle() const { return instrument < 0; }
};

// The engine lock: re-entrant; lock() waits without time-out, try_lock_for() gives up
// after the time given (the mixer's 10 ms). A std::recursive_timed_mutex would wait in
// pthread_mutex_clocklock, which the thread sanitizer of Debian 12's compilers does not
// know, so it would report every unlock as a fault; try_lock polled with short sleeps
// behaves the same and every tool understands it. The sleeps are short against the
// mixer's 10 ms, so it still gets the lock soon after an edit releases it.
class EngineLock {
 public:
  void lock() { mutex_.lock(); }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }
  template <class Rep, class Period>
  bool try_lock_for(std::chrono::duration<Rep, Period> timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!mutex_.try_lock()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, kPoll));
    }
    return true;
  }

 private:
  static constexpr std::chrono::microseconds kPoll{100};
  std::recursive_mutex mutex_;
};

using PitchTable = std::array<std::array<int32_t, kNotes>, kFinetunes>;

// The tick clock and sequencer position.
struct Clock {
  int32_t samplesPerTick = 2200;    // tick length in samples at 44100 Hz
  int32_t samplesLeftInTick = 2200; // output samples before the next tick
  int32_t playing = 0;              // 1 = rows advance and trigger
  int32_t patternMode = 0;          // 1 = single-pattern mode
  int32_t tickCountdown = 0;        // ticks left in the current row
  int32_t rowTicks = 8;             // length of the current row in ticks
  int32_t position = 0;             // song mode: 64-row block
  int32_t rowInPosition = 0;        // song mode: row 0..63 in the block
  int32_t patternModePattern = 1;   // pattern played in single-pattern mode
  int32_t patternModeRows = 64;     // its length in rows
  int32_t patternModeRow = 0;
  int32_t lastNoteChannel = 0;      // channel of the last note-on (live wave display)
  int32_t endDetect = -1;           // offset of the end/loop in the current mix call, or -1
  bool wasItALoop = false;          // the last end event looped
  int32_t outputOffset = 0;         // int16 values produced so far in this mix call
};

inline constexpr int kEchoLength = 65536;
inline constexpr int kDeClickFrames = 100;

// Echo buffers and the de-click crossfade. The buffers exist between InitOutputStage and
// ReleaseOutputStage; the mixer renders nothing without them.
struct OutputStage {
  std::vector<int16_t> echoLeft, echoRight;  // kEchoLength each (left doubles as mono)
  uint16_t echoIndex = 0;
  std::array<int16_t, 2 * kDeClickFrames> lookAhead{};  // old sound for the crossfade
  int32_t crossfade = kDeClickFrames;  // 0..100; 100 = no crossfade in progress
  bool echoSilent = true;  // the buffers are all zero and nothing has been sent since

  bool Ready() const { return echoLeft.size() == kEchoLength; }
};

struct Engine {
  Song song;
  std::array<Voice, kChannels> voices{};
  Clock clock;
  OutputStage output;
  std::array<uint8_t, kChannels> muteSwitches{};  // survive subsong changes
  int32_t currentSubsong = 0;
  int32_t channelCount = 1;      // of the playing subsong, 0..16
  int32_t masterVolume = 256;
  uint32_t noiseSeed = 1;        // METALNOISE generator state
  EngineLock lock;
  // What the last Mix call reports (PlinketEndDetect, PlinketWasItALoop): clock.endDetect
  // and clock.wasItALoop as its rendering left them, or endDetect -1 when it rendered
  // nothing. The clock is written only under the lock; these are atomic because a call
  // that cannot get the lock still reports its -1.
  std::atomic<int32_t> mixEndDetect{-1};
  std::atomic<bool> mixWasItALoop{false};

  Engine() = default;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The subsong that plays, or null when the song has none (after FreeSong).
  Subsong* CurrentSubsong();
  // The instrument a voice plays, or null when the voice is idle or names no instrument.
  Instrument* InstrumentOf(const Voice& v);
};

// The process-wide engine the nine exported functions work on.
Engine& TheEngine();

// A new engine holding a copy of everything `from` holds but its lock and its
// last mix reports: the song, the voices (which point into the copy's own
// samples only after ResetVoices), the clock and the output stage. The caller
// holds `from`'s lock.
std::unique_ptr<Engine> CopyOfEngine(const Engine& from);

// The pitch table: pitch[finetune][note] = floor(220 * 2^((48 + 16 note - finetune) / 192) + 0.5).
const PitchTable& Pitches();
// The pitch of a note, with note and finetune clamped into the table.
int32_t PitchOf(int finetune, int note);

// ---- Song lifecycle -------------------------------------------------------------------

// Builds the empty song (1 subsong, patterns "Empty" and "Pat1", one default instrument),
// resets the voices and the per-song engine state. Leaves the arpeggio tables alone.
void NewSong(Engine& e);
// Releases every list of the song; may be called twice.
void FreeSong(Engine& e);

// ---- Output stage ---------------------------------------------------------------------

// Allocates and clears the echo buffers, echo index 0, wave phases 0, tick length 2200
// then from the current subsong's bpm. Returns false if the buffers cannot be allocated.
bool InitOutputStage(Engine& e);
// Frees the echo buffers; the mixer renders nothing until InitOutputStage runs again.
void ReleaseOutputStage(Engine& e);
void ClearEchoBuffers(Engine& e);
// Sets the engine's active channel count (clamped to 0..16), as play start does.
void SetActiveChannelCount(Engine& e, int count);

// ---- Sequencer (sequencer.cpp) --------------------------------------------------------

// Tick length in samples at 44100 Hz for a tempo: trunc(44100 / (bpm / 60 * 32)),
// kept within 16..32767 so that every tick lasts at least one output frame.
int32_t TickLength(int32_t bpm);
// Starts song-mode playback of subsong n from its start point. Returns false (and starts
// nothing) when n names no subsong or the start point lies past a channel's order list.
bool StartSubsong(Engine& e, int n);
// Stops the sequencer and rewinds to the start point; voices keep sounding. Takes the lock.
void StopPlayback(Engine& e);
// Plays pattern clock.patternModePattern on channel 0 from its first row.
void StartPatternMode(Engine& e);
// Idles every voice and clears its counters and working waves (keeps the integer
// filter state of the wave effects and the wave phase).
void ResetVoices(Engine& e);
// One tick: sequencer step, row triggers, per-tick update and wave effects per channel.
void Tick(Engine& e);

// ---- Note-on and effects (note_effects.cpp) -------------------------------------------

// Starts `note` (1..127) on `channel`; `instrument` 0 keeps the voice's instrument,
// n plays Song::instruments[n - 1].
void PlayNote(Engine& e, int channel, int instrument, int note);
// Applies a row's effect code (0..76) on `channel`.
void ApplyEffect(Engine& e, int note, int effect, int value, int param, int channel);

// ---- Structural edits (song_edit.cpp); each takes the engine lock ---------------------

// Appends DefaultSubsong("Song<n>") and returns its index.
int AddSubsong(Engine& e);
// Removes subsong `index` unless it is the only one; currentSubsong keeps naming the same
// place (the last subsong when the last was removed).
bool RemoveSubsong(Engine& e, int index);
// Appends an all-zero pattern and returns its index.
int AddPattern(Engine& e, std::string name);
// Removes pattern `index` (never pattern 0): order entries that played it play pattern 0,
// higher pattern numbers move down by one.
bool RemovePattern(Engine& e, int index);
// Appends an instrument and returns its index (the pattern-row number is index + 1).
int AddInstrument(Engine& e, const Instrument& instrument);
// Removes instrument `index`: pattern rows that used it lose their instrument, higher
// numbers and sampleShare values move down, borrowers of its sample stop sharing, and
// all voices are reset.
bool RemoveInstrument(Engine& e, int index);
// Gives instrument `index` its own sample data (replacing any old one) and resets all
// voices. sampleSize follows the data; the points are left to the caller. False (and
// nothing changed) for a missing instrument or more than kMaxSampleBytes of data.
bool SetSampleData(Engine& e, int index, std::vector<int16_t> pcm);
// Frees instrument `index`'s own sample data (sampleSize 0) and resets all voices.
void FreeSampleData(Engine& e, int index);

}  // namespace plinket
