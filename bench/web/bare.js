// Draws the instruction screen's text, word-wrapped, on a canvas once the face has loaded.
'use strict';
const TEXT = 'This game is about finding a prime number. A prime number is one that can only be divided by 1 and ' +
  'by itself. For example, 5, 7, 23, are prime numbers because they have no other factors than 1 and ' +
  'themselves. After you press the space bar, seven numbers will appear on a black background. One of these ' +
  'is a prime number. The other six are not. You should find the prime number and left-click on it.';
const canvas = document.getElementById('c');
document.fonts.load('bold 18px "Quorby Sans"').then(() => {
  const r = canvas.getBoundingClientRect();
  canvas.width = Math.round(r.width * devicePixelRatio);
  canvas.height = Math.round(r.height * devicePixelRatio);
  const g = canvas.getContext('2d', { alpha: false });
  g.fillStyle = 'rgb(255,230,220)';
  g.fillRect(0, 0, canvas.width, canvas.height);
  g.font = 'bold 18px "Quorby Sans"';
  g.fillStyle = '#000';
  let line = '', y = 50;
  for (const word of TEXT.split(' ')) {
    if (g.measureText(`${line}${word}`).width > canvas.width - 48 && line) {
      g.fillText(line, 24, y);
      line = '';
      y += 21;
    }
    line += `${word} `;
  }
  g.fillText(line, 24, y);
});
