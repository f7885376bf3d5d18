// The pattern editor page (ids 2100..2199): one pattern as a note grid, edited
// with the mouse.
// Not built yet: the page shows its background, its title and the menu bar.
#include "song_editors/pattern_editor_page.h"

#include "shell/main_window.h"
#include "shell/menu_bar.h"

namespace quavrel::shell {
namespace {

constexpr MenuRow kFileMenu[] = {
    {"NEW"},           kMenuSeparator, {"LOAD PATTERN"}, kMenuSeparator, {"SAVE PATTERN"},
    kMenuSeparator,    {"REMOVE PATTERN"}, kMenuSeparator, kSettingsRow, kMenuSeparator,
    kAllNotesOffRow,   kMenuSeparator, kExitRow};
constexpr MenuRow kEditMenu[] = {
    {"CLEAR"},         kMenuSeparator,   {"TRANSPOSE +12"}, {"TRANSPOSE -12"}, {"TRANSPOSE +1"},
    {"TRANSPOSE -1"},  kMenuSeparator,   {"CHANGE INSTRUMENT"}, kMenuSeparator, {"COPY PATTERN"},
    {"PASTE PATTERN"}};

constexpr WidgetSpec kLayout[] = {Picture(44, 15, 144, 35, "labelpatedit.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

}  // namespace

extern const Page kPatternEditorPage{
    .kind = PageKind::PatternEditor,
    .firstId = 2100,
    .lastId = 2199,
    .build = Build,
    .fileMenu = kFileMenu,
    .editMenu = kEditMenu,
};

}  // namespace quavrel::shell
