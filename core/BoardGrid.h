// The invisible 7 x 7 grid of cells inside the play area, [row][column].
#pragma once

#include <array>

#include "core/GameConstants.h"
#include "platform/Geometry.h"

namespace quorby {

using CellRects = std::array<std::array<Rect, GRID_SIZE>, GRID_SIZE>;

struct Cell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

} // namespace quorby
