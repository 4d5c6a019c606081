// The page of kyhost --serve: shows the drawing and the editor's dialog as the program draws
// them, and turns what a person does into requests; the program answers each with the script
// line it made of it, and the page follows the program's state by long polling.

const token = document.querySelector('meta[name="ky-token"]').content;
const $ = (id) => document.getElementById(id);
const view = $('view');
const drawing = $('drawing');
const dialogPanel = $('dialog-panel');
const dialogImage = $('dialog');
const choices = $('choices');

// The part of the drawing in view: centre in drawing units, zoom in pixels per unit.
const camera = { cx: 0, cy: 0, ppu: 1, ready: false };
// What the image on screen shows, so that a pan or zoom can move it before the new one comes.
let shown = null;
let state = { revision: 0, waiting: 'nothing', dialogOpen: false, drawingVersion: '' };
let drawingRequest = 0;
let lastLogEntry = 0;
const timings = { firstPaint: null, lastPaint: null, paints: 0 };
window.kyTimings = timings;
window.kyCamera = camera;

function headers(json) {
  const h = { 'X-Ky-Token': token };
  if (json) h['Content-Type'] = 'application/json';
  return h;
}

async function getJson(path) {
  const response = await fetch(path, { headers: headers(false), cache: 'no-store' });
  if (!response.ok) throw new Error((await response.json()).error || response.statusText);
  return response.json();
}

// Actions go one after another, in the order the person made them.
let queue = Promise.resolve();
function post(path, body) {
  const run = async () => {
    const response = await fetch(path, { method: 'POST', headers: headers(true), body: JSON.stringify(body) });
    const reply = await response.json().catch(() => ({}));
    notice(response.ok ? '' : reply.error || response.statusText);
    return reply;
  };
  queue = queue.then(run, run);
  return queue;
}

function notice(text) {
  $('notice').textContent = text;
}

function sendLine(line) {
  return post('/api/line', { line });
}

// --- the drawing -----------------------------------------------------------------------------

function viewSize() {
  return { w: Math.max(1, view.clientWidth), h: Math.max(1, view.clientHeight) };
}

function toDrawing(clientX, clientY) {
  const r = view.getBoundingClientRect();
  const { w, h } = viewSize();
  return {
    x: camera.cx + (clientX - r.left - w / 2) / camera.ppu,
    y: camera.cy - (clientY - r.top - h / 2) / camera.ppu,
  };
}

// Places the image on screen as the camera wants it, scaled and moved from the view it shows.
function placeImage() {
  if (!shown) return;
  const { w, h } = viewSize();
  const scale = camera.ppu / shown.ppu;
  const left = w / 2 + (shown.cx - camera.cx) * camera.ppu - (shown.w / 2) * scale;
  const top = h / 2 - (shown.cy - camera.cy) * camera.ppu - (shown.h / 2) * scale;
  drawing.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
}

async function refreshDrawing() {
  if (!camera.ready) return;
  const { w, h } = viewSize();
  const wanted = { cx: camera.cx, cy: camera.cy, ppu: camera.ppu, w, h };
  const number = ++drawingRequest;
  const started = performance.now();
  const query = new URLSearchParams({ cx: wanted.cx, cy: wanted.cy, ppu: wanted.ppu, w, h });
  const response = await fetch(`/api/drawing.svg?${query}`, { headers: headers(false), cache: 'no-store' });
  if (!response.ok || number !== drawingRequest) return;
  const url = URL.createObjectURL(await response.blob());
  await new Promise((resolve) => {
    drawing.onload = resolve;
    drawing.onerror = resolve;
    drawing.src = url;
  });
  if (drawing.dataset.url) URL.revokeObjectURL(drawing.dataset.url);
  drawing.dataset.url = url;
  shown = wanted;
  placeImage();
  const took = performance.now() - started;
  timings.lastPaint = took;
  if (timings.firstPaint === null) timings.firstPaint = performance.now();
  timings.paints += 1;
  document.body.dataset.paints = String(timings.paints);
}

let refreshTimer = null;
function refreshSoon() {
  clearTimeout(refreshTimer);
  refreshTimer = setTimeout(refreshDrawing, 120);
}

async function fit() {
  const { w, h } = viewSize();
  const fitted = await getJson(`/api/view?w=${w}&h=${h}`);
  if (fitted.empty) {
    Object.assign(camera, { cx: 0, cy: 0, ppu: 1, ready: true });
  } else {
    Object.assign(camera, { cx: fitted.cx, cy: fitted.cy, ppu: fitted.ppu, ready: true });
  }
  await refreshDrawing();
}

let drag = null;
view.addEventListener('pointerdown', (event) => {
  if (event.button !== 0) return;
  drag = { x: event.clientX, y: event.clientY, cx: camera.cx, cy: camera.cy, moved: false };
  view.setPointerCapture(event.pointerId);
});
view.addEventListener('pointermove', (event) => {
  if (!drag) return;
  const dx = event.clientX - drag.x;
  const dy = event.clientY - drag.y;
  if (!drag.moved && Math.hypot(dx, dy) < 4) return;
  drag.moved = true;
  view.classList.add('panning');
  camera.cx = drag.cx - dx / camera.ppu;
  camera.cy = drag.cy + dy / camera.ppu;
  placeImage();
});
view.addEventListener('pointerup', (event) => {
  if (!drag) return;
  const moved = drag.moved;
  drag = null;
  view.classList.remove('panning');
  if (moved) {
    refreshDrawing();
    return;
  }
  if (state.waiting === 'pick') clickDrawing(event, false);
});
view.addEventListener('dblclick', (event) => {
  if (state.waiting === 'nothing') clickDrawing(event, true);
});
view.addEventListener('wheel', (event) => {
  event.preventDefault();
  const before = toDrawing(event.clientX, event.clientY);
  camera.ppu *= Math.exp(-event.deltaY * 0.0015);
  const after = toDrawing(event.clientX, event.clientY);
  camera.cx += before.x - after.x;
  camera.cy += before.y - after.y;
  placeImage();
  refreshSoon();
}, { passive: false });

function clickDrawing(event, isDouble) {
  const at = toDrawing(event.clientX, event.clientY);
  post('/api/drawing-click', { x: at.x, y: at.y, tolerance: 4 / camera.ppu, double: isDouble });
}

// --- the dialog ------------------------------------------------------------------------------

async function refreshDialog() {
  if (!state.dialogOpen) {
    dialogPanel.hidden = true;
    choices.hidden = true;
    return;
  }
  const response = await fetch('/api/dialog.svg', { headers: headers(false), cache: 'no-store' });
  if (!response.ok) return;
  const url = URL.createObjectURL(await response.blob());
  await new Promise((resolve) => {
    dialogImage.onload = resolve;
    dialogImage.onerror = resolve;
    dialogImage.src = url;
  });
  if (dialogImage.dataset.url) URL.revokeObjectURL(dialogImage.dataset.url);
  dialogImage.dataset.url = url;
  if (!state.dialogOpen) return;  // the dialog went out of view while its picture came
  const wasHidden = dialogPanel.hidden;
  dialogPanel.hidden = false;
  if (wasHidden) dialogPanel.focus();
  document.body.dataset.dialogRevision = String(state.revision);
}

dialogImage.addEventListener('click', async (event) => {
  dialogPanel.focus();
  choices.hidden = true;
  const reply = await post('/api/dialog-click', { x: event.offsetX, y: event.offsetY });
  if (reply.entries) showChoices(reply.control, reply.entries, event.offsetX, event.offsetY);
});

function showChoices(control, entries, x, y) {
  choices.replaceChildren();
  entries.forEach((entry, index) => {
    const item = document.createElement('div');
    item.textContent = entry || '\u00a0';
    item.addEventListener('click', (event) => {
      event.stopPropagation();
      choices.hidden = true;
      sendLine(`choose ${control} ${index}`);
      dialogPanel.focus();
    });
    choices.append(item);
  });
  choices.style.left = `${x}px`;
  choices.style.top = `${y + 10}px`;
  choices.hidden = false;
}

const namedKeys = { Enter: 'ENTER', Escape: 'ESC', Tab: 'TAB', Backspace: 'BACKSPACE', Delete: 'DELETE', F1: 'F1' };
dialogPanel.addEventListener('keydown', (event) => {
  if (state.waiting !== 'dialog') return;  // a pick of Select block leaves the dialog in view
  let key = '';
  if (event.ctrlKey && event.key === 'Enter') key = 'CTRL+ENTER';
  else if (event.ctrlKey && event.key.toLowerCase() === 'a') key = 'CTRL+A';
  else if (namedKeys[event.key]) key = namedKeys[event.key];
  if (key) {
    event.preventDefault();
    post('/api/dialog-key', { key });
    return;
  }
  if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
    event.preventDefault();
    post('/api/dialog-key', { text: event.key });
  }
});

// Escape gives up a pick, as at the prompt; in the dialog it is the dialog's key.
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || event.defaultPrevented || state.waiting !== 'pick') return;
  event.preventDefault();
  sendLine('escape');
});

// --- message boxes, the log, the command line ---------------------------------------------

// A message box takes the keys while it shows: its first button has the focus, so Enter presses
// it, and Escape answers cancel where the box offers it; then the dialog has the focus again.
function showMessage(message) {
  const box = $('message');
  const wasHidden = box.hidden;
  if (!message) {
    box.hidden = true;
    if (!wasHidden && !dialogPanel.hidden) dialogPanel.focus();
    return;
  }
  if (!wasHidden && box.dataset.shown === JSON.stringify(message)) return;
  box.dataset.shown = JSON.stringify(message);
  $('message-caption').textContent = message.caption || 'kyhost';
  $('message-text').textContent = message.text;
  const buttons = $('message-buttons');
  buttons.replaceChildren();
  for (const answer of message.buttons.split(' ')) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = answer.charAt(0).toUpperCase() + answer.slice(1);
    button.dataset.answer = answer;
    button.addEventListener('click', () => sendLine(`answer ${answer}`));
    buttons.append(button);
  }
  box.hidden = false;
  buttons.firstElementChild?.focus();
}

$('message').addEventListener('keydown', (event) => {
  event.stopPropagation();
  if (event.key !== 'Escape') return;
  event.preventDefault();
  if (state.message?.buttons.split(' ').includes('cancel')) sendLine('answer cancel');
});

function showLog(entries) {
  const log = $('log');
  for (const entry of entries) {
    if (entry.n <= lastLogEntry) continue;
    lastLogEntry = entry.n;
    const item = document.createElement('li');
    item.className = entry.kind;
    item.textContent = entry.text;
    log.append(item);
  }
  while (log.childElementCount > 500) log.firstElementChild.remove();
  log.scrollTop = log.scrollHeight;
}

// The multi-line editor: the contents it opened with, for the person to change; OK sends them as
// the editor's outcome, Cancel and Escape leave the text as it was.
function showMTextEditor(contents) {
  const editor = $('mtext-editor');
  if (contents === null) {
    if (!editor.hidden && !dialogPanel.hidden) dialogPanel.focus();
    editor.hidden = true;
    return;
  }
  if (!editor.hidden) return;
  $('mtext-text').value = contents;
  editor.hidden = false;
  $('mtext-text').focus();
}

function scriptString(text) {
  return `"${text.replace(/["\\]/g, '\\$&').replace(/\n/g, '\\n')}"`;
}

$('mtext-ok').addEventListener('click', () => sendLine(`mtext ${scriptString($('mtext-text').value)}`));
$('mtext-cancel').addEventListener('click', () => sendLine('mtext cancel'));
$('mtext-editor').addEventListener('keydown', (event) => {
  event.stopPropagation();
  if (event.key === 'Escape') {
    event.preventDefault();
    sendLine('mtext cancel');
  } else if (event.key === 'Enter' && event.ctrlKey) {
    event.preventDefault();
    $('mtext-ok').click();
  }
});

const waitingText = {
  nothing: 'ready: double-click a block to edit its attributes',
  dialog: 'the editor is open',
  'message box': 'a message box asks',
  pick: 'pick a block on the drawing (Escape cancels)',
  'multi-line editor': 'the multi-line editor waits: change the text and press OK, or Cancel',
};

async function follow() {
  for (;;) {
    let next;
    try {
      next = await getJson(`/api/state?after=${state.revision}`);
    } catch (error) {
      $('status').textContent = 'the program does not answer';
      await new Promise((resolve) => setTimeout(resolve, 2000));
      continue;
    }
    const drawingChanged = next.drawingVersion !== state.drawingVersion;
    const changed = next.revision !== state.revision;
    state = next;
    $('status').textContent = next.ended ? 'the session has ended' : waitingText[next.waiting] || next.waiting;
    $('drawing-name').textContent = next.drawing;
    document.body.dataset.waiting = next.waiting;
    showLog(next.log);
    showMessage(next.message);
    showMTextEditor(next.waiting === 'multi-line editor' ? next.mtext ?? '' : null);
    if (changed) refreshDialog();
    if (drawingChanged) refreshDrawing();
    if (next.ended) return;
  }
}

$('command-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const input = $('command');
  if (input.value.trim()) sendLine(input.value);
  input.value = '';
});
$('edit-button').addEventListener('click', () => sendLine('EATTEDIT'));
$('fit-button').addEventListener('click', fit);
$('save-button').addEventListener('click', () => {
  const name = window.prompt('Save the drawing as (a file in its folder):', state.drawing.split('/').pop());
  if (name) sendLine(`save "${name.replace(/["\\]/g, '\\$&')}"`);
});
$('open-button').addEventListener('click', () => {
  const name = window.prompt('Open the drawing (a file in the same folder):');
  if (name) sendLine(`open "${name.replace(/["\\]/g, '\\$&')}"`);
});
window.addEventListener('resize', refreshSoon);

fit().then(follow);
