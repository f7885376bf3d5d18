// The instrument page (ids 1600..1699): the instrument's parameters, its
// waves and envelopes; the hub of the sound pages.
// Not built yet: the page shows its background, its title and the menu bar.
#include "sound_editors/instrument_page.h"

#include "shell/main_window.h"
#include "shell/menu_bar.h"

namespace quavrel::shell {
namespace {

constexpr MenuRow kFileMenu[] = {
    {"NEW"},           kMenuSeparator, {"LOAD INSTRUMENT"}, kMenuSeparator, {"SAVE INSTRUMENT"},
    kMenuSeparator,    {"REMOVE INSTRUMENT"}, kMenuSeparator, kSettingsRow, kMenuSeparator,
    kAllNotesOffRow,   kMenuSeparator, kExitRow};

constexpr WidgetSpec kTitle[] = {Picture(62, 15, 115, 33, "labelsoundbank.tga")};

}  // namespace

extern const Page kInstrumentPage{
    .kind = PageKind::InstrumentEditor,
    .firstId = 1600,
    .lastId = 1699,
    .underMenuBar = kTitle,
    .fileMenu = kFileMenu,
};

}  // namespace quavrel::shell
