// The flying benchmark: `gaugehost fly` on the Quenby panel with the real JSBSim, a real page in
// Chromium, the trainer's take-off script flying (so that the instruments move), and two latencies:
// - row to picture: how old the flight model's newest row is when the tachometer's picture made from it
//   has loaded in the page (the row's age as the host states it, plus the page's wait for the picture;
//   the airspeed, which moves all the take-off);
// - click to property: from a click on the throttle lever until the host has sent it and the flight
//   model has answered that its property holds it (the press's answer waits for that);
// - and the round trip: until the page sees that property come back in a row (through the map, in
//   variable 130), a frame of the host's and a row of the model's later.
// Each printed as p50 and p95 and as a ratio to a request's round trip measured in the same run.
//
//   node bench-fly.mjs GAUGEHOST PANELFILE MAP SCRIPT
import { createRequire } from 'node:module';
import { startServe } from '../tests/browser/serve.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [gaugehost, panelFile, mapFile, scriptFile] = process.argv.slice(2);
setTimeout(() => { console.log('the benchmark took more than 120 s'); process.exit(1); }, 120000).unref();
const { child: server, url } = await startServe(gaugehost, [panelFile, '--map', mapFile, '--script', scriptFile], [], 'fly');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await (await browser.newContext({ viewport: { width: 1720, height: 1100 } })).newPage();
await page.goto(url);
await page.waitForFunction(() => /^JSBSim: live/.test(document.getElementById('feed').textContent), null, { timeout: 15000 });
const layout = await (await fetch(`${url}api/layout`)).json();
const airspeed = layout.placements.find((p) => p.gauge === 'Airspeed');
const lever = layout.placements.find((p) => p.gauge === 'Thrust_Controls');

const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };

// Baseline: a state request's round trip from the page, without waiting for a frame.
const baseline = await page.evaluate(async () => {
  const out = [];
  for (let i = 0; i < 60; ++i) {
    const t = performance.now();
    await (await fetch('/api/state')).json();
    out.push(performance.now() - t);
  }
  return out;
});

// Row to picture, in the page: each new airspeed picture loaded, with the age of the row behind it.
const rowToPicture = await page.evaluate(async (id) => {
  const out = [];
  let since = 0, version = -1;
  const until = performance.now() + 20000;
  while (out.length < 120 && performance.now() < until) {
    const s = await (await fetch(`/api/state?since=${since}&wait=500`)).json();
    const received = performance.now();
    since = s.frame;
    const age = Number((s.feed.match(/last row ([0-9.]+) s ago/) || [])[1]);
    if (s.versions[id] === version || !Number.isFinite(age)) continue;
    version = s.versions[id];
    const img = new Image();
    await new Promise((resolve) => { img.onload = resolve; img.onerror = resolve; img.src = `/api/tile/${id}?v=${version}`; });
    out.push(age * 1000 + (performance.now() - received));
  }
  return out;
}, airspeed.id);

// Click to property: the throttle clicked near the top and the bottom of its travel in turn.
async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * p.width) / p.own_width, y: box.y + ((y + 0.5) * p.height) / p.own_height };
}
const clickToProperty = [], clickRoundTrip = [];
for (let i = 0; i < 30; ++i) {
  const high = i % 2 === 0;
  const pt = await pointOf(lever, 20, high ? 3 : 48);
  // The press's answer comes once the host has sent the lever to the flight model and the model has
  // answered that it holds it ("set successful").
  const answered = page.waitForResponse((r) => r.url().endsWith('/api/mouse'));
  const start = Date.now();
  await page.mouse.click(pt.x, pt.y);
  await answered;
  clickToProperty.push(Date.now() - start);
  let since = 0;
  for (;;) {
    const s = await (await fetch(`${url}api/state?since=${since}&wait=200`)).json();
    since = s.frame;
    const v = Number(s.variables['130']) / 16384;
    if (high ? v > 0.8 : v < 0.2) break;
    if (Date.now() - start > 5000) {
      console.log(`the throttle property reads ${v} 5 s after the click`);
      process.exit(1);
    }
  }
  clickRoundTrip.push(Date.now() - start);
}

const base = quantile(baseline, 0.5);
for (const [name, xs] of [['row to picture', rowToPicture], ['click to property', clickToProperty],
  ['click to the row back (round trip)', clickRoundTrip]]) {
  const p50 = quantile(xs, 0.5), p95 = quantile(xs, 0.95);
  console.log(`${name.padEnd(34)} p50 ${p50.toFixed(1).padStart(6)} ms  p95 ${p95.toFixed(1).padStart(6)} ms  ` +
              `(${(p50 / base).toFixed(1)}x and ${(p95 / base).toFixed(1)}x the baseline)  target p95 < 100 ms: ${p95 < 100 ? 'met' : 'NOT met'}`);
}
console.log(`baseline (a state request's round trip) p50 ${base.toFixed(2)} ms`);
await browser.close();
server.kill('SIGTERM');
process.exit(0);
