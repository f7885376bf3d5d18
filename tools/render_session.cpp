/*
 * Pulls a song's PCM out of the player block by block and decides where it stops. LoadSong must
 * succeed first, since the player holds the one loaded song that the other functions work on. A
 * session then moves from music to tail to done as Render is called, and a single call may cross
 * both boundaries. WavHeader stands apart and needs no song.
 */
#include "render_session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plinket.h"
#include "song_image.h"

namespace quavrel::render {
namespace {

// Shifting puts the low byte first on a host of either byte order: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void PutLe(uint8_t* p, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::string LoadSong(const std::string& path, std::vector<char>* image) {
  std::vector<char> bytes;
  if (std::string error = ReadSongFile(path, bytes); !error.empty()) return error;
  // The cast cannot overflow, because ReadSongFile caps the size at 256 MiB.
  if (!PlinketInit(bytes.data(), static_cast<int>(bytes.size())))
    return "damaged or truncated song; the player refused it";
  if (image) *image = std::move(bytes);
  return "";
}

std::string SubsongList() {
  std::string text;
  // The printed numbers start at 0 and are the ones RenderPlan::subsong takes.
  for (int i = 0; i < PlinketInfo(); ++i)
    text += std::to_string(i) + " " + PlinketSubsongName(i) + "\n";
  return text;
}

std::optional<SongLength> MeasureLength(int subsong, int limitSeconds) {
  if (!PlinketPlay(subsong)) return std::nullopt;
  constexpr int kRate = 44100, kBlock = 8192;
  // The limit is tested only between blocks, so an end slightly past it still counts: a limit of 1
  // second mixes 6 blocks, 49152 frames.
  for (int64_t done = 0; done < int64_t{limitSeconds} * kRate; done += kBlock) {
    PlinketMix(nullptr, kBlock, kRate, 3, 1);
    // Mixing one channel makes the detected offset a frame count, so it needs no division here.
    if (const int end = PlinketEndDetect(); end >= 0) return SongLength{done + end, PlinketWasItALoop()};
  }
  return std::nullopt;
}

RenderSession::RenderSession(const RenderPlan& plan) : plan_(plan) {
  // The range check comes first, so the player is never asked for a subsong outside the list.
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
  // Not an else: RenderMusic may just have entered the tail, which then fills the rest of the same
  // buffer.
  if (phase_ == Phase::Tail && produced < frames)
    produced += RenderTail(out + static_cast<size_t>(produced) * plan_.channels, frames - produced);
  // An exact length has no tail, so Done() turns true with the last music frame, even when that
  // frame filled the buffer.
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
    if (looped) {
      ++loops_;
      // The end offset counts interleaved values, hence the division. framesRendered_ still
      // excludes this buffer, as Render adds to it afterwards.
      loopFrames_.push_back(framesRendered_ + end / plan_.channels);
    }
    if (!exactLength_ && (!looped || loops_ >= plan_.loops)) {
      // The music ends at the tick that stopped or looped; what follows is tail.
      int musicFrames = end / plan_.channels;
      StartTail(looped);
      // The player has already mixed past the end, so those frames become the start of the tail.
      // With 4096 stereo frames and an end offset of 3000, music takes 1500 frames and the tail
      // 2596.
      int tailInBuffer = static_cast<int>(std::min<int64_t>(n - musicFrames, tailFrames_));
      FadeTail(out + static_cast<size_t>(musicFrames) * plan_.channels, tailInBuffer);
      // Set only after FadeTail, which reads tailDone_ as the position of its first frame.
      tailDone_ = tailInBuffer;
      return musicFrames + tailInBuffer;
    }
  }
  musicFramesLeft_ -= n;
  if (musicFramesLeft_ <= 0) {
    hitLimit_ = !exactLength_;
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
// that the render ends in silence instead of a cut. A song that stopped keeps its decay
// and fades only over its last kEndFadeMs, down to exact zero in the last frame.
void RenderSession::FadeTail(int16_t* out, int frames) {
  if (tailFrames_ == 0) return;
  // At 44100 Hz this is 2205 frames: the gain runs from 2204/2205 down to 0/2205.
  const int64_t endFade = int64_t{plan_.rate} * kEndFadeMs / 1000;
  for (int f = 0; f < frames; ++f) {
    const int64_t left = tailFrames_ - (tailDone_ + f);  // frames from this one to the end
    if (!fadeTail_ && left > endFade) continue;
    for (int c = 0; c < plan_.channels; ++c) {
      int16_t& v = out[static_cast<size_t>(f) * plan_.channels + c];
      v = fadeTail_ ? static_cast<int16_t>(v * left / tailFrames_)
                    : static_cast<int16_t>(v * (left - 1) / endFade);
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
