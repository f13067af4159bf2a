#pragma once
// Moved to the text layer: this name stays until every include names it there.
#include "text/number_text.h"  // IWYU pragma: export
