// The Windows cockpit server, gaugehost.exe under Wine with the Windows modules, driven from a page in
// headless Chromium. That build paints no tiles: its layout says so, /api/tile refuses, the page asks
// for none and draws every gauge on its canvas, moving images, sprites and displays included, each in
// every look from the windows the server finds for its moving parts. A click, a drag on a lever and a
// held knob are checked through the host's state and the canvas; the Winsock edge keeps a client from
// holding more connections than it may or a request half sent for long; Ctrl-C stops it.
//
// With --against, the native server of the same panel (with its own modules) is asked for what its
// page draws from, which the agreement test compares with its tiles: the Windows server must give the
// page the same.
//
//   node windows.test.mjs GAUGEHOST.EXE PANELFILE [--modules DIR] [--against GAUGEHOST]   (WINEPREFIX set by the caller)
import { connect } from 'node:net';
import { chromium } from 'playwright-core';
import { startServe, stopSignal } from './serve.mjs';
import { check, expect, dragLever, results } from './checks.mjs';

const args = process.argv.slice(2);
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : undefined;
};
const modules = option('--modules');
const native = option('--against');
const [gaugehost, panelFile] = args;
if (!gaugehost || !panelFile) {
  console.error('usage: node windows.test.mjs GAUGEHOST.EXE PANELFILE [--modules DIR] [--against GAUGEHOST]');
  process.exit(2);
}

const { child: server, url } = await startServe(gaugehost, modules ? [panelFile, '--modules', modules] : [panelFile]);
const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 1720, height: 1100 } });
const consoleErrors = [];
page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', (e) => consoleErrors.push(e.message));
const tilesAsked = [];
page.on('request', (r) => { if (r.url().includes('/api/tile/')) tilesAsked.push(r.url()); });

const layout = await (await fetch(`${url}api/layout`)).json();
const art = await (await fetch(`${url}api/gauges`)).json();
const placement = (gauge) => layout.placements.find((p) => p.gauge === gauge);
const state = async () => (await fetch(`${url}api/state`)).json();
async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / p.own_width, y: box.y + ((y + 0.5) * box.height) / p.own_height };
}
const middle = (a) => [a.x + Math.floor(a.width / 2), a.y + Math.floor(a.height / 2)];
// Waits for the host's state to hold `want` as variable n's text.
async function waitForVariable(n, want) {
  const until = Date.now() + 5000;
  let last;
  while (Date.now() < until) {
    last = (await state()).variables[n];
    if (last === want) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`variable ${n} reads ${last}, not ${want}`);
}
// The pixels of the canvas the page draws placement `id` on.
const canvasOf = (id) => page.evaluate((id) => {
  const c = gaugeArt.canvases[id];
  return c && c.ready ? c.canvas.toDataURL() : null;
}, id);
async function waitForCanvasChange(p, before) {
  await page.waitForFunction(([id, before]) => {
    const c = gaugeArt.canvases[id];
    return c && c.ready && c.canvas.toDataURL() !== before;
  }, [p.id, before], { timeout: 5000 });
}
function pageDrawn(gauge) {
  const p = placement(gauge);
  expect(p, `the panel places no "${gauge}"`);
  expect(art.gauges[p.id].page, `the page does not draw "${gauge}"`);
  return p;
}

await check('the layout says that no tiles are painted, and a tile is refused with a JSON error', async () => {
  expect(layout.tiles === false, `tiles: ${layout.tiles}`);
  const r = await fetch(`${url}api/tile/0`);
  expect(r.status === 404, `status ${r.status}`);
  const body = await r.json();
  expect(/paints no tiles/.test(body.error), `error: ${body.error}`);
});

await check('the page is given every gauge to draw, every moving image with its window in each look', async () => {
  expect(art.gauges.length === layout.placements.length, `${art.gauges.length} gauges for ${layout.placements.length} placements`);
  const notDrawn = art.gauges.map((g, i) => (g.page ? null : layout.placements[i].gauge)).filter(Boolean);
  expect(notDrawn.length === 0, `the page does not draw ${notDrawn.join(', ')}`);
  const kinds = new Set(art.gauges.flatMap((g) => g.elements.map((e) => e.k)));
  for (const k of ['moving image', 'sprite', 'string']) expect(kinds.has(k), `no gauge of the panel has a ${k}`);
  const looks = ['0:0', '0:1', '1:0', '1:1'];
  const windowless = art.gauges.flatMap((g, i) => g.elements.filter((e) => e.k === 'moving image' && !looks.every((l) => e.w[l]))
    .map(() => layout.placements[i].gauge));
  expect(windowless.length === 0, `moving images without a window in every look: ${windowless.join(', ')}`);
  const masked = art.gauges.some((g) => g.elements.some((e) => e.k === 'sprite' && e.w['0:0'] && e.w['0:0'].mask));
  expect(masked, 'no sprite is seen through the opening of its face');
});

await check('the page is given what the native server gives its page: the same trees, windows and display tables', async () => {
  if (!native) return { notRun: 'no native server given (--against)' };
  const { child, url: nativeUrl } = await startServe(native, [panelFile]);
  try {
    const theirs = await (await fetch(`${nativeUrl}api/gauges`)).json();
    const differ = art.gauges.map((g, i) => (JSON.stringify(g) === JSON.stringify(theirs.gauges[i]) ? null : layout.placements[i].gauge))
      .filter(Boolean);
    expect(art.gauges.length === theirs.gauges.length, `${art.gauges.length} gauges here, ${theirs.gauges.length} there`);
    expect(differ.length === 0, `gauges given otherwise: ${differ.join(', ')}`);
    const tables = (a) => JSON.stringify({ ...a, gauges: undefined });
    expect(tables(art) === tables(theirs), 'the display tables differ');
    // And the same pictures: each gauge's face, by day, large and lit where its module has them.
    const bytes = async (base, i, id) => Buffer.from(await (await fetch(`${base}api/bitmap/${i}/${id}`)).arrayBuffer());
    const otherwise = [];
    for (const [i, g] of art.gauges.entries()) {
      const b = g.elements[0].b;
      for (const id of [b, ...(g.elements[0].big.includes(b) ? [b + 500] : []), ...(g.elements[0].lit.includes(b) ? [b + 40500] : [])]) {
        if (!(await bytes(url, i, id)).equals(await bytes(nativeUrl, i, id))) otherwise.push(`${layout.placements[i].gauge} ${id}`);
      }
    }
    expect(otherwise.length === 0, `bitmaps that differ: ${otherwise.join(', ')}`);
  } finally {
    child.kill(stopSignal(native));
  }
  return null;
});

await check('the page opens live and shows every gauge on its canvas, none blank', async () => {
  await page.goto(url);
  await page.waitForSelector('#status:text("live")', { timeout: 15000 });
  const all = layout.placements.length;
  await page.waitForFunction((n) => Object.values(gaugeArt.canvases).filter((c) => c.ready && !c.canvas.hidden).length === n, all, { timeout: 30000 });
  // A canvas drawn on has opaque pixels; one the page gave up on stays transparent.
  const blank = await page.evaluate(() => Object.entries(gaugeArt.canvases).filter(([, c]) => {
    const { width, height } = c.canvas;
    const px = c.ctx.getImageData(0, 0, width, height).data;
    for (let k = 3; k < px.length; k += 4) if (px[k] === 255) return false;
    return true;
  }).map(([i]) => Number(i)));
  expect(blank.length === 0, `blank canvases: ${blank.map((i) => layout.placements[i].gauge).join(', ')}`);
});

await check('a click on the landing light switch sets its variable and redraws its canvas', async () => {
  const p = pageDrawn('Landing Lights');
  const before = await canvasOf(p.id);
  const [x, y] = middle(p.areas[0]);
  const pt = await pointOf(p, x, y);
  await page.mouse.click(pt.x, pt.y);
  await waitForVariable(14, '1');
  await waitForCanvasChange(p, before);
});

await check('a drag takes the throttle lever to full and its canvas follows', async () => {
  const p = pageDrawn('Thrust Controls');
  const before = await canvasOf(p.id);
  const lever = p.areas.find((a) => a.flags & layout.mouse_words.drag);
  const from = await pointOf(p, lever.x + 20, lever.y + lever.height - 1);
  const to = await pointOf(p, lever.x + 20, lever.y);
  await dragLever(page, from, to);
  await waitForVariable(128, '16384');
  await waitForCanvasChange(p, before);
});

await check('a knob held down goes on turning: more than one click does', async () => {
  const p = placement('Altimeter');
  expect(p, 'the panel places no "Altimeter"');
  const knob = p.areas.find((a) => a.flags & layout.mouse_words.held);
  expect(knob, 'the altimeter has no knob that repeats when held');
  const pt = await pointOf(p, ...middle(knob));
  const setting = async () => Number.parseFloat((await state()).variables[p.variables[0]]);
  const start = await setting();
  await page.mouse.move(pt.x, pt.y);
  await page.mouse.down();
  await page.mouse.up();
  await page.waitForTimeout(300);
  const clicked = await setting();
  const step = Math.abs(clicked - start);
  expect(step > 0, `a click left the setting at ${clicked}`);
  await page.mouse.down();
  await page.waitForTimeout(1500);  // repeats from 0.4 s, every 0.1 s
  await page.mouse.up();
  await page.waitForTimeout(300);
  const held = await setting();
  expect(Math.abs(held - clicked) >= 4 * step - 1e-9, `held 1.5 s it turned ${Math.abs(held - clicked)}, a click ${step}`);
});

await check('the page asked for no tile and logged no error', async () => {
  expect(tilesAsked.length === 0, `tiles asked: ${tilesAsked.slice(0, 3).join(', ')}`);
  expect(consoleErrors.length === 0, consoleErrors.join('; '));
});

// Raw connections from this address, each sending `text` (maybe nothing); resolves to what each got
// back before the server closed it or `ms` passed.
function connections(count, text, ms) {
  const { hostname, port } = new URL(url);
  return Promise.all(Array.from({ length: count }, () => new Promise((resolve) => {
    const s = connect(Number(port), hostname);
    let got = '';
    const t0 = Date.now();
    const timer = setTimeout(() => { s.destroy(); resolve({ got, closed: false, ms: Date.now() - t0 }); }, ms);
    s.on('connect', () => { if (text) s.write(text); });
    s.on('data', (d) => { got += d; });
    s.on('close', () => { clearTimeout(timer); resolve({ got, closed: true, ms: Date.now() - t0 }); });
    s.on('error', () => {});
  })));
}

// A connection counts toward its address's share (128) from its request's first byte: one that has
// sent nothing yet is a browser's early connection, and counts toward nothing.
await check('a client holding its share of half-sent requests is refused another with 429', async () => {
  const silent = connections(128, 'GET /api/state HTTP/1.1\r\n', 4000);
  await new Promise((r) => setTimeout(r, 1500));
  const [extra] = await connections(1, 'GET /api/state HTTP/1.1\r\n', 2000);
  expect(extra.closed && extra.got.startsWith('HTTP/1.1 429'), `the extra connection got "${extra.got.slice(0, 40)}"`);
  await silent;
  // Their share back, the address is served again.
  const r = await fetch(`${url}api/state`);
  expect(r.status === 200, `then a request got ${r.status}`);
});

// A client that sends a request's headers a byte every 200 ms, never ending them: each read is quick,
// only the request's deadline (10 s) ends it.
function trickle(ms) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve) => {
    const s = connect(Number(port), hostname);
    const text = 'GET /api/state HTTP/1.1\r\nX-Slow: ' + 'a'.repeat(200);
    let at = 0, got = '';
    const t0 = Date.now();
    const drip = setInterval(() => { if (at < text.length) s.write(text[at++]); }, 200);
    const done = (closed) => { clearInterval(drip); clearTimeout(timer); s.destroy(); resolve({ got, closed, ms: Date.now() - t0 }); };
    const timer = setTimeout(() => done(false), ms);
    s.on('data', (d) => { got += d; });
    s.on('close', () => done(true));
    s.on('error', () => {});
  });
}

await check('a request half sent is answered 400 once the read timeout (5 s) has passed, and one sent a byte at a time once its deadline (10 s) has', async () => {
  const [[half], slow] = await Promise.all([connections(1, 'GET /api/state HTTP/1.1\r\nHost: ', 7500), trickle(14000)]);
  expect(half.got.startsWith('HTTP/1.1 400'), `the half-sent request after ${half.ms} ms got "${half.got.slice(0, 40)}"`);
  expect(slow.got.startsWith('HTTP/1.1 400') || slow.closed, `the trickling request is still served after ${slow.ms} ms`);
  expect(slow.ms >= 9000, `the trickling request was cut after ${slow.ms} ms, before its deadline`);
});

await browser.close();
await check('Ctrl-C stops the server cleanly', async () => {
  server.kill(stopSignal(gaugehost));
  const { code, signal } = await exited;
  expect(code === 0, `it ended with status ${code}${signal ? `, signal ${signal}` : ''}`);
});
console.log(`${results.failures} failed`);
process.exit(results.failures ? 1 : 0);
