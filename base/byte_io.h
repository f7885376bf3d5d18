// Bounds-checked little-endian byte input and error-reporting byte output.
//
// Every file the programs read (songs, instruments, patterns, skin images, the
// settings) goes through ByteReader, which never reads past the end of its span:
// a short read throws ShortRead. Every file they write goes through a ByteSink,
// whose Write reports failure so that a full disk reaches the caller.
//
// Integers are read and written byte by byte, least significant byte first,
// whatever the machine's own order. Byte-exact records (ReadRecord/WriteRecord)
// are copied as they lie in memory: their layouts are the file layouts on the
// little-endian machines the programs run on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace quavrel::base {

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
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t Remaining() const { return data_.size() - pos_; }
  std::size_t Position() const { return pos_; }
  // The bytes not read yet.
  std::span<const std::uint8_t> Rest() const { return data_.subspan(pos_); }

  void ReadBytes(void* out, std::size_t n) {
    Require(n);
    if (n) std::memcpy(out, data_.data() + pos_, n);
    pos_ += n;
  }

  // Passes over n bytes.
  void Skip(std::size_t n) {
    Require(n);
    pos_ += n;
  }

  // Reads a byte-exact record (its layout is the file layout).
  template <typename T>
  T ReadRecord() {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    ReadBytes(&value, sizeof value);
    return value;
  }

  std::uint8_t ReadUint8() { return static_cast<std::uint8_t>(ReadLittleEndian(1)); }
  std::uint16_t ReadUint16() { return static_cast<std::uint16_t>(ReadLittleEndian(2)); }
  std::uint32_t ReadUint32() { return static_cast<std::uint32_t>(ReadLittleEndian(4)); }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUint32()); }

  // Throws ShortRead unless at least n bytes are left: call it before allocating
  // memory for n bytes of content, so that a lying count cannot allocate more than
  // the data holds.
  void Require(std::size_t n) const {
    if (n > Remaining()) throw ShortRead();
  }

 private:
  std::uint64_t ReadLittleEndian(std::size_t bytes) {
    Require(bytes);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += bytes;
    return value;
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Destination of written bytes. Write returns false on failure; once a write has failed
// the sink stays failed.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual bool Write(const void* data, std::size_t n) = 0;

  template <typename T>
  bool WriteRecord(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Write(&value, sizeof value);
  }
  bool WriteUint8(std::uint8_t v) { return WriteLittleEndian(v, 1); }
  bool WriteUint16(std::uint16_t v) { return WriteLittleEndian(v, 2); }
  bool WriteUint32(std::uint32_t v) { return WriteLittleEndian(v, 4); }
  bool WriteInt32(std::int32_t v) { return WriteUint32(static_cast<std::uint32_t>(v)); }

 private:
  bool WriteLittleEndian(std::uint32_t value, std::size_t bytes) {
    std::uint8_t b[4];
    for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return Write(b, bytes);
  }
};

// Collects the bytes in memory.
class VectorSink final : public ByteSink {
 public:
  bool Write(const void* data, std::size_t n) override {
    const std::size_t end = bytes.size();
    bytes.resize(end + n);
    if (n) std::memcpy(bytes.data() + end, data, n);
    return true;
  }
  std::vector<std::uint8_t> bytes;
};

// Writes to an open stdio stream (not owned). A short fwrite marks the sink failed.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool Write(const void* data, std::size_t n) override {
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

}  // namespace quavrel::base
