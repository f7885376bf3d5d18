/*
 * Turns a song file into 16-bit PCM, pulled block by block from a player that is reached through
 * free functions without a handle, so sessions share its state. LoadSong has to succeed before
 * SubsongList or a RenderSession asks about the song. Render mixes a block, then asks the player
 * whether the music ended or looped inside it, and moves from Music to Tail to Done. One block can
 * hold both music and tail.
 */
#include "render_session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "plinket.h"

namespace quavrel::render {
namespace {

constexpr int64_t kMaxSongBytes = 1 << 30;  // PlinketInit takes an int size

// Reads a whole file; "" on success, else the reason.
std::string ReadWholeFile(const std::string& path, std::vector<char>& bytes) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder, not a song file";
  // LoadSong casts the size to int for both player calls; this bound, 1073741824, keeps that cast
  // in range.
  if (info.st_size > kMaxSongBytes) return "too large for a song file";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "read error";
  return "";
}

// Shifting makes the result independent of the host's byte order: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void PutLe(uint8_t* p, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::string LoadSong(const std::string& path) {
  std::vector<char> bytes;
  if (std::string error = ReadWholeFile(path, bytes); !error.empty()) return error;
  if (bytes.empty()) return "empty file, not a Quavrel song";
  if (!PlankitCheck(bytes.data(), static_cast<int>(bytes.size())))
    return "not a Quavrel song (unknown file version)";
  if (!PlinketInit(bytes.data(), static_cast<int>(bytes.size())))
    return "damaged or truncated song; the player refused it";
  return "";
}

std::string SubsongList() {
  std::string text;
  for (int i = 0; i < PlinketInfo(); ++i)
    text += std::to_string(i) + " " + PlinketSubsongName(i) + "\n";
  return text;
}

RenderSession::RenderSession(const RenderPlan& plan) : plan_(plan) {
  // The range test comes first, so PlinketPlay never sees a bad index.
  started_ = plan.subsong >= 0 && plan.subsong < PlinketInfo() && PlinketPlay(plan.subsong);
  if (!started_) {
    phase_ = Phase::Done;
    return;
  }
  exactLength_ = plan.seconds.has_value();
  musicFramesLeft_ = exactLength_ ? std::llround(*plan.seconds * plan.rate)
                                  : int64_t{kMaxSongSeconds} * plan.rate;
}

int RenderSession::Render(int16_t* out, int frames) {
  int produced = 0;
  if (phase_ == Phase::Music) produced = RenderMusic(out, frames);
  if (phase_ == Phase::Tail && produced < frames)
    produced += RenderTail(out + static_cast<size_t>(produced) * plan_.channels, frames - produced);
  // With an exact length the tail has zero frames. If the music fills the block exactly,
  // RenderTail is not called, so the session is closed here.
  if (exactLength_ && phase_ == Phase::Tail) phase_ = Phase::Done;
  framesRendered_ += produced;
  return produced;
}

int RenderSession::RenderMusic(int16_t* out, int frames) {
  int n = static_cast<int>(std::min<int64_t>(frames, musicFramesLeft_));
  if (n > 0) PlinketMix(out, n, plan_.rate, plan_.quality, plan_.channels);
  int end = n > 0 ? PlinketEndDetect() : -1;
  if (end >= 0) {
    bool looped = PlinketWasItALoop();
    if (looped) ++loops_;
    // An exact length plays on through ends and loops, though loops are still counted. Otherwise a
    // stop ends the music at once, and a loop only when enough have passed.
    if (!exactLength_ && (!looped || loops_ >= plan_.loops)) {
      // The music ends at the tick that stopped or looped; what follows is tail.
      int musicFrames = end / plan_.channels;
      StartTail(looped);
      // The frames after the end are already mixed, so they count as tail. In stereo, end = 2000
      // in a 4096-frame block gives 1000 music frames and 3096 tail frames.
      int tailInBuffer = static_cast<int>(std::min<int64_t>(n - musicFrames, tailFrames_));
      FadeTail(out + static_cast<size_t>(musicFrames) * plan_.channels, tailInBuffer);
      // Set after FadeTail, which reads tailDone_ as the tail position of its first frame.
      tailDone_ = tailInBuffer;
      return musicFrames + tailInBuffer;
    }
  }
  musicFramesLeft_ -= n;
  if (musicFramesLeft_ <= 0) {
    hitLimit_ = !exactLength_;
    // The song is still sounding at the time limit, so it fades; with an exact length the tail is
    // empty.
    StartTail(true);
  }
  return n;
}

void RenderSession::StartTail(bool fade) {
  phase_ = Phase::Tail;
  tailFrames_ = exactLength_ ? 0 : plan_.rate;
  tailDone_ = 0;
  fadeTail_ = fade;
}

int RenderSession::RenderTail(int16_t* out, int frames) {
  int n = static_cast<int>(std::min<int64_t>(frames, tailFrames_ - tailDone_));
  if (n > 0) {
    PlinketMix(out, n, plan_.rate, plan_.quality, plan_.channels);
    FadeTail(out, n);
    tailDone_ += n;
  }
  if (tailDone_ >= tailFrames_) phase_ = Phase::Done;
  return n;
}

// A looping song keeps playing through the tail: fade it out linearly over the tail so
// that the render ends in silence instead of a cut.
void RenderSession::FadeTail(int16_t* out, int frames) {
  if (!fadeTail_ || tailFrames_ == 0) return;
  for (int f = 0; f < frames; ++f) {
    // Gain falls from 1 at the first tail frame to 1/tailFrames_ at the last. Halfway, 22050 of
    // 44100, a sample of 10000 becomes 5000.
    int64_t left = tailFrames_ - (tailDone_ + f);
    for (int c = 0; c < plan_.channels; ++c) {
      int16_t& v = out[static_cast<size_t>(f) * plan_.channels + c];
      v = static_cast<int16_t>(v * left / tailFrames_);
    }
  }
}

std::array<uint8_t, 44> WavHeader(int rate, int channels, uint32_t dataBytes) {
  std::array<uint8_t, 44> h{};
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  PutLe(&h[4], 36 + dataBytes, 4);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  PutLe(&h[16], 16, 4);
  PutLe(&h[20], 1, 2);  // PCM
  PutLe(&h[22], static_cast<uint32_t>(channels), 2);
  PutLe(&h[24], static_cast<uint32_t>(rate), 4);
  PutLe(&h[28], static_cast<uint32_t>(rate) * blockAlign, 4);
  PutLe(&h[32], blockAlign, 2);
  PutLe(&h[34], 16, 2);
  std::memcpy(&h[36], "data", 4);
  PutLe(&h[40], dataBytes, 4);
  return h;
}

}  // namespace quavrel::render
