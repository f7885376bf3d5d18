// Loading a song and pulling its PCM through the player library, with the end, loop
// and tail rules of quavrel-render. Uses nothing but the nine functions of plinket.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quavrel::render {

// Reads `path` (see ReadSongFile) and hands it to the player. Returns "" on success,
// else the reason (without the file name): "No such file or directory", "not a Quavrel
// song", ... `image`, when given, receives the file's bytes.
std::string LoadSong(const std::string& path, std::vector<char>* image = nullptr);

// The subsongs of the loaded song, one "N NAME" line each.
std::string SubsongList();

// How long subsong `subsong` of the loaded song plays from its start point until it
// stops or first jumps to its loop point, found by rendering it silently (fast, at
// 44100 Hz, so the ticks fall as at every rate). nullopt if neither happens within
// `limitSeconds`. The player's clock and tempo carry over from play to play: measure
// on a freshly loaded song.
struct SongLength {
  int64_t frames = 0;  // at 44100 Hz
  bool loops = false;  // it reached its loop point (else it stopped)
};
std::optional<SongLength> MeasureLength(int subsong, int limitSeconds);

// What to render from the loaded song.
struct RenderPlan {
  int subsong = 0;
  int rate = 44100;
  int channels = 2;
  int quality = 1;
  std::optional<double> seconds;  // exact length; otherwise end/loop detection
  int loops = 1;
};

// Plays one subsong of the loaded song: music until the end (or the N-th loop, or the
// exact length), then a one-second tail.
class RenderSession {
 public:
  // A song that runs this long without ending or looping is stopped.
  static constexpr int kMaxSongSeconds = 3600;
  // The tail of a song that stopped is the decay of its notes; notes still held at its
  // end are faded out over its last 50 ms instead of being cut.
  static constexpr int kEndFadeMs = 50;

  // Starts the subsong; check Started() (false: no such subsong, or it cannot start).
  explicit RenderSession(const RenderPlan& plan);
  bool Started() const { return started_; }

  // Renders up to `frames` frames into `out` (frames x channels values). Returns the
  // number of frames produced; 0 once the session is done.
  int Render(int16_t* out, int frames);

  bool Done() const { return phase_ == Phase::Done; }
  int64_t FramesRendered() const { return framesRendered_; }
  // Times the song has jumped to its loop point so far (also with an exact length).
  int LoopsReached() const { return loops_; }
  // True once the music part is over (the tail is playing or done).
  bool InTail() const { return phase_ != Phase::Music; }
  // The frames (from the start) at whose tick the song jumped to its loop point.
  const std::vector<int64_t>& LoopFrames() const { return loopFrames_; }
  // True if the song was cut at kMaxSongSeconds.
  bool HitTimeLimit() const { return hitLimit_; }
  const RenderPlan& Plan() const { return plan_; }

 private:
  enum class Phase { Music, Tail, Done };

  int RenderMusic(int16_t* out, int frames);
  int RenderTail(int16_t* out, int frames);
  void StartTail(bool fade);
  void FadeTail(int16_t* out, int frames);

  RenderPlan plan_;
  bool started_ = false;
  Phase phase_ = Phase::Music;
  int64_t framesRendered_ = 0;
  int64_t musicFramesLeft_ = 0;  // exact-length mode, or the time limit
  int64_t tailFrames_ = 0;       // length of the tail
  int64_t tailDone_ = 0;
  bool fadeTail_ = false;        // the whole tail fades (the music goes on)
  bool exactLength_ = false;
  bool hitLimit_ = false;
  int loops_ = 0;
  std::vector<int64_t> loopFrames_;
};

// The 44-byte header of a 16-bit PCM WAV file holding `dataBytes` of samples.
std::array<uint8_t, 44> WavHeader(int rate, int channels, uint32_t dataBytes);

}  // namespace quavrel::render
