// quavrel-render's command line: what each option sets, and the refusals.
#include <gtest/gtest.h>

#include "render_options.h"

namespace quavrel::render {
namespace {

// Takes the arguments without a program name. The result carries both an error text and the
// options; an empty error means the command line was accepted.
ParseResult Parse(std::vector<std::string> args) { return ParseOptions(args); }

TEST(RenderOptions, DefaultsPlayStereoAt44100BestQualityOnce) {
  ParseResult r = Parse({"song.zvs"});
  // ASSERT stops the test here, so the options of a refused command line are never compared.
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_EQ(o.song, "song.zvs");
  EXPECT_FALSE(o.output.has_value());
  // Unset is distinct from 0, which is itself an accepted length.
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_FALSE(o.list);
  EXPECT_EQ(o.subsong, 0);
  EXPECT_EQ(o.loops, 1);
  EXPECT_EQ(o.rate, 44100);
  EXPECT_EQ(o.channels, 2);
  EXPECT_EQ(o.quality, 1);
}

TEST(RenderOptions, EveryOptionInEitherSpelling) {
  // Mixes --name=value with --name value and puts options on both sides of the song. The numbers
  // all differ from the defaults, so an option that is parsed but not stored shows up below.
  ParseResult r = Parse({"--rate=22050", "-o", "out.wav", "song.zvs", "--subsong", "2", "--seconds=2.5",
                         "--loops", "3", "--mono", "--quality", "3", "--list", "--info", "--force"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_EQ(o.song, "song.zvs");
  EXPECT_EQ(o.output, "out.wav");
  EXPECT_EQ(o.subsong, 2);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.loops, 3);
  EXPECT_EQ(o.rate, 22050);
  // --mono has no field of its own; it lowers the channel count from 2 to 1.
  EXPECT_EQ(o.channels, 1);
  EXPECT_EQ(o.quality, 3);
  EXPECT_TRUE(o.list);
  EXPECT_TRUE(o.info);
  EXPECT_TRUE(o.force);

  EXPECT_EQ(Parse({"--version"}).error, "");  // needs no song
  EXPECT_TRUE(Parse({"--version"}).options.version);
  // A lone dash is a value here, not an unknown option.
  EXPECT_EQ(Parse({"x.zvs", "-o", "-"}).options.output, "-");
  // After -- an argument that starts with a dash is taken as the song name.
  EXPECT_EQ(Parse({"--", "-odd name.zvs"}).options.song, "-odd name.zvs");
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h", "--rate", "5"}).options.help);  // help wins over a bad option after it
}

TEST(RenderOptions, RefusesWhatItCannotDo) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // A word after an option that needs a value is its value even with a leading dash, so -1 and -3
  // get the range message. NaN needs its own row because it compares false with both ends of a
  // range.
  const Case cases[] = {
      {{}, "no song file given"},
      {{"a.zvs", "b.zvs"}, "more than one song file given ('b.zvs')"},
      {{"a.zvs", "--loud"}, "unknown option '--loud'"},
      {{"a.zvs", "-x"}, "unknown option '-x'"},
      {{"a.zvs", "--rate", "48000"}, "--rate must be 44100, 22050 or 11025 (got '48000')"},
      {{"a.zvs", "--rate=44100.0"}, "--rate must be 44100, 22050 or 11025 (got '44100.0')"},
      {{"a.zvs", "--quality", "0"}, "--quality must be 1, 2 or 3 (got '0')"},
      {{"a.zvs", "--loops", "0"}, "--loops must be a whole number from 1 to 1000 (got '0')"},
      {{"a.zvs", "--subsong", "-1"}, "--subsong must be a subsong number from 0 (got '-1')"},
      {{"a.zvs", "--subsong", "two"}, "--subsong must be a subsong number from 0 (got 'two')"},
      {{"a.zvs", "--seconds", "-3"}, "--seconds must be a number of seconds from 0 to 86400 (got '-3')"},
      {{"a.zvs", "--seconds", "nan"}, "--seconds must be a number of seconds from 0 to 86400 (got 'nan')"},
      {{"a.zvs", "--seconds"}, "--seconds needs a value"},
      {{"a.zvs", "-o"}, "-o needs a value"},
      {{"a.zvs", "-o", ""}, "-o needs a file name (or - for standard output)"},
      {{"a.zvs", "--mono=yes"}, "--mono takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Compares the whole message, so rewording one in the parser means changing its row here.
    EXPECT_EQ(Parse(c.args).error, c.error);
  }
}

// A WAV file's 32-bit RIFF sizes hold at most 2^32 - 37 bytes of samples: 24347.88 s of
// 44100 Hz stereo. A longer exact length is refused before anything is rendered; raw
// output has no such limit, and lower rates or mono fit all 86400 s.
TEST(RenderOptions, RefusesAnExactLengthWhoseWavSizesDoNotFit) {
  struct Case {
    std::vector<std::string> extra;
    const char* seconds;
    bool fits;
  };
  // Samples take 2 bytes per channel. 44100 Hz stereo is 176400 bytes a second, so 24347.8 s gives
  // 4294951920 bytes and fits, while 24347.9 s gives 4294969560 and does not. Halving the rate or
  // the channels doubles the limit to about 48695.8 s; 11025 Hz stereo needs only 3810240000 bytes
  // for 86400 s.
  const Case cases[] = {
      {{}, "24347.8", true},
      {{}, "24347.9", false},
      {{}, "86400", false},
      {{"--mono"}, "48695", true},
      {{"--mono"}, "48696", false},
      {{"--rate", "22050"}, "48695", true},
      {{"--rate", "11025"}, "86400", true},
      {{"-o", "-"}, "86400", true},  // raw samples: no header, no limit
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"a.zvs", "-o", "out.wav", "--seconds", c.seconds};
    // The extras go last, so the "-o -" row relies on a later -o replacing out.wav.
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EQ(Parse(args).error.empty(), c.fits) << Parse(args).error;
  }
  // The limit in the message is rounded down: 24347.88 to the nearest tenth would be 24347.9, a
  // length that is refused.
  EXPECT_EQ(Parse({"a.zvs", "-o", "out.wav", "--seconds", "30000"}).error,
            "--seconds 30000 does not fit in a WAV file: at 44100 Hz stereo at most 24347.8 seconds fit "
            "in its 4 GiB (-o - writes raw samples of any length)");
}

TEST(RenderOptions, HelpNamesEveryOption) {
  std::string help = UsageText();
  // This list is kept by hand, so a new option needs an entry. The last two entries are topics the
  // help must cover, not options.
  for (const char* option : {"-o", "--list", "--subsong", "--seconds", "--loops", "--rate", "--mono",
                             "--quality", "--help", "--info", "--force", "--version", "Ctrl-C",
                             "Exit status"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace quavrel::render
