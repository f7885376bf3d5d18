// The sequencer page (ids 2000..2099): subsongs, order lists, tempo, groove,
// echo and mute.
// Not built yet: the page shows its background, its title and the menu bar.
#include "song_editors/sequencer_page.h"

#include <algorithm>

#include "shell/main_window.h"
#include "shell/menu_bar.h"

namespace quavrel::shell {
namespace {

constexpr MenuRow kFileMenu[] = {
    kNewSongRow,       kMenuSeparator, {"LOAD SONG"},      kMenuSeparator, {"SAVE SONG"},
    {"SAVE SONG AS"},  kMenuSeparator, {"EXPORT TO WAV"},  kMenuSeparator, kSettingsRow,
    kMenuSeparator,    kAllNotesOffRow, kMenuSeparator,    kExitRow};
constexpr MenuRow kEditMenu[] = {{"INSERT"}, {"DELETE"}, {"TRIM"}, kMenuSeparator, {"GO TO PATTERN"}};

constexpr WidgetSpec kLayout[] = {Picture(70, 15, 104, 41, "labelsequencer.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

// mode 0 full update, 1 and 2 ruler and order area, 3 channel scroll, 4 play
// head, 5 ruler.
void RefreshSequencerPage(MainWindow& window, int /*mode*/) { window.Widgets().Redraw(false); }

void Refresh(MainWindow& window) { RefreshSequencerPage(window, 0); }

// Moves the play head and, with follow-song on, scrolls the order lists so that
// the playing position stays in view.
void FollowSong(MainWindow& window) {
  const plinket::Clock& clock = window.Engine().clock;
  if (!clock.playing) return;
  RefreshSequencerPage(window, 4);
  SequencerState& state = window.Editor<SequencerState>();
  if (!window.CurrentSettings().followSong || !clock.playing) return;
  const int position = clock.position;
  if (position >= state.firstShownPosition + 2 || position < state.firstShownPosition) {
    state.firstShownPosition = std::max(position, 0);  // -1 before the first row
    RefreshSequencerPage(window, 3);
  }
}

}  // namespace

extern const Page kSequencerPage{
    .kind = PageKind::Sequencer,
    .firstId = 2000,
    .lastId = 2099,
    .build = Build,
    .refresh = Refresh,
    .fileMenu = kFileMenu,
    .editMenu = kEditMenu,
    .onTimer = FollowSong,
};

}  // namespace quavrel::shell
