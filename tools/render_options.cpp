/*
 * Turns the command-line arguments into an Options value and, on failure, an error text.
 * ParseOptions walks the arguments once through an ArgumentCursor, sets the plain flags itself and
 * passes options with a value to ApplyValue, which converts and range-checks them. The first error
 * ends the walk and is returned with the options gathered so far. Checks that involve several
 * options wait until the walk is over, because options may come in any order.
 */
#include "render_options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace quavrel::render {
namespace {

// The whole text must be a number: "12x" fails, as do an empty text, a leading space or a plus
// sign. A failed call may still have changed `value`; "12x" leaves 12 there.
bool ParseInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", so isfinite has to turn them away before the range
  // check.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The value of an option: "--opt=value" or the next argument.
class ArgumentCursor {
 public:
  explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}
  bool Done() const { return next_ >= args_.size(); }
  // Does no bounds check, so Done() must be false before the call.
  std::string_view Next() { return args_[next_++]; }
  // An inline value wins even when empty, so "--output=" yields "" and leaves the next argument
  // alone. Otherwise the next argument is taken whatever it looks like, which lets "-o -" work.
  bool Value(std::string_view inlineValue, bool hasInline, std::string& value) {
    if (hasInline) {
      value = std::string(inlineValue);
      return true;
    }
    if (Done()) return false;
    value = std::string(Next());
    return true;
  }

 private:
  // A reference, not a copy: the argument list must outlive the cursor and the views Next() hands
  // out.
  const std::vector<std::string>& args_;
  size_t next_ = 0;
};

std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

std::string Quoted(std::string_view s) {
  // Parentheses matter here: braces would build a string from the two characters 1 and the quote.
  std::string quoted(1, '\'');
  quoted.append(s);
  quoted += '\'';
  return quoted;
}

// Applies one option that takes a value; returns an error text or "".
std::string ApplyValue(Options& o, std::string_view name, const std::string& v) {
  if (name == "-o" || name == "--output") {
    if (v.empty()) return "-o needs a file name (or - for standard output)";
    o.output = v;
  } else if (name == "--subsong") {
    // The number is parsed straight into the options, so a refused value can remain there; the
    // returned error text is what marks it as unusable.
    if (!ParseInt(v, o.subsong) || o.subsong < 0)
      return "--subsong must be a subsong number from 0 (got " + Quoted(v) + ")";
  } else if (name == "--seconds") {
    double s = 0;
    if (!ParseSeconds(v, s) || s < 0 || s > 24 * 3600)
      return "--seconds must be a number of seconds from 0 to 86400 (got " + Quoted(v) + ")";
    // Stored only after the checks. Zero is a valid length and differs from an unset one, which
    // means playing to the end or loop.
    o.seconds = s;
  } else if (name == "--loops") {
    if (!ParseInt(v, o.loops) || o.loops < 1 || o.loops > 1000)
      return "--loops must be a whole number from 1 to 1000 (got " + Quoted(v) + ")";
  } else if (name == "--rate") {
    // Each of these rates divides 44100 evenly, which the integer division in TickFrames relies
    // on.
    if (!ParseInt(v, o.rate) || (o.rate != 44100 && o.rate != 22050 && o.rate != 11025))
      return "--rate must be 44100, 22050 or 11025 (got " + Quoted(v) + ")";
  } else if (name == "--quality") {
    if (!ParseInt(v, o.quality) || o.quality < 1 || o.quality > 3)
      return "--quality must be 1, 2 or 3 (got " + Quoted(v) + ")";
  }
  return "";
}

// A WAV file's RIFF sizes are 32-bit: its samples take at most 2^32 - 1 - 36 bytes.
constexpr uint64_t kMaxWavDataBytes = 0xFFFFFFFFull - 36;

// An exact length that a WAV file cannot hold is refused before anything is rendered.
std::string WavLengthError(const Options& o) {
  if (!o.seconds || !o.output || *o.output == "-") return "";
  const uint64_t bytesPerSecond = static_cast<uint64_t>(o.rate) * o.channels * 2;
  // Rounded to whole frames. With at most 86400 seconds at 44100 Hz this stays far below the
  // 64-bit limit.
  const uint64_t frames = static_cast<uint64_t>(std::llround(*o.seconds * o.rate));
  if (frames * o.channels * 2 <= kMaxWavDataBytes) return "";
  char limit[32];
  // Rounded down to a tenth, so that the length suggested does fit. At 44100 Hz stereo, 4294967259
  // bytes / 176400 per second is 24347.88..., shown as 24347.8.
  std::snprintf(limit, sizeof limit, "%.1f", std::floor(kMaxWavDataBytes * 10.0 / bytesPerSecond) / 10);
  return "--seconds " + FormatSeconds(*o.seconds) + " does not fit in a WAV file: at " +
         std::to_string(o.rate) + " Hz " + (o.channels == 1 ? "mono" : "stereo") + " at most " + limit +
         " seconds fit in its 4 GiB (-o - writes raw samples of any length)";
}

// Must name the same options as ApplyValue: a name listed only here would be accepted and then
// ignored, since ApplyValue returns "" for names it doesn't know.
bool TakesValue(std::string_view name) {
  return name == "-o" || name == "--output" || name == "--subsong" || name == "--seconds" ||
         name == "--loops" || name == "--rate" || name == "--quality";
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  ArgumentCursor cursor(args);
  bool onlySongsFollow = false;
  while (!cursor.Done()) {
    std::string_view arg = cursor.Next();
    // The empty test must come before arg[0]. An empty argument lands here too but leaves the song
    // unset, so on its own it ends in "no song file given".
    if (onlySongsFollow || arg == "-" || arg.empty() || arg[0] != '-') {
      if (!o.song.empty()) return {o, "more than one song file given (" + Quoted(arg) + ")"};
      o.song = std::string(arg);
      continue;
    }
    if (arg == "--") {
      onlySongsFollow = true;
      continue;
    }
    std::string_view name = arg, inlineValue;
    size_t eq = arg.find('=');
    // Only long options are split, at the first '=': "--output=a=b.wav" gives the value "a=b.wav",
    // while "-o=x" stays whole and is reported as unknown.
    bool hasInline = arg.starts_with("--") && eq != std::string_view::npos;
    if (hasInline) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    bool flag = name == "-h" || name == "--help" || name == "--list" || name == "--mono" ||
                name == "--info" || name == "--force" || name == "--version";
    if (flag && hasInline) return {o, std::string(name) + " takes no value"};
    if (name == "-h" || name == "--help") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--list") {
      o.list = true;
    } else if (name == "--info") {
      o.info = true;
    } else if (name == "--force") {
      o.force = true;
    } else if (name == "--mono") {
      o.channels = 1;
    } else if (TakesValue(name)) {
      std::string value;
      if (!cursor.Value(inlineValue, hasInline, value))
        return {o, std::string(name) + " needs a value"};
      // The options go back along with the error, so main can still honour a --help or --version
      // that came before the bad argument.
      if (std::string error = ApplyValue(o, name, value); !error.empty()) return {o, error};
    } else {
      return {o, "unknown option " + Quoted(arg)};
    }
  }
  if (!o.help && !o.version && o.song.empty()) r.error = "no song file given";
  // Runs after the loop because --rate, --mono or -o may follow --seconds. An earlier error is
  // kept.
  if (r.error.empty()) r.error = WavLengthError(o);
  return r;
}

// The text repeats limits enforced in code, such as the ranges in ApplyValue, so both must change
// together. The 6 h 45 min is the 24347.8 seconds WavLengthError computes for 44100 Hz stereo.
const char* UsageText() {
  return R"(Usage: quavrel-render SONG.zvs [options]

Plays a Quavrel song through the default sound device, or renders it to a WAV
file or to standard output.

Options:
  -o, --output FILE    write a 16-bit PCM WAV file instead of playing;
                       -o - writes raw interleaved signed 16-bit little-endian
                       samples (no header) to standard output, which
                       must be a file or a pipe, not a terminal
  --force              replace FILE if it exists (without it an existing file
                       is left alone)
  --list               print each subsong's number and name, then stop
  --info               print each subsong's number, name, channel count,
                       tempo, groove and length up to its end or loop point
                       (found by rendering it silently), then stop
  --subsong N          play subsong N (from 0; default 0)
  --seconds S          render exactly S seconds (decimals allowed) from the
                       subsong's start point, whether the song ends or loops
  --loops N            without --seconds: stop once the song has reached its
                       loop point N times (default 1)
  --rate R             output rate: 44100 (default), 22050 or 11025 Hz
  --mono               one channel instead of stereo
  --quality Q          1 best (default), 2 medium, 3 fast (no interpolation,
                       no de-click)
  -h, --help           show this text
  --version            show the version

Length: without --seconds the song plays until it stops at its end point, or
until it has jumped to its loop point N times; then one more second follows so
that the last notes decay (faded out when the song loops). A song that stopped
with notes still held fades out over the last 50 ms. A song that never
reaches its end point stops after 60 minutes. A WAV file holds at most 4 GiB
of samples (6 h 45 min of 44100 Hz stereo); a longer --seconds is refused.

While playing, a status line (time, song position and row, tempo, subsong,
loops) is shown when standard error is a terminal. The position is worked out
from the song's stored tempo; for a song whose patterns change the tempo it
shows "pos - row -". Ctrl-C stops at once; a WAV file written so far is closed
with a valid header.

Only regular files of at most 256 MiB are read; the version is checked first.

Exit status: 0 done, 1 error (missing or unreadable file, not a song, a song
the player refuses, bad option, an existing output file without --force, no
sound device, write failure), 130 stopped by Ctrl-C.
)";
}

}  // namespace quavrel::render
