// Every fixture of a reader's fuzzer (tests/data/fuzz/*<extension>: the findings, and edge
// inputs from its corpus, see the README there) goes through the same harness as the
// fuzz target, which aborts on a broken promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reader_harness.h"

namespace quavrel::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReaderFixtures : public ::testing::TestWithParam<Reader> {};

TEST_P(ReaderFixtures, ReplayWithoutFault) {
  const Reader& reader = GetParam();
  std::vector<fs::path> fixtures;
  for (const auto& entry : fs::directory_iterator(QUAVREL_FUZZ_DATA))
    if (entry.path().extension() == reader.extension) fixtures.push_back(entry.path());
  std::sort(fixtures.begin(), fixtures.end());
  ASSERT_FALSE(fixtures.empty()) << "no " << reader.extension << " fixtures";
  for (const fs::path& f : fixtures) {
    SCOPED_TRACE(f.filename().string());
    const std::vector<uint8_t> bytes = Bytes(f);
    reader.exercise(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReaderFixtures, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quavrel::fuzz
