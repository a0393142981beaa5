// The page's renderer against the server's: every gauge of every panel given (gauges.js draws them
// all) is drawn on its canvas and compared with the server's tile of the same state, by day and by
// night (and a few of them in the large look), at rest, with its variables at low, middle and high values, below the start and far past the
// end, with a value that is not a number, and failed. The measure is the number of pixels whose colour
// differs by more than a smoothed edge can (kFar in any channel); a gauge passes with at most kMostFar
// of them, and none of them (kMostFarInText) inside the box of a display. To show that the measure sees a needle off by two degrees and a digit that differs, the same
// comparison is made with the page's needles and sprites turned 2 degrees, and with one digit of every
// display changed, and must fail for every gauge that has them.
//
//   node agreement.test.mjs GAUGEHOST PANELFILE... [--modules DIR]
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';

const kFar = 96;
const kMostFar = 12;
// Text stands on whole pixels in both renderers: in a display's box no pixel may be far.
const kMostFarInText = 0;

const args = process.argv.slice(2);
const modulesAt = args.indexOf('--modules');
const modules = modulesAt >= 0 ? args.splice(modulesAt, 2)[1] : undefined;
const [gaugehost, ...panelFiles] = args;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
let failures = 0;
let tilesFetched = 0;
for (const panelFile of panelFiles) await comparePanel(panelFile);
await browser.close();
console.log(`${failures} failed`);
process.exit(failures ? 1 : 0);

async function comparePanel(panelFile) {
  const { child: server, url } = await startServe(gaugehost, modules ? [panelFile, '--modules', modules] : [panelFile]);
  const stop = () => server.kill('SIGTERM');
  process.on('exit', stop);  // the server goes with the test, whatever ends it
  const page = await browser.newPage({ viewport: { width: 1720, height: 1100 } });
  // The page asks for no tile of a gauge it draws: only the test's own requests fetch them.
  page.on('request', (r) => { if (r.url().includes('/api/tile/') && !r.url().includes('&t=')) tilesFetched += 1; });
  const post = (path, body) => fetch(`${url}api/${path}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  }).then((r) => r.json());
  const layout = await (await fetch(`${url}api/layout`)).json();
  const art = await (await fetch(`${url}api/gauges`)).json();
  const name = (i) => layout.placements[i].gauge;
  const all = art.gauges.map((g, i) => i);
  const notDrawn = all.filter((i) => !art.gauges[i].page);
  if (notDrawn.length) {
    failures += 1;
    console.log(`FAILED ${panelFile}: the page does not draw ${notDrawn.map(name).join(', ')}`);
  }
  const drawn = all.filter((i) => art.gauges[i].page);
  const turning = drawn.filter((i) => art.gauges[i].elements.some((e) => e.k === 'needle' || e.k === 'sprite'));

  await page.goto(url);
  await page.waitForFunction((n) => Object.values(gaugeArt.canvases).filter((c) => c.ready).length === n, drawn.length, { timeout: 20000 });
  console.log(`${panelFile}: the page draws ${drawn.length} of ${all.length} gauges`);

  // The far pixels of each drawn gauge: its canvas set on its window's ground as the tile is, against
  // the tile fetched now. The host's values come to rest first (a smoothed pointer takes a while), and
  // the page's moving parts with them.
  async function measure(night, large = false) {
    await page.evaluate(() => new Promise((resolve) => {
      let last = performance.now();
      cockpitStream.listeners.push((changes) => { if (Object.keys(changes).length) last = performance.now(); });
      const quiet = () => (performance.now() - last > 400 ? resolve() : setTimeout(quiet, 50));
      setTimeout(quiet, 100);
    }));
    await page.waitForFunction(() => gaugeArt.dirty.size === 0);
    return page.evaluate(async ([ids, night, large, kFar]) => {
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
        const tile = await createImageBitmap(await (await fetch(`/api/tile/${i}?night=${night ? 1 : 0}&large=${large ? 1 : 0}&t=${Math.random()}`)).blob());
        const theirs = new OffscreenCanvas(p.tile_width, p.tile_height).getContext('2d');
        theirs.drawImage(tile, 0, 0);
        const a = m.getImageData(0, 0, p.tile_width, p.tile_height).data;
        const b = theirs.getImageData(0, 0, p.tile_width, p.tile_height).data;
        // The displays' boxes in tile pixels.
        const g = gaugeArt.gauges[i];
        const sx = p.width / g.width, sy = p.height / g.height;
        const boxes = g.elements.filter((e) => e.k === 'string')
          .map((e) => [e.x * sx, e.y * sy, (e.x + e.box[0]) * sx, (e.y + e.box[1]) * sy]);
        let far = 0, inText = 0;
        for (let k = 0; k < a.length; k += 4) {
          if (Math.max(Math.abs(a[k] - b[k]), Math.abs(a[k + 1] - b[k + 1]), Math.abs(a[k + 2] - b[k + 2])) <= kFar) continue;
          far += 1;
          const x = (k / 4) % p.tile_width + 0.5, y = Math.floor(k / 4 / p.tile_width) + 0.5;
          if (boxes.some(([x0, y0, x1, y1]) => x >= x0 && x < x1 && y >= y0 && y < y1)) inText += 1;
        }
        out[i] = { far, inText };
      }
      return out;
    }, [drawn, night, large, kFar]);
  }
  const agrees = (n) => n.far <= kMostFar && n.inText <= kMostFarInText;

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
    ['rest', null], ['low', 2], ['middle', 60], ['high', 400], ['far past the end', 1e6], ['below the start', -400],
    ['not a number', 'nan'], ['failed, middle', 'failed'],
  ];

  // The large look (every gauge from its larger renderings) at a few of them.
  const looks = [
    { night: false, large: false, states }, { night: true, large: false, states },
    { night: false, large: true, states: states.filter(([, v]) => v === 60 || v === 'failed') },
    { night: true, large: true, states: states.filter(([, v]) => v === 400) },
  ];
  const worst = {};
  for (const { night, large, states: shown } of looks) {
    await post('look', { night, large });
    for (const [state, value] of shown) {
      if (value === 'failed') {
        await setAll(60);
        await setFailures(true);
      } else if (value !== null) {
        await setAll(value);
      }
      const far = await measure(night, large);
      if (value === 'failed') await setFailures(false);
      const bad = Object.entries(far).filter(([, n]) => !agrees(n));
      for (const [i, n] of Object.entries(far)) worst[i] = Math.max(worst[i] || 0, n.far);
      const label = `${night ? 'night' : 'day'}${large ? ', large' : ''}, ${state}`;
      if (bad.length) {
        failures += 1;
        console.log(`FAILED ${label}: ${bad.map(([i, n]) => `${name(i)} ${n.far} far pixels, ${n.inText} in a display`).join('; ')}`);
      } else {
        console.log(`ok ${label}: ${drawn.length} gauges agree`);
      }
    }
  }
  console.log(`most far pixels of any agreeing state, per gauge: ${Object.values(worst).join(' ')}`);

  // The measure's own checks: two degrees off must show, as must one digit changed.
  await post('look', { night: false, large: false });
  await setAll(60);
  const redraw = () => page.evaluate(() => { for (const i of Object.keys(gaugeArt.canvases)) gaugeArt.dirty.add(Number(i)); });
  async function mustSee(what, among) {
    const off = await measure(false);
    const missed = among.filter((i) => agrees(off[i]));
    if (missed.length || !among.length) {
      failures += 1;
      console.log(`FAILED ${what} is not seen for: ${missed.map((i) => `${name(i)} (${off[i].far})`).join('; ') || 'no gauge that has one'}`);
    } else {
      console.log(`ok ${what} is seen in all ${among.length} gauges that have one (fewest far pixels ${Math.min(...among.map((i) => off[i].far))})`);
    }
  }
  await page.evaluate(() => { gaugeArt.angleOffset = 2; });
  await redraw();
  await mustSee('a needle or sprite 2 degrees off', turning);
  await page.evaluate(() => { gaugeArt.angleOffset = 0; });
  // Each display's first digit one more (9 becomes 0), in every gauge that shows a digit now.
  const showingDigits = await page.evaluate((ids) => ids.filter((i) => Object.entries(cockpitStream.poses[i] || {})
    .some(([k, p]) => gaugeArt.gauges[i].elements[k].k === 'string' && p && /\d/.test(p.t || ''))), drawn);
  await page.evaluate(() => { gaugeArt.textOverride = (t) => t.replace(/\d/, (d) => String((Number(d) + 1) % 10)); });
  await redraw();
  await mustSee('a digit that differs', showingDigits);
  await page.evaluate(() => { gaugeArt.textOverride = null; });

  if (tilesFetched) {
    failures += 1;
    console.log(`FAILED the page fetched ${tilesFetched} tiles of gauges it draws`);
  }
  await page.close();
  stop();
}
