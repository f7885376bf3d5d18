// The sample page (ids 1900..1999): the instrument's sample, its points and
// its sharing.
// Not built yet: the page shows its background, its title and the menu bar.
#include "sound_editors/sample_page.h"

#include "shell/main_window.h"
#include "shell/menu_bar.h"

namespace quavrel::shell {
namespace {

constexpr MenuRow kFileMenu[] = {
    {"LOAD SAMPLE"}, kMenuSeparator, {"REMOVE SAMPLE"}, kMenuSeparator, kSettingsRow,
    kMenuSeparator,  kAllNotesOffRow, kMenuSeparator, kExitRow};

constexpr WidgetSpec kLayout[] = {Picture(82, 15, 82, 42, "labelsample.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

}  // namespace

extern const Page kSamplePage{
    .kind = PageKind::SampleEditor,
    .firstId = 1900,
    .lastId = 1999,
    .build = Build,
    .fileMenu = kFileMenu,
};

}  // namespace quavrel::shell
