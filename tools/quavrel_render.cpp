// quavrel-render: plays a Quavrel song, or renders it to a WAV file or standard output.
// A host of libplinket.so: it sees nothing of the engine but plinket.h. See --help.
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plinket.h"
#include "render_options.h"
#include "render_session.h"

namespace quavrel::render {
namespace {

constexpr int kExitError = 1;
// 128 plus SIGINT's number 2, the shell convention. SIGTERM sets the same flag and so ends with
// this status too.
constexpr int kExitInterrupted = 130;
constexpr int kBlockFrames = 2048;

// The one thing the signal handler touches. The loops in WriteStream and Play poll it and then
// leave by their normal path, so files and the device are closed properly.
std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

void InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int Fail(const std::string& who, const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", who.c_str(), reason.c_str());
  return kExitError;
}

// ---- Output to a stream: a WAV file or raw samples on stdout ---------------------------

int WriteStream(RenderSession& session, const Options& o) {
  const bool raw = *o.output == "-";
  const std::string name = raw ? "standard output" : *o.output;
  if (raw && isatty(STDOUT_FILENO))
    return Fail("quavrel-render", "-o - writes binary samples; redirect standard output to a file or a pipe");
  std::FILE* file = raw ? stdout : std::fopen(o.output->c_str(), "wb");
  if (!file) return Fail(name, std::strerror(errno));
  bool ok = true;
  // The header with length 0 reserves the first 44 bytes, so samples land at their final position
  // before the length is known.
  if (!raw) ok = std::fwrite(WavHeader(o.rate, o.channels, 0).data(), 44, 1, file) == 1;

  std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * o.channels);
  uint64_t dataBytes = 0;
  while (ok && !session.Done() && !interrupted) {
    int frames = session.Render(block.data(), kBlockFrames);
    // Render may return fewer frames than asked. A full stereo block is 2048 * 2 = 4096 values, or
    // 8192 bytes; zero frames write nothing and count as success.
    size_t values = static_cast<size_t>(frames) * o.channels;
    ok = std::fwrite(block.data(), sizeof(int16_t), values, file) == values;
    dataBytes += values * sizeof(int16_t);
  }
  // WAV sizes are 32-bit and the RIFF size counts 36 header bytes besides the data, so the data
  // may hold at most 4294967259 bytes. Setting errno gives the message below its reason. Raw
  // output has no such limit.
  if (ok && !raw && dataBytes > 0xFFFFFFFFull - 36) ok = (errno = EFBIG, false);
  // An interrupted render passes through here as well, so its shortened file still gets the right
  // length.
  if (ok && !raw) {  // now that the length is known, complete the header
    auto header = WavHeader(o.rate, o.channels, static_cast<uint32_t>(dataBytes));
    ok = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(header.data(), 44, 1, file) == 1;
  }
  // The call stands left of && so that it runs even after an earlier failure; the same holds for
  // fclose. Buffered data may fail to reach the disk only at this point.
  ok = std::fflush(file) == 0 && ok;
  if (!raw) ok = std::fclose(file) == 0 && ok;
  if (!ok) return Fail(name, std::string("write failed: ") + std::strerror(errno));
  if (session.HitTimeLimit())
    std::fprintf(stderr, "%s: no end or loop point after %d minutes; stopped there\n",
                 o.song.c_str(), RenderSession::kMaxSongSeconds / 60);
  return interrupted ? kExitInterrupted : 0;
}

// ---- Playback through the default sound device -----------------------------------------

std::string Clock(int64_t frames, int rate) {
  // Works in whole tenths: 3329550 frames at 44100 Hz give 755, shown as 1:15.5.
  int64_t tenths = frames * 10 / rate;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  return text;
}

void ShowProgress(const RenderSession& s, int64_t heardFrames) {
  const RenderPlan& p = s.Plan();
  std::string loops = std::to_string(s.LoopsReached());
  if (!p.seconds) loops.append("/").append(std::to_string(p.loops));  // the loop it stops at
  // The carriage return rewrites the same line, and the closing escape sequence erases what a
  // longer earlier text left behind.
  std::fprintf(stderr, "\r%s  subsong %d \"%s\"  loops %s%s\x1b[K", Clock(heardFrames, p.rate).c_str(),
               p.subsong, PlinketSubsongName(p.subsong), loops.c_str(),
               s.InTail() ? "  (ending)" : "");
  std::fflush(stderr);
}

class SoundDevice {
 public:
  // Undoes just the steps that succeeded, so Open may return early at any point; device id 0 means
  // none was opened.
  ~SoundDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Opens the default device for S16 at the given format; "" or the reason.
  std::string Open(int rate, int channels) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C is ours
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    initialised_ = true;
    // The callback stays null, which puts SDL in the queue mode that SDL_QueueAudio needs.
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if needed
    if (device_ == 0) return SDL_GetError();
    bytesPerFrame_ = channels * 2;
    // SDL opens devices paused; nothing would be heard without this.
    SDL_PauseAudioDevice(device_, 0);
    return "";
  }
  bool Queue(const int16_t* data, int frames) {
    return SDL_QueueAudio(device_, data, static_cast<Uint32>(frames * bytesPerFrame_)) == 0;
  }
  int64_t QueuedFrames() const { return SDL_GetQueuedAudioSize(device_) / bytesPerFrame_; }
  void Clear() { SDL_ClearQueuedAudio(device_); }

 private:
  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  int bytesPerFrame_ = 4;
};

int Play(RenderSession& session, const Options& o) {
  SoundDevice device;
  if (std::string error = device.Open(o.rate, o.channels); !error.empty())
    return Fail("quavrel-render", "cannot open the sound device (" + error + "); use -o to write a file");
  const bool progress = isatty(STDERR_FILENO);
  // At 44100 Hz this is 11025 frames, so six blocks of 2048 are rendered before the loop first
  // rests.
  const int64_t ahead = o.rate / 4;  // keep a quarter of a second queued
  std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * o.channels);
  uint32_t lastShown = 0;
  // After the last block the loop goes on until the queue is empty, since closing the device
  // earlier would cut off the end.
  while (!interrupted && (!session.Done() || device.QueuedFrames() > 0)) {
    if (!session.Done() && device.QueuedFrames() < ahead) {
      int frames = session.Render(block.data(), kBlockFrames);
      if (frames > 0 && !device.Queue(block.data(), frames))
        return Fail("quavrel-render", std::string("sound device: ") + SDL_GetError());
      // Refilling comes before display and sleep, so a low queue is topped up without delay.
      continue;
    }
    // Unsigned subtraction stays right when the tick counter wraps around.
    if (progress && SDL_GetTicks() - lastShown >= 100) {
      // Rendered minus still queued is roughly what the listener has heard.
      ShowProgress(session, session.FramesRendered() - device.QueuedFrames());
      lastShown = SDL_GetTicks();
    }
    SDL_Delay(10);
  }
  // Drops the queued sound, which makes Ctrl-C take effect at once.
  if (interrupted) device.Clear();
  if (progress) {
    ShowProgress(session, session.FramesRendered() - device.QueuedFrames());
    std::fputc('\n', stderr);
  }
  return interrupted ? kExitInterrupted : 0;
}

int Run(const Options& o) {
  if (std::string error = LoadSong(o.song); !error.empty()) return Fail(o.song, error);
  // Listing needs a loaded song but no session, so --subsong is not checked here.
  if (o.list) {
    std::fputs(SubsongList().c_str(), stdout);
    return 0;
  }
  RenderSession session({o.subsong, o.rate, o.channels, o.quality, o.seconds, o.loops});
  if (!session.Started()) {
    int count = PlinketInfo();
    if (o.subsong >= count)
      return Fail(o.song, "no subsong " + std::to_string(o.subsong) + " (the song has " +
                              std::to_string(count) + ", numbered from 0)");
    return Fail(o.song, "subsong " + std::to_string(o.subsong) +
                            " cannot start: its start point lies past the order lists");
  }
  // Installed only now, so a signal during loading is not caught by this handler.
  InstallInterruptHandler();
  return o.output ? WriteStream(session, o) : Play(session, o);
}

}  // namespace
}  // namespace quavrel::render

int main(int argc, char** argv) {
  using namespace quavrel::render;
  ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Help is tested before the error: "--help --bogus" prints the usage and exits with 0.
  if (parsed.options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quavrel-render: %s (see quavrel-render --help)\n", parsed.error.c_str());
    return 1;
  }
  int status = Run(parsed.options);
  // The session is local to Run, so it is destroyed before the player is shut down, whatever the
  // status.
  PlinketEnd();
  return status;
}
