// Writes the shipped faces' advance widths as C++ for platform/web, from the TrueType files the site's
// faces are cut from: node face-advances.mjs REGULAR.ttf BOLD.ttf OUT.cpp
// A canvas that draws without kerning makes a line exactly as wide as its characters' advances (in
// Chromium, measureText gives each character's advance in font units times the pixel size over the
// units per em), so the game measures its texts here and never asks the page.
import { readFileSync, writeFileSync } from 'node:fs';

function tables(font) {
  const count = font.readUInt16BE(4);
  const found = new Map();
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    found.set(font.toString('latin1', at, at + 4), font.readUInt32BE(at + 8));
  }
  for (const tag of ['head', 'hhea', 'hmtx', 'cmap', 'OS/2']) {
    if (!found.has(tag)) throw new Error(`the face has no ${tag} table`);
  }
  return found;
}

// The glyph of a character from the Unicode map (format 4 of platform 3, encoding 1 or 10, or
// platform 0); 0 where the face has none.
function glyphFinder(font, cmap) {
  const count = font.readUInt16BE(cmap + 2);
  let sub = -1;
  for (let i = 0; i < count && sub < 0; ++i) {
    const at = cmap + 4 + 8 * i;
    const platform = font.readUInt16BE(at);
    const encoding = font.readUInt16BE(at + 2);
    const offset = cmap + font.readUInt32BE(at + 4);
    if ((platform === 3 && (encoding === 1 || encoding === 10)) || platform === 0) {
      if (font.readUInt16BE(offset) === 4) sub = offset;
    }
  }
  if (sub < 0) throw new Error('the face has no Unicode map of format 4');
  const segments = font.readUInt16BE(sub + 6) / 2;
  const ends = sub + 14;
  const starts = ends + 2 * segments + 2;
  const deltas = starts + 2 * segments;
  const ranges = deltas + 2 * segments;
  return (code) => {
    for (let i = 0; i < segments; ++i) {
      if (font.readUInt16BE(ends + 2 * i) < code) continue;
      const start = font.readUInt16BE(starts + 2 * i);
      if (start > code) return 0;
      const delta = font.readUInt16BE(deltas + 2 * i);
      const range = font.readUInt16BE(ranges + 2 * i);
      if (range === 0) return (code + delta) & 0xffff;
      const glyph = font.readUInt16BE(ranges + 2 * i + range + 2 * (code - start));
      return glyph === 0 ? 0 : (glyph + delta) & 0xffff;
    }
    return 0;
  };
}

function face(path) {
  const font = readFileSync(path);
  const t = tables(font);
  const metrics = font.readUInt16BE(t.get('hhea') + 34);
  const hmtx = t.get('hmtx');
  const advanceOf = (glyph) => font.readUInt16BE(hmtx + 4 * Math.min(glyph, metrics - 1));
  const glyphOf = glyphFinder(font, t.get('cmap'));
  const advances = [];
  for (let code = 0; code < 256; ++code) {
    // Control characters (C0, DEL, C1) and the soft hyphen are drawn as nothing.
    const drawn = code >= 0x20 && !(code >= 0x7f && code < 0xa0) && code !== 0xad;
    const glyph = drawn ? glyphOf(code) : 0;
    advances.push(glyph === 0 ? 0 : advanceOf(glyph));
  }
  return {
    unitsPerEm: font.readUInt16BE(t.get('head') + 18),
    winAscent: font.readUInt16BE(t.get('OS/2') + 74),
    winDescent: font.readUInt16BE(t.get('OS/2') + 76),
    advances,
  };
}

const [regularPath, boldPath, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node face-advances.mjs REGULAR.ttf BOLD.ttf OUT.cpp');
  process.exit(2);
}
const regular = face(regularPath);
const bold = face(boldPath);
const rows = (advances) => {
  const lines = [];
  for (let i = 0; i < 256; i += 16) lines.push(`    ${advances.slice(i, i + 16).join(', ')},`);
  return lines.join('\n');
};
const checks = (f, name) =>
  `static_assert(WEB_FONT_UNITS_PER_EM == ${f.unitsPerEm} && WEB_FONT_WIN_ASCENT == ${f.winAscent} &&\n` +
  `                  WEB_FONT_WIN_DESCENT == ${f.winDescent},\n` +
  `              "WebFont.h's metrics are not those of the ${name} face");\n`;
writeFileSync(out, `// Written by tools/web/face-advances.mjs from ${regularPath} and ${boldPath}.
#include "platform/web/FaceAdvances.h"

#include "platform/web/WebFont.h"

namespace quorby {

${checks(regular, 'regular')}${checks(bold, 'bold')}
namespace {

constexpr FaceAdvances kRegular = {{
${rows(regular.advances)}
}};

constexpr FaceAdvances kBold = {{
${rows(bold.advances)}
}};

} // namespace

const FaceAdvances& ShippedFaceAdvances(bool bold) {
    return bold ? kBold : kRegular;
}

} // namespace quorby
`);
