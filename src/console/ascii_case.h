#pragma once
// Moved to the text layer: this name stays until every include names it there.
#include "text/ascii_case.h"  // IWYU pragma: export
