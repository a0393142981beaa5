// Measures what a page gets from gaugehost serve: a real Chromium page (Playwright) on the cockpit panel
// with a recorded flight feeding it at the host's rate and PAGES pages open. Prints the pictures a
// second the page draws per moving gauge, the host values (stream events) a second reaching it, click
// to changed picture p50/p95 on a page-drawn switch, the server's CPU per page and the bytes a second
// each page receives. A measurement, not a test: it prints numbers and passes no judgement.
//
//   node scripts/bench-page.mjs GAUGEHOST PANELFILE FLIGHT.csv MAP [PAGES]
import { readFileSync } from 'node:fs';
import { chromium } from '../tests/browser/node_modules/playwright-core/index.mjs';
import { startServe } from '../tests/browser/serve.mjs';

const [gaugehost, panel, flight, map, pagesText = '1'] = process.argv.slice(2);
const pages = Math.max(1, Number(pagesText) | 0);
const kSeconds = 5;
const { child, url } = await startServe(gaugehost, [panel, '--feed', flight, '--map', map]);
process.on('exit', () => child.kill('SIGTERM'));
const cpuTicks = () => {
  const f = readFileSync(`/proc/${child.pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(f[11]) + Number(f[12]);  // user and system time, clock ticks (1/100 s)
};
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const opened = [];
for (let k = 0; k < pages; k += 1) {
  // A context each, as separate browsers: one browser holds at most six connections to a server, and
  // each page's element stream keeps one.
  const context = await browser.newContext({ viewport: { width: 1720, height: 1100 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const meter = { bytes: 0 };
  await cdp.send('Network.enable');
  cdp.on('Network.dataReceived', (e) => { meter.bytes += e.encodedDataLength || e.dataLength; });
  await page.addInitScript(() => {
    window.benchEvents = 0;
    addEventListener('DOMContentLoaded', () => cockpitStream.listeners.push(() => { window.benchEvents += 1; }));
  });
  await page.goto(url);
  opened.push({ page, meter });
}
for (const { page } of opened) {
  await page.waitForFunction(() => typeof gaugeArt !== 'undefined' && gaugeArt.gauges &&
    Object.values(gaugeArt.canvases).length > 0 && Object.values(gaugeArt.canvases).every((c) => c.ready), null, { timeout: 30000 });
}
await new Promise((r) => setTimeout(r, 1000));

const snap = (page) => page.evaluate(() => ({ drawn: { ...gaugeArt.drawn }, events: window.benchEvents }));
const before = await Promise.all(opened.map(({ page }) => snap(page)));
const bytesBefore = opened.map(({ meter }) => meter.bytes);
const ticksBefore = cpuTicks();
const t0 = Date.now();
await new Promise((r) => setTimeout(r, kSeconds * 1000));
const seconds = (Date.now() - t0) / 1000;
const ticks = cpuTicks() - ticksBefore;
const after = await Promise.all(opened.map(({ page }) => snap(page)));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : 0; };
const pct = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * q))]; };

const rates = Object.keys(after[0].drawn).map((i) => (after[0].drawn[i] - (before[0].drawn[i] || 0)) / seconds).filter((r) => r > 1);
const bytes = opened.map(({ meter }, k) => (meter.bytes - bytesBefore[k]) / seconds);

// Click to changed picture, on page 0: a press and release on the landing light switch, timed to the
// first animation frame whose canvas differs.
const { page } = opened[0];
const layout = await (await fetch(`${url}api/layout`)).json();
const p = layout.placements.find((q) => q.gauge === 'Landing Lights');
const clicks = [];
if (p) {
  const a = p.areas[0];
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  const x = box.x + ((a.x + a.width / 2) * box.width) / p.own_width, y = box.y + ((a.y + a.height / 2) * box.height) / p.own_height;
  for (let k = 0; k < 20; k += 1) {
    const before = await page.evaluate((id) => document.querySelector(`.gauge[data-id="${id}"] canvas`).toDataURL(), p.id);
    const start = await page.evaluate(() => performance.now());
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.up();
    const ms = await page.evaluate(([id, before, start]) => new Promise((resolve) => {
      const look = () => {
        const now = document.querySelector(`.gauge[data-id="${id}"] canvas`).toDataURL();
        if (now !== before) resolve(performance.now() - start);
        else if (performance.now() - start > 2000) resolve(Infinity);
        else requestAnimationFrame(look);
      };
      look();
    }), [p.id, before, start]);
    clicks.push(ms);
  }
}

console.log(`${pages} page(s), ${seconds.toFixed(1)} s, the recorded flight feeding at the host's rate`);
console.log(`pictures a second per moving gauge at the page: median ${median(rates).toFixed(1)}, lowest ${Math.min(...rates).toFixed(1)} (${rates.length} gauges moving)`);
console.log(`host values reaching the page: ${((after[0].events - before[0].events) / seconds).toFixed(1)} a second`);
if (clicks.length) console.log(`click to changed picture: p50 ${pct(clicks, 0.5).toFixed(1)} ms, p95 ${pct(clicks, 0.95).toFixed(1)} ms`);
console.log(`server CPU: ${(ticks / seconds).toFixed(1)} % of a core in all, ${(ticks / seconds / pages).toFixed(1)} % per page`);
console.log(`bytes a second per page: median ${(median(bytes) / 1024).toFixed(1)} KB/s`);
await browser.close();
