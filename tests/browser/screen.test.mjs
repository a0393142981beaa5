// The cockpit page on a tablet's screen, against a real `gaugehost serve`: at 1024 x 768 the whole
// panel is in view, a tap flips a switch and a touch drag moves a lever on the scaled panel, keys
// switch the lighting, and a server restarted on the same port is seen: the page reloads layout, state
// and log from the new one and says that the cockpit restarted.
//
//   node screen.test.mjs GAUGEHOST PANELFILE [--modules DIR]     (GAUGEHOST.EXE: the Windows build, under Wine)
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';
import { hostCommand, startServe, stopSignal } from './serve.mjs';

const args = process.argv.slice(2);
const modulesAt = args.indexOf('--modules');
const modules = modulesAt >= 0 ? args.splice(modulesAt, 2)[1] : undefined;
const [gaugehost, panelFile] = args;
if (!gaugehost || !panelFile) {
  console.error('usage: node screen.test.mjs GAUGEHOST PANELFILE [--modules DIR]');
  process.exit(2);
}
const serveArgs = modules ? [panelFile, '--modules', modules] : [panelFile];

let { child: server, url } = await startServe(gaugehost, serveArgs);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
const page = await context.newPage();
const layout = await (await fetch(`${url}api/layout`)).json();
const post = (path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
}).then((r) => r.json());

let failures = 0;
async function check(name, body) {
  try {
    const outcome = await body();
    console.log(outcome && outcome.notRun ? `NOT RUN ${name}: ${outcome.notRun}` : `ok ${name}`);
  } catch (e) {
    failures += 1;
    console.log(`FAILED ${name}: ${e.message}`);
  }
}
function expect(condition, what) { if (!condition) throw new Error(what); }
const placement = (gauge) => layout.placements.find((p) => p.gauge === gauge);
async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / p.own_width, y: box.y + ((y + 0.5) * box.height) / p.own_height };
}
async function waitForValue(n, want) {
  await page.waitForFunction(([n, want]) => {
    const input = document.querySelector(`tr[data-variable="${n}"] input[type=text]`);
    return input && input.value === want;
  }, [n, want], { timeout: 5000 });
}
const ended = (child) => new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));

await check('at 1024 x 768 the whole panel is in view', async () => {
  await page.goto(url);
  await page.waitForSelector('#status:text("live")');
  await page.waitForFunction(() => Number(document.body.dataset.scale) > 0);
  const scale = Number(await page.evaluate(() => document.body.dataset.scale));
  expect(scale < 1, `the panel is not scaled (${scale})`);
  const boxes = await page.locator('.window:not(.hidden)').evaluateAll((ws) => ws.map((w) => {
    const r = w.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, name: w.title };
  }));
  expect(boxes.length > 0, 'no window shown');
  for (const b of boxes) {
    expect(b.left >= 0 && b.top >= 0 && b.right <= 1024 && b.bottom <= 768,
      `window "${b.name}" reaches ${b.left},${b.top} to ${b.right},${b.bottom}`);
  }
  return null;
});

await check('a tap flips a switch on the scaled panel', async () => {
  const p = placement('Landing Lights');
  if (!p) return { notRun: 'the panel places no "Landing Lights"' };
  const a = p.areas[0];
  const pt = await pointOf(p, a.x + Math.floor(a.width / 2), a.y + Math.floor(a.height / 2));
  await page.touchscreen.tap(pt.x, pt.y);
  await waitForValue(14, '1');
  return null;
});

await check('a touch drag moves the throttle all the way', async () => {
  const p = placement('Thrust Controls');
  if (!p) return { notRun: 'the panel places no "Thrust Controls"' };
  const lever = p.areas.find((a) => a.flags & 0x00800000);
  const from = await pointOf(p, lever.x + 20, lever.y + lever.height - 1);
  const to = await pointOf(p, lever.x + 20, lever.y);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  await touch('touchStart', from.x, from.y);
  for (let i = 1; i <= 12; i += 1) await touch('touchMove', from.x, from.y + ((to.y - 30 - from.y) * i) / 12);
  await touch('touchEnd');
  await waitForValue(128, '16384');
  return null;
});

await check('N switches the night lighting', async () => {
  await page.locator('body').press('n');
  await page.waitForFunction(() => document.getElementById('night').checked, null, { timeout: 5000 });
  const state = await (await fetch(`${url}api/state`)).json();
  expect(state.night === true, 'the host is not lit for night');
  return null;
});

await check('a restarted server is seen: the page reloads from it and says so', async () => {
  await post('variable', { number: 61, value: 80 });
  await waitForValue(61, '80');
  const run = await page.evaluate(() => cockpitStream.run);
  expect(run, 'the page has not met the server');
  const port = new URL(url).port;
  const gone = ended(server);
  server.kill(stopSignal(gaugehost));
  const { code } = await gone;
  expect(code === 0, `the server with a page open ended with status ${code}`);
  const [command, ...rest] = hostCommand(gaugehost, ['serve', ...serveArgs, '--port', port]);
  server = spawn(command, rest, { stdio: ['ignore', 'ignore', 'inherit'] });
  await page.waitForFunction(() => [...document.querySelectorAll('#log li')].some((li) => li.textContent.includes('cockpit was restarted')),
    null, { timeout: 10000 });
  await page.waitForSelector('#status:text("live")');
  const after = await page.evaluate(() => cockpitStream.run);
  expect(after && after !== run, `the page still holds run ${after}`);
  await waitForValue(61, '0');  // the new server's state, not the old one's
  expect(!(await page.evaluate(() => document.getElementById('night').checked)), 'the old night lighting is still shown');
  return null;
});

await browser.close();
const gone = ended(server);
server.kill(stopSignal(gaugehost));
await gone;
console.log(`${failures} failed`);
process.exit(failures ? 1 : 0);
