// The wave edit page (ids 1500..1599): one wave drawn large, its operations
// and presets.
// Not built yet: the page shows its background, its title and the menu bar.
#include "sound_editors/wave_edit_page.h"

#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

constexpr WidgetSpec kLayout[] = {Picture(45, 20, 162, 35, "labelwavebankedit.tga")};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

}  // namespace

extern const Page kWaveEditPage{
    .kind = PageKind::WaveEditor,
    .firstId = 1500,
    .lastId = 1599,
    .build = Build,
};

}  // namespace quavrel::shell
