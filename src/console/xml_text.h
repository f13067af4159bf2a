#pragma once
// Moved to the text layer: this name stays until every include names it there.
#include "text/xml_text.h"  // IWYU pragma: export
