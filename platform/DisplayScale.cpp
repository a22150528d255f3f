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
    // Where the factor is set by the smallest client, the quotient is whole in exact arithmetic but may
    // come out a hair below it (808 / (808 / 780.0) is 779.99...); it must not round down past it.
    const auto logical = [factor](double size, double smallest) {
        return static_cast<int>(std::max(std::floor(size / factor), smallest));
    };
    return {factor, {logical(w, kSmallestWidth), logical(h, kSmallestHeight)}};
}

} // namespace quorby
