// The page's renderer against the server's: every gauge the page draws itself (gauges.js) is drawn on
// its canvas and compared with the server's tile of the same state, by day and by night, at rest, with
// its variables at low, middle and high values, with a value that is not a number, and failed. The measure is
// the number of pixels whose colour differs by more than a smoothed edge can (kFar in any channel);
// a gauge passes with at most kMostFar of them. To show that the measure sees a needle off by two
// degrees, the same comparison is made once with the page's needles turned 2 degrees and must fail
// for every gauge with a needle.
//
//   node agreement.test.mjs GAUGEHOST PANELFILE [--modules DIR]
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';

const kFar = 96;
const kMostFar = 12;

const args = process.argv.slice(2);
const modulesAt = args.indexOf('--modules');
const modules = modulesAt >= 0 ? args.splice(modulesAt, 2)[1] : undefined;
const [gaugehost, panelFile] = args;
const { child: server, url } = await startServe(gaugehost, modules ? [panelFile, '--modules', modules] : [panelFile]);
process.on('exit', () => server.kill('SIGTERM'));  // the server goes with the test, whatever ends it
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 1720, height: 1100 } });
const post = (path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
}).then((r) => r.json());
const layout = await (await fetch(`${url}api/layout`)).json();
const art = await (await fetch(`${url}api/gauges`)).json();
const drawn = art.gauges.map((g, i) => (g.page ? i : -1)).filter((i) => i >= 0);
const withNeedle = drawn.filter((i) => art.gauges[i].elements.some((e) => e.k === 'needle'));

await page.goto(url);
await page.waitForFunction((n) => Object.values(gaugeArt.canvases).filter((c) => c.ready).length === n, drawn.length, { timeout: 20000 });

// The far pixels of each drawn gauge: its canvas set on its window's ground as the tile is, against
// the tile fetched now.
async function measure(night) {
  await page.waitForTimeout(400);  // the host's needles come to rest, the page's turn to them
  await page.waitForFunction(() => gaugeArt.dirty.size === 0);
  return page.evaluate(async ([ids, night, kFar]) => {
    const lay = await (await fetch('/api/layout')).json();
    const out = {};
    for (const i of ids) {
      const p = lay.placements[i];
      const w = lay.panels[p.panel].windows[p.window];
      const mine = new OffscreenCanvas(p.tile_width, p.tile_height);
      const m = mine.getContext('2d');
      m.fillStyle = w.colour;
      m.fillRect(0, 0, p.tile_width, p.tile_height);
      m.imageSmoothingQuality = 'low';
      m.drawImage(gaugeArt.canvases[i].canvas, 0, 0, p.width, p.height);
      const tile = await createImageBitmap(await (await fetch(`/api/tile/${i}?night=${night ? 1 : 0}&large=0&t=${Math.random()}`)).blob());
      const theirs = new OffscreenCanvas(p.tile_width, p.tile_height).getContext('2d');
      theirs.drawImage(tile, 0, 0);
      const a = m.getImageData(0, 0, p.tile_width, p.tile_height).data;
      const b = theirs.getImageData(0, 0, p.tile_width, p.tile_height).data;
      let far = 0;
      for (let k = 0; k < a.length; k += 4) {
        if (Math.max(Math.abs(a[k] - b[k]), Math.abs(a[k + 1] - b[k + 1]), Math.abs(a[k + 2] - b[k + 2])) > kFar) far += 1;
      }
      out[i] = far;
    }
    return out;
  }, [drawn, night, kFar]);
}

const variables = [...new Set(drawn.flatMap((i) => layout.placements[i].variables))];
async function setAll(value) {
  for (const number of variables) {
    const r = await post('variable', { number, value });
    // An integer variable holds no NaN, and a variable with a range refuses what lies beyond it: it
    // keeps what it had.
    if (r.error && !/is not one|takes .* not/.test(r.error)) throw new Error(`variable ${number}: ${r.error}`);
  }
}
// The failure keys the modules' failure lists name lie well below this; every one is set at once.
const kFailureKeys = 64;
async function setFailures(on) {
  for (let key = 1; key <= kFailureKeys; key += 1) await post('failure', { key, on });
}
const states = [
  ['rest', null], ['low', 2], ['middle', 60], ['high', 400], ['far past the end', 1e6], ['not a number', 'nan'],
  ['failed, middle', 'failed'],
];

let failures = 0;
const worst = {};
for (const night of [false, true]) {
  await post('look', { night });
  for (const [name, value] of states) {
    if (value === 'failed') {
      await setAll(60);
      await setFailures(true);
    } else if (value !== null) {
      await setAll(value);
    }
    const far = await measure(night);
    if (value === 'failed') await setFailures(false);
    const bad = Object.entries(far).filter(([, n]) => n > kMostFar);
    for (const [i, n] of Object.entries(far)) worst[i] = Math.max(worst[i] || 0, n);
    const label = `${night ? 'night' : 'day'}, ${name}`;
    if (bad.length) {
      failures += 1;
      console.log(`FAILED ${label}: ${bad.map(([i, n]) => `${layout.placements[i].gauge} ${n} far pixels`).join('; ')}`);
    } else {
      console.log(`ok ${label}: ${drawn.length} gauges agree`);
    }
  }
}
console.log(`most far pixels of any agreeing state, per gauge: ${Object.values(worst).join(' ')}`);

// The measure's own check: two degrees off must show.
await post('look', { night: false });
await setAll(60);
await page.evaluate(() => { gaugeArt.angleOffset = 2; for (const i of Object.keys(gaugeArt.canvases)) gaugeArt.dirty.add(Number(i)); });
const off = await measure(false);
const missed = withNeedle.filter((i) => off[i] <= kMostFar);
if (missed.length || !withNeedle.length) {
  failures += 1;
  console.log(`FAILED a needle 2 degrees off is not seen for: ${missed.map((i) => `${layout.placements[i].gauge} (${off[i]})`).join('; ') || 'no gauge with a needle'}`);
} else {
  console.log(`ok a needle 2 degrees off is seen in all ${withNeedle.length} gauges with needles (fewest far pixels ${Math.min(...withNeedle.map((i) => off[i]))})`);
}

await browser.close();
server.kill('SIGTERM');
console.log(`${failures} failed`);
process.exit(failures ? 1 : 0);
