// The cockpit page on a tablet's and a phone's screen, against a real `gaugehost serve`: at 1024 x 768
// and at a phone's 390 x 844 and 844 x 390 the whole panel is in view with no sideways scrolling (on a
// phone the inspector is folded away behind its button, which opens it); a tap flips a switch, a touch
// drag moves a lever and a finger held on a knob turns it on repeat as a held mouse button does, and
// stops when lifted, whatever a second finger does or when the touch is cancelled; the full-screen
// button and the keys; and a server restarted on the same port is seen: the page reloads layout,
// state and log from the new one and says that the cockpit restarted.
//
//   node screen.test.mjs GAUGEHOST PANELFILE... [--modules DIR]     (GAUGEHOST.EXE: the Windows build, under Wine)
import { spawn } from 'node:child_process';
import { chromium } from 'playwright-core';
import { hostCommand, hostGone, startServe, stopSignal } from './serve.mjs';
import { check, expect, results } from './checks.mjs';

const args = process.argv.slice(2);
const modulesAt = args.indexOf('--modules');
const modules = modulesAt >= 0 ? args.splice(modulesAt, 2)[1] : undefined;
const [gaugehost, ...panelFiles] = args.filter((a) => !a.startsWith('--'));
if (!gaugehost || !panelFiles.length) {
  console.error('usage: node screen.test.mjs GAUGEHOST PANELFILE... [--modules DIR]');
  process.exit(2);
}
const serveArgs = modules ? [...panelFiles, '--modules', modules] : panelFiles;

let { child: server, url } = await startServe(gaugehost, serveArgs);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
const page = await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(e.message));
const layout = await (await fetch(`${url}api/layout`)).json();
const post = (path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
}).then((r) => r.json());
// The host's state after frame `since` (waiting for one), with the log entries after entry `log`.
const state = (since = 0, log = 0) => fetch(`${url}api/state?since=${since}&wait=1000&log=${log}`).then((r) => r.json());

const placement = (gauge) => layout.placements.find((p) => p.gauge === gauge);
async function pointOf(p, x, y, on = page) {
  const box = await on.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / p.own_width, y: box.y + ((y + 0.5) * box.height) / p.own_height };
}
const middleOf = (p, a, on) => pointOf(p, a.x + Math.floor(a.width / 2), a.y + Math.floor(a.height / 2), on);
async function waitForValue(n, want, on = page) {
  await on.waitForFunction(([n, want]) => {
    const input = document.querySelector(`tr[data-variable="${n}"] input[type=text]`);
    return input && input.value === want;
  }, [n, want], { timeout: 10000 });
}
const ended = (child) => new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));

// Every gauge of the shown panel that is shown lies inside the viewport, and the page does not scroll
// sideways. The viewport is the one the page lays out in: a phone's browser that ignored the page's
// viewport tag would lay it out 980 px wide and zoom it out.
async function wholePanelInView(on, width, height) {
  const seen = await on.evaluate(() => ({
    scale: Number(document.body.dataset.scale),
    innerWidth, scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
    gauges: [...document.querySelectorAll('.panel:not([hidden]) .window:not(.hidden) .gauge')].map((g) => {
      const r = g.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, name: g.dataset.gauge };
    }),
  }));
  expect(seen.innerWidth === width, `the page is laid out ${seen.innerWidth} px wide in a ${width} px viewport`);
  expect(seen.scrollWidth <= seen.clientWidth, `the page scrolls sideways: ${seen.scrollWidth} px in ${seen.clientWidth}`);
  expect(seen.scale > 0 && seen.scale < 1, `the panel is not scaled (${seen.scale})`);
  expect(seen.gauges.length > 0, 'no gauge shown');
  for (const b of seen.gauges) {
    expect(b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height,
      `gauge "${b.name}" reaches ${b.left},${b.top} to ${b.right},${b.bottom}`);
  }
  return seen;
}
// The stack's and the compass's windows shown, so that their gauges are in view too.
async function showWindows(on, numbers) {
  for (const number of numbers) await post('window', { number, shown: true });
  await on.waitForFunction((numbers) => numbers.every((n) => document.querySelector(`.window[data-window="${n}"]:not(.hidden)`)),
    numbers, { timeout: 10000 });
}

await check('at 1024 x 768 the whole panel is in view', async () => {
  await page.goto(url);
  await page.waitForSelector('#status:text("live")');
  await page.waitForFunction(() => Number(document.body.dataset.scale) > 0);
  await showWindows(page, [50, 75]);
  await wholePanelInView(page, 1024, 768);
  expect(await page.locator('#inspector').isVisible(), 'the inspector is folded away on a tablet');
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

// A knob held: the COM 1 inner knob's up half on the first radio, which steps the standby frequency at
// the press and then on repeat while the button is held (the radios need power: ready for take-off).
const radio = placement('Ravelle Nav-Comm 1');
const comUp = radio && radio.areas.find((a) => a.area === 11);
const kComUp = '0x10383';
const kSecond = 18;  // host frames a second
// Every key event the host has logged after entry `seq`.
const keyEvents = async (seq) => (await state(0, seq)).log.filter((e) => e.kind === 'key event');
const lastSeq = async () => { const log = (await state(0, 0)).log; return log.length ? log[log.length - 1].seq : 0; };
// Host frames, counted by the host: a slow machine holds longer in real time, not fewer frames.
async function untilFrame(frame) {
  for (let s = await state(); ; s = await state(s.frame)) if (s.frame >= frame) return s;
}
// The page has nothing left to send: its press, moves and release have all been answered.
const pageSent = (on = page) => on.waitForFunction(() => queue.length === 0 && !sending, null, { timeout: 10000 });
// Waits (ten seconds at most) until the log holds `count` steps of the knob after entry `seq`;
// resolves to them.
async function untilSteps(seq, count) {
  const giveUp = Date.now() + 10000;
  for (;;) {
    const steps = (await keyEvents(seq)).filter((e) => e.text.startsWith(kComUp));
    if (steps.length >= count) return steps;
    expect(Date.now() < giveUp, `the knob stepped ${steps.length} times, not ${count}`);
    await state((await state()).frame);
  }
}
// Nothing more turns in the second after everything the page sent was answered.
async function noMoreSteps(what) {
  await pageSent();
  const seq = await lastSeq();
  const { frame } = await state();
  await untilFrame(frame + kSecond);
  const later = await keyEvents(seq);
  expect(!later.length, `${what}, the host still steps: ${later.map((e) => e.text).join('; ')}`);
}
let cdp = null;
// Touches through the browser's input layer: a start lists the fingers down after it, an end the
// fingers it lifts (none: all of them).
const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

const kHolds = [
  { name: 'a held mouse button', down: async (pt) => { await page.mouse.move(pt.x, pt.y); await page.mouse.down(); }, up: () => page.mouse.up() },
  { name: 'a finger held', down: (pt) => touch('touchStart', [{ x: pt.x, y: pt.y, id: 1 }]), up: () => touch('touchEnd', []) },
];
for (const hold of kHolds) {
  await check(`${hold.name} on a knob for a second turns it on repeat and stops when let go`, async () => {
    if (!comUp) return { notRun: 'the panel places no "Ravelle Nav-Comm 1" with its COM knob' };
    cdp = cdp || await context.newCDPSession(page);
    await post('start', { state: 'ready-for-take-off' });
    await showWindows(page, [50]);
    const seq = await lastSeq();
    await hold.down(await middleOf(radio, comUp));
    const [first] = await untilSteps(seq, 1);
    await untilFrame(first.frame + kSecond);
    await hold.up();
    await pageSent();
    const steps = (await keyEvents(seq)).filter((e) => e.text.startsWith(kComUp));
    expect(steps.length >= 5, `a second's hold stepped ${steps.length} times: ${steps.map((e) => e.text).join('; ')}`);
    const shown = steps[steps.length - 1].text.match(/= ([\d.]+)$/)[1];
    await waitForValue(617, shown);
    await noMoreSteps('let go');
    return null;
  });
}

// Fingers that never leave the knob held: a second finger is not a second press, and the held button
// is let go when its own finger lifts or the touch is cancelled.
const kFingers = [
  { name: 'a second finger on another radio while the first holds, lifted first',
    run: async (knob, other) => {
      await touch('touchStart', [knob, other]);
      await touch('touchEnd', [other]);
      await touch('touchEnd', []);
    } },
  { name: 'the holding finger lifted while a second stays down',
    run: async (knob, other) => {
      await touch('touchStart', [knob, other]);
      await touch('touchEnd', [knob]);
      await noMoreSteps('with the holding finger lifted');
      await touch('touchEnd', []);
    } },
  { name: 'the touch cancelled', run: () => touch('touchCancel', []) },
];
for (const fingers of kFingers) {
  await check(`a held knob and ${fingers.name}: no button stays held`, async () => {
    const other = placement('Ravelle Nav-Comm 2');
    if (!comUp || !other) return { notRun: 'the panel places no two Ravelle radios' };
    cdp = cdp || await context.newCDPSession(page);
    const knob = { ...await middleOf(radio, comUp), id: 1 };
    const second = { ...await middleOf(other, other.areas.find((a) => a.area === 11)), id: 2 };
    const seq = await lastSeq();
    await touch('touchStart', [knob]);
    await untilSteps(seq, 2);  // held: it repeats
    await fingers.run(knob, second);
    await noMoreSteps('with every finger lifted');
    const others = (await keyEvents(seq)).filter((e) => !e.text.startsWith(kComUp));
    expect(!others.length, `the second finger pressed too: ${others.map((e) => e.text).join('; ')}`);
    return null;
  });
}

// Waits (ten seconds at most) until the host's state passes `test`.
async function untilHost(test, what) {
  const giveUp = Date.now() + 10000;
  for (let s = await state(); !test(s); s = await state(s.frame)) expect(Date.now() < giveUp, what);
}

// The keys, each pressed twice: on, then back off.
const kKeys = [
  { key: 'n', what: 'the night lighting', shown: () => document.getElementById('night').checked, host: (s) => s.night },
  { key: 'l', what: 'the large renderings', shown: () => document.getElementById('large').checked, host: (s) => s.large },
  { key: 'i', what: 'the inspector folded away', shown: () => !document.getElementById('inspector').checkVisibility() },
  { key: '2', back: '1', what: 'the second panel', shown: () => !document.querySelector('.panel[data-panel="1"]').hidden },
];
for (const k of kKeys) {
  const back = k.back || k.key;
  await check(`${k.key.toUpperCase()} switches ${k.what} on, and ${back.toUpperCase()} off`, async () => {
    if (k.back && layout.panels.length < 2) return { notRun: 'one panel served' };
    for (const [press, want] of [[k.key, true], [back, false]]) {
      await page.locator('body').press(press);
      await page.waitForFunction(`(${k.shown})() === ${want}`, null, { timeout: 10000 });
      if (k.host) await untilHost((s) => k.host(s) === want, `after ${press.toUpperCase()} the host's ${k.what} is not ${want ? 'on' : 'off'}`);
    }
    return null;
  });
}

await check('a key typed into a field is not a shortcut', async () => {
  await page.locator('#variable-filter').fill('');
  await page.locator('#variable-filter').press('n');
  await page.locator('#variable-filter').press('i');
  const { night } = await state();
  expect(!night, 'N typed into the filter switched the night lighting');
  expect(await page.locator('#inspector').isVisible(), 'I typed into the filter folded the inspector away');
  expect(await page.locator('#variable-filter').inputValue() === 'ni', 'the filter did not take the letters');
  await page.locator('#variable-filter').fill('');
  return null;
});

await check('the full-screen button enters and leaves full screen and says which', async () => {
  const button = page.locator('#fullscreen');
  if (!(await page.evaluate(() => document.fullscreenEnabled))) {
    expect(!(await button.isVisible()), 'the button is shown where the browser offers no full screen');
    return { notRun: 'this browser offers no full screen' };
  }
  expect(await button.isVisible(), 'no full-screen button');
  expect(/\bF\b/.test(await button.getAttribute('title')), 'the button does not name its key');
  const inFullScreen = (want) => page.waitForFunction((want) => Boolean(document.fullscreenElement) === want &&
    document.getElementById('fullscreen').getAttribute('aria-pressed') === String(want), want, { timeout: 10000 });
  await button.click();
  await inFullScreen(true);
  expect(await button.textContent() === 'leave full screen', `in full screen the button says "${await button.textContent()}"`);
  await button.click();
  await inFullScreen(false);
  await page.locator('body').press('f');
  await inFullScreen(true);
  await page.locator('body').press('f');
  await inFullScreen(false);
  expect(await button.textContent() === 'full screen', `out of full screen the button says "${await button.textContent()}"`);
  return null;
});

await check('the keys are listed on the page', async () => {
  const help = await page.locator('#shortcuts').textContent();
  for (const key of ['N', 'L', 'F', 'I', '1–9']) expect(help.includes(`${key} `), `the keys' line names no ${key}: "${help}"`);
  expect(await page.locator('#shortcuts').isVisible(), "the keys' line is not shown");
  return null;
});

// A phone upright and on its side, as a phone's browser shows the page: the page's own viewport, touch.
for (const [width, height] of [[390, 844], [844, 390]]) {
  await check(`a phone at ${width} x ${height}: the whole panel in view, a tap works, the inspector opens from its button`, async () => {
    const phone = await browser.newContext({ viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    try {
      const on = await phone.newPage();
      on.on('pageerror', (e) => pageErrors.push(e.message));
      await on.goto(url);
      await on.waitForSelector('#status:text("live")');
      await on.waitForFunction(() => Number(document.body.dataset.scale) > 0);
      await showWindows(on, [50, 75]);
      await wholePanelInView(on, width, height);
      const p = placement('Landing Lights');
      if (p) {
        const was = (await state()).variables[14];
        await on.touchscreen.tap(...Object.values(await middleOf(p, p.areas[0], on)));
        await untilHost((s) => s.variables[14] !== was, `a tap left the landing lights at ${was}`);
      }
      const fold = on.locator('#fold');
      expect(!(await on.locator('#inspector').isVisible()), 'the inspector is not folded away');
      expect(await fold.isVisible() && await fold.getAttribute('aria-expanded') === 'false', 'no closed inspector button');
      const box = await fold.boundingBox();
      expect(box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height, 'the inspector button is out of view');
      await on.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await on.waitForSelector('#inspector', { state: 'visible', timeout: 10000 });
      expect(await fold.getAttribute('aria-expanded') === 'true', 'the open inspector\'s button says it is closed');
      const field = on.locator('tr[data-variable="61"] input[type=text]');
      await field.scrollIntoViewIfNeeded();
      const r = await field.boundingBox();
      await on.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
      await on.keyboard.type('95');
      await on.keyboard.press('Enter');
      await untilHost((s) => s.variables[61] === '95', 'the airspeed typed in the opened inspector did not reach the host');
      const sideways = await on.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      expect(sideways <= 0, `with the inspector open the page scrolls ${sideways} px sideways`);
    } finally {
      await phone.close();
    }
    return null;
  });
}

await check('a restarted server is seen: the page reloads from it and says so', async () => {
  await post('variable', { number: 61, value: 80 });
  await post('look', { night: true });
  await waitForValue(61, '80');
  await page.waitForFunction(() => document.getElementById('night').checked, null, { timeout: 10000 });
  const run = await page.evaluate(() => cockpitStream.run);
  expect(run, 'the page has not met the server');
  const port = new URL(url).port;
  const gone = ended(server);
  server.kill(stopSignal(gaugehost));
  const { code } = await gone;
  expect(code === 0, `the server with a page open ended with status ${code}`);
  await hostGone(gaugehost);
  const [command, ...rest] = hostCommand(gaugehost, ['serve', ...serveArgs, '--port', port]);
  server = spawn(command, rest, { stdio: ['ignore', 'ignore', 'inherit'] });
  // The page retries its stream every few seconds, and the Windows build takes seconds to start.
  const died = ended(server).then(({ code }) => { throw new Error(`the restarted server ended with status ${code}`); });
  died.catch(() => {});  // also when it is stopped at the end
  await Promise.race([died, page.waitForFunction(() => [...document.querySelectorAll('#log li')].some((li) => li.textContent.includes('cockpit was restarted')),
    null, { timeout: 30000 })]);
  await page.waitForSelector('#status:text("live")');
  const after = await page.evaluate(() => cockpitStream.run);
  expect(after && after !== run, `the page still holds run ${after}`);
  await waitForValue(61, '0');  // the new server's state, not the old one's
  expect(!(await page.evaluate(() => document.getElementById('night').checked)), 'the old night lighting is still shown');
  return null;
});

await check('the page threw nothing', async () => {
  expect(!pageErrors.length, pageErrors.join('; '));
  return null;
});

await browser.close();
const gone = ended(server);
server.kill(stopSignal(gaugehost));
await gone;
console.log(`${results.failures} failed`);
process.exit(results.failures ? 1 : 0);
