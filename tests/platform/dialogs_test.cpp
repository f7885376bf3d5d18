// ScriptedDialogs and what every Dialogs implementation shares: the default
// extension and the question before replacing a file.

#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace quavrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHandler;

// The extension is judged on the last path component alone. The dot in "/tmp/my.folder/song"
// belongs to a folder, so the name still gets ".zvs". An extension may be passed with or without
// its dot, and the result has just one. An empty extension, an empty path or a path ending in a
// slash comes back unchanged, since there is nothing to add or no name to add it to.
TEST(WithDefaultExtensionTest, AddsTheExtensionOnlyToANameWithoutOne) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"/tmp/song", "zvs", "/tmp/song.zvs"},
      {"/tmp/song", ".zvs", "/tmp/song.zvs"},
      {"song", "wav", "song.wav"},
      {"/tmp/song.zvs", "zvs", "/tmp/song.zvs"},
      {"/tmp/song.txt", "zvs", "/tmp/song.txt"},  // another extension stays
      {"/tmp/my.folder/song", "zvs", "/tmp/my.folder/song.zvs"},
      {"/tmp/.hidden", "zvs", "/tmp/.hidden.zvs"},  // a leading dot is no extension
      {"/tmp/song", "", "/tmp/song"},
      {"/tmp/", "zvs", "/tmp/"},
      {"", "zvs", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.expected) << c.path << " + " << c.extension;
  }
}

class ScriptedDialogsTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with an empty log and its own
  // answer queue. The process id in the folder name keeps test programs running at the same time
  // apart.
  ScriptedDialogsTest() {
    platform.SetHandler(&handler);
    folder = fs::temp_directory_path() / ("quavrel-dialogs-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  // Runs even after a failed ASSERT, so a "tune.zvs" left by one test can't make a later save ask
  // about replacing it.
  ~ScriptedDialogsTest() override { fs::remove_all(folder); }
  std::string PathOf(const char* name) const { return (folder / name).string(); }
  // The temporary stream is closed at the end of the statement, so the file is on disk before a
  // dialog looks for it.
  void CreateFile(const char* name) const { std::ofstream(folder / name) << "x"; }

  HeadlessPlatform platform;
  // Bound to the platform's own dialogs, so it must stay declared after platform: members are
  // initialised in declaration order.
  ScriptedDialogs& dialogs = platform.dialogs();
  RecordingHandler handler;
  fs::path folder;
  const FileRequest songSave{"", {{"Quavrel song (*.zvs)", {"*.zvs"}}}, "zvs", ""};
};

TEST_F(ScriptedDialogsTest, MessagesRecordWhatWasAskedAndAnswerFromTheQueue) {
  // Answers are used in the order they were queued: No goes to the question, Ok to the plain
  // message.
  dialogs.Answer(ScriptedAnswer::No());
  dialogs.Answer(ScriptedAnswer::Ok());
  const MessageRequest question{"Eeeks...", "Are you sure?", MessageIcon::Warning, MessageButtons::YesNo};
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::No);
  EXPECT_EQ(dialogs.ShowMessage({"IMPORTANT", "Stopped", MessageIcon::None, MessageButtons::Ok}),
            MessageAnswer::Ok);
  // An ASSERT, because the lines below index into the list and must not run if it is shorter.
  ASSERT_EQ(dialogs.Asked().size(), 2u);
  EXPECT_EQ(dialogs.Asked()[0].title, "Eeeks...");
  EXPECT_EQ(dialogs.Asked()[0].icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs.Asked()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs.Asked()[1].text, "Stopped");
  EXPECT_EQ(dialogs.Unanswered(), 0);
}

// Three dialogs fail in turn: the first finds an empty queue, the second a Yes that an OK box
// can't take, and the third the same Yes, which is no answer to a file chooser either. That gives
// three unanswered dialogs and one answer still pending.
TEST_F(ScriptedDialogsTest, AMissingOrUnfittingAnswerFailsTheDialogAndStaysQueued) {
  EXPECT_EQ(dialogs.ShowMessage({"t", "x", MessageIcon::None, MessageButtons::Ok}), MessageAnswer::Failed);
  dialogs.Answer(ScriptedAnswer::Yes());  // Yes does not fit an OK box
  EXPECT_EQ(dialogs.ShowMessage({"t", "x", MessageIcon::None, MessageButtons::Ok}), MessageAnswer::Failed);
  EXPECT_EQ(dialogs.OpenFile(songSave).status, DialogStatus::Failed);
  EXPECT_EQ(dialogs.Unanswered(), 3);
  EXPECT_EQ(dialogs.PendingAnswers(), 1u);
}

TEST_F(ScriptedDialogsTest, FileAndTextDialogsTellCancelFromFailure) {
  dialogs.Answer(ScriptedAnswer::Cancel());
  dialogs.Answer(ScriptedAnswer::Fail());
  dialogs.Answer(ScriptedAnswer::Text("42"));
  dialogs.Answer(ScriptedAnswer::Cancel());
  EXPECT_EQ(dialogs.OpenFile(songSave).status, DialogStatus::Cancelled);
  EXPECT_EQ(dialogs.OpenFile(songSave).status, DialogStatus::Failed);
  const TextChoice length = dialogs.AskText({"Quavrel - Export", "Nr of Seconds:", "10"});
  EXPECT_EQ(length.status, DialogStatus::Ok);
  EXPECT_EQ(length.text, "42");
  EXPECT_EQ(dialogs.AskText({"Quavrel - Export", "Nr of Seconds:", "10"}).status, DialogStatus::Cancelled);
  // Dialogs of all kinds share one record, so after two file choosers the first text dialog is at
  // index 2.
  EXPECT_EQ(dialogs.Asked()[2].kind, DialogKind::Text);
  EXPECT_EQ(dialogs.Asked()[2].initial, "10");
}

TEST_F(ScriptedDialogsTest, SaveAddsTheDefaultExtension) {
  dialogs.Answer(ScriptedAnswer::Path(PathOf("tune")));
  const FileChoice choice = dialogs.SaveFile(songSave);
  EXPECT_EQ(choice.status, DialogStatus::Ok);
  EXPECT_EQ(choice.path, PathOf("tune.zvs"));
  ASSERT_EQ(dialogs.Asked().size(), 1u);
  EXPECT_EQ(dialogs.Asked()[0].kind, DialogKind::SaveFile);
  EXPECT_EQ(dialogs.Asked()[0].defaultExtension, "zvs");
  EXPECT_EQ(dialogs.Asked()[0].filters[0].patterns[0], "*.zvs");
}

// One SaveFile call shows four dialogs: chooser, question, chooser, question. The check for an
// existing file comes after the extension is added, so typing "tune" already asks about
// "tune.zvs". No leads back to the chooser and Yes ends the call.
TEST_F(ScriptedDialogsTest, SavingOverAnExistingFileAsksAndNoChoosesAgain) {
  CreateFile("tune.zvs");  // the name typed lacks the extension: the file exists only with it
  dialogs.Answer(ScriptedAnswer::Path(PathOf("tune")));
  dialogs.Answer(ScriptedAnswer::No());
  dialogs.Answer(ScriptedAnswer::Path(PathOf("tune.zvs")));
  dialogs.Answer(ScriptedAnswer::Yes());
  const FileChoice choice = dialogs.SaveFile(songSave);
  EXPECT_EQ(choice.status, DialogStatus::Ok);
  EXPECT_EQ(choice.path, PathOf("tune.zvs"));
  ASSERT_EQ(dialogs.Asked().size(), 4u);
  EXPECT_EQ(dialogs.Asked()[1].text, "tune.zvs already exists.\nDo you want to replace it?");
  EXPECT_EQ(dialogs.Asked()[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(dialogs.Asked()[2].initial, PathOf("tune.zvs")) << "the chooser opens again at that name";
}

// A device chosen by name is written as it is: no extension, no question.
TEST_F(ScriptedDialogsTest, ADeviceIsSavedToAsItIsNamed) {
  dialogs.Answer(ScriptedAnswer::Path("/dev/full"));
  const FileChoice choice = dialogs.SaveFile(songSave);
  EXPECT_EQ(choice.status, DialogStatus::Ok);
  EXPECT_EQ(choice.path, "/dev/full");
  EXPECT_EQ(dialogs.Asked().size(), 1u) << "nothing asked about replacing it";
}

// No to replacing only reopens the chooser; it is the Cancel there that ends the save. The empty
// queue shows that all three answers were used.
TEST_F(ScriptedDialogsTest, CancellingTheSecondChooserCancelsTheSave) {
  CreateFile("tune.zvs");
  dialogs.Answer(ScriptedAnswer::Path(PathOf("tune.zvs")));
  dialogs.Answer(ScriptedAnswer::No());
  dialogs.Answer(ScriptedAnswer::Cancel());
  EXPECT_EQ(dialogs.SaveFile(songSave).status, DialogStatus::Cancelled);
  EXPECT_EQ(dialogs.PendingAnswers(), 0u);
}

TEST_F(ScriptedDialogsTest, WhileADialogIsOpenNoticesAreHandledAndClicksIgnored) {
  platform.timers().Start(1234, 31);
  ASSERT_EQ(platform.sound().Open({44100, 2, 2756}), SoundResult::Ok);
  // The callback runs inside ShowMessage, before it returns Yes, so these events arrive while the
  // dialog is open. The timer is fired by hand, so the test doesn't wait for its interval.
  dialogs.Answer(ScriptedAnswer::Yes().WhileOpen([&] {
    platform.dispatcher().Dispatch({EventKind::MouseDown, 200, 300});
    platform.sound().DeliverNext();
    platform.timers().Fire(1234);
    platform.dispatcher().Dispatch({EventKind::MouseUp, 200, 300});
  }));
  EXPECT_EQ(dialogs.ShowMessage({"Eeeks...", "Sure?", MessageIcon::Warning, MessageButtons::YesNo}),
            MessageAnswer::Yes);
  // Comparing the whole log checks both sides at once: the buffer and timer notices arrive in the
  // order they were sent, and neither the press nor the release leaves an entry.
  EXPECT_EQ(handler.log, (std::vector<std::string>{"buffer 0", "timer 1234"}));
  // The modal state has to end with the dialog, not outlast it.
  EXPECT_FALSE(platform.dispatcher().InModal());
}

}  // namespace
}  // namespace quavrel::platform
