// zenity dialogs without a display: command lines, exit codes and the modal
// loop, with a stand-in "zenity" script on PATH that logs its arguments.

#include "platform/desktop/zenity_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/event_dispatcher.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace quavrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHandler;
using Args = std::vector<std::string>;

// Compares whole arguments, so "--icon-name=" matches only an empty icon name and not
// "--icon-name=dialog-warning".
bool Has(const Args& args, const std::string& arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

TEST(ZenityArgsTest, AYesNoWarningIsAQuestionWithYesAndNoButtons) {
  const Args args = ZenityMessageArgs(
      {"Eeeks...", "Lose it all?\nSure?", MessageIcon::Warning, MessageButtons::YesNo}, "Quavrel");
  EXPECT_EQ(args[0], "zenity");
  // The line break in the text must arrive inside one argument, unescaped and unsplit.
  for (const char* expected : {"--question", "--ok-label=Yes", "--cancel-label=No", "--icon-name=dialog-warning",
                               "--title=Eeeks...", "--text=Lose it all?\nSure?", "--no-markup"}) {
    EXPECT_TRUE(Has(args, expected)) << expected;
  }
}

TEST(ZenityArgsTest, OkBoxesAreInfoOrWarningAndUntitledOnesGetTheProgramName) {
  const Args plain = ZenityMessageArgs({"", "There are no audio devices", MessageIcon::None, MessageButtons::Ok}, "Quavrel");
  EXPECT_TRUE(Has(plain, "--info"));
  // The request's title is empty, so the program name given as the second parameter takes its
  // place.
  EXPECT_TRUE(Has(plain, "--title=Quavrel"));
  const Args warning = ZenityMessageArgs({"Quavrel Error!", "x", MessageIcon::Warning, MessageButtons::Ok}, "Quavrel");
  EXPECT_TRUE(Has(warning, "--warning"));
  EXPECT_FALSE(Has(warning, "--question"));
}

// zenity draws an icon of its own on every box unless told to draw none; a
// box without an icon (the sound output's notices) must show none.
TEST(ZenityArgsTest, ABoxWithoutAnIconShowsNone) {
  const Args ok = ZenityMessageArgs({"IMPORTANT", "Playback has stopped.", MessageIcon::None, MessageButtons::Ok}, "Quavrel");
  EXPECT_TRUE(Has(ok, "--icon-name="));
  const Args warning = ZenityMessageArgs({"Quavrel Error!", "x", MessageIcon::Warning, MessageButtons::Ok}, "Quavrel");
  EXPECT_FALSE(Has(warning, "--icon-name="));
  // A question keeps zenity's own question mark.
  const Args question = ZenityMessageArgs({"Just Wondering", "x", MessageIcon::Question, MessageButtons::YesNo}, "Quavrel");
  EXPECT_TRUE(Has(question, "--question"));
  // Has() would miss an option with a value. rfind with position 0 matches at the start only, so
  // this rules out --icon-name with whatever value follows it.
  EXPECT_TRUE(std::none_of(question.begin(), question.end(),
                           [](const std::string& a) { return a.rfind("--icon-name", 0) == 0; }));
}

TEST(ZenityArgsTest, FileChoosersCarryModeTitleStartAndCaseInsensitiveFilters) {
  // The second filter is there for its odd parts: a '|' in the name, which zenity reads as the
  // divider between name and patterns, and a pattern with a space, which divides patterns from
  // each other.
  const FileRequest request{"", {{"Wav file (*.wav)", {"*.wav"}}, {"A|B", {"*.zv?", "bad pattern"}}}, "wav", "/tmp/"};
  const Args save = ZenityFileArgs(request, FileMode::Save);
  EXPECT_TRUE(Has(save, "--file-selection"));
  EXPECT_TRUE(Has(save, "--save"));
  EXPECT_FALSE(Has(save, "--confirm-overwrite")) << "the program asks after adding the extension";
  EXPECT_TRUE(Has(save, "--title=Save As"));
  EXPECT_TRUE(Has(save, "--filename=/tmp/"));
  // Each letter becomes a pair in brackets while '*', '.' and '?' stay: "*.wav" gives
  // "*.[wW][aA][vV]".
  EXPECT_TRUE(Has(save, "--file-filter=Wav file (*.wav) | *.[wW][aA][vV]"));
  // The '|' in the name turns into '/', and "bad pattern" is dropped while its valid neighbour is
  // kept.
  EXPECT_TRUE(Has(save, "--file-filter=A/B | *.[zZ][vV]?"));
  const Args open = ZenityFileArgs({"Load Song", {}, "zvs", ""}, FileMode::Open);
  EXPECT_FALSE(Has(open, "--save"));
  EXPECT_TRUE(Has(open, "--title=Load Song"));
  // An empty start path must leave the option out altogether, so the prefix is counted and not one
  // exact argument.
  EXPECT_EQ(std::count_if(open.begin(), open.end(), [](const std::string& a) { return a.rfind("--filename", 0) == 0; }), 0);
}

TEST(ZenityArgsTest, TheEntryPromptIsShownAsGiven) {
  const Args args = ZenityTextArgs({"", "Nr_of \\Seconds:", "10"}, "Quavrel");
  EXPECT_TRUE(Has(args, "--entry"));
  EXPECT_TRUE(Has(args, "--title=Quavrel"));
  // The underscore and the backslash are each doubled on the command line, so that the prompt
  // appears on screen as it was given.
  EXPECT_TRUE(Has(args, "--text=Nr__of \\\\Seconds:"));
  EXPECT_TRUE(Has(args, "--entry-text=10"));
  // A pattern that already holds a bracket group comes back whole; even the "av" after the group
  // stays as it is.
  EXPECT_EQ(CaseInsensitivePattern("*.[wW]av"), "*.[wW]av");
}

TEST(ZenityArgsTest, ExitCodesTellAnswersCancelsAndFailures) {
  struct Case {
    int exitCode;
    const char* errors;
    DialogStatus expected;
  };
  // Exit code 1 is shared by a cancel and by a display that can't be opened, so the error text
  // decides between them. With exit code 0 the text is ignored, since GTK prints harmless messages
  // there too.
  const Case cases[] = {
      {0, "", DialogStatus::Ok},
      {0, "Gtk-Message: GtkDialog mapped without a transient parent", DialogStatus::Ok},
      {1, "", DialogStatus::Cancelled},
      {1, "(zenity:42): Gtk-WARNING **: 10:00:00.000: cannot open display: :9", DialogStatus::Failed},
      {5, "", DialogStatus::Cancelled},  // timed out
      {255, "", DialogStatus::Failed},
      {-1, "", DialogStatus::Failed},   // killed
      {127, "", DialogStatus::Failed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyZenityExit(c.exitCode, c.errors), c.expected) << c.exitCode << " " << c.errors;
  }
}

// A ModalHost without SDL: pumping sleeps a little and runs the test's hook.
class FakeHost final : public ModalHost {
 public:
  // Only a reference is kept, so the platform has to outlive the host; the fixture declares it
  // first.
  explicit FakeHost(HeadlessPlatform& platform) : platform_(platform) {}
  EventDispatcher& Dispatcher() override { return platform_.dispatcher(); }
  // The count goes up before the hook runs, so a hook reading pumps sees the number of the current
  // call, starting at 1. The sleep is cut to 5 ms at most, which keeps tests quick without
  // spinning while the script runs.
  void PumpEvents(int timeoutMs) override {
    ++pumps;
    if (onPump) onPump();
    usleep(static_cast<useconds_t>(std::min(timeoutMs, 5)) * 1000);
  }
  bool ShouldCancelDialogs() const override { return cancel; }
  std::string ParentWindowId() const override { return parentId; }

  int pumps = 0;
  bool cancel = false;
  std::string parentId;
  std::function<void()> onPump;

 private:
  HeadlessPlatform& platform_;
};

// Puts a shell script named zenity first on PATH and steers it through FAKE_ZENITY_* variables,
// which the child process inherits. A test sets the answer first, then opens a dialog, then reads
// back the logged arguments.
class ZenityDialogsTest : public ::testing::Test {
 protected:
  ZenityDialogsTest() {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("quavrel-zenity-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "empty");
    const fs::path script = folder_ / "bin" / "zenity";
    // Arguments are logged with a NUL after each, so line breaks inside them survive. The sleep
    // runs in the background under wait because a shell holds back a trap until a foreground
    // command ends; this way TERM kills the sleep and exits at once with 143 (128 + 15). The
    // temporary stream closes at the end of the statement, so the script is complete before it is
    // run.
    std::ofstream(script) << "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$FAKE_ZENITY_LOG\"\n"
                             "printf '%s' \"$FAKE_ZENITY_OUT\"\n"
                             "printf '%s' \"$FAKE_ZENITY_ERR\" >&2\n"
                             "if [ -n \"$FAKE_ZENITY_INPUT\" ]; then cat > \"$FAKE_ZENITY_INPUT\"; fi\n"
                             "trap 'kill $! 2>/dev/null; exit 143' TERM\n"
                             "if [ -n \"$FAKE_ZENITY_SLEEP\" ]; then sleep \"$FAKE_ZENITY_SLEEP\" & wait $!; fi\n"
                             "exit \"${FAKE_ZENITY_EXIT:-0}\"\n";
    fs::permissions(script, fs::perms::owner_all);
    // Saved before UseFakeZenity() overwrites it. The check is needed because a std::string must
    // not be built from a null pointer.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    UseFakeZenity();
    setenv("FAKE_ZENITY_LOG", (folder_ / "args").c_str(), 1);
    platform.SetHandler(&handler);
  }
  // The environment belongs to the whole process, so what is left set here would reach the tests
  // that run next.
  ~ZenityDialogsTest() override {
    setenv("PATH", oldPath_.c_str(), 1);
    for (const char* name : {"FAKE_ZENITY_LOG", "FAKE_ZENITY_OUT", "FAKE_ZENITY_ERR", "FAKE_ZENITY_SLEEP",
                             "FAKE_ZENITY_EXIT", "FAKE_ZENITY_INPUT"}) {
      unsetenv(name);
    }
    fs::remove_all(folder_);
  }
  void UseFakeZenity() { setenv("PATH", ((folder_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1); }
  // PATH holds nothing but an empty folder, so zenity is not found even on a machine that has it.
  void HideZenity() { setenv("PATH", (folder_ / "empty").c_str(), 1); }
  // Sets output, exit code and error text together, so that nothing of an earlier answer remains.
  // The sleep and input variables are left alone.
  static void Answer(const char* out, int exitCode, const char* errors = "") {
    setenv("FAKE_ZENITY_OUT", out, 1);
    setenv("FAKE_ZENITY_EXIT", std::to_string(exitCode).c_str(), 1);
    setenv("FAKE_ZENITY_ERR", errors, 1);
  }
  // The script overwrites its log on each run, so this is the latest call only. The program name
  // is not among the arguments, unlike in the lists the Zenity...Args functions return.
  Args LoggedArgs() const {
    std::ifstream file(folder_ / "args", std::ios::binary);
    Args args;
    std::string arg;
    while (std::getline(file, arg, '\0')) args.push_back(arg);
    return args;
  }

  // Members are built in this order: host needs platform, and dialogs needs host.
  HeadlessPlatform platform;
  RecordingHandler handler;
  FakeHost host{platform};
  std::vector<MessageRequest> fallbackShown;
  // The fallback records the request, pumps once as a real box would, and agrees: Yes to a
  // question, Ok otherwise.
  ZenityDialogs dialogs{host,
                        [this](const MessageRequest& request, const std::function<bool()>& pump) {
                          fallbackShown.push_back(request);
                          pump();
                          return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
                        },
                        "Quavrel"};
  const MessageRequest question{"Just Wondering", "Really?", MessageIcon::Warning, MessageButtons::YesNo};

 private:
  fs::path folder_;
  std::string oldPath_;
};

TEST_F(ZenityDialogsTest, AnswersComeFromTheExitCode) {
  Answer("", 0);
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::Yes);
  EXPECT_TRUE(Has(LoggedArgs(), "--question"));
  Answer("", 1);
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::No);
  // The same exit code 1 that meant No above means Ok here, because the box has a single button.
  Answer("", 1);
  EXPECT_EQ(dialogs.ShowMessage({"IMPORTANT", "Stopped", MessageIcon::None, MessageButtons::Ok}), MessageAnswer::Ok)
      << "closing an OK box is as good as OK";
  Answer("", 1, "Gtk-WARNING **: cannot open display: :4242");
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::Failed);
  // Even the failed box did not reach the fallback: zenity was found and started, it just could
  // not open a display.
  EXPECT_TRUE(fallbackShown.empty());
}

TEST_F(ZenityDialogsTest, AttachesToTheProgramWindowWhenThereIsOne) {
  host.parentId = "4194307";
  Answer("", 0);
  dialogs.ShowMessage(question);
  const Args args = LoggedArgs();
  EXPECT_TRUE(Has(args, "--modal"));
  EXPECT_TRUE(Has(args, "--attach=4194307"));
}

TEST_F(ZenityDialogsTest, AFileChoiceGetsItsExtensionAndATextItsValue) {
  // The folder does not exist, so no file of that name can be there to raise a question about
  // overwriting. The line break zenity prints after the path must go before the extension is
  // added.
  Answer("/tmp/quavrel-no-such-folder/tune\n", 0);
  const FileChoice choice = dialogs.SaveFile({"", {{"Wav file (*.wav)", {"*.wav"}}}, ".wav", ""});
  EXPECT_EQ(choice.status, DialogStatus::Ok);
  EXPECT_EQ(choice.path, "/tmp/quavrel-no-such-folder/tune.wav");
  EXPECT_TRUE(Has(LoggedArgs(), "--save"));

  Answer("", 0);  // OK without a name
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Cancelled);
  Answer("", 1);
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Cancelled);
  Answer("", 1, "cannot open display");
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Failed);

  Answer("42\n", 0);
  const TextChoice length = dialogs.AskText({"Quavrel - Export", "Nr of Seconds:", "10"});
  EXPECT_EQ(length.status, DialogStatus::Ok);
  EXPECT_EQ(length.text, "42");
}

TEST_F(ZenityDialogsTest, WhileZenityRunsTheLoopHandlesTicksAndDropsPresses) {
  Answer("", 0);
  setenv("FAKE_ZENITY_SLEEP", "0.2", 1);
  platform.timers().Start(1234, 31);
  // Starts true and is cleared by the first pump that finds no modal state. Without any pump it
  // would stay true, which the check on the pump count rules out.
  bool modalSeen = true;
  host.onPump = [&] {
    modalSeen = modalSeen && platform.dispatcher().InModal();
    // The press and the tick take the same road in each pump; only the press may be swallowed.
    platform.dispatcher().Dispatch({EventKind::MouseDown, 200, 300});
    platform.timers().Fire(1234);
  };
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::Yes);
  EXPECT_GT(host.pumps, 3);
  EXPECT_TRUE(modalSeen);
  EXPECT_EQ(handler.Count("down"), 0);
  // One tick was fired in each pump, so equal counts mean that none was lost.
  EXPECT_EQ(handler.Count("timer 1234"), host.pumps);
  EXPECT_FALSE(platform.dispatcher().InModal());
}

TEST_F(ZenityDialogsTest, AProgressWindowIsToldEachNewPercentageWhileEventsAreHandled) {
  Answer("", 0);
  // Lies outside the fixture's folder, which is private to it, so the test removes the file
  // itself.
  const fs::path input = fs::temp_directory_path() / ("quavrel-progress-" + std::to_string(::getpid()));
  setenv("FAKE_ZENITY_INPUT", input.c_str(), 1);
  {
    // The inner block ends the Progress before the file is read. The script's cat copies until its
    // input is closed, so the file is complete only after that.
    const std::unique_ptr<Progress> progress = dialogs.ShowProgress({"Quavrel - Export", "Please wait"});
    EXPECT_TRUE(platform.dispatcher().InModal()) << "presses are dropped while it is shown";
    // Five updates give three lines: the 0 at the start and the second 10 bring nothing new and
    // are not sent, yet they still pump.
    for (int percent : {0, 10, 10, 55, 100}) progress->Update(percent);
    EXPECT_EQ(host.pumps, 5) << "every update handles the waiting events";
  }
  // Taken after the window is gone, so pumps made while closing it don't count towards the check
  // at the end.
  const int pumps = host.pumps;
  EXPECT_FALSE(platform.dispatcher().InModal());
  const Args args = LoggedArgs();
  EXPECT_TRUE(Has(args, "--progress"));
  EXPECT_TRUE(Has(args, "--no-cancel"));
  EXPECT_TRUE(Has(args, "--title=Quavrel - Export"));
  EXPECT_TRUE(Has(args, "--text=Please wait"));
  std::ifstream told(input);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(told), {}), "10\n55\n100\n");
  fs::remove(input);

  HideZenity();
  const std::unique_ptr<Progress> silent = dialogs.ShowProgress({"", ""});
  silent->Update(50);
  EXPECT_EQ(host.pumps, pumps + 1) << "without zenity the events are still handled";
}

TEST_F(ZenityDialogsTest, AClosingProgramEndsAnOpenDialogAsCancelled) {
  Answer("/tmp/x", 0);
  setenv("FAKE_ZENITY_SLEEP", "30", 1);
  // Asks for the cancel from the third pump on, when the dialog is already open.
  host.onPump = [&] { host.cancel = host.pumps > 2; };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Cancelled);
  // The script would sleep for 30 seconds, so a quick return shows that it was ended and not
  // waited for. Its waiting answer "/tmp/x" must not turn the result into Ok.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ZenityDialogsTest, WithoutZenityMessagesUseTheFallbackAndFileDialogsSaySoOnce) {
  HideZenity();
  EXPECT_EQ(dialogs.ShowMessage(question), MessageAnswer::Yes);
  ASSERT_EQ(fallbackShown.size(), 1u);
  EXPECT_EQ(fallbackShown[0].title, "Just Wondering");

  EXPECT_EQ(dialogs.SaveFile({}).status, DialogStatus::Failed);
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Failed);
  EXPECT_EQ(dialogs.AskText({}).status, DialogStatus::Failed);
  // One entry is the question above, the other a single notice for three failed dialogs.
  ASSERT_EQ(fallbackShown.size(), 2u) << "the missing program is named once";
  EXPECT_NE(fallbackShown[1].text.find("zenity"), std::string::npos);
  EXPECT_EQ(fallbackShown[1].icon, MessageIcon::Warning);

  // Zenity is looked for again at each dialog, so the earlier failure must not be remembered.
  UseFakeZenity();  // installed meanwhile: works at once
  Answer("/tmp/a.wav", 0);
  EXPECT_EQ(dialogs.OpenFile({}).status, DialogStatus::Ok);
}

TEST_F(ZenityDialogsTest, WithoutZenityOrFallbackEverythingFailsQuietly) {
  HideZenity();
  // A null fallback is allowed, and both the message and the file dialog must cope with it.
  ZenityDialogs bare(host, nullptr, "Quavrel");
  EXPECT_EQ(bare.ShowMessage(question), MessageAnswer::Failed);
  EXPECT_EQ(bare.SaveFile({}).status, DialogStatus::Failed);
}

}  // namespace
}  // namespace quavrel::platform
