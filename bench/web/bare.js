// Draws the instruction screen's whole text (HELP_TEXT and PROMPT_TEXT, from bare-text.js), wrapped to
// the width, in the game's help face at its line height (a thirty-fourth of the canvas; the face's
// ascent and descent are 1.117 of its size), once the face has loaded: as much drawing as the game's
// first screen, laid out the plain way.
const canvas = document.getElementById('c');
const lineHeight = () => Math.max(1, Math.floor(Math.round(canvas.getBoundingClientRect().height * devicePixelRatio) / 34));
const size = () => Math.max(1, Math.round(lineHeight() / 1.117));
document.fonts.load(`bold ${size()}px "Quorby Sans"`).then(() => {
  const r = canvas.getBoundingClientRect();
  canvas.width = Math.round(r.width * devicePixelRatio);
  canvas.height = Math.round(r.height * devicePixelRatio);
  const W = canvas.width, H = canvas.height, px = size(), step = lineHeight();
  const g = canvas.getContext('2d', { alpha: false });
  g.fillStyle = 'rgb(255,230,220)';
  g.fillRect(0, 0, W, H);
  g.font = `bold ${px}px "Quorby Sans"`;
  g.textBaseline = 'top';
  // Each paragraph wrapped at word ends to the text box's width.
  const wrap = (text, left, width, top, centred) => {
    let y = top;
    for (const paragraph of text.split('\n')) {
      let line = '';
      const flush = () => {
        const x = centred ? left + (width - g.measureText(line).width) / 2 : left;
        g.fillText(line, x, y);
        y += step;
        line = '';
      };
      for (const word of paragraph.split(' ')) {
        if (line && g.measureText(line + word).width > width) flush();
        line += `${word} `;
      }
      flush();
    }
  };
  const margin = Math.floor(W / 40);
  g.fillStyle = '#000';
  wrap(HELP_TEXT, margin, W - 2 * margin, Math.floor(H / 20), false);
  g.fillStyle = 'rgb(255,0,192)';
  wrap(PROMPT_TEXT, margin, W - 2 * margin, H - Math.floor(H / 7), true);
});
