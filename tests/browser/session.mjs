// Starts kyhost --serve on a drawing copied into a folder of its own and opens its page in the
// system's chromium through Playwright; everything ends with the test.

import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { chromium } from 'playwright-core';

export const kyhost = process.env.KYHOST;
export const docsDir = process.env.KY_DOCS_DIR;

// The chromium on PATH, or null.
export function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// The independent reader of DXF files (Debian's ezdxf runs under /usr/bin/python3).
export function readWithEzdxf(file, code) {
  const script = `import ezdxf, json, sys\ndoc = ezdxf.readfile(sys.argv[1])\n${code}`;
  const run = spawnSync('/usr/bin/python3', ['-c', script, file], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`ezdxf failed: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

export function folderWith(drawing) {
  const folder = mkdtempSync(join(tmpdir(), 'kyhost-page-'));
  const copy = join(folder, basename(drawing));
  copyFileSync(drawing, copy);
  return { folder, drawing: copy };
}

export async function startServer(drawing, extra = []) {
  const child = spawn(kyhost, [drawing, '--serve', ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`kyhost printed no address: ${output}`)), 20000);
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+/.exec(output);
      if (found) {
        clearTimeout(timer);
        resolve(found[0]);
      }
    });
    child.stderr.on('data', (chunk) => { output += chunk; });
    child.on('exit', (code) => reject(new Error(`kyhost ended with ${code}: ${output}`)));
  });
  const url = new URL(address);
  return {
    child,
    address,
    port: Number(url.port),
    token: url.searchParams.get('token'),
    output: () => output,
    async stop() {
      if (child.exitCode !== null) return child.exitCode;
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGTERM');
      return ended;
    },
  };
}

export async function openPage(address, width = 1400, height = 820) {
  const browser = await chromium.launch({ executablePath: findChromium(), args: ['--no-sandbox'] });
  // The page's own policy forbids evaluated scripts, which Playwright's waiting uses.
  const page = await browser.newPage({ viewport: { width, height }, bypassCSP: true });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await page.waitForFunction(() => Number(document.body.dataset.paints || 0) >= 1, null, { timeout: 60000 });
  return { browser, page, problems };
}

// The page point of a point of the drawing, as the page's camera shows it.
export async function screenPoint(page, x, y) {
  return page.evaluate(([px, py]) => {
    const view = document.getElementById('view').getBoundingClientRect();
    const c = window.kyCamera;
    return { x: view.left + view.width / 2 + (px - c.cx) * c.ppu, y: view.top + view.height / 2 - (py - c.cy) * c.ppu };
  }, [x, y]);
}

export async function waitFor(page, what, predicate, argument) {
  await page.waitForFunction(predicate, argument, { timeout: 20000 }).catch((error) => {
    throw new Error(`waited for ${what}: ${error.message}`);
  });
}

// Types a line on the page's command line, as a person would.
export async function command(page, line) {
  await page.fill('#command', line);
  await page.press('#command', 'Enter');
}

// The log's texts of one kind ("line", "error", "alert", ...).
export async function logTexts(page, kind) {
  return page.$$eval(`#log li.${kind}`, (items) => items.map((item) => item.textContent));
}

// The SVG the page shows of the drawing.
export async function shownDrawing(page) {
  return page.evaluate(async () => (await fetch(document.getElementById('drawing').src)).text());
}
