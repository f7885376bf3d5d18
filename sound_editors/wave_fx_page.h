#pragma once
// The wave FX page (ids 1800..1899): one of the four wave-effect units of the
// instrument.

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kWaveFxPage;

}  // namespace quavrel::shell
