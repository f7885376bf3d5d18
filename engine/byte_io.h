// Bounds-checked little-endian byte input and error-reporting byte output.
//
// Every file the engine reads goes through ByteReader, which never reads past the end of
// its span: a short read throws ShortRead. Every file it writes goes through a ByteSink,
// whose Write reports failure so that a full disk reaches the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace plinket {

// Thrown by readers of malformed data.
struct ReadFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The data ended before a read was complete.
struct ShortRead : ReadFault {
  ShortRead() : ReadFault("unexpected end of data") {}
};
// A count or length lies outside what the reader accepts.
struct BadLength : ReadFault {
  BadLength() : ReadFault("count or length out of range") {}
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Remaining() const { return data_.size() - pos_; }
  size_t Position() const { return pos_; }
  // The bytes not read yet.
  std::span<const uint8_t> Rest() const { return data_.subspan(pos_); }

  void ReadBytes(void* out, size_t n) {
    Require(n);
    if (n) std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
  }

  // Reads a byte-exact record (its layout is the file layout; see song.h).
  template <typename T>
  T ReadRecord() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    ReadBytes(&value, sizeof value);
    return value;
  }

  int32_t ReadInt32() { return ReadRecord<int32_t>(); }

  // Throws ShortRead unless at least n bytes are left: call it before allocating
  // memory for n bytes of content, so that a lying count cannot allocate more than
  // the data holds.
  void Require(size_t n) const {
    if (n > Remaining()) throw ShortRead();
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

// Destination of written bytes. Write returns false on failure; once a write has failed
// the sink stays failed.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const void* data, size_t n) = 0;

  template <typename T>
  bool WriteRecord(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Write(&value, sizeof value);
  }
  bool WriteInt32(int32_t v) { return WriteRecord(v); }
};

// Collects the bytes in memory.
class VectorSink final : public ByteSink {
 public:
  bool Write(const void* data, size_t n) override {
    auto p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
    return true;
  }
  std::vector<uint8_t> bytes;
};

// Writes to an open stdio stream (not owned). A short fwrite marks the sink failed.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool Write(const void* data, size_t n) override {
    if (failed_) return false;
    if (n && std::fwrite(data, 1, n, file_) != n) failed_ = true;
    return !failed_;
  }
  // Flushes the stream; false if this or an earlier write failed.
  bool Flush() {
    if (!failed_ && std::fflush(file_) != 0) failed_ = true;
    return !failed_;
  }
  bool Failed() const { return failed_; }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

}  // namespace plinket
