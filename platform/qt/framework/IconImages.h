// Icons from their built-in 16-colour images.
#pragma once

#include <QIcon>
#include <QImage>
#include <span>

#include "platform/framework/Resources.h"

namespace quorby {

// The image as pixels; a null image when its data do not match its size.
QImage ToQImage(const IconImage& image);
QIcon ToQIcon(std::span<const IconImage> images);

} // namespace quorby
