// The screen layout as text: one "name left top right bottom" line per rectangle, then the units.
#pragma once

#include <ostream>

#include "ui/ScreenLayout.h"

namespace quorby {

void PrintLayout(const ScreenLayout& layout, std::ostream& out);

} // namespace quorby
