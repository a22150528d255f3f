/*
 * Collects drawing calls as SVG markup in two strings, clip paths and body, which Finish joins
 * into one document. Begin comes first, since it empties both and sets the page size that FillText
 * compares clips with. Elements keep the order of the calls, so later ones paint over earlier
 * ones.
 */
#include "platform/web/SvgCanvas.h"

#include <cstdio>

#include "platform/web/PageCalls.h"

namespace quorby {

namespace {

std::string Hex(Color c) {
    // Room for the hash sign, six digits and the terminator: red 255, green 0, blue 16 gives
    // #ff0010.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

std::string Num(int v) {
    return std::to_string(v);
}

} // namespace

std::string EscapeSvgText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The loop reads only the source text, so the ampersand of an inserted entity is not escaped
    // again.
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

void SvgCanvas::Begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_clips.clear();
    m_body.clear();
    m_clipIds.clear();
}

std::string SvgCanvas::Finish() const {
    const std::string w = Num(m_width);
    const std::string h = Num(m_height);
    // Without kerning and with spaces preserved, text keeps the widths that the Canvas contract
    // promises.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
           "\" height=\"" + h + "\" style=\"font-kerning:none;white-space:pre\"><defs>" + m_clips +
           "</defs>" + m_body + "</svg>";
}

void SvgCanvas::FillRect(const Rect& rc, Color color) {
    m_body += "<rect x=\"" + Num(rc.left) + "\" y=\"" + Num(rc.top) + "\" width=\"" + Num(rc.Width()) +
              "\" height=\"" + Num(rc.Height()) + "\" fill=\"" + Hex(color) + "\"/>";
}

std::string SvgCanvas::ClipId(const Rect& clip) {
    const auto key = std::make_tuple(clip.left, clip.top, clip.right, clip.bottom);
    if (const auto it = m_clipIds.find(key); it != m_clipIds.end()) {
        return it->second;
    }
    // The number is the map's size before the insertion below, so ids run c0, c1 and so on, and
    // start over after Begin.
    std::string id = "c" + Num(static_cast<int>(m_clipIds.size()));
    m_clips += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(clip.left) + "\" y=\"" + Num(clip.top) +
               "\" width=\"" + Num(clip.Width()) + "\" height=\"" + Num(clip.Height()) + "\"/></clipPath>";
    m_clipIds.emplace(key, id);
    return id;
}

void SvgCanvas::FillText(std::string_view text, std::string_view font, int x, int baseline, Color color,
                         const Rect& clip) {
    // A clip that holds the whole page clips nothing.
    const bool clipped = clip.left > 0 || clip.top > 0 || clip.right < m_width || clip.bottom < m_height;
    // The font stands inside a quoted attribute, which a quoted family name would end if it were
    // not escaped. ClipId may add a path here because it writes to m_clips, not to the body being
    // extended.
    m_body += "<text x=\"" + Num(x) + "\" y=\"" + Num(baseline) + "\" fill=\"" + Hex(color) +
              "\" style=\"font:" + EscapeSvgText(font) + "\"" +
              (clipped ? " clip-path=\"url(#" + ClipId(clip) + ")\"" : "") + ">" + EscapeSvgText(text) +
              "</text>";
}

} // namespace quorby
