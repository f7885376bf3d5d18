// Soak of the player library: every subsong of every song in a folder plays through the
// nine functions of plinket.h for a long time in each of the 18 mixer modes (44100,
// 22050, 11025 Hz x mono, stereo x qualities 1..3), in buffers of varied length. It
// checks that
//   - no output value lies outside -32760..32760,
//   - every end and loop report (PlinketEndDetect, PlinketWasItALoop) comes exactly where
//     the song's start, end and loop points put it (loop_schedule.h), and no other,
//   - the resident memory does not grow (a stopping subsong is played again and again,
//     each time after PlinketEnd and a fresh PlinketInit).
//
//   build/player_soak [--hours H | --seconds S] [--jobs N] [--songs DIR]
// H (default 2) hours of audio per subsong and mode, after a warm-up of up to 150 s each;
// the modes run in N processes at once
// (default 1). Prints one line per mode and exits 1 on the first fault of any mode.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/plinket.h"
#include "engine/song_file.h"
#include "loop_schedule.h"

namespace quavrel::soak {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxBuffer = 4096;   // frames; buffers are 1..4096 frames long
constexpr int kPeak = 32760;
constexpr int64_t kRssSlackKb = 512;  // allocator noise, far below one song image

// AddressSanitizer keeps freed blocks in a quarantine of many megabytes, so the resident
// memory grows with every PlinketEnd there; its leak check stands in for ours.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckMemory = false;
#else
constexpr bool kCheckMemory = true;
#endif
#else
constexpr bool kCheckMemory = true;
#endif

struct Mode {
  int rate, channels, quality;
  std::string Name() const {
    return std::to_string(rate) + (channels == 2 ? " stereo" : " mono") + " q" + std::to_string(quality);
  }
};

struct SongFile {
  std::string name;
  std::vector<char> image;
  std::unique_ptr<plinket::Engine> model;  // the same song read by the engine, for the schedule
};

struct Figures {
  double audioSeconds = 0, workSeconds = 0;
  int64_t loops = 0, stops = 0, plays = 0;
  int peak = 0;
  int64_t rssWarmKb = 0, rssEndKb = 0;
};

int64_t ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<SongFile> LoadSongs(const fs::path& dir) {
  std::vector<SongFile> songs;
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".zvs") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    SongFile song{path.filename().string(), {std::istreambuf_iterator<char>(in), {}},
                  std::make_unique<plinket::Engine>()};
    plinket::NewSong(*song.model);
    std::span bytes(reinterpret_cast<const uint8_t*>(song.image.data()), song.image.size());
    if (plinket::ReadSong(*song.model, bytes) != plinket::ReadResult::Loaded) {
      std::fprintf(stderr, "%s: not a song\n", path.c_str());
      std::exit(1);
    }
    songs.push_back(std::move(song));
  }
  return songs;
}

// Plays one subsong for `seconds` of audio in one mode; false (with a message) on a fault.
class SubsongSoak {
 public:
  SubsongSoak(SongFile& song, int subsong, const Mode& mode, Figures& figures)
      : song_(song), subsong_(subsong), mode_(mode), figures_(figures),
        buffer_(static_cast<size_t>(kMaxBuffer * mode.channels)), random_(subsong * 7919 + mode.rate) {}

  bool Run(double seconds) {
    const int64_t total = static_cast<int64_t>(seconds * mode_.rate);
    if (!Start()) return false;
    for (int64_t done = 0; done < total;) {
      const int frames = std::uniform_int_distribution<int>(1, kMaxBuffer)(random_);
      if (!MixOne(frames)) return false;
      done += frames;
      if (stopped_ && frame_ >= stopFrame_ + mode_.rate) {  // one second to decay, then again
        PlinketEnd();
        if (!Start()) return false;
      }
    }
    return true;
  }

 private:
  bool Start() {
    PlinketInit(song_.image.data(), static_cast<int>(song_.image.size()));
    if (!PlinketPlay(subsong_)) return Fault("PlinketPlay refused the subsong");
    schedule_ = std::make_unique<LoopSchedule>(song_.model->song, subsong_, 44100 / mode_.rate);
    expected_ = schedule_->Next(Horizon());
    frame_ = 0;
    stopped_ = false;
    figures_.plays += 1;
    return true;
  }

  int64_t Horizon() const { return frame_ + int64_t{3600} * mode_.rate; }

  bool MixOne(int frames) {
    PlinketMix(buffer_.data(), frames, mode_.rate, mode_.quality, mode_.channels);
    const size_t values = static_cast<size_t>(frames * mode_.channels);
    for (size_t i = 0; i < values; ++i) {
      const int v = std::abs(int{buffer_[i]});
      figures_.peak = std::max(figures_.peak, v);
      if (v > kPeak) return Fault("output value " + std::to_string(buffer_[i]));
    }
    const int offset = PlinketEndDetect();
    if (offset >= 0 && !CheckReport(offset, frames)) return false;
    if (offset < 0 && expected_ && expected_->frame < frame_ + frames)
      return Fault("no report at frame " + std::to_string(expected_->frame));
    frame_ += frames;
    figures_.audioSeconds += static_cast<double>(frames) / mode_.rate;
    return true;
  }

  bool CheckReport(int offset, int frames) {
    if (offset % mode_.channels != 0 || offset / mode_.channels >= frames)
      return Fault("report offset " + std::to_string(offset) + " in a buffer of " + std::to_string(frames));
    const EndEvent got{frame_ + offset / mode_.channels, PlinketWasItALoop()};
    if (!expected_ || !(got == *expected_))
      return Fault(std::string(got.loop ? "loop" : "stop") + " reported at frame " + std::to_string(got.frame) +
                   ", expected " + (expected_ ? (expected_->loop ? "loop at " : "stop at ") +
                                                    std::to_string(expected_->frame)
                                              : std::string("none")));
    (got.loop ? figures_.loops : figures_.stops) += 1;
    if (!got.loop) {
      stopped_ = true;
      stopFrame_ = got.frame;
    }
    expected_ = schedule_->Next(Horizon());
    return true;
  }

  bool Fault(const std::string& what) {
    std::fprintf(stderr, "FAULT %s subsong %d, %s, after %.1f s of this play: %s\n", song_.name.c_str(),
                 subsong_, mode_.Name().c_str(), static_cast<double>(frame_) / mode_.rate, what.c_str());
    return false;
  }

  SongFile& song_;
  int subsong_;
  Mode mode_;
  Figures& figures_;
  std::vector<int16_t> buffer_;
  std::mt19937 random_;
  std::unique_ptr<LoopSchedule> schedule_;
  std::optional<EndEvent> expected_;
  int64_t frame_ = 0, stopFrame_ = 0;
  bool stopped_ = false;
};

// Every subsong of every song for `seconds`.
bool SoakRound(std::vector<SongFile>& songs, const Mode& mode, double seconds, Figures& figures) {
  for (SongFile& song : songs) {
    PlinketInit(song.image.data(), static_cast<int>(song.image.size()));
    const int subsongs = PlinketInfo();
    for (int n = 0; n < subsongs; ++n)
      if (!SubsongSoak(song, n, mode, figures).Run(seconds)) return false;
  }
  return true;
}

// A warm-up round (every song loaded and played a few times) sets the resident memory
// the soak round must end with.
bool SoakMode(std::vector<SongFile>& songs, const Mode& mode, double seconds) {
  Figures figures;
  const auto t0 = std::chrono::steady_clock::now();
  if (!SoakRound(songs, mode, std::min(seconds, 150.0), figures)) return false;
  figures.rssWarmKb = ResidentKb();
  if (!SoakRound(songs, mode, seconds, figures)) return false;
  PlinketEnd();
  figures.workSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  figures.rssEndKb = ResidentKb();
  const bool grew = kCheckMemory && figures.rssEndKb > figures.rssWarmKb + kRssSlackKb;
  std::printf("%-18s %8.2f h audio  %6lld loops %6lld stops %6lld plays  peak %5d  rss %lld -> %lld KB  %6.0f x real time%s\n",
              mode.Name().c_str(), figures.audioSeconds / 3600, static_cast<long long>(figures.loops),
              static_cast<long long>(figures.stops), static_cast<long long>(figures.plays), figures.peak,
              static_cast<long long>(figures.rssWarmKb), static_cast<long long>(figures.rssEndKb),
              figures.audioSeconds / figures.workSeconds,
              grew ? "  FAULT: memory grew" : kCheckMemory ? "" : "  (memory not checked here)");
  std::fflush(stdout);
  return !grew;
}

std::vector<Mode> AllModes() {
  std::vector<Mode> modes;
  for (int rate : {44100, 22050, 11025})
    for (int channels : {1, 2})
      for (int quality : {1, 2, 3}) modes.push_back({rate, channels, quality});
  return modes;
}

int Usage() {
  std::fprintf(stderr, "usage: player_soak [--hours H | --seconds S] [--jobs N] [--songs DIR]\n");
  return 2;
}

}  // namespace
}  // namespace quavrel::soak

int main(int argc, char** argv) {
  using namespace quavrel::soak;
  double seconds = 2 * 3600;
  int jobs = 1;
  std::string dir = QUAVREL_DEMO_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--hours") seconds = std::atof(argv[i + 1]) * 3600;
    else if (option == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (option == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--songs") dir = argv[i + 1];
    else return Usage();
  }
  if (argc % 2 == 0 || seconds <= 0) return Usage();
  std::vector<SongFile> songs = LoadSongs(dir);
  if (songs.empty()) {
    std::fprintf(stderr, "no .zvs files in %s\n", dir.c_str());
    return 1;
  }
  // One process per mode: the player is one per process, and memory is then per mode.
  bool ok = true;
  int running = 0;
  auto reap = [&] {
    int status = 0;
    wait(&status);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    running -= 1;
  };
  for (const Mode& mode : AllModes()) {
    if (running == jobs) reap();
    if (fork() == 0) _exit(SoakMode(songs, mode, seconds) ? 0 : 1);
    running += 1;
  }
  while (running > 0) reap();
  std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
  return ok ? 0 : 1;
}
