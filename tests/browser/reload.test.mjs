// A module rebuilt while `gaugehost serve` runs: the workbench's fixture module is served, a variable set
// and a panel window shown from the page, then the module file is written over with a build whose dial
// face has another colour; the page shows the new colour within 2 s with the variable and the window as
// they were. Then it is written over with a build the host refuses: the old build runs on and the page
// says why.
//
//   node reload.test.mjs GAUGEHOST FIRST.so RECOLOURED.so MALFORMED.so [SCREENSHOT.png]
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { everyGaugeShown } from './shown.mjs';

const [gaugehost, first, recoloured, malformed, screenshot] = process.argv.slice(2);
if (!gaugehost || !first || !recoloured || !malformed) {
  console.error('usage: node reload.test.mjs GAUGEHOST FIRST.so RECOLOURED.so MALFORMED.so');
  process.exit(2);
}
setTimeout(() => { console.log('FAILED: the test took more than 90 s'); process.exit(1); }, 90000).unref();

const dir = mkdtempSync(join(tmpdir(), 'gauges-reload-'));
const module = join(dir, 'Gallery.so');
copyFileSync(first, module);
const panelFile = join(dir, 'gallery.panel');
writeFileSync(panelFile, [
  'window main 0 0 200 100 #101010',
  `gauge ${module} "Dial" 10 10`,
  `gauge ${module} "Lamp" 100 10`,
  'window extra 0 110 80 40 #204020 number 50',
  ''].join('\n'));

const { child: server, url } = await startServe(gaugehost, [panelFile]);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
const consoleErrors = [];
page.on('pageerror', (e) => consoleErrors.push(e.message));

// The colour (0xRRGGBB) of a pixel of a placed gauge's picture as the page has it: its canvas where the
// page draws the gauge itself, else its tile.
const pixelOf = (id, x, y) => page.evaluate(([id, x, y]) => {
  const drawn = document.querySelector(`.gauge[data-id="${id}"] canvas`);
  const img = document.querySelector(`.gauge[data-id="${id}"] img`);
  const source = drawn && !drawn.hidden ? drawn : img;
  if (source === img && (!img.complete || img.naturalWidth === 0)) return -1;
  const c = document.createElement('canvas');
  c.width = source === img ? img.naturalWidth : parseFloat(drawn.style.width);
  c.height = source === img ? img.naturalHeight : parseFloat(drawn.style.height);
  const cx = c.getContext('2d');
  cx.drawImage(source, 0, 0, c.width, c.height);
  const [r, g, b] = cx.getImageData(x, y, 1, 1).data;
  return (r << 16) | (g << 8) | b;
}, [id, x, y]);
const hex = (c) => `0x${c.toString(16).padStart(6, '0')}`;

async function waitForPixel(id, x, y, colour, ms) {
  const start = Date.now();
  let seen = -1;
  while (Date.now() - start < ms) {
    seen = await pixelOf(id, x, y);
    if (seen === colour) return Date.now() - start;
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`pixel (${x}, ${y}) of placement ${id} is ${hex(seen)}, not ${hex(colour)}, after ${ms} ms`);
}

// What the page shows of the host state this test set.
const kept = () => page.evaluate(() => ({
  variable: document.querySelector('tr[data-variable="61"] input[type=text]').value,
  windowShown: !document.querySelector('.window[data-window="50"]').classList.contains('hidden'),
}));

let failed = false;
try {
  const layout = await (await fetch(`${url}api/layout`)).json();
  const dial = layout.placements.find((p) => p.gauge === 'Dial');
  const lamp = layout.placements.find((p) => p.gauge === 'Lamp');
  await page.goto(url);
  await page.waitForFunction(everyGaugeShown, layout.placements.length);

  // The needle at 100 points right from its pivot (30, 30); the face shows above the pivot.
  await page.fill('tr[data-variable="61"] input[type=text]', '100');
  await page.press('tr[data-variable="61"] input[type=text]', 'Enter');
  await waitForPixel(dial.id, 45, 30, 0xf0f0f0, 3000);
  await waitForPixel(dial.id, 30, 10, 0x3060a0, 1000);
  // The lamp's mouse area toggles window 50.
  const box = await page.locator(`.gauge[data-id="${lamp.id}"]`).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => !document.querySelector('.window[data-window="50"]').classList.contains('hidden'), null, { timeout: 3000 });
  const before = await kept();

  copyFileSync(recoloured, module);
  const took = await waitForPixel(dial.id, 30, 10, 0xd08020, 2000);
  const after = await kept();
  if (after.variable !== before.variable || !after.windowShown) {
    throw new Error(`after the reload the page shows variable 61 = ${after.variable}, window 50 ${after.windowShown ? 'shown' : 'hidden'}`);
  }
  if ((await pixelOf(dial.id, 45, 30)) !== 0xf0f0f0) throw new Error('the needle no longer points at 100 after the reload');
  const line = await page.locator('#modules').textContent();
  if (!line.includes('reloaded from its rebuilt file')) throw new Error(`the page's module line reads "${line}"`);
  console.log(`ok a rebuilt module's new colour shows on the page in ${took} ms, variable and window kept`);

  copyFileSync(malformed, module);
  await page.waitForFunction(() => document.getElementById('modules').textContent.includes('refused'), null, { timeout: 3000 });
  const why = await page.locator('#modules').textContent();
  if (!why.includes('the tree loops')) throw new Error(`the page's module line reads "${why}"`);
  const frame = await page.locator('#fps').textContent();
  await page.waitForFunction((f) => document.getElementById('fps').textContent !== f, frame, { timeout: 3000 });
  if ((await pixelOf(dial.id, 30, 10)) !== 0xd08020) throw new Error('the old build no longer shows after the refused rebuild');
  if (screenshot) await page.screenshot({ path: screenshot });
  console.log(`ok a rebuild that fails its load checks leaves the old one running; the page says: ${why}`);
  if (consoleErrors.length) throw new Error(`page errors: ${consoleErrors.join('; ')}`);
} catch (e) {
  failed = true;
  console.log(`FAILED ${e.message}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
