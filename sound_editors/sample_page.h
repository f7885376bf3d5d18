#pragma once
// The sample page (ids 1900..1999): the instrument's sample, its points and
// its sharing.

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kSamplePage;

}  // namespace quavrel::shell
