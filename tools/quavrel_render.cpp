// quavrel-render: plays a Quavrel song, or renders it to a WAV file or standard output.
// A host of libplinket.so: it sees nothing of the engine but plinket.h. See --help.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "play_status.h"
#include "plinket.h"
#include "render_options.h"
#include "render_session.h"
#include "song_image.h"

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

// The largest data chunk a WAV file's 32-bit RIFF sizes can describe.
constexpr uint64_t kMaxWavDataBytes = 0xFFFFFFFFull - 36;

// Renders the session into `file`: a WAV header, then the samples; the header is
// completed once the length is known. False on a write failure, with `error` set.
bool WriteSamples(RenderSession& session, const Options& o, std::FILE* file, bool wav, int& error) {
  auto failed = [&](int code) {
    error = code ? code : EIO;
    return false;
  };
  if (wav && std::fwrite(WavHeader(o.rate, o.channels, 0).data(), 44, 1, file) != 1) return failed(errno);
  std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * o.channels);
  uint64_t dataBytes = 0;
  while (!session.Done() && !interrupted) {
    const int frames = session.Render(block.data(), kBlockFrames);
    const size_t values = static_cast<size_t>(frames) * o.channels;
    dataBytes += values * sizeof(int16_t);
    if (wav && dataBytes > kMaxWavDataBytes) return failed(EFBIG);
    if (std::fwrite(block.data(), sizeof(int16_t), values, file) != values) return failed(errno);
  }
  if (!wav) return std::fflush(file) == 0 || failed(errno);
  const auto header = WavHeader(o.rate, o.channels, static_cast<uint32_t>(dataBytes));
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 44, 1, file) != 1) return failed(errno);
  return true;
}

std::string WriteFailure(int error) {
  if (error == EFBIG)
    return "the song runs longer than a WAV file holds (4 GiB of samples); shorten it with "
           "--seconds or --loops, or write raw samples with -o -";
  return std::string("write failed (") + std::strerror(error) + ")";
}

int WriteStream(RenderSession& session, const Options& o) {
  int error = 0;
  if (*o.output == "-") {
    if (isatty(STDOUT_FILENO))
      return Fail("quavrel-render", "-o - writes binary samples; redirect standard output to a file or a pipe");
    if (!WriteSamples(session, o, stdout, false, error)) return Fail("standard output", WriteFailure(error));
  } else {
    // Through a temporary file renamed into place: a failed write leaves nothing behind
    // (and an existing file as it was).
    errno = 0;
    const base::SaveResult saved = base::SaveFileAtomically(*o.output, [&](std::FILE* file) {
      return WriteSamples(session, o, file, true, error);
    });
    if (saved == base::SaveResult::CannotCreate)
      return Fail(*o.output, errno ? std::strerror(errno) : "cannot create the file");
    if (saved == base::SaveResult::WriteFailed) return Fail(*o.output, WriteFailure(error));
  }
  if (session.HitTimeLimit())
    std::fprintf(stderr, "%s: no end or loop point after %d minutes; stopped there\n",
                 o.song.c_str(), RenderSession::kMaxSongSeconds / 60);
  return interrupted ? kExitInterrupted : 0;
}

// An existing regular file is replaced only with --force; devices (/dev/null) and
// FIFOs lose nothing by being written.
std::string RefusedOutput(const Options& o) {
  if (!o.output || *o.output == "-" || o.force) return "";
  struct stat info {};
  if (stat(o.output->c_str(), &info) == 0 && S_ISREG(info.st_mode))
    return "exists; add --force to replace it";
  return "";
}

// ---- Playback through the default sound device -----------------------------------------

void ShowProgress(const RenderSession& s, int64_t heardFrames, const std::optional<SubsongFacts>& facts) {
  const RenderPlan& p = s.Plan();
  StatusFacts status{heardFrames, p.rate, p.subsong, PlinketSubsongName(p.subsong), s.LoopsReached(),
                     p.seconds ? 0 : p.loops, s.InTail() && !p.seconds};  // an exact length has no tail
  std::fprintf(stderr, "\r%s\x1b[K", StatusLine(status, facts, s.LoopFrames()).c_str());
  std::fflush(stderr);
}

// Without a sound card the ALSA library prints its own lines on standard error, which
// say nothing a user can act on. SDL loads the library when it opens a device; loading
// it first here and giving it a silent error handler keeps them away (the program's one
// hint follows instead).
void QuietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // no ALSA, no lines; the library stays loaded for SDL otherwise
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(QuietAlsaHandler);
}

class SoundDevice {
 public:
  ~SoundDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Opens the default device for S16 at the given format; "" or the reason.
  std::string Open(int rate, int channels) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl-C is ours
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if needed
    if (device_ == 0) return SDL_GetError();
    bytesPerFrame_ = channels * 2;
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

int Play(RenderSession& session, const Options& o, const std::optional<SubsongFacts>& facts) {
  SoundDevice device;
  if (std::string error = device.Open(o.rate, o.channels); !error.empty())
    return Fail("quavrel-render", "no sound device could be opened (" + error +
                                      "); write a file with -o FILE.wav, or play into nothing with SDL_AUDIODRIVER=dummy");
  const bool progress = isatty(STDERR_FILENO);
  const int64_t ahead = o.rate / 4;  // keep a quarter of a second queued
  std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * o.channels);
  uint32_t lastShown = 0;
  while (!interrupted && (!session.Done() || device.QueuedFrames() > 0)) {
    if (!session.Done() && device.QueuedFrames() < ahead) {
      int frames = session.Render(block.data(), kBlockFrames);
      if (frames > 0 && !device.Queue(block.data(), frames))
        return Fail("quavrel-render", std::string("sound device: ") + SDL_GetError());
      continue;
    }
    if (progress && SDL_GetTicks() - lastShown >= 100) {
      ShowProgress(session, session.FramesRendered() - device.QueuedFrames(), facts);
      lastShown = SDL_GetTicks();
    }
    SDL_Delay(10);
  }
  if (interrupted) device.Clear();
  if (progress) {
    ShowProgress(session, session.FramesRendered() - device.QueuedFrames(), facts);
    std::fputc('\n', stderr);
  }
  return interrupted ? kExitInterrupted : 0;
}

// One line per subsong: its number, name, channel count, tempo, groove and length.
// Each is measured on a fresh load of the song, since a play changes the clock and the
// tempo for the next.
int PrintInfo(const std::vector<char>& image) {
  const std::optional<std::vector<SubsongFacts>> facts = ReadSubsongFacts(image);
  const int count = PlinketInfo();
  for (int i = 0; i < count; ++i) {
    PlinketEnd();
    std::vector<char> copy = image;
    PlinketInit(copy.data(), static_cast<int>(copy.size()));
    std::string line = std::to_string(i) + " \"" + PlinketSubsongName(i) + "\"";
    if (facts && i < static_cast<int>(facts->size())) {
      const SubsongFacts& f = (*facts)[static_cast<size_t>(i)];
      line += "  " + std::to_string(f.channelCount) + " channels  " + std::to_string(f.bpm) + " BPM  groove " +
              std::to_string(f.groove);
    }
    const std::optional<SongLength> length = MeasureLength(i, RenderSession::kMaxSongSeconds);
    if (!length) line += "  no end or loop point within 60:00";
    else line += "  " + ClockText(length->frames, 44100) + (length->loops ? " until it loops" : " until it stops");
    std::printf("%s\n", line.c_str());
  }
  return 0;
}

int Run(const Options& o) {
  std::vector<char> image;
  if (std::string error = LoadSong(o.song, &image); !error.empty()) return Fail(o.song, error);
  if (o.list) {
    std::fputs(SubsongList().c_str(), stdout);
    return 0;
  }
  if (o.info) return PrintInfo(image);
  if (std::string refused = RefusedOutput(o); !refused.empty()) return Fail(*o.output, refused);
  RenderSession session({o.subsong, o.rate, o.channels, o.quality, o.seconds, o.loops});
  if (!session.Started()) {
    int count = PlinketInfo();
    if (o.subsong >= count)
      return Fail(o.song, "no subsong " + std::to_string(o.subsong) + " (the song has " +
                              std::to_string(count) + ", numbered from 0)");
    return Fail(o.song, "subsong " + std::to_string(o.subsong) +
                            " cannot start: its start point lies past the order lists");
  }
  InstallInterruptHandler();
  if (o.output) return WriteStream(session, o);
  std::optional<SubsongFacts> facts;
  if (auto all = ReadSubsongFacts(image); all && o.subsong < static_cast<int>(all->size()))
    facts = (*all)[static_cast<size_t>(o.subsong)];
  return Play(session, o, facts);
}

}  // namespace
}  // namespace quavrel::render

int main(int argc, char** argv) {
  using namespace quavrel::render;
  ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("quavrel-render %s\n", QUAVREL_VERSION);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quavrel-render: %s (see quavrel-render --help)\n", parsed.error.c_str());
    return 1;
  }
  int status = Run(parsed.options);
  PlinketEnd();
  return status;
}
