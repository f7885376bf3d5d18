// The wave bank page (ids 1700..1799): the instrument's 16 waves, five at a
// time, and the role each plays.
// Not built yet: the page shows its background, its title and the menu bar.
#include "sound_editors/wave_bank_page.h"

#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

constexpr WidgetSpec kLayout[] = {Picture(132, 22, 108, 33, "labelwavebank.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

}  // namespace

extern const Page kWaveBankPage{
    .kind = PageKind::WaveBank,
    .firstId = 1700,
    .lastId = 1799,
    .build = Build,
};

}  // namespace quavrel::shell
