// The cockpit page in a headless browser, against a real `gaugehost serve`: switches, knobs, levers and
// windows flown with the mouse, night lighting, a recorded session replayed by `gaugehost run`, and no
// console errors.
//
//   node cockpit.test.mjs GAUGEHOST PANELFILE [--modules DIR] [--screenshot FILE.png] [--picture-only]
//   (GAUGEHOST may be the Windows build, gaugehost.exe, run under Wine in the prefix WINEPREFIX names)
//
// A case that needs a gauge the panel does not place says so and is counted as not run. With
// --picture-only the page is opened, its panel windows shown and the screenshot taken, and no case runs.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { hostCommand, startServe, stopSignal } from './serve.mjs';
import { everyGaugeShown, kFirstShowMs, gaugeShown } from './shown.mjs';
import { check, expect, dragLever, results } from './checks.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const i = args.indexOf(name);
  if (i < 0) return undefined;
  const v = args[i + 1];
  args.splice(i, 2);
  return v;
};
const modules = option('--modules');
const screenshot = option('--screenshot');
const pictureOnly = args.includes('--picture-only');
if (pictureOnly) args.splice(args.indexOf('--picture-only'), 1);
const [gaugehost, panelFile] = args;
if (!gaugehost || !panelFile) {
  console.error('usage: node cockpit.test.mjs GAUGEHOST PANELFILE [--modules DIR] [--screenshot FILE.png]');
  process.exit(2);
}

const { child: server, url } = await startServe(gaugehost, modules ? [panelFile, '--modules', modules] : [panelFile]);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1720, height: 1100 }, acceptDownloads: true });
const page = await context.newPage();
const consoleErrors = [];
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push(e.message));

// ---- Helpers ---------------------------------------------------------------------------------------

const layout = await (await fetch(`${url}api/layout`)).json();
const post = (path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
}).then((r) => r.json());

function placement(gauge) { return layout.placements.find((p) => p.gauge === gauge); }

// The page point at the middle of the gauge's own pixel (x, y).
async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * p.width) / p.own_width, y: box.y + ((y + 0.5) * p.height) / p.own_height };
}

// The middle of the first area whose handler or event the test names by its flags and cursor.
function areaMiddle(area) { return [area.x + Math.floor(area.width / 2), area.y + Math.floor(area.height / 2)]; }

async function click(p, x, y) {
  const pt = await pointOf(p, x, y);
  await page.mouse.move(pt.x, pt.y);
  await page.mouse.down();
  await page.mouse.up();
}

const variableInput = (n) => page.locator(`tr[data-variable="${n}"] input[type=text]`);
async function waitForValue(n, want) {
  await page.waitForFunction(([n, want]) => {
    const input = document.querySelector(`tr[data-variable="${n}"] input[type=text]`);
    return input && input.value === want;
  }, [n, want], { timeout: 5000 });
}
// What the gauge shows: its canvas's pixels where the page draws it (gauges.js), else its tile's address.
const shownPicture = (id) => {
  const c = document.querySelector(`.gauge[data-id="${id}"] canvas`);
  if (c && !c.hidden) return c.toDataURL();
  const img = document.querySelector(`.gauge[data-id="${id}"] img`);
  return img.complete && img.naturalWidth > 0 ? img.getAttribute('src') : null;
};
await page.addInitScript(`window.shownPicture = ${shownPicture}`);
const tileSrc = (p) => page.evaluate((id) => window.shownPicture(id), p.id);
async function waitForNewPicture(p, before) {
  await page.waitForFunction(([id, before]) => {
    const now = window.shownPicture(id);
    return now !== null && now !== before;
  }, [p.id, before], { timeout: 5000 });
}
async function waitForLog(text) {
  await page.waitForFunction((text) => [...document.querySelectorAll('#log li')].some((li) => li.textContent.includes(text)),
    text, { timeout: 5000 });
}

// ---- Cases -----------------------------------------------------------------------------------------

await check('the cockpit opens with every gauge drawn', async () => {
  await page.goto(url);
  await page.waitForFunction(everyGaugeShown, layout.placements.length, { timeout: kFirstShowMs });
  expect((await page.title()) === 'gaugehost cockpit', 'the title');
  await page.waitForSelector('#status:text("live")');
});

async function takeScreenshot() {
  // The picture for the README: every panel window open.
  for (const box of await page.locator('#panel-windows input').all()) await box.check();
  await page.waitForTimeout(500);
  await page.screenshot({ path: screenshot, fullPage: true });
}

if (pictureOnly) {
  if (screenshot && !results.failures) await takeScreenshot();
  await browser.close();
  server.kill(stopSignal(gaugehost));
  process.exit(results.failures ? 1 : 0);
}

await check('a light switch changes its picture, its variable and logs its key event', async () => {
  const p = placement('Landing Lights');
  if (!p) return { notRun: 'the panel places no "Landing Lights"' };
  const before = await tileSrc(p);
  const [x, y] = areaMiddle(p.areas[0]);
  await click(p, x, y);
  await waitForValue(14, '1');
  await waitForNewPicture(p, before);
  await waitForLog('0x100D7 landing lights on/off -> 14 landing lights = 1');
  return null;
});

await check('a radio knob tunes the standby frequency and its text follows', async () => {
  const p = placement('Ravelle Nav-Comm 1');
  if (!p) return { notRun: 'the panel places no "Ravelle Nav-Comm 1"' };
  await page.locator('#panel-windows input[data-window="50"]').check();  // the radio stack's window
  await page.locator('.window[data-window="50"]').waitFor({ state: 'visible', timeout: 5000 });
  await post('variable', { number: 740, value: 1 });  // the stack's power
  await post('variable', { number: 617, value: '118.00' });
  await waitForValue(617, '118.00');
  const title = () => page.locator(`.gauge[data-id="${p.id}"] img`).getAttribute('title');
  await page.waitForFunction((id) => document.querySelector(`.gauge[data-id="${id}"] img`).title.startsWith('122.80 118.00'), p.id);
  const before = await tileSrc(p);
  await click(p, 51 + 13 + 4, 26 + 4 + 9);  // the COM inner knob's right half: up 0.05
  await waitForValue(617, '118.05');
  await waitForNewPicture(p, before);
  const text = await title();
  expect(text.startsWith('122.80 118.05'), `the display reads ${text}`);
  await click(p, 51 + 2, 26 + 13);  // the outer ring's left side: down one megahertz
  await waitForValue(617, '136.05');  // 118 comes round to 136
  return null;
});

await check('the throttle follows a drag', async () => {
  const p = placement('Thrust Controls');
  if (!p) return { notRun: 'the panel places no "Thrust Controls"' };
  const lever = p.areas.find((a) => a.flags & 0x00800000);
  const from = await pointOf(p, lever.x + 20, lever.y + lever.height - 1);
  const to = await pointOf(p, lever.x + 20, lever.y);
  await dragLever(page, from, to);
  await waitForValue(128, '16384');
  await waitForLog('0x100A1 throttle lever set (16384) -> 128 throttle lever, 0-16384 = 16384');
  return null;
});

await check('the avionics toggle shows and hides the radio stack window', async () => {
  const p = placement('Avionics Display Toggle');
  if (!p) return { notRun: 'the panel places no "Avionics Display Toggle"' };
  const stack = page.locator('.window[data-window="50"]');
  await page.locator('#panel-windows input[data-window="50"]').uncheck();
  await stack.waitFor({ state: 'hidden', timeout: 5000 });
  const [x, y] = areaMiddle(p.areas[0]);
  await click(p, x, y);
  await stack.waitFor({ state: 'visible', timeout: 5000 });
  await waitForLog('TogglePanelWindow 50 -> shown');
  await click(p, x, y);
  await stack.waitFor({ state: 'hidden', timeout: 5000 });
  return null;
});

await check('night lighting redraws the panel dimmed', async () => {
  const p = layout.placements[0];
  const gauge = page.locator(`.gauge[data-id="${p.id}"]`);
  const day = await gauge.screenshot();
  const before = await tileSrc(p);
  await page.locator('#night').check();
  await waitForNewPicture(p, before);
  await page.waitForFunction(gaugeShown, p.id);
  const night = await gauge.screenshot();
  expect(Buffer.compare(day, night) !== 0, 'the picture changed');
  const nightPicture = await tileSrc(p);
  await page.locator('#night').uncheck();
  await waitForNewPicture(p, nightPicture);
  await page.waitForFunction(gaugeShown, p.id);
  expect(Buffer.compare(day, await gauge.screenshot()) === 0, 'the day picture is back');
  return null;
});

await check('a recorded session replays with gaugehost run and passes', async () => {
  const download = page.waitForEvent('download', { timeout: 5000 });
  await page.locator('#record').click();
  const file = await (await download).path();
  const dir = mkdtempSync(join(tmpdir(), 'cockpit-record-'));
  const scenario = join(dir, 'session.scn');
  writeFileSync(scenario, await (await fetch(`${url}api/record`)).text());
  try {
    for (const f of [file, scenario]) {
      const runArgs = ['run', f];
      if (modules) runArgs.push('--modules', modules);
      const [command, ...rest] = hostCommand(gaugehost, runArgs);
      const r = spawnSync(command, rest, { encoding: 'utf8' });
      expect(r.status === 0, `gaugehost run ${f} exited ${r.status}: ${r.stderr}${r.stdout.split('\n').filter((l) => l.includes('FAILED')).join('\n')}`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  return null;
});

if (screenshot) await takeScreenshot();

await check('no console errors', async () => {
  expect(consoleErrors.length === 0, consoleErrors.join('; '));
});

await browser.close();
await check('the server stops cleanly when told to', async () => {
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
  server.kill(stopSignal(gaugehost));
  const { code, signal } = await exited;
  expect(code === 0, `it ended with status ${code}${signal ? `, signal ${signal}` : ''}`);
});
console.log(`${results.failures} failed, ${results.notRun.length} not run`);
process.exit(results.failures ? 1 : 0);
