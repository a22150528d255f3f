#include "platform/DisplayScale.h"

#include <algorithm>
#include <cmath>

namespace quorby {

namespace {
// The smallest client the screens accept; a magnification must not push a usable client below it.
constexpr double kSmallestWidth = 780.0;
constexpr double kSmallestHeight = 540.0;
} // namespace

ClientScale ClientScaleFor(int width, int height) {
    if (width <= UNSCALED_CLIENT_WIDTH && height <= UNSCALED_CLIENT_HEIGHT) {
        return {1.0, {width, height}};
    }
    const double w = width;
    const double h = height;
    double factor = std::max(w / UNSCALED_CLIENT_WIDTH, h / UNSCALED_CLIENT_HEIGHT);
    factor = std::min({factor, w / kSmallestWidth, h / kSmallestHeight});
    if (factor <= 1.0) {
        return {1.0, {width, height}};
    }
    return {factor, {static_cast<int>(std::floor(w / factor)), static_cast<int>(std::floor(h / factor))}};
}

} // namespace quorby
