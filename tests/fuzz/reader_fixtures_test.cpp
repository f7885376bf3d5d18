// Every fixture of a reader's fuzzer (tests/data/fuzz/*<extension>: the findings, and edge
// inputs from its corpus, see the README there) goes through the same harness as the
// fuzz target, which aborts on a broken promise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_files.h"
#include "reader_harness.h"

namespace quavrel::fuzz {
namespace {

class ReaderFixtures : public ::testing::TestWithParam<Reader> {};

TEST_P(ReaderFixtures, ReplayWithoutFault) {
  const Reader& reader = GetParam();
  const auto fixtures = FilesWithExtension(QUAVREL_FUZZ_DATA, reader.extension);
  ASSERT_FALSE(fixtures.empty()) << "no " << reader.extension << " fixtures";
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.filename().string());
    const std::vector<uint8_t> bytes = FileBytes(f);
    reader.exercise(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ReaderFixtures, ::testing::ValuesIn(kReaders),
                         [](const ::testing::TestParamInfo<Reader>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quavrel::fuzz
