// Command line of quavrel-render.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quavrel::render {

struct Options {
  std::string song;                  // the .zvs file
  std::optional<std::string> output; // -o: a WAV file, or "-" for raw S16 on stdout
  bool list = false;                 // --list: print the subsongs and stop
  bool info = false;                 // --info: print each subsong's facts and length
  bool force = false;                // --force: an existing output file may be replaced
  bool help = false;                 // --help
  bool version = false;              // --version
  int subsong = 0;
  std::optional<double> seconds;     // --seconds: exact length, no end detection
  int loops = 1;                     // --loops: loop-point passes before the tail
  int rate = 44100;
  int channels = 2;                  // --mono: 1
  int quality = 1;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

// Parses argv[1..]. Options may come before or after the song; "--opt=value" and
// "--opt value" both work.
ParseResult ParseOptions(const std::vector<std::string>& args);

// The --help text.
const char* UsageText();

}  // namespace quavrel::render
