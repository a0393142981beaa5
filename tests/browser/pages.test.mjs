// Many pages on one `gaugehost serve` at once: six browsers (a context each) and eight tabs of one more
// browser, more tabs than the six connections a browser keeps to one server (its tabs share one stream).
// Every page loads and follows the state: a variable set from outside reaches every page's inspector,
// and a click on the landing light switch in each page in turn changes that switch on every page.
//
//   node pages.test.mjs GAUGEHOST PANELFILE
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';

const [gaugehost, panelFile] = process.argv.slice(2);
if (!gaugehost || !panelFile) {
  console.error('usage: node pages.test.mjs GAUGEHOST PANELFILE');
  process.exit(2);
}
setTimeout(() => { console.log('FAILED: the test took more than 170 s'); process.exit(1); }, 170000).unref();
// As many as a loaded CI machine opens in good time; more tabs than the six connections of a browser.
const kBrowsers = 6, kTabs = 8;
const kWait = 60000;  // for a state to arrive on a slow, loaded machine

const { child: server, url } = await startServe(gaugehost, [panelFile]);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const errors = [];
const retried = [];
let failed = false;
const expect = (ok, why) => {
  if (!ok) {
    console.log(`FAILED: ${why}`);
    failed = true;
  }
};

const started = Date.now();
try {
  const layout = await (await fetch(`${url}api/layout`)).json();
  const lights = layout.placements.find((q) => q.gauge === 'Landing Lights');
  if (!lights) throw new Error(`${panelFile} places no "Landing Lights"`);
  const viewport = { width: 1720, height: 1100 };
  const pages = [];
  const open = async (context, shared) => {
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    // A request that failed is named; the page asks again for what it needs, and fails the test only
    // if it then shows an error or is not ready.
    page.on('requestfailed', (r) => retried.push(`${r.method()} ${new URL(r.url()).pathname}: ${r.failure() ? r.failure().errorText : 'failed'}`));
    // Its pictures are waited for below, with everything else the page needs.
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: kWait * 2 });
    pages.push({ page, shared });
  };
  const one = await browser.newContext({ viewport });
  const contexts = await Promise.all(Array.from({ length: kBrowsers }, () => browser.newContext({ viewport })));
  await Promise.all([...contexts.map((c) => open(c, false)), ...Array.from({ length: kTabs }, () => open(one, true))]);

  console.log(`opened in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  // Every page built and live: its layout, and the state from the stream.
  const built = await Promise.allSettled(pages.map(({ page }) => page.waitForFunction((n) => document.querySelectorAll('.gauge').length === n &&
    typeof cockpitStream !== 'undefined' && cockpitStream.state && document.getElementById('status').textContent === 'live',
  layout.placements.length, { timeout: kWait * 2 })));
  const unbuilt = built.map((r, k) => (r.status === 'rejected' ? k : -1)).filter((k) => k >= 0);
  if (unbuilt.length) {
    const what = await Promise.all(unbuilt.map((k) => pages[k].page.evaluate(() => ({
      gauges: document.querySelectorAll('.gauge').length, stream: typeof cockpitStream !== 'undefined' && Boolean(cockpitStream.state),
      status: document.getElementById('status').textContent,
      canvases: typeof gaugeArt === 'undefined' ? 'none' : `${Object.values(gaugeArt.canvases).filter((c) => c.ready).length}/${Object.values(gaugeArt.canvases).length}`,
    }))));
    throw new Error(`pages ${unbuilt} never came up: ${JSON.stringify(what)}`);
  }
  const shared = await Promise.all(pages.map(({ page }) => page.evaluate(() => cockpitStream.shared)));
  expect(shared.slice(kBrowsers).every(Boolean), `the tabs of one browser do not share its stream: ${shared}`);

  console.log(`ready in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  // A variable set from outside: every page's inspector shows it.
  const set = await fetch(`${url}api/variable`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ number: 61, value: '87' }),
  });
  expect(set.ok, `the variable was not set: ${set.status}`);
  const shown = await Promise.allSettled(pages.map(({ page }) => page.waitForFunction(() => {
    const input = document.querySelector('tr[data-variable="61"] input[type=text]');
    return input && Number(input.value) === 87;
  }, null, { timeout: kWait })));
  const missed = shown.map((r, k) => (r.status === 'rejected' ? k : -1)).filter((k) => k >= 0);
  expect(missed.length === 0, `pages ${missed} never showed variable 61 at 87`);

  // A click in each page in turn: the switch changes on every page, the one clicked and the rest.
  const a = lights.areas[0];
  const poseOf = (page) => page.evaluate((id) => JSON.stringify(cockpitStream.poses[id]), lights.id);
  for (const [k, { page }] of pages.entries()) {
    const before = await poseOf(page);
    const box = await page.locator(`.gauge[data-id="${lights.id}"]`).boundingBox();
    await page.mouse.move(box.x + ((a.x + a.width / 2) * box.width) / lights.own_width,
      box.y + ((a.y + a.height / 2) * box.height) / lights.own_height);
    await page.mouse.down();
    await page.mouse.up();
    const changed = await Promise.allSettled(pages.map((p) => p.page.waitForFunction(([id, before]) =>
      JSON.stringify(cockpitStream.poses[id]) !== before, [lights.id, before], { timeout: kWait })));
    const unchanged = changed.map((r, j) => (r.status === 'rejected' ? j : -1)).filter((j) => j >= 0);
    expect(unchanged.length === 0, `a click in page ${k} did not change the switch on pages ${unchanged}`);
    if (unchanged.length) break;
  }
  console.log(`clicked in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (retried.length) console.log(`  ${retried.length} requests failed and were asked again: ${retried.slice(0, 5).join('; ')}`);
  expect(errors.length === 0, `errors in the pages: ${errors.slice(0, 5).join('; ')}`);
} catch (e) {
  console.log(`FAILED: ${e.stack || e}`);
  failed = true;
} finally {
  await browser.close();
  server.kill('SIGTERM');
}
if (!failed) console.log(`passed: ${kBrowsers} browsers and ${kTabs} tabs of one more followed the state and answered clicks`);
process.exit(failed ? 1 : 0);
