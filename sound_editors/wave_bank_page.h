#pragma once
// The wave bank page (ids 1700..1799): the instrument's 16 waves, five at a
// time, and the role each plays.

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kWaveBankPage;

}  // namespace quavrel::shell
