// The page's side of Quorby: the game canvas, one event queue that runs one game entry at a time, the
// menu bar, in-page dialogs, WebAudio, the printed page and local storage. The game calls in through
// the short bodies of platform/web/PageCalls.cpp; it is called back only through the queue.
'use strict';

// The program's bytes, asked for before anything else (the page's preload has them on the way already).
const programBytes = fetch('quorby.wasm', { credentials: 'same-origin' }).then((response) => {
  if (!response.ok) throw new Error(`quorby.wasm: ${response.status} ${response.statusText}`);
  return response.arrayBuffer();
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

const params = new URLSearchParams(location.search);
const muted = params.get('mute') === '1';
const fixedTime = /^-?\d+$/.test(params.get('time') || '') ? Number(params.get('time')) : null;

const canvas = document.getElementById('game');
const ctx = canvas.getContext('2d', { alpha: false });
const previewCanvas = document.getElementById('preview-canvas');
const contexts = [ctx, previewCanvas.getContext('2d', { alpha: false })];
const measurer = document.createElement('canvas').getContext('2d');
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

// ---- Audio: started by the player's first key or click, as browsers allow; silent until then, and
// where the browser refuses it.
let audio = null;

function startAudio() {
  if (muted || audio) return;
  try {
    audio = new AudioContext({ sampleRate: 22050 }); // the cues' rate: no resampling on the way
  } catch (err) {
    try { audio = new AudioContext(); } catch (err2) { audio = null; return; }
  }
  if (audio.state !== 'running') audio.resume().catch(() => {});
}

// ---- Menus: built from the frame's tables; '&' marks the access letter, '\t' the shortcut. They are
// built aside and join the menu bar after the first screen is shown, so their style and face are not
// on the way to it.
const menus = [];
const menuParts = document.createDocumentFragment();

function attachMenus() {
  if (menuParts.hasChildNodes()) menubar.append(menuParts);
}

const accelerators = [];
const enabled = new Map();
let openMenu = null;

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

function runCommand(id) {
  closeMenu();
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

function showMenu(menu) {
  attachMenus();
  closeMenu();
  refreshMenu(menu);
  menu.popup.style.left = `${menu.title.offsetLeft}px`;
  menu.popup.hidden = false;
  menu.title.classList.add('open');
  setActiveItem(menu, -1);
  openMenu = menu;
}

function closeMenu() {
  if (!openMenu) return;
  openMenu.popup.hidden = true;
  openMenu.title.classList.remove('open');
  openMenu = null;
}

function moveInMenu(menu, step) {
  const n = menu.items.length;
  let i = menu.active;
  for (let k = 0; k < n; ++k) {
    i = (i + step + n) % n;
    if (menu.items[i].id !== 0) break;
  }
  setActiveItem(menu, i);
}

// The keys of an open menu: arrows, Enter, Esc and the items' access letters.
function menuKey(e) {
  const menu = openMenu;
  const at = menus.indexOf(menu);
  if (e.code === 'Escape' || (e.key === 'Alt' && !e.repeat)) closeMenu();
  else if (e.code === 'ArrowDown') moveInMenu(menu, 1);
  else if (e.code === 'ArrowUp') moveInMenu(menu, -1);
  else if (e.code === 'ArrowRight') showMenu(menus[(at + 1) % menus.length]);
  else if (e.code === 'ArrowLeft') showMenu(menus[(at + menus.length - 1) % menus.length]);
  else if (e.code === 'Enter' && menu.active >= 0) runCommand(menu.items[menu.active].id);
  else {
    const letter = e.key.length === 1 ? e.key.toUpperCase() : '';
    const item = menu.items.find((it) => it.id !== 0 && it.letter === letter);
    if (item) runCommand(item.id);
  }
}

document.addEventListener('pointerdown', (e) => {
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
  closeMenu();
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

// ---- What the game calls.
const QuorbyPage = {
  text(ptr, n) {
    let s = '';
    for (let i = 0; i < n; i += 8192) {
      s += String.fromCharCode.apply(null, HEAPU8.subarray(ptr + i, ptr + Math.min(n, i + 8192)));
    }
    return s;
  },
  fillRect(id, l, t, r, b, c) {
    const g = contexts[id];
    g.fillStyle = cssColour(c);
    g.fillRect(l, t, r - l, b - t);
  },
  // The font and colour are set outside the clip's save and restore, so they stay for the next text.
  fillText(id, text, font, x, y, c, l, t, r, b) {
    const g = contexts[id];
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
  // A font's characters come in a few calls, as its texts first show them: the font is set once.
  measuredFont: '',
  measureAdvances(font, characters, out) {
    if (QuorbyPage.measuredFont !== font) {
      measurer.font = font;
      measurer.fontKerning = 'none';
      QuorbyPage.measuredFont = font;
    }
    for (const ch of characters) out[ch.charCodeAt(0)] = measurer.measureText(ch).width;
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
      if (openMenu === menu) closeMenu(); else showMenu(menu);
    });
    element.addEventListener('pointerenter', () => { if (openMenu && openMenu !== menu) showMenu(menu); });
    menuParts.append(element, popup);
    menus.push(menu);
  },
  addMenuItem(text, id) {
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
      element.addEventListener('click', () => runCommand(id));
      element.addEventListener('pointerenter', () => setActiveItem(menu, menu.items.findIndex((it) => it.id === id)));
    }
    menu.popup.append(element);
    menu.items.push({ element, id, letter });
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
    const button = document.createElement('button');
    labelled(button, text);
    button.dataset.id = id;
    button.addEventListener('click', () => previewButton(id));
    previewBar.append(button);
  },
  setPreviewButtons(onePage, twoPages) {
    for (const b of previewBar.children) {
      if (b.dataset.id === '2') b.disabled = !onePage;
      if (b.dataset.id === '3') b.disabled = !twoPages;
    }
  },
  showPreview(shown) {
    closeMenu();
    previewZoom = 0;
    sizePreview();
    preview.hidden = !shown;
    if (shown) previewBar.querySelector('button').focus(); else canvas.focus();
  },
  endRun() {
    ended = true;
    queue.length = 0;
    for (const id of [...QuorbyPage.timers.keys()]) QuorbyPage.killTimer(id);
    closeMenu();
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
  startAudio();
  if (dialogs.length > 0) {
    if (['Escape', 'Enter', 'Space'].includes(e.code)) { e.preventDefault(); dialogKey(e); }
    return;
  }
  if (!preview.hidden) {
    // The preview has the keyboard: Escape closes it, Alt and a letter presses a button.
    const letter = e.altKey && e.key.length === 1 ? e.key.toUpperCase() : '';
    const button = [...previewBar.children].find((b) => !b.disabled && b.querySelector('u') &&
      b.querySelector('u').textContent.toUpperCase() === letter);
    if (e.code === 'Escape') { e.preventDefault(); previewButton(4); } else if (button) { e.preventDefault(); button.click(); }
    return;
  }
  if (openMenu) {
    e.preventDefault();
    menuKey(e);
    return;
  }
  const m = modifiers(e);
  const vk = virtualKey(e);
  if (m === FALT && e.key.length === 1) {
    const menu = menus.find((mn) => mn.letter === e.key.toUpperCase());
    if (menu) {
      e.preventDefault();
      showMenu(menu);
      setActiveItem(menu, menu.items.findIndex((it) => it.id !== 0));
      return;
    }
  }
  if (vk === 0) return;
  const known = accelerators.some((a) => a.m === m && a.key === vk);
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

// ---- Start: the game's first measurement waits for the shipped face.
// The screens use the bold face; the printed page, the regular one, asked for once the screen is shown.
const fontsLoaded = document.fonts.load('bold 16px "Quorby Sans"');
let printFace = null;
function printFaceLoaded() {
  if (!printFace) printFace = document.fonts.load('16px "Quorby Sans"');
  return printFace;
}

// The program is compiled and instantiated at once, in the same task as its bytes arrive: compiling
// a module is lazy (each function is compiled at its first call), so this takes about a millisecond,
// where the asynchronous calls would wait behind the page's other tasks and its first frames. A
// browser that refuses a synchronous compile gets the asynchronous one.
function instantiateProgram(imports, receive) {
  programBytes.then((bytes) => {
    let module;
    let instance;
    try {
      module = new WebAssembly.Module(bytes);
      instance = new WebAssembly.Instance(module, imports);
    } catch (err) {
      return WebAssembly.instantiate(bytes, imports).then((result) => receive(result.instance, result.module));
    }
    return receive(instance, module);
  }).catch((err) => console.error(err));
  return {};
}

const runtimeReady = new Promise((resolve) => {
  window.Module = { onRuntimeInitialized: resolve, instantiateWasm: instantiateProgram };
});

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
  queue.unshift({ name: 'quorby_start',
    args: [deviceSize.w, deviceSize.h, fixedTime === null ? 0 : 1, fixedTime || 0, muted ? 1 : 0] });
  pump();
  afterNextFrame().then(() => {
    attachMenus();
    keepForOffline();
  });
});
