// The wave FX page (ids 1800..1899): one of the four wave-effect units of the
// instrument.
// Not built yet: the page shows its background, its title and the menu bar.
#include "sound_editors/wave_fx_page.h"

#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

constexpr WidgetSpec kLayout[] = {Picture(62, 15, 98, 34, "labelwavefx.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

}  // namespace

extern const Page kWaveFxPage{
    .kind = PageKind::WaveFxEditor,
    .firstId = 1800,
    .lastId = 1899,
    .build = Build,
};

}  // namespace quavrel::shell
