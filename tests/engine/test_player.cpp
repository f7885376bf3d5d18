// The player operations behind the exported functions, on an engine of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/player.h"
#include "engine_test_util.h"

namespace plinket {
namespace {

// A name field from a file may lack its NUL. The getter hands out a terminated copy and
// never writes into the song; a host may keep the names of several subsongs at once.
TEST(Player, SubsongNameGivesATerminatedCopyAndLeavesTheSongAlone) {
  auto e = test::MakeEngine();
  AddSubsong(*e);
  Name32& first = e->song.subsongs[0].name;
  first.fill('A');
  SetName(e->song.subsongs[1].name, "SECOND");
  const Name32 before = first;
  const std::string truncated(31, 'A');

  const char* a = SubsongName(*e, 0);
  const char* b = SubsongName(*e, 1);
  EXPECT_EQ(a, truncated);
  EXPECT_STREQ(b, "SECOND");
  EXPECT_EQ(first, before);  // the last byte is still 'A'
  EXPECT_EQ(a, truncated);   // still there after asking for another subsong

  SetName(e->song.subsongs[1].name, "RENAMED");
  EXPECT_STREQ(SubsongName(*e, 1), "RENAMED");  // each call reads the song afresh
  EXPECT_STREQ(SubsongName(*e, 2), "");
  EXPECT_STREQ(SubsongName(*e, -1), "");
}

}  // namespace
}  // namespace plinket
