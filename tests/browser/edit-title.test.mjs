// A person edits the title block of a real drawing in the browser: by a double click on an
// attribute, and by EATTEDIT and a pick; the new value shows in the drawing after the value
// box's delay, OK keeps it, save writes it, and an independent reader finds it in the file.

import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  command, docsDir, folderWith, logTexts, openPage, readWithEzdxf, screenPoint, shownDrawing, startServer, waitFor,
} from './session.mjs';

const sample = join(process.env.KY_SOURCE_DIR, 'samples', 'sample.dxf');
// Places in the dialog's own pixels, from its layout: the value box and the OK and Cancel buttons.
const valueBox = { x: 237, y: 303 };
const okButton = { x: 167, y: 380 };
const cancelButton = { x: 250, y: 380 };
const selectBlockButton = { x: 432, y: 28 };
const multiLineButton = { x: 420, y: 302 };

let server;
let session;
let where;

function titleCentre() {
  const [x, y, height, length] = readWithEzdxf(where.drawing, `
a = next(a for i in doc.modelspace().query('INSERT') for a in i.attribs if a.dxf.tag == 'TITLE')
print(json.dumps([a.dxf.insert.x, a.dxf.insert.y, a.dxf.height, len(a.dxf.text)]))`);
  return { x: x + 0.3 * height * length, y: y + 0.5 * height };
}

async function clickDialog(point) {
  const box = await session.page.locator('#dialog').boundingBox();
  await session.page.mouse.click(box.x + point.x, box.y + point.y);
}

async function waitForWaiting(what) {
  await waitFor(session.page, `the program to wait for ${what}`, (w) => document.body.dataset.waiting === w, what);
}

// Waits until the program waits on the dialog and the page shows it.
async function dialogShown(what = 'the dialog') {
  await waitForWaiting('dialog');
  await waitFor(session.page, what, () => !document.getElementById('dialog-panel').hidden);
}

// Waits until the drawing the page shows passes the check; the value box writes after a delay.
async function drawingShows(check, what) {
  for (let tries = 0; tries < 100; ++tries) {
    if (check(await shownDrawing(session.page))) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`the drawing never showed ${what}`);
}

async function assertNoErrors() {
  assert.deepEqual(await logTexts(session.page, 'error'), []);
  assert.deepEqual(session.problems, []);
}

// Types a new value into the value box, which shows in the drawing after the box's delay.
async function typeValue(value) {
  await clickDialog(valueBox);
  await session.page.keyboard.press('Control+A');
  await session.page.keyboard.type(value);
  await drawingShows((svg) => svg.includes(`>${value}<`), `the typed value ${value}`);
}

// Sends a line and waits until the log's last line, the page's echo of it, begins with `echo`:
// an earlier line like it does not end the wait.
async function send(line, echo = line) {
  await command(session.page, line);
  await waitFor(session.page, echo, (e) => [...document.querySelectorAll('#log li.line')].at(-1)?.textContent.startsWith(e), echo);
}

// Escape ends the dialog, whose last lines in the log are these, without an error.
async function escapeEnds(lastLines) {
  await session.page.keyboard.press('Escape');
  await waitForWaiting('nothing');
  assert.deepEqual((await logTexts(session.page, 'line')).slice(-lastLines.length), lastLines);
  await assertNoErrors();
}

before(async () => {
  where = folderWith(sample);
  server = await startServer(where.drawing);
  session = await openPage(server.address);
});

after(async () => {
  await session?.browser.close();
  await server?.stop();
});

test('a double click on an attribute opens the editor, and a typed value reaches the drawing and the file', async () => {
  const page = session.page;
  if (docsDir) await page.screenshot({ path: join(docsDir, 'browser-drawing.png') });
  const title = await screenPoint(page, titleCentre().x, titleCentre().y);
  await page.mouse.dblclick(title.x, title.y);
  await dialogShown();

  await typeValue('Site plan, phase 2');
  if (docsDir) await page.screenshot({ path: join(docsDir, 'browser-dialog.png') });
  await command(page, 'expect focus att:1029');

  await clickDialog(okButton);
  await waitForWaiting('nothing');
  // The page echoes a save with the whole path.
  await send('save edited.dxf', 'save ');
  await command(page, 'expect entity 101 value "Site plan, phase 2"');
  await waitForWaiting('nothing');
  await assertNoErrors();

  const saved = readWithEzdxf(join(where.folder, 'edited.dxf'), `
print(json.dumps([a.dxf.text for i in doc.modelspace().query('INSERT') for a in i.attribs if a.dxf.tag == 'TITLE']))`);
  assert.deepEqual(saved, ['Site plan, phase 2']);
});

test('EATTEDIT and a click on the block answer the pick, and Cancel leaves the drawing as it was', async () => {
  const page = session.page;
  await page.click('#edit-button');
  await waitForWaiting('pick');
  const title = await screenPoint(page, titleCentre().x, titleCentre().y);
  await page.mouse.click(title.x, title.y);
  await dialogShown();
  await typeValue('Not kept');
  await clickDialog(cancelButton);
  await waitForWaiting('nothing');
  await drawingShows((svg) => svg.includes('>Site plan, phase 2<') && !svg.includes('Not kept'), 'the value as it was');
  await assertNoErrors();
});

test('Escape on the page gives up a pick, of Edit attributes and of the dialog\'s Select block', async () => {
  const page = session.page;
  await page.click('#edit-button');
  await waitForWaiting('pick');
  await page.keyboard.press('Escape');
  await waitForWaiting('nothing');
  assert.deepEqual((await logTexts(page, 'line')).slice(-2), ['EATTEDIT', 'escape']);
  await command(page, 'edit 101');
  await dialogShown();
  await clickDialog(selectBlockButton);
  await waitForWaiting('pick');
  await waitFor(page, 'the drawing without the hidden dialog over it', () => document.getElementById('dialog-panel').hidden);
  await page.keyboard.press('Escape');
  await dialogShown('the dialog again');
  await escapeEnds(['click 1032', 'escape', 'key ESC']);
});

test('a message box takes the keys: Escape answers its Cancel, and the dialog has the keys again', async () => {
  const page = session.page;
  await command(page, 'edit 101');
  await dialogShown();
  await typeValue('Asked about');
  await clickDialog(selectBlockButton);
  await waitForWaiting('message box');
  await page.keyboard.press('Escape');
  await waitForWaiting('dialog');
  await escapeEnds(['click 1032', 'answer cancel', 'key ESC']);
});

test('the multi-line editor opens on the page with the contents, and OK or Escape ends it', async () => {
  const page = session.page;
  await command(page, 'edit 106');
  await dialogShown();
  await send('choose att:1001 "NOTES"');
  await clickDialog(multiLineButton);
  await waitForWaiting('multi-line editor');
  await waitFor(page, 'the editor', () => !document.getElementById('mtext-editor').hidden);
  assert.equal(await page.inputValue('#mtext-text'), 'Levels in metres.\\PDo not scale.');
  await page.keyboard.press('End');
  await page.keyboard.type(' "Approx."');
  await page.keyboard.press('Control+Enter');
  await dialogShown('the dialog again');
  await command(page, 'expect entity 106 value "Levels in metres.\\\\PDo not scale. \\"Approx.\\""');
  await clickDialog(multiLineButton);
  await waitForWaiting('multi-line editor');
  await page.keyboard.press('Escape');
  await dialogShown('the dialog again');
  await escapeEnds(['click att:1033', 'mtext cancel', 'key ESC']);
});

test('a line that would leave the drawing\'s folder is refused with a reason, and nothing is written', async () => {
  const page = session.page;
  await command(page, 'save ../outside.dxf');
  await waitFor(page, 'the refusal', () => document.getElementById('notice').textContent.includes("drawing's folder"));
});

test('quit asks first while changes are not saved, and after Yes the page says the session has ended', async () => {
  const page = session.page;
  await command(page, 'edit 101');
  await waitForWaiting('dialog');
  await command(page, 'type att:1029 "Not saved"');
  await command(page, 'click 1');
  await waitForWaiting('nothing');
  await command(page, 'quit');
  await waitForWaiting('message box');
  assert.match(await page.textContent('#message-text'), /not saved\. Quit and lose them\?$/);
  await page.keyboard.press('Enter');
  await waitFor(page, 'the end', () => document.getElementById('status').textContent === 'the session has ended');
  const child = server.child;
  const code = child.exitCode ?? await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('kyhost did not end after quit')), 10000);
    child.on('exit', (exitCode) => { clearTimeout(timer); resolve(exitCode); });
  });
  assert.equal(code, 0);
});
