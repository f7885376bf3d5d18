#pragma once
// The sample page (ids 1900..1999): the instrument's sample, its points and
// its sharing.

#include "shell/page.h"

namespace quavrel::shell {

// The sample page's editing state (window.Editor<SamplePageState>()): which point
// a click on the sample view moves. Back to the start point at start-up, NEW song
// and song load.
struct SamplePageState {
  int samplePointMode = 0;  // 0 start, 1 loop, 2 end
};

extern const Page kSamplePage;

}  // namespace quavrel::shell
