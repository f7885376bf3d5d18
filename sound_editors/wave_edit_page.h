#pragma once
// The wave edit page (ids 1500..1599): one wave drawn large, its operations
// and presets.

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kWaveEditPage;

}  // namespace quavrel::shell
