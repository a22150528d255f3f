/*
 * Sets Qt's size limit for cached glyphs through the environment, keeping any value already there;
 * it must run before Qt reads it.
 */
#include "platform/qt/draw/PrepareQtDrawing.h"

#include <QByteArray>
#include <QtGlobal>

namespace quorby {

namespace {
constexpr char kMaxCachedGlyphSizeVariable[] = "QT_MAX_CACHED_GLYPH_SIZE";
} // namespace

void PrepareQtDrawing() {
    if (!qEnvironmentVariableIsSet(kMaxCachedGlyphSizeVariable)) {
        qputenv(kMaxCachedGlyphSizeVariable, QByteArray::number(kMaxCachedGlyphPixels));
    }
}

} // namespace quorby
