#include "song_editors/pattern_file.h"

#include <array>
#include <cstring>
#include <memory>

namespace quavrel::shell {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

PatternRead ReadPatternStream(std::FILE* in) {
  PatternRead result;
  std::array<std::uint8_t, kPatternFileDataBytes> data{};
  const std::size_t got = std::fread(data.data(), 1, data.size(), in);
  if (std::ferror(in)) return {PatternReadStatus::ReadFailed, {}};
  if (got < data.size()) return {PatternReadStatus::TooShort, {}};
  // The name: all bytes after the rows but the last, which the rule makes the
  // terminating zero. One byte past the limit is read, so a longer name is cut
  // to exactly kMaxPatternFileName characters.
  std::array<char, kMaxPatternFileName + 1> name{};
  const std::size_t nameBytes = std::fread(name.data(), 1, name.size(), in);
  if (std::ferror(in)) return {PatternReadStatus::ReadFailed, {}};
  if (nameBytes == 0) return {PatternReadStatus::TooShort, {}};
  name[nameBytes - 1] = '\0';
  result.status = PatternReadStatus::Loaded;
  std::memcpy(&result.contents.pattern, data.data(), data.size());
  result.contents.name = name.data();  // up to the first zero byte
  return result;
}

PatternRead ReadPatternFile(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {PatternReadStatus::CannotOpen, {}};
  return ReadPatternStream(file.get());
}

bool WritePatternStream(std::FILE* out, const plinket::Pattern& pattern, const std::string& name) {
  static_assert(sizeof(plinket::Pattern) == kPatternFileDataBytes);
  const char* text = name.c_str();  // up to the first zero byte, as a reader keeps it
  const std::size_t length = std::strlen(text) + 1;
  return std::fwrite(&pattern, 1, sizeof pattern, out) == sizeof pattern &&
         std::fwrite(text, 1, length, out) == length;
}

base::SaveResult SavePatternFile(const std::filesystem::path& path, const plinket::Pattern& pattern,
                                 const std::string& name) {
  return base::SaveFileAtomically(path, [&](std::FILE* out) { return WritePatternStream(out, pattern, name); });
}

}  // namespace quavrel::shell
