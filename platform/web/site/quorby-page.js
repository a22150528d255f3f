// The page's side of Quorby: the game canvas, one event queue that runs one game entry at a time, the
// menu bar, in-page dialogs, WebAudio, the printed page and local storage. The game calls in through
// the short bodies of platform/web/PageCalls.cpp; it is called back only through the queue.
'use strict';

// The program's bytes, asked for before anything else (the page's preload has them on the way already);
// the program's loader, quorby.js (the page's next script), takes them from here. A request of the
// plain kind, whose whole body the browser hands over at once: a fetch's body comes through a stream,
// in more steps on the page's busy thread, and reached the loader 1.5 to 3 ms later.
window.quorbyProgramBytes = new Promise((resolve, reject) => {
  const request = new XMLHttpRequest();
  request.open('GET', 'quorby.wasm');
  request.responseType = 'arraybuffer';
  request.onload = () => {
    if (request.status === 200) resolve(request.response);
    else reject(new Error(`quorby.wasm: ${request.status} ${request.statusText}`));
  };
  request.onerror = () => reject(new Error('quorby.wasm: the request failed'));
  request.send();
});

const PAGE_TEXTS = {
  ended: 'Quorby has ended. Reload the page to start a new game.',
  ok: 'OK',
};

// The window system's modifier flags and the virtual keys of the keys the game and its tables use.
const FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;
const VK_BY_CODE = {
  Space: 0x20, Backspace: 0x08, Tab: 0x09, Enter: 0x0d, Escape: 0x1b, Insert: 0x2d, Delete: 0x2e,
  ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Home: 0x24, End: 0x23,
  PageUp: 0x21, PageDown: 0x22,
};
// Keys the browser keeps for itself, or that reach files a page cannot name: left to the browser.
const BROWSER_KEYS = new Set(['8:78', '8:87', '8:84', '8:79', '8:83']); // Ctrl+N, W, T, O, S
const ID_FILE_PRINT = 57607;

// The address's parameters go to the game as they are: it reads them under the desktop's rules.
const params = new URLSearchParams(location.search);

const canvas = document.getElementById('game');
const ctx = canvas.getContext('2d', { alpha: false });
const previewCanvas = document.getElementById('preview-canvas');
// The preview's context is made when the preview first draws.
const contexts = [ctx];
const contextOf = (id) => contexts[id] || (contexts[id] = previewCanvas.getContext('2d', { alpha: false }));
const menubar = document.getElementById('menubar');

function virtualKey(e) {
  if (VK_BY_CODE[e.code] !== undefined) return VK_BY_CODE[e.code];
  if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
  if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
  const f = /^F([1-9]|1[0-2])$/.exec(e.code);
  return f ? 0x6f + Number(f[1]) : 0;
}

function modifiers(e) {
  return (e.shiftKey ? FSHIFT : 0) | (e.ctrlKey ? FCONTROL : 0) | (e.altKey ? FALT : 0);
}

function cssColour(c) {
  return `rgb(${c & 0xff},${(c >> 8) & 0xff},${(c >> 16) & 0xff})`;
}

// ---- The event queue: one entry of the game at a time; a cue or a message box suspends an entry, and
// everything that arrives meanwhile waits its turn.
const queue = [];
let busy = false;
let ended = false;
let started = false;

function post(name, args, kind) {
  if (ended) return;
  if (kind !== undefined && queue.some((e) => e.kind === kind)) {
    if (kind.endsWith('resize')) queue.find((e) => e.kind === kind).args = args;
    return;
  }
  queue.push({ name, args, kind });
  pump();
}

// Resolves once the browser has shown what was drawn: after its next frame, or soon where it shows none.
function afterNextFrame() {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, 100);
    requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
  });
}

async function pump() {
  if (busy || !started) return;
  busy = true;
  while (queue.length > 0 && !ended) {
    const e = queue.shift();
    // The printed page is drawn after the screen has been shown, in the printing face.
    if (e.kind === 'printed-page') await Promise.all([printFaceLoaded(), afterNextFrame()]);
    try {
      await Module.ccall(e.name, null, e.args.map(() => 'number'), e.args, { async: true });
    } catch (err) {
      console.error(err);
    }
  }
  busy = false;
}

// ---- The canvas's size in device pixels: the browser's own count where it gives one that agrees with
// the pixel ratio (an emulated ratio is not counted there), else the CSS size times the ratio.
function devicePixels(entry) {
  let w = Math.round(entry.contentRect.width * devicePixelRatio);
  let h = Math.round(entry.contentRect.height * devicePixelRatio);
  const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
  if (box && Math.abs(box.inlineSize - w) <= 1 && Math.abs(box.blockSize - h) <= 1) {
    w = box.inlineSize;
    h = box.blockSize;
  }
  return { w, h };
}

let deviceSize = null;

// A resized canvas is cleared (to black, as it is opaque); it shows the page's white until the game's
// repaint. Until the game starts the canvas stays hidden and unfilled, so the page's first frames have no
// canvas to paint.
function clearCanvas() {
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
}

new ResizeObserver((entries) => {
  const { w, h } = devicePixels(entries[entries.length - 1]);
  if (deviceSize && deviceSize.w === w && deviceSize.h === h) return;
  deviceSize = { w, h };
  canvas.width = w;
  canvas.height = h;
  if (started) {
    clearCanvas();
    post('quorby_resize', [w, h], 'resize');
  }
}).observe(canvas);

// ---- Audio: started by the player's first key or click, as browsers allow; silent until then, where
// the browser refuses it, and once the game has said it wants no sound.
let audio = null;
let soundOff = false;

function startAudio() {
  if (soundOff || audio) return;
  try {
    audio = new AudioContext({ sampleRate: 22050 }); // the cues' rate: no resampling on the way
  } catch (err) {
    try { audio = new AudioContext(); } catch (err2) { audio = null; return; }
  }
  if (audio.state !== 'running') audio.resume().catch(() => {});
}

// ---- Menus: built from the frame's tables; '&' marks the access letter, '\t' the shortcut. As on the
// desktop, the bar is either idle, or has a title selected from the keyboard (a tap of Alt, F10, or
// Escape out of a menu), or has one menu open. The menus' and the preview bar's elements are made after
// the first screen is shown (or when a key or the game needs them first), and the menus then join the
// bar, so neither their making nor their style and face are on the way to the first screen.
const menus = [];
const menuParts = document.createDocumentFragment();
const laterParts = [];

function makeLaterParts() {
  while (laterParts.length > 0) laterParts.shift()();
}

function attachMenus() {
  makeLaterParts();
  if (menuParts.hasChildNodes()) menubar.append(menuParts);
}

const accelerators = [];
const enabled = new Map();
let openMenu = null;
let selectedMenu = null;
let altTap = false; // Alt is down with nothing else: its release selects the bar

function labelled(element, text) {
  const amp = text.indexOf('&');
  if (amp < 0 || amp + 1 >= text.length) {
    element.textContent = text;
    return '';
  }
  element.append(text.slice(0, amp));
  const u = document.createElement('u');
  u.textContent = text[amp + 1];
  element.append(u, text.slice(amp + 2));
  return text[amp + 1].toUpperCase();
}

const usable = (item) => item.id !== 0 && enabled.get(item.id);

function runCommand(id) {
  leaveMenuBar();
  if (enabled.get(id)) post('quorby_command', [id]);
}

function refreshMenu(menu) {
  for (const item of menu.items) {
    if (item.id !== 0) item.element.classList.toggle('disabled', !enabled.get(item.id));
  }
}

function setActiveItem(menu, index) {
  menu.items.forEach((item, i) => item.element.classList.toggle('active', i === index));
  menu.active = index;
}

// Opens the menu; from the keyboard its first usable entry is the active one.
function showMenu(menu, fromKeyboard) {
  attachMenus();
  leaveMenuBar();
  refreshMenu(menu);
  menu.popup.style.left = `${menu.title.offsetLeft}px`;
  menu.popup.hidden = false;
  menu.title.classList.add('open');
  setActiveItem(menu, -1);
  openMenu = menu;
  if (fromKeyboard) moveInMenu(menu, 1);
}

function selectTitle(menu) {
  attachMenus();
  leaveMenuBar();
  selectedMenu = menu;
  menu.title.classList.add('selected');
}

function closeMenu() {
  if (!openMenu) return;
  openMenu.popup.hidden = true;
  openMenu.title.classList.remove('open');
  openMenu = null;
}

function leaveMenuBar() {
  closeMenu();
  if (selectedMenu) selectedMenu.title.classList.remove('selected');
  selectedMenu = null;
}

// The next usable entry in the direction, around the end; from none, the first or the last.
function moveInMenu(menu, step) {
  const n = menu.items.length;
  let i = menu.active < 0 && step < 0 ? n : menu.active;
  for (let k = 0; k < n; ++k) {
    i = (i + step + n) % n;
    if (usable(menu.items[i])) return setActiveItem(menu, i);
  }
}

const neighbour = (menu, step) => menus[(menus.indexOf(menu) + step + menus.length) % menus.length];
const letterOf = (e) => (e.key.length === 1 ? e.key.toUpperCase() : '');
const titleFor = (letter) => menus.find((m) => m.letter !== '' && m.letter === letter);
const sideStep = (e) => (e.code === 'ArrowRight' || (e.code === 'Tab' && !e.shiftKey) ? 1
  : e.code === 'ArrowLeft' || e.code === 'Tab' ? -1 : 0);

// The keys of the bar with a title selected; true when the key was the bar's.
function titleKey(e, m) {
  const step = sideStep(e);
  if (step !== 0) selectTitle(neighbour(selectedMenu, step));
  else if (['ArrowDown', 'ArrowUp', 'Enter', 'NumpadEnter', 'Space'].includes(e.code)) showMenu(selectedMenu, true);
  else if (e.code === 'Escape') leaveMenuBar();
  else if ((m === 0 || m === FALT) && titleFor(letterOf(e))) showMenu(titleFor(letterOf(e)), true);
  else return false;
  return true;
}

// The keys of an open menu: arrows, Enter, Escape, the entries' access letters and, with Alt, the
// titles'; true when the key was the menu's.
function menuKey(e, m) {
  const menu = openMenu;
  const step = sideStep(e);
  const letter = m === 0 || m === FALT || m === FSHIFT ? letterOf(e) : '';
  const item = letter && menu.items.find((it) => it.id !== 0 && it.letter === letter);
  if (e.code === 'Escape') selectTitle(menu);
  else if (e.code === 'ArrowDown') moveInMenu(menu, 1);
  else if (e.code === 'ArrowUp') moveInMenu(menu, -1);
  else if (step !== 0) showMenu(neighbour(menu, step), true);
  else if (e.code === 'Enter' || e.code === 'NumpadEnter') {
    if (menu.active >= 0 && usable(menu.items[menu.active])) runCommand(menu.items[menu.active].id);
  } else if (item) {
    if (usable(item)) runCommand(item.id); else setActiveItem(menu, menu.items.indexOf(item));
  } else if (m === FALT && titleFor(letter)) showMenu(titleFor(letter), true);
  else return false;
  return true;
}

// A tap of Alt, or F10, selects the first title, or leaves the bar; Alt in an open menu closes it.
function menuBarKey(e) {
  if (e.key === 'Alt' && !e.ctrlKey && !e.shiftKey && !e.metaKey) {
    if (!e.repeat) altTap = !openMenu;
    if (openMenu) leaveMenuBar();
    return true;
  }
  altTap = false;
  if (e.code !== 'F10' || modifiers(e) !== 0) return false;
  if (!openMenu) toggleMenuBar();
  return true;
}

function toggleMenuBar() {
  if (selectedMenu) leaveMenuBar();
  else if (menus.length > 0 && menubar.style.visibility !== 'hidden') selectTitle(menus[0]);
}

window.addEventListener('keyup', (e) => {
  if (e.key !== 'Alt') return;
  makeLaterParts();
  e.preventDefault(); // a browser's own menu bar would take the tap
  if (altTap && !ended && dialogs.length === 0 && preview.hidden) toggleMenuBar();
  altTap = false;
});
// Another window taking the keyboard ends the menus' hold on it, as on the desktop.
window.addEventListener('blur', () => {
  altTap = false;
  leaveMenuBar();
});

document.addEventListener('pointerdown', (e) => {
  altTap = false;
  if (selectedMenu) leaveMenuBar();
  if (openMenu && !openMenu.popup.contains(e.target) && !menubar.contains(e.target)) closeMenu();
});

// ---- Dialogs. A message box is modal: the entry that shows it waits until it is closed. The About
// box stays above the game, which goes on behind it.
const dialogs = [];

function makeDialog(caption) {
  const backdrop = document.createElement('div');
  backdrop.className = 'dialog-backdrop';
  const box = document.createElement('div');
  box.className = 'dialog';
  box.setAttribute('role', 'dialog');
  const title = document.createElement('div');
  title.className = 'dialog-caption';
  title.textContent = caption;
  box.append(title);
  backdrop.append(box);
  return { backdrop, box, buttons: [], onClose: null };
}

function openDialog(dialog) {
  leaveMenuBar();
  dialogs.push(dialog);
  document.body.append(dialog.backdrop);
  const first = dialog.buttons.find((b) => b.isDefault) || dialog.buttons[0];
  if (first) first.element.focus();
}

function closeDialog(dialog, id) {
  const at = dialogs.indexOf(dialog);
  if (at < 0) return;
  dialogs.splice(at, 1);
  dialog.backdrop.remove();
  if (dialog.onClose) dialog.onClose(id);
  canvas.focus();
}

function dialogButton(dialog, text, id, isDefault) {
  const button = document.createElement('button');
  labelled(button, text);
  button.addEventListener('click', () => closeDialog(dialog, id));
  dialog.buttons.push({ element: button, id, isDefault });
  return button;
}

function dialogKey(e) {
  const dialog = dialogs[dialogs.length - 1];
  if (e.code === 'Escape') closeDialog(dialog, 2);
  else if (e.code === 'Enter') {
    const focused = dialog.buttons.find((b) => b.element === document.activeElement);
    const chosen = focused || dialog.buttons.find((b) => b.isDefault);
    if (chosen) closeDialog(dialog, chosen.id);
  } else if (e.code === 'Space') {
    const focused = dialog.buttons.find((b) => b.element === document.activeElement);
    if (focused) closeDialog(dialog, focused.id);
  }
}

const WARNING_ICON = '<svg class="warning-icon" viewBox="0 0 32 32" aria-hidden="true">' +
  '<path d="M16 2 L31 29 H1 Z" fill="#ffcc00" stroke="#8a6d00" stroke-width="1.5"/>' +
  '<rect x="14.5" y="10" width="3" height="11" fill="#000"/><rect x="14.5" y="23" width="3" height="3" fill="#000"/></svg>';

// Dialog units of the template's 8-point face, in CSS pixels.
const DLU_X = 1.5, DLU_Y = 1.625;
let building = null;

function place(element, l, t, r, b) {
  element.style.left = `${l * DLU_X}px`;
  element.style.top = `${t * DLU_Y}px`;
  element.style.width = `${(r - l) * DLU_X}px`;
  element.style.height = `${(b - t) * DLU_Y}px`;
}

// ---- The printed page: an SVG at printer resolution, shown only under print media.
const printedPage = document.getElementById('printed-page');

// ---- The print preview: its canvas is sized in device pixels as the game's is; the zoom buttons make
// it larger than its pane, which then scrolls.
const preview = document.getElementById('preview');
const previewBar = document.getElementById('preview-bar');
const previewPane = document.getElementById('preview-pane');
const ZOOM_IN = 5, ZOOM_OUT = 6, ZOOM_STEP = 0.25, ZOOM_MAX = 8;
let previewZoom = 0;
// How far each page key scrolls the pane: a page up or down, or to either end.
const PAGE_KEYS = {
  PageUp: (pane) => -pane.clientHeight, PageDown: (pane) => pane.clientHeight,
  Home: (pane) => -pane.scrollHeight, End: (pane) => pane.scrollHeight,
};

function sizePreview() {
  const size = `${100 * (1 + previewZoom * ZOOM_STEP)}%`;
  previewCanvas.style.width = size;
  previewCanvas.style.height = size;
  for (const b of previewBar.children) {
    if (Number(b.dataset.id) === ZOOM_OUT) b.disabled = previewZoom === 0;
    if (Number(b.dataset.id) === ZOOM_IN) b.disabled = previewZoom === ZOOM_MAX;
  }
}

function previewButton(id) {
  if (id === ZOOM_IN || id === ZOOM_OUT) {
    previewZoom = Math.max(0, Math.min(ZOOM_MAX, previewZoom + (id === ZOOM_IN ? 1 : -1)));
    sizePreview();
    return;
  }
  post('quorby_preview_command', [id]);
}

new ResizeObserver((entries) => {
  const { w, h } = devicePixels(entries[entries.length - 1]);
  if (w === 0 || h === 0) return;
  previewCanvas.width = w;
  previewCanvas.height = h;
  post('quorby_preview_resize', [w, h], 'preview-resize');
}).observe(previewCanvas);

// ---- Local storage, read while the program downloads: its first use opens the store, which would
// otherwise delay the first paint. Null: absent, or the store refused.
const stored = new Map();

function readStorage(key) {
  try { return localStorage.getItem(key); } catch (err) { return null; }
}

function readAllStorage() {
  try {
    for (let i = 0; i < localStorage.length; ++i) stored.set(localStorage.key(i), localStorage.getItem(localStorage.key(i)));
  } catch (err) { /* refused: every entry reads as absent */ }
}

// The elements of a menu, its entries and the preview's buttons, made once they are first needed.
function buildMenu(title) {
  const element = document.createElement('div');
  element.className = 'menu-title';
  element.setAttribute('role', 'menuitem');
  const letter = labelled(element, title);
  const popup = document.createElement('div');
  popup.className = 'menu-popup';
  popup.setAttribute('role', 'menu');
  popup.hidden = true;
  const menu = { title: element, popup, letter, items: [], active: -1 };
  element.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (openMenu === menu) leaveMenuBar(); else showMenu(menu);
  });
  element.addEventListener('pointerenter', () => { if (openMenu && openMenu !== menu) showMenu(menu); });
  menuParts.append(element, popup);
  menus.push(menu);
}

function buildMenuItem(text, id) {
  const menu = menus[menus.length - 1];
  const element = document.createElement('div');
  let letter = '';
  if (id === 0) {
    element.className = 'menu-separator';
  } else {
    element.className = 'menu-item';
    element.setAttribute('role', 'menuitem');
    const [label, shortcut] = text.split('\t');
    const name = document.createElement('span');
    letter = labelled(name, label);
    element.append(name);
    if (shortcut) {
      const keys = document.createElement('span');
      keys.className = 'shortcut';
      keys.textContent = shortcut;
      element.append(keys);
    }
    element.addEventListener('click', () => { if (enabled.get(id)) runCommand(id); }); // a disabled one stays
    element.addEventListener('pointerenter', () => setActiveItem(menu, menu.items.findIndex((it) => it.id === id)));
  }
  menu.popup.append(element);
  menu.items.push({ element, id, letter });
}

function buildPreviewButton(text, id) {
  const button = document.createElement('button');
  labelled(button, text);
  button.dataset.id = id;
  button.addEventListener('click', () => previewButton(id));
  previewBar.append(button);
}

// ---- What the game calls.
const QuorbyPage = {
  // Latin-1 bytes, or UTF-8 ones where the game says so.
  text(ptr, n, utf8) {
    if (utf8) return new TextDecoder().decode(HEAPU8.subarray(ptr, ptr + n));
    let s = '';
    for (let i = 0; i < n; i += 8192) {
      s += String.fromCharCode.apply(null, HEAPU8.subarray(ptr + i, ptr + Math.min(n, i + 8192)));
    }
    return s;
  },
  fillRect(id, l, t, r, b, c) {
    const g = contextOf(id);
    g.fillStyle = cssColour(c);
    g.fillRect(l, t, r - l, b - t);
  },
  // The font and colour are set outside the clip's save and restore, so they stay for the next text.
  fillText(id, text, font, x, y, c, l, t, r, b) {
    const g = contextOf(id);
    if (g.font !== font) g.font = font;
    g.fontKerning = 'none';
    g.fillStyle = cssColour(c);
    g.save();
    g.beginPath();
    g.rect(l, t, r - l, b - t);
    g.clip();
    g.fillText(text, x, y);
    g.restore();
  },
  timers: new Map(),
  setTimer(id, ms) {
    QuorbyPage.killTimer(id);
    // Ticks do not pile up: one waits in the queue at most, as the window system's timer messages.
    QuorbyPage.timers.set(id, setInterval(() => post('quorby_tick', [id], `tick${id}`), ms));
    return 1;
  },
  killTimer(id) {
    if (QuorbyPage.timers.has(id)) clearInterval(QuorbyPage.timers.get(id));
    QuorbyPage.timers.delete(id);
    const at = queue.findIndex((e) => e.kind === `tick${id}`);
    if (at >= 0) queue.splice(at, 1);
  },
  invalidate() {
    post('quorby_paint', [], 'paint');
  },
  addMenu(title) {
    laterParts.push(() => buildMenu(title));
  },
  addMenuItem(text, id) {
    laterParts.push(() => buildMenuItem(text, id));
  },
  addAccelerator(m, key, id) {
    accelerators.push({ m, key, id });
  },
  setEnabled(id, on) {
    enabled.set(id, on);
    if (openMenu) refreshMenu(openMenu);
  },
  showFrame() {
    canvas.tabIndex = 0;
    setTimeout(() => canvas.focus(), 0); // after the first paint, which the focus's restyle would delay
  },
  messageBox(text, caption, warning) {
    const dialog = makeDialog(caption);
    const body = document.createElement('div');
    body.className = 'message-body';
    if (warning) body.insertAdjacentHTML('beforeend', WARNING_ICON);
    const p = document.createElement('p');
    p.style.margin = '0';
    p.textContent = text;
    body.append(p);
    const buttons = document.createElement('div');
    buttons.className = 'message-buttons';
    buttons.append(dialogButton(dialog, PAGE_TEXTS.ok, 1, true));
    dialog.box.append(body, buttons);
    return new Promise((resolve) => {
      dialog.onClose = resolve;
      openDialog(dialog);
    });
  },
  beginDialog(caption, w, h) {
    building = makeDialog(caption);
    const body = document.createElement('div');
    body.className = 'dialog-body';
    body.style.width = `${w * DLU_X}px`;
    body.style.height = `${h * DLU_Y}px`;
    building.box.append(body);
    building.body = body;
  },
  dialogText(text, l, t, r, b) {
    const p = document.createElement('p');
    p.textContent = text; // a template's text shows '&' as it is
    place(p, l, t, r, b);
    building.body.append(p);
  },
  dialogButton(text, l, t, r, b, id, isDefault) {
    const button = dialogButton(building, text, id, isDefault);
    place(button, l, t, r, b);
    building.body.append(button);
  },
  dialogIcon(rgba, w, h, l, t, r, b) {
    const icon = document.createElement('canvas');
    icon.width = w;
    icon.height = h;
    icon.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    place(icon, l, t, l + w / DLU_X, t + h / DLU_Y); // an icon keeps its own size
    building.body.append(icon);
  },
  showDialog() {
    openDialog(building);
    building = null;
  },
  urlParameter(name, buf, size) {
    const value = params.get(name);
    if (value === null) return -1;
    const bytes = new TextEncoder().encode(value);
    HEAPU8.set(bytes.subarray(0, size), buf);
    return bytes.length;
  },
  soundOff() {
    soundOff = true;
    if (audio) audio.close().catch(() => {});
    audio = null;
  },
  readStored(key, buf, size) {
    const value = stored.has(key) ? stored.get(key) : readStorage(key);
    if (value === null || value === undefined || value.length > size) return -1;
    for (let i = 0; i < value.length; ++i) {
      const code = value.charCodeAt(i);
      if (code > 0xff) return -1;
      HEAPU8[buf + i] = code;
    }
    return value.length;
  },
  writeStored(key, value) {
    stored.set(key, value);
    try { localStorage.setItem(key, value); } catch (err) { /* storage refused: nothing is kept */ }
  },
  async playSamples(samples, channels, rate, deadline) {
    if (!audio) return;
    // A context started by this very key may still be starting; one that stays suspended is refused.
    if (audio.state !== 'running') {
      await Promise.race([audio.resume().catch(() => {}), new Promise((r) => setTimeout(r, 250))]);
    }
    if (audio.state !== 'running') return;
    const frames = samples.length / channels;
    const buffer = audio.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) buffer.copyToChannel(samples.subarray(c * frames, (c + 1) * frames), c);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    return new Promise((resolve) => {
      const timer = setTimeout(resolve, deadline);
      source.onended = () => { clearTimeout(timer); resolve(); };
      source.start();
    });
  },
  setPrintedPage(svg) {
    printedPage.innerHTML = svg;
  },
  printedPageStale() {
    post('quorby_keep_printed_page', [], 'printed-page');
  },
  printPage() {
    window.print();
  },
  showMenuBar(shown) {
    menubar.style.visibility = shown ? 'visible' : 'hidden';
  },
  addPreviewButton(text, id) {
    laterParts.push(() => buildPreviewButton(text, id));
  },
  setPreviewButtons(onePage, twoPages) {
    makeLaterParts();
    for (const b of previewBar.children) {
      if (b.dataset.id === '2') b.disabled = !onePage;
      if (b.dataset.id === '3') b.disabled = !twoPages;
    }
  },
  showPreview(shown) {
    makeLaterParts();
    leaveMenuBar();
    previewZoom = 0;
    sizePreview();
    preview.hidden = !shown;
    if (shown) previewBar.querySelector('button').focus(); else canvas.focus();
  },
  endRun() {
    ended = true;
    queue.length = 0;
    for (const id of [...QuorbyPage.timers.keys()]) QuorbyPage.killTimer(id);
    leaveMenuBar();
    document.getElementById('ended-text').textContent = PAGE_TEXTS.ended;
    document.getElementById('ended').hidden = false;
    document.title = 'Quorby';
  },
  // A fatal end: nothing after it runs.
  endRunNow() {
    QuorbyPage.endRun();
    return new Promise(() => {});
  },
};
window.QuorbyPage = QuorbyPage;

// ---- Keys and clicks.
window.addEventListener('keydown', (e) => {
  if (ended) return;
  makeLaterParts();
  startAudio();
  if (dialogs.length > 0) {
    if (['Escape', 'Enter', 'Space'].includes(e.code)) { e.preventDefault(); dialogKey(e); }
    return;
  }
  if (!preview.hidden) {
    // The preview has the keyboard: Escape closes it, Alt and a letter presses a button, and the page
    // keys scroll the page wherever the keyboard is in it.
    const letter = e.altKey && e.key.length === 1 ? e.key.toUpperCase() : '';
    const button = [...previewBar.children].find((b) => !b.disabled && b.querySelector('u') &&
      b.querySelector('u').textContent.toUpperCase() === letter);
    const scroll = modifiers(e) === 0 && PAGE_KEYS[e.code];
    if (e.code === 'Escape') { e.preventDefault(); previewButton(4); } else if (button) { e.preventDefault(); button.click(); }
    else if (scroll) { e.preventDefault(); previewPane.scrollBy(0, scroll(previewPane)); }
    return;
  }
  const m = modifiers(e);
  const vk = virtualKey(e);
  if (menuBarKey(e)) {
    e.preventDefault();
    return;
  }
  // While the bar has the keyboard, keys that are not its own reach the game only as accelerators.
  const known = accelerators.some((a) => a.m === m && a.key === vk);
  if (openMenu || selectedMenu) {
    if (openMenu ? menuKey(e, m) : titleKey(e, m)) {
      e.preventDefault();
      return;
    }
    if (openMenu || !known) return;
    leaveMenuBar();
  }
  if (m === FALT && titleFor(letterOf(e))) {
    e.preventDefault();
    showMenu(titleFor(letterOf(e)), true);
    return;
  }
  if (vk === 0) return;
  if (BROWSER_KEYS.has(`${m}:${vk}`)) return;
  if (known || vk === 0x20) e.preventDefault();
  post('quorby_key', [vk, m, e.repeat ? 1 : 0]);
});

canvas.addEventListener('pointerdown', (e) => {
  if (ended || e.button !== 0 || !e.isPrimary) return;
  startAudio();
  canvas.focus();
  const rect = canvas.getBoundingClientRect();
  const x = Math.floor((e.clientX - rect.left) * canvas.width / rect.width);
  const y = Math.floor((e.clientY - rect.top) * canvas.height / rect.height);
  post('quorby_press', [x, y]);
});

// The right button and a long touch are nothing to the game, and open no menu of the browser's over it.
canvas.addEventListener('contextmenu', (e) => e.preventDefault());

// Leaving the page is the desktop's closing of its window: the setting is kept. Within an entry (a
// cue, a message box) the game cannot be called, as on the desktop it would not close until then.
window.addEventListener('pagehide', () => {
  if (started && !busy && !ended) Module.ccall('quorby_page_left', null, [], []);
});

// ---- Start: the game's first drawing waits for the shipped face, which the canvas would otherwise
// draw in a fallback.
// The screens use the bold face; the printed page, the regular one, asked for once the screen is shown.
const fontsLoaded = document.fonts.load('bold 16px "Quorby Sans"');
let printFace = null;
function printFaceLoaded() {
  if (!printFace) printFace = document.fonts.load('16px "Quorby Sans"');
  return printFace;
}

const runtimeReady = new Promise((resolve) => { window.Module = { onRuntimeInitialized: resolve }; });

setTimeout(readAllStorage, 0);

// The service worker stores the site for offline play once the game is on screen, so its downloads
// never delay the first paint.
function keepForOffline() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

// The first size is read at once where the observer has not reported yet; it reports a change later.
function firstSize() {
  if (!deviceSize) {
    const r = canvas.getBoundingClientRect();
    deviceSize = { w: Math.round(r.width * devicePixelRatio), h: Math.round(r.height * devicePixelRatio) };
    canvas.width = deviceSize.w;
    canvas.height = deviceSize.h;
  }
  clearCanvas();
  canvas.classList.add('shown');
}

Promise.all([fontsLoaded, runtimeReady]).then(() => {
  firstSize();
  started = true;
  queue.unshift({ name: 'quorby_start', args: [deviceSize.w, deviceSize.h] });
  pump();
  afterNextFrame().then(() => {
    attachMenus();
    keepForOffline();
  });
});
