// The cockpit flying the real flight model: `gaugehost fly PANEL` starts JSBSim on the project's trainer
// (engine idling on the runway, in real time). A click on the Quenby throttle lever in the page raises
// the engine's rpm in the flight model and the tachometer follows within 2 s; clicks on the flap switch
// lower the flight model's flaps and the flap indicator follows, steadily, as the model moves them;
// the page shows the link and the keys; the hands' route sends only what the map has, within range.
// Then the flight model is killed (-9) mid-flight: the page says it has ended, the instruments hold
// their last reading and the controls still work. Then the trainer in cruise: the nose-up key held
// raises the flight model's pitch.
//
//   node fly.test.mjs GAUGEHOST PANELFILE
import { readdirSync, readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { check, results } from './checks.mjs';

const [gaugehost, panelFile] = process.argv.slice(2);
if (!gaugehost || !panelFile) {
  console.error('usage: node fly.test.mjs GAUGEHOST PANELFILE');
  process.exit(2);
}
setTimeout(() => { console.log('FAILED: the test took more than 100 s'); process.exit(1); }, 100000).unref();

const { child: server, url } = await startServe(gaugehost, [panelFile], [], 'fly');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await (await browser.newContext({ viewport: { width: 1720, height: 1100 } })).newPage();

const layout = await (await fetch(`${url}api/layout`)).json();
const placement = (gauge) => layout.placements.find((p) => p.gauge === gauge);
const variable = (n) => page.evaluate(async (n) => {
  const s = await (await fetch('/api/state')).json();
  return Number(s.variables[n]);
}, n);
async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * p.width) / p.own_width, y: box.y + ((y + 0.5) * p.height) / p.own_height };
}
// Waits until `test` holds for variable n; resolves to the milliseconds it took.
async function waitFor(n, test, timeout) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    if (test(await variable(n))) return Date.now() - start;
    await page.waitForTimeout(20);
  }
  throw new Error(`variable ${n} reads ${await variable(n)} after ${timeout} ms`);
}

// Waits (3 s at most, a loaded machine draws late) until a gauge's picture is no longer `before`.
async function pictureChanges(gauge, before, what) {
  const start = Date.now();
  while (Buffer.compare(before, await gauge.screenshot()) === 0) {
    if (Date.now() - start > 3000) throw new Error(`${what} looks the same`);
    await page.waitForTimeout(100);
  }
}

await check('the page opens on the live link with the keys shown', async () => {
  await page.goto(url);
  await page.waitForFunction(() => /^JSBSim: live, t [0-9.]+ s, last row [0-9.]+ s ago, \d+ rows, 0 dropped/
    .test(document.getElementById('feed').textContent), null, { timeout: 10000 });
  await page.waitForSelector('#flying:not([hidden])');
  const keys = await page.locator('#keys').textContent();
  if (!keys.includes('elevator') || !keys.includes('brakes')) throw new Error(`the keys read "${keys}"`);
});

await check('a throttle click raises the rpm in the flight model and the tachometer follows within 2 s', async () => {
  const p = placement('Thrust_Controls');
  const tach = placement('Tachometer');
  if (!p || !tach) throw new Error(`${panelFile} places no Thrust_Controls and Tachometer`);
  await waitFor(390, (rpm) => rpm > 300, 5000);  // the engine idles
  const idle = await variable(390);
  const before = await page.locator(`.gauge[data-id="${tach.id}"]`).screenshot();
  // Near the top of the throttle's travel: the lever goes almost fully forward.
  const pt = await pointOf(p, 20, 3);
  await page.mouse.click(pt.x, pt.y);
  const took = await waitFor(390, (rpm) => rpm > idle + 400, 2000);
  const lever = await variable(128);
  if (!(lever > 14000)) throw new Error(`the throttle lever reads ${lever}`);
  await pictureChanges(page.locator(`.gauge[data-id="${tach.id}"]`), before, 'the tachometer');
  console.log(`  rpm ${idle.toFixed(0)} -> more than ${(idle + 400).toFixed(0)} in ${took} ms of the click`);
});

await check('the flap switch lowers the flight model\'s flaps and the flap indicator follows them steadily', async () => {
  const p = placement('Flaps');
  if (!p) throw new Error(`${panelFile} places no Flaps`);
  const gauge = page.locator(`.gauge[data-id="${p.id}"]`);
  const before = await gauge.screenshot();
  // The switch's lower half lowers the handle a notch a click: three notches to full.
  const pt = await pointOf(p, p.own_width / 2, (p.own_height * 3) / 4);
  for (let notch = 1; notch <= 3; notch += 1) {
    await page.mouse.click(pt.x, pt.y);
    await waitFor(328, (handle) => handle >= Math.min(16383, notch * 5461), 2000);
  }
  // The flap position is the flight model's alone: read frame after frame as its flaps run down, it
  // never steps back (nothing else moves it: the host's own flap motor leaves it to the model).
  const start = Date.now();
  let last = await variable(329);
  const first = last;
  while (!(last > 16000)) {
    if (Date.now() - start > 10000) throw new Error(`the flaps read ${last} after 10 s`);
    await page.waitForTimeout(20);
    const now = await variable(329);
    if (now < last) throw new Error(`the flap position stepped back from ${last} to ${now}`);
    last = now;
  }
  if (!(first < 16000)) throw new Error(`the flaps read ${first}, full already, as the handle came down`);
  await pictureChanges(gauge, before, 'the flap indicator');
  console.log(`  flaps ${first.toFixed(0)} -> ${last.toFixed(0)} (full) in ${Date.now() - start} ms of the third click`);
});

await check('a hand value beyond its axis is refused and one the map lacks is not sent', async () => {
  const hand = (body) => page.evaluate(async (body) => {
    const r = await fetch('/api/hand', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
    return { status: r.status, body: await r.json() };
  }, body);
  const beyond = await hand({ axis: 'elevator', value: 2 });
  if (beyond.status !== 400) throw new Error(`an elevator of 2 was answered ${beyond.status}`);
  const unknown = await hand({ axis: 'flaperon', value: 0.5 });
  if (unknown.status !== 200 || unknown.body.sent !== false) throw new Error(`an unmapped axis was answered ${JSON.stringify(unknown)}`);
  const elevator = await hand({ axis: 'elevator', value: -0.4 });
  if (elevator.body.sent !== true) throw new Error(`the elevator was answered ${JSON.stringify(elevator)}`);
});

// The processes whose parent is `pid`, by id, with their command names.
function childrenOf(pid) {
  const out = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const parent = Number(stat.slice(close + 2).split(' ')[1]);
      if (parent === pid) out.push({ pid: Number(entry), name: stat.slice(stat.indexOf('(') + 1, close) });
    } catch { /* gone meanwhile */ }
  }
  return out;
}

await check('the flight model killed mid-flight: the page says so, the instruments hold and the controls still work', async () => {
  const model = childrenOf(server.pid).find((c) => c.name.startsWith('JSBSim'));
  if (!model) throw new Error(`gaugehost (${server.pid}) runs no JSBSim: ${JSON.stringify(childrenOf(server.pid))}`);
  process.kill(model.pid, 'SIGKILL');
  await page.waitForFunction(() => document.getElementById('feed').textContent.includes('(the flight model has ended: killed by signal 9)'),
    null, { timeout: 5000 });
  const rpm = await variable(390);
  const frame = async () => page.evaluate(async () => (await (await fetch('/api/state')).json()).frame);
  const before = await frame();
  await page.waitForTimeout(500);
  if (!(await frame() > before)) throw new Error('the cockpit stopped running its frames');
  if (await variable(390) !== rpm) throw new Error(`the tachometer's rpm moved from ${rpm} to ${await variable(390)}`);
  const input = page.locator('tr[data-variable="328"] input[type=text]');
  await input.fill('0');
  await input.press('Enter');
  await waitFor(328, (handle) => handle === 0, 3000);
  const elevator = await page.evaluate(async () => (await (await fetch('/api/hand', { method: 'POST',
    headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ axis: 'elevator', value: 0.1 }) })).json()));
  if (elevator.sent !== false) throw new Error(`a hand for a model gone was answered ${JSON.stringify(elevator)}`);
  if (server.exitCode !== null) throw new Error(`gaugehost ended (${server.exitCode})`);
});

server.kill('SIGTERM');

// In cruise, the nose-up key (the down arrow) held for a second: the page sends the elevator to the
// flight model, which pitches up.
const cruise = new URL('../../flight/aircraft/trainer/cruise.xml', import.meta.url).pathname;
const { child: flying, url: cruiseUrl } = await startServe(gaugehost, [panelFile, '--init', cruise], [], 'fly');
await check('the nose-up key held sends the elevator and the flight model pitches up', async () => {
  const hands = [];
  page.on('request', (r) => { if (r.url().endsWith('/api/hand')) hands.push(JSON.parse(r.postData())); });
  await page.goto(cruiseUrl);
  await page.waitForFunction(() => /^JSBSim: live/.test(document.getElementById('feed').textContent), null, { timeout: 10000 });
  await page.waitForSelector('#flying:not([hidden])');
  await waitFor(61, (kts) => kts > 60, 5000);  // flying
  // Hands off for a second first: how far the pitch goes by itself.
  const free = await variable(78);
  await page.waitForTimeout(1000);
  const level = await variable(78);
  const drift = Math.max(0, level - free);
  await page.keyboard.down('ArrowDown');
  const took = await waitFor(78, (pitch) => pitch > level + 3 + drift, 3000).finally(() => page.keyboard.up('ArrowDown'));
  const pulled = hands.filter((h) => h.axis === 'elevator' && h.value < 0);
  if (!pulled.length) throw new Error(`no nose-up elevator was sent: ${JSON.stringify(hands)}`);
  console.log(`  pitch ${level.toFixed(1)} -> more than ${(level + 3 + drift).toFixed(1)} degrees in ${took} ms (hands off: ` +
    `${(level - free).toFixed(2)} in 1 s), elevator down to ${Math.min(...pulled.map((h) => h.value))}`);
});

await browser.close();
flying.kill('SIGTERM');
process.exit(results.failures ? 1 : 0);
