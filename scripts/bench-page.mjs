// Measures what pages get from gaugehost serve: real Chromium pages (Playwright, the system's Chromium)
// on a panel while a recorded flight feeds it, a row a host frame (18 a second), sent over loopback UDP
// and started again at its end, so that it runs for as long as the measurement does.
//
// First the server alone (the baseline, measured in the same run), then PAGES pages each in a context
// of its own (as separate browsers), then PAGES tabs of one context (one browser, whose tabs share one
// stream), and PAGES pages in contexts of their own again that fetch no tiles (what the server costs once
// the page draws every gauge itself, as far as it can be told before it does). For each it prints the pictures a second the page draws per moving gauge (and per gauge
// still shown by the server's tiles), the stream events a second reaching a page, click to changed
// picture p50/p95 on a page-drawn switch, the server's CPU (in all, above the baseline per page) and
// the bytes a second each page receives. With --minutes M it then keeps PAGES pages open for M minutes
// and samples the server's memory every 30 s. Last, the floor under the click figures: the clicks on a
// page with the feed stopped, and a bare request's round trip from this script to the server. A
// measurement, not a test: it passes no judgement.
//
// With --without-tiles every page refuses the tiles it asks for.
//
//   node scripts/bench-page.mjs GAUGEHOST PANELFILE FLIGHT.csv MAP [PAGES] [--seconds S] [--minutes M] [--without-tiles]
import { createSocket } from 'node:dgram';
import { readFileSync } from 'node:fs';
import { chromium } from '../tests/browser/node_modules/playwright-core/index.mjs';
import { startServe } from '../tests/browser/serve.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const [, value] = args.splice(at, 2);
  return Number(value);
};
const withoutTiles = args.includes('--without-tiles');
if (withoutTiles) args.splice(args.indexOf('--without-tiles'), 1);
const seconds = option('--seconds', 10);
const minutes = option('--minutes', 0);
const [gaugehost, panel, flight, map, pagesText = '1'] = args;
if (!map) {
  console.error('usage: node scripts/bench-page.mjs GAUGEHOST PANELFILE FLIGHT.csv MAP [PAGES] [--seconds S] [--minutes M]');
  process.exit(2);
}
const pages = Math.max(1, Number(pagesText) | 0);
const kRate = 18;

const { child, url } = await startServe(gaugehost, [panel, '--feed', 'udp:0', '--map', map]);
process.on('exit', () => child.kill('SIGTERM'));
const proc = (file) => readFileSync(`/proc/${child.pid}/${file}`, 'utf8');
const cpuTicks = () => {
  const f = proc('stat').split(') ')[1].split(' ');
  return Number(f[11]) + Number(f[12]);  // user and system time, clock ticks (1/100 s)
};
const rssKB = () => Number(proc('status').match(/VmRSS:\s+(\d+)/)[1]);
const threads = () => Number(proc('status').match(/Threads:\s+(\d+)/)[1]);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : 0; };
const pct = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * q))] : NaN; };

// The flight, a row every host frame, its time running on across each new start.
const lines = readFileSync(flight, 'utf8').split('\n').filter((l) => l.trim());
const header = `${lines[0]}\n`;
const rows = lines.slice(1).map((l) => l.split(','));
const span = Number(rows[rows.length - 1][0]) - Number(rows[0][0]) + 0.1;
const layout = await (await fetch(`${url}api/layout`)).json();
let port = 0;
while (!port) {
  const s = await (await fetch(`${url}api/state`)).json();
  const m = s.feed.match(/^udp port (\d+):/);
  if (m) port = Number(m[1]); else await sleep(50);
}
const sender = createSocket('udp4');
let sent = 0;
const send = (text) => sender.send(text, port, '127.0.0.1');
send(header);
const feeding = setInterval(() => {
  const row = [...rows[sent % rows.length]];
  row[0] = String(Number(row[0]) + Math.floor(sent / rows.length) * span);
  send(`${row.join(',')}\n`);
  sent += 1;
  if (sent % (kRate * 5) === 0) send(header);  // a server that missed the first header learns it again
}, 1000 / kRate);

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

// A page of the cockpit, its received bytes metered: what its own connections bring (the browser's
// count) and, where its tabs share the browser's stream, that stream's bytes.
let refusedOpens = 0;
async function openPage(context, tiles = !withoutTiles) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const meter = { bytes: 0 };
  await cdp.send('Network.enable');
  // Refused in the browser's network stack, not routed through the benchmark one by one.
  if (!tiles) await cdp.send('Network.setBlockedURLs', { urls: ['*/api/tile/*'] });
  cdp.on('Network.dataReceived', (e) => { meter.bytes += e.encodedDataLength || e.dataLength; });
  await page.addInitScript(() => {
    window.bench = { events: 0, tiles: {} };
    addEventListener('DOMContentLoaded', () => cockpitStream.listeners.push(() => { window.bench.events += 1; }));
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) {
        const m = e.name.match(/\/api\/tile\/(\d+)/);
        if (m) window.bench.tiles[m[1]] = (window.bench.tiles[m[1]] || 0) + 1;
      }
    }).observe({ type: 'resource', buffered: true });
  });
  // A server overloaded by the tiles of many pages may refuse a connection: the page is opened again.
  for (let attempt = 1; ; attempt += 1) {
    try {
      await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 60000 });
      break;
    } catch (e) {
      refusedOpens += 1;
      if (attempt === 5) throw e;
      await sleep(1000);
    }
  }
  return { page, meter, context, cdp, tiles };
}

async function ready(page) {
  await page.waitForFunction(() => typeof gaugeArt !== 'undefined' && gaugeArt.gauges && cockpitStream.state &&
    Object.values(gaugeArt.canvases).length > 0 && Object.values(gaugeArt.canvases).every((c) => c.ready), null, { timeout: 120000 });
}

const snap = async ({ page, meter }) => ({
  ...(await page.evaluate(() => ({
    drawn: { ...gaugeArt.drawn }, tiles: { ...window.bench.tiles }, events: window.bench.events,
    stream: cockpitStream.received, shared: cockpitStream.shared,
  }))),
  bytes: meter.bytes,
});

// Click to changed picture on the first page: a press and release on the landing light switch, timed
// from the press as the page got it (the pointerdown event's own time, so that the driver's round trips
// that bring the pointer there are not counted) to the animation frame that drew a changed canvas (looked
// at once that frame's callbacks, the page's drawing among them, have run).
async function clicks(page) {
  const p = layout.placements.find((q) => q.gauge === 'Landing Lights');
  if (!p) return [];
  const a = p.areas[0];
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  const x = box.x + ((a.x + a.width / 2) * box.width) / p.own_width, y = box.y + ((a.y + a.height / 2) * box.height) / p.own_height;
  await page.mouse.move(x, y);
  const out = [];
  for (let k = 0; k < 40; k += 1) {
    const watching = page.evaluate((id) => new Promise((resolve) => {
      const canvas = () => document.querySelector(`.gauge[data-id="${id}"] canvas`);
      const before = canvas().toDataURL();
      let pressed = null;
      window.addEventListener('pointerdown', (e) => { pressed = e.timeStamp; }, { capture: true, once: true });
      const look = (frame) => setTimeout(() => {
        if (pressed !== null && canvas().toDataURL() !== before) resolve(frame - pressed);
        else if (pressed !== null && performance.now() - pressed > 2000) resolve(Infinity);
        else requestAnimationFrame(look);
      }, 0);
      requestAnimationFrame(look);
      window.__benchWatching = true;
    }), p.id);
    await page.waitForFunction(() => window.__benchWatching === true);
    await page.evaluate(() => { window.__benchWatching = false; });
    await page.mouse.down();
    await page.mouse.up();
    out.push(await watching);
    await sleep(100);
  }
  return out;
}

async function serverAlone() {
  const t0 = Date.now(), c0 = cpuTicks();
  await sleep(seconds * 1000);
  return (cpuTicks() - c0) / ((Date.now() - t0) / 1000);
}

async function measure(title, opened, idle) {
  await Promise.all(opened.map(({ page }) => ready(page)));
  await sleep(1000);
  const before = await Promise.all(opened.map(snap));
  const c0 = cpuTicks(), t0 = Date.now();
  await sleep(seconds * 1000);
  const s = (Date.now() - t0) / 1000;
  const cpu = (cpuTicks() - c0) / s;
  const after = await Promise.all(opened.map(snap));
  const name = (i) => layout.placements[i].gauge;
  const rates = (key) => {
    const r = {};
    for (const [i, n] of Object.entries(after[0][key])) {
      const v = (n - (before[0][key][i] || 0)) / s;
      if (v > 1) r[i] = v;
    }
    return r;
  };
  const drawn = Object.values(rates('drawn'));
  const tiles = rates('tiles');
  // Bytes: each page's own connections, and the stream once per browser (context) that shares one.
  let bytes = 0;
  const counted = new Set();
  opened.forEach((o, k) => {
    bytes += after[k].bytes - before[k].bytes;
    if (after[k].shared && !counted.has(o.context)) {
      counted.add(o.context);
      bytes += after[k].stream - before[k].stream;
    }
  });
  const events = opened.map((o, k) => (after[k].events - before[k].events) / s);
  // The clicks are timed with the byte meter off: the browser's reporting of every request and chunk to
  // the benchmark runs on the page's own threads, and no user's page has it.
  const first = opened[0];
  await first.cdp.send('Network.disable');
  const times = await clicks(first.page);
  await first.cdp.send('Network.enable');
  if (!first.tiles) await first.cdp.send('Network.setBlockedURLs', { urls: ['*/api/tile/*'] });
  console.log(`\n${title}: ${opened.length} page(s), ${s.toFixed(1)} s, ${threads()} server threads`);
  console.log(`  pictures a second per moving page-drawn gauge: median ${median(drawn).toFixed(1)}, lowest ${drawn.length ? Math.min(...drawn).toFixed(1) : '-'} (${drawn.length} gauges)`);
  const tileList = Object.entries(tiles).map(([i, v]) => `${name(i)} ${v.toFixed(1)}`);
  console.log(`  tiles asked for a second, per gauge still shown by tiles: ${tileList.length ? tileList.join(', ') : 'none'}`);
  console.log(`  stream events a second at a page: median ${median(events).toFixed(1)}, lowest ${Math.min(...events).toFixed(1)} (shared stream: ${after[0].shared})`);
  if (times.length) console.log(`  click to changed picture: p50 ${pct(times, 0.5).toFixed(1)} ms, p95 ${pct(times, 0.95).toFixed(1)} ms`);
  console.log(`  server CPU: ${cpu.toFixed(1)} % of a core in all (${idle.toFixed(1)} % with no page), ${((cpu - idle) / opened.length).toFixed(2)} % per page above that`);
  console.log(`  bytes a second per page: ${(bytes / s / opened.length / 1024).toFixed(1)} KB/s`);
  if (refusedOpens) console.log(`  pages that had to be opened again: ${refusedOpens}`);
  refusedOpens = 0;
}

console.log(`${panel}, ${layout.placements.length} gauges, the recorded flight fed at ${kRate} rows a second; ${pages} page(s)`);
// A full log first: the landing light switch clicked in pairs (it ends as it began) until the cockpit's
// log holds more than a page shows, so that every page opens on a full log and each click adds to it.
{
  const p = layout.placements.find((q) => q.gauge === 'Landing Lights');
  if (p) {
    const a = p.areas[0];
    const x = Math.floor(((a.x + a.width / 2) * p.width) / p.own_width), y = Math.floor(((a.y + a.height / 2) * p.height) / p.own_height);
    for (let k = 0; k < 2 * 400; k += 1) {
      for (const action of ['press', 'release']) {
        await fetch(`${url}api/mouse`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ client: 'bench-log', id: p.id, action, x, y }) });
        await sleep(6);  // within the server's rate for one address
      }
    }
  }
  const log = (await (await fetch(`${url}api/state`)).json()).log;
  console.log(`the log holds ${log.length} entries (a page shows 300)`);
}
const idle = await serverAlone();
console.log(`server alone: ${idle.toFixed(1)} % of a core, ${(rssKB() / 1024).toFixed(1)} MB resident`);

const viewport = { width: 1720, height: 1100 };
let opened = [];
if (!withoutTiles) {
  for (let k = 0; k < pages; k += 1) opened.push(await openPage(await browser.newContext({ viewport })));
  await measure('a context each', opened, idle);
  await Promise.all(opened.map(({ context }) => context.close()));
}

// What the server costs once the page draws every gauge, as far as can be told now: the tiles the page
// still asks for are refused at the browser (those gauges then show nothing).
opened = [];
for (let k = 0; k < pages; k += 1) opened.push(await openPage(await browser.newContext({ viewport }), false));
await measure('a context each, no tiles fetched', opened, idle);
await Promise.all(opened.map(({ context }) => context.close()));

const shared = await browser.newContext({ viewport });
opened = [];
for (let k = 0; k < pages; k += 1) opened.push(await openPage(shared));
await measure(withoutTiles ? 'tabs of one context, no tiles fetched' : 'tabs of one context', opened, idle);
await shared.close();

if (minutes > 0) {
  opened = [];
  for (let k = 0; k < pages; k += 1) opened.push(await openPage(await browser.newContext({ viewport })));
  await Promise.all(opened.map(({ page }) => ready(page)));
  console.log(`\nserver memory, ${pages} pages open (a context each${withoutTiles ? ', no tiles fetched' : ''}) for ${minutes} min, every 30 s (MB resident):`);
  const samples = [];
  const end = Date.now() + minutes * 60000;
  for (;;) {
    samples.push(rssKB() / 1024);
    process.stdout.write(`${samples[samples.length - 1].toFixed(1)} `);
    if (Date.now() >= end) break;
    await sleep(Math.min(30000, end - Date.now()));
  }
  const events = await Promise.all(opened.map(({ page }) => page.evaluate(() => window.bench.events)));
  const half = Math.floor(samples.length / 2);
  const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
  console.log(`\n  first ${samples[0].toFixed(1)} MB, last ${samples[samples.length - 1].toFixed(1)} MB, highest ${Math.max(...samples).toFixed(1)} MB;` +
              ` second half's mean against the first's: ${(mean(samples.slice(half)) - mean(samples.slice(0, half))).toFixed(1)} MB`);
  console.log(`  stream events each page took in all: lowest ${Math.min(...events)}, highest ${Math.max(...events)}`);
}
clearInterval(feeding);
sender.close();

// The floor under the click figures, in the same run: the clicks again with the feed stopped, on a page
// where nothing moves (the page's drawing then costs nothing), and this script's own requests to the
// server and back over loopback, so that what the browser and machine take is told from the page's share.
{
  await sleep(1000);
  const o = await openPage(await browser.newContext({ viewport }));
  await ready(o.page);
  await sleep(1000);
  await o.cdp.send('Network.disable');
  const times = await clicks(o.page);
  const trips = [];
  for (let k = 0; k < 100; k += 1) {
    const t0 = performance.now();
    await (await fetch(`${url}favicon.ico`)).text();  // the server's emptiest answer
    trips.push(performance.now() - t0);
    await sleep(20);
  }
  console.log('\nthe floor, with the feed stopped:');
  console.log(`  click to changed picture on a page where nothing moves: p50 ${pct(times, 0.5).toFixed(1)} ms, p95 ${pct(times, 0.95).toFixed(1)} ms`);
  console.log(`  a request from this script to the server and back: p50 ${pct(trips, 0.5).toFixed(1)} ms, p95 ${pct(trips, 0.95).toFixed(1)} ms`);
  await o.context.close();
}
await browser.close();
process.exit(0);  // the server's pipes would keep this process waiting
