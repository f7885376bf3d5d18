// Typing a name on the text-entry keyboard, as a user does with the mouse.
#include <gtest/gtest.h>

#include "engine/song.h"
#include "shell/menu_bar.h"
#include "shell/text_entry.h"
#include "shell_session.h"

namespace quavrel::shell::testing {
namespace {

class TextEntry : public ShellSession {
 protected:
  void SetUp() override {
    ShellSession::SetUp();
    PressStart();
  }
  // Clicks the 16 x 16 key whose top-left corner is (x, y) on the screen.
  void Key(int x, int y) { ClickWidget(x, y, 16, 16); }
  void Okay() { ClickWidget(170, 206, 72, 24); }
  std::string Shown() { return window->Editor<TextEntryState>().editText.data(); }
  std::string SubsongName() { return plinket::NameText(engine->song.subsongs.at(0).name); }
};

TEST_F(TextEntry, TypesDeletesAndStoresInUpperCase) {
  window->OpenTextEntry("ab1", kSubsongName);
  EXPECT_EQ(Shown(), "AB1");
  Key(32, 156);   // Q
  Key(168, 140);  // 0
  EXPECT_EQ(Shown(), "AB1Q0");
  Key(192, 140);  // <<
  EXPECT_EQ(Shown(), "AB1Q");
  Okay();
  EXPECT_EQ(SubsongName(), "AB1Q");
  EXPECT_FALSE(window->TextEntryOpen());
  EXPECT_EQ(window->Widgets().FindWidget(2539), nullptr);
}

TEST_F(TextEntry, OkayWithoutTypingStoresTheNameInUpperCase) {
  window->OpenTextEntry("Song1", kSubsongName);
  Okay();
  EXPECT_EQ(SubsongName(), "SONG1");
}

TEST_F(TextEntry, AFullNameTakesNoMoreKeysButCanBeShortened) {
  const std::string longName(24, 'A');  // longer than the limit, as a file may hold
  window->OpenTextEntry(longName, kSubsongName);
  Key(40, 172);  // A
  EXPECT_EQ(Shown(), longName);
  Key(192, 140);
  EXPECT_EQ(Shown(), std::string(23, 'A'));
  window->Editor<TextEntryState>().editText.fill('\0');
  Key(192, 140);  // "<<" on an empty text
  EXPECT_EQ(Shown(), "");
}

TEST_F(TextEntry, WhileOpenOnlyTheKeysCanBePressed) {
  window->OpenTextEntry("X", kSubsongName);
  ClickWidget(225, 0, 15, 24);  // the exit button of the menu bar
  EXPECT_FALSE(platform.QuitRequested());
  ChooseFileMenuRow(13);
  EXPECT_FALSE(platform.QuitRequested());
  Okay();
  ClickWidget(225, 0, 15, 24);
  EXPECT_TRUE(platform.QuitRequested()) << "the menu bar works again";
}

}  // namespace
}  // namespace quavrel::shell::testing
