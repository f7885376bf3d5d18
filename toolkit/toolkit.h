#pragma once
// Everything the shell and the pages need from the skin toolkit.

#include "basic_widgets.h"   // IWYU pragma: export
#include "combo_box.h"       // IWYU pragma: export
#include "image_cache.h"     // IWYU pragma: export
#include "surface.h"         // IWYU pragma: export
#include "text.h"            // IWYU pragma: export
#include "tga.h"             // IWYU pragma: export
#include "value_widgets.h"   // IWYU pragma: export
#include "wave_view.h"       // IWYU pragma: export
#include "widget.h"          // IWYU pragma: export
#include "widget_manager.h"  // IWYU pragma: export
