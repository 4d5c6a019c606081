// Prints how long the page takes to show the generated drawing of 20,000 block references
// first, and to show it again after a pan. These are figures for a person to read, never a
// reason to fail: performance targets live in the benchmarks.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { openPage, startServer } from './session.mjs';

const kReferences = 20000;

async function paints(page) {
  return Number(await page.evaluate(() => document.body.dataset.paints));
}

// Waits until the page has shown no new picture for a while: the zoom's picture has come.
async function settled(page) {
  let last = -1;
  for (let count = await paints(page); count !== last; count = await paints(page)) {
    last = count;
    await new Promise((resolve) => setTimeout(resolve, 400));
  }
}

test('the page shows a drawing of 20,000 references and pans over it', async () => {
  const drawing = join(mkdtempSync(join(tmpdir(), 'kyhost-big-')), 'references.dxf');
  const made = spawnSync(process.env.KY_DRAWING_GENERATOR, [drawing, String(kReferences)], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  const server = await startServer(drawing, ['--no-module']);
  const session = await openPage(server.address);
  try {
    const page = session.page;
    const firstPaint = await page.evaluate(() => window.kyTimings.firstPaint);
    const view = await page.locator('#view').boundingBox();
    await page.mouse.move(view.x + view.width / 2, view.y + view.height / 2);
    await page.mouse.wheel(0, -2400);
    await settled(page);
    const before = await paints(page);
    await page.mouse.down();
    await page.mouse.move(view.x + view.width / 2 - 300, view.y + view.height / 2 - 150, { steps: 10 });
    await page.mouse.up();
    await page.waitForFunction((n) => Number(document.body.dataset.paints) > n, before, { timeout: 60000 });
    const pan = await page.evaluate(() => window.kyTimings.lastPaint);
    console.log(`# ${kReferences} references: first paint ${Math.round(firstPaint)} ms after the page began to load; ` +
                `a pan's picture ${Math.round(pan)} ms from request to screen`);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.browser.close();
    await server.stop();
  }
});
