#pragma once
// The instrument page (ids 1600..1699): the instrument's parameters, its
// waves and envelopes; the hub of the sound pages.

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kInstrumentPage;

}  // namespace quavrel::shell
