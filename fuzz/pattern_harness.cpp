/*
 * Runs the pattern reader on an in-memory image and aborts when the outcome differs from what this
 * code works out from the raw bytes. ExercisePatternImage checks the status, the rows and the name
 * in turn, then RequireRoundTrip writes the result to a memory stream and sends it through the
 * same Read. An image that is too short gets only the status check.
 */
#include "pattern_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "song_editors/pattern_file.h"

namespace quavrel::fuzz {
namespace {

using shell::kMaxPatternFileName;
using shell::kPatternFileDataBytes;
using shell::PatternRead;
using shell::PatternReadStatus;

void Require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "pattern reader broke a promise: %s\n", what);
  std::abort();
}

// The image as a stream the reader can take; an empty image is an empty file.
std::FILE* StreamOf(const uint8_t* data, size_t size) {
  // fmemopen may refuse a size of zero, so an empty temporary file stands in.
  if (size == 0) return std::tmpfile();
  return fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

PatternRead Read(const uint8_t* data, size_t size) {
  std::FILE* in = StreamOf(data, size);
  Require(in != nullptr, "a stream over the image");
  PatternRead read = shell::ReadPatternStream(in);
  std::fclose(in);
  return read;
}

// The name the rule gives: the bytes after the rows but the last, up to the
// first zero byte, at most kMaxPatternFileName of them.
std::string ExpectedName(const uint8_t* data, size_t size) {
  // The size must exceed the row bytes or the unsigned subtraction wraps. An image of 325 bytes
  // leaves 325 - 320 - 1 = 4 bytes for the name, and one of 321 leaves none.
  const size_t length = std::min(size - kPatternFileDataBytes - 1, kMaxPatternFileName);
  const char* name = reinterpret_cast<const char*>(data + kPatternFileDataBytes);
  return std::string(name, strnlen(name, length));
}

void RequireRoundTrip(const PatternRead& read) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  Require(out != nullptr, "a memory stream to write to");
  Require(shell::WritePatternStream(out, read.contents.pattern, read.contents.name), "writing");
  // Closing the stream brings buffer and size up to date, so neither is read before this; the
  // buffer then still has to be freed here.
  std::fclose(out);
  Require(size == kPatternFileDataBytes + read.contents.name.size() + 1, "320 bytes, the name, a zero");
  const PatternRead again = Read(reinterpret_cast<const uint8_t*>(buffer), size);
  std::free(buffer);
  Require(again.status == PatternReadStatus::Loaded, "what was written loads");
  Require(again.contents.pattern == read.contents.pattern, "the rows come back");
  Require(again.contents.name == read.contents.name, "the name comes back");
}

}  // namespace

bool ExercisePatternImage(const uint8_t* data, size_t size) {
  const PatternRead read = Read(data, size);
  const bool long_enough = size > kPatternFileDataBytes;
  Require(read.status == (long_enough ? PatternReadStatus::Loaded : PatternReadStatus::TooShort),
          "accepted exactly from 321 bytes on");
  // The comparisons below read the full row block and at least one byte after it, so shorter
  // images must leave here.
  if (!long_enough) return false;
  Require(std::memcmp(&read.contents.pattern, data, kPatternFileDataBytes) == 0, "the rows byte for byte");
  Require(read.contents.name == ExpectedName(data, size), "the name as the rule gives it");
  RequireRoundTrip(read);
  return true;
}

}  // namespace quavrel::fuzz
