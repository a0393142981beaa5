// Every control of both cockpits does something a pilot sees, in a headless browser against a real
// `gaugehost serve` of the Tarrow and the Quenby cockpits: each mouse area is clicked through the page
// and some variable, window or the gauge's own picture changes; a frequency is typed as 122.70; the
// wheel turns a NAV knob; the airspeed indicator's tooltip names it; a panel is chosen by its link.
//
//   node controls.test.mjs GAUGEHOST COCKPIT.panel QUENBY-COCKPIT.panel
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { check, expect, results } from './checks.mjs';

const [gaugehost, ...panelFiles] = process.argv.slice(2);
if (!gaugehost || panelFiles.length !== 2) {
  console.error('usage: node controls.test.mjs GAUGEHOST COCKPIT.panel QUENBY-COCKPIT.panel');
  process.exit(2);
}
const { child: server, url } = await startServe(gaugehost, panelFiles);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 1900, height: 1150 } });
const consoleErrors = [];
page.on('pageerror', (e) => consoleErrors.push(e.message));

const layout = await (await fetch(`${url}api/layout`)).json();
const post = (path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
}).then((r) => r.json());
const state = (since = 0) => fetch(`${url}api/state?since=${since}&wait=1000&log=0`).then((r) => r.json());
const panelName = (file) => file.replace(/^.*\//, '').replace(/\.panel$/, '');

async function pointOf(p, x, y) {
  const box = await page.locator(`.gauge[data-id="${p.id}"]`).boundingBox();
  return { x: box.x + ((x + 0.5) * p.width) / p.own_width, y: box.y + ((y + 0.5) * p.height) / p.own_height };
}
async function waitForValue(n, want) {
  await page.waitForFunction(([n, want]) => {
    const input = document.querySelector(`tr[data-variable="${n}"] input[type=text]`);
    return input && input.value === want;
  }, [n, want], { timeout: 5000 });
}
const placement = (panel, gauge) => layout.placements.find((p) => p.panel === panel && p.gauge === gauge);

// What a click may change: the variables, the windows, and the clicked gauge's own picture.
function seen(s, p) {
  return JSON.stringify([s.variables, s.windows, s.versions[p.id]]);
}

// Every window of a panel shown, from a start the click can change something from.
async function prepare(panel, start) {
  await post('start', { state: start });
  for (const w of layout.panels[panel].windows) if (w.number !== null) await post('window', { number: w.number, shown: true });
}

const distance = (a, b) => Math.hypot(a.x + a.width / 2 - b.x - b.width / 2, a.y + a.height / 2 - b.y - b.height / 2);

// A click, done when the server has answered the page's release: a slow server (the sanitizer build)
// may take the click long after the mouse was let go.
async function clickAt(p, a) {
  const pt = await pointOf(p, a.x + Math.floor(a.width / 2), a.y + Math.floor(a.height / 2));
  const released = page.waitForResponse((r) => r.url().endsWith('/api/mouse') && (r.request().postData() || '').includes('"release"'),
    { timeout: 30000 });
  await page.mouse.move(pt.x, pt.y);
  await page.mouse.down();
  await page.mouse.up();
  await released;
}

// Whether clicking the area changes what a pilot sees within a second of frames. From ready for take-off
// first; what holds at a limit there (a lever forward) moves from cold and dark; what undoes another
// control (a knob turned down at its stop, CLR, VFR at 1200) acts after one of the gauge's other areas.
async function clickArea(panel, p, a) {
  const tries = [['ready-for-take-off'], ['cold-and-dark'],
    ...p.areas.filter((b) => b !== a).sort((b, c) => distance(a, b) - distance(a, c)).slice(0, 6)
      .map((b) => ['ready-for-take-off', b])];
  for (const [start, first] of tries) {
    await prepare(panel, start);
    if (first) await clickAt(p, first);
    let before = await state();
    before = await state(before.frame + 2);
    await clickAt(p, a);
    // Up to a second of frames after the click was taken.
    let s = before;
    for (let i = 0; i < 18; i += 1) {
      s = await state(s.frame);
      if (seen(s, p) !== seen(before, p)) return true;
    }
  }
  return false;
}

// Areas that by design change nothing a pilot sees.
const kStill = {
  'Altitude Alerter 8': 'the ENG legend shows the altitude capture; clicking it does nothing in the module',
};

for (const [index, panel] of layout.panels.entries()) {
  await check(`every mouse area of ${panelName(panel.file)} changes a variable, a window or its gauge`, async () => {
    await page.goto(`${url}#panel=${panelName(panel.file)}`);
    await page.waitForSelector('#status:text("live")');
    expect(await page.locator(`.panel[data-panel="${index}"]`).isVisible(), 'the link chooses the panel');
    const dead = [];
    let clicked = 0;
    for (const p of layout.placements.filter((q) => q.panel === index)) {
      for (const a of p.areas) {
        clicked += 1;
        const still = kStill[`${p.gauge} ${a.area}`];
        if (still) console.log(`  "${p.gauge}" area ${a.area} changes nothing: ${still}`);
        else if (!(await clickArea(index, p, a))) dead.push(`"${p.gauge}" area ${a.area}`);
      }
    }
    console.log(`  ${clicked} areas clicked`);
    expect(clicked > 40, `only ${clicked} areas`);
    expect(!dead.length, `nothing changes for ${dead.join(', ')}`);
  });
}

await check('a COM frequency typed as 122.70 reads 122.70 on the radio', async () => {
  await page.goto(`${url}#panel=cockpit`);
  await page.waitForSelector('#status:text("live")');
  await prepare(0, 'ready-for-take-off');
  const p = placement(0, 'Ravelle Nav-Comm 1');
  await page.waitForFunction((id) => !document.querySelector(`.gauge[data-id="${id}"]`).closest('.window').classList.contains('hidden'),
    p.id, { timeout: 5000 });
  const input = page.locator('tr[data-variable="617"] input[type=text]');
  await input.fill('122.70');
  await input.press('Enter');
  await waitForValue(617, '122.70');
  await page.waitForFunction((id) => document.querySelector(`.gauge[data-id="${id}"] img`).title.includes('122.70'), p.id,
    { timeout: 5000 });
  // What a pilot would not type is refused with a message, and the radio keeps its frequency.
  await input.fill('2270');
  await input.press('Enter');
  await page.waitForFunction(() => document.querySelector('tr[data-variable="617"] input.refused'), null, { timeout: 5000 });
  const why = await input.getAttribute('title');
  expect(why.includes('takes a frequency from 118.00 to 136.99'), `the refusal says ${why}`);
  const s = await state();
  expect(s.variables['617'] === '122.70', `617 is ${s.variables['617']}`);
  expect(s.texts[p.id].join(' ').includes('122.70'), `the radio reads ${s.texts[p.id]}`);
});

await check('a wheel turn on a NAV knob steps its standby frequency', async () => {
  await prepare(0, 'ready-for-take-off');
  await post('variable', { number: 872, value: '113.30' });
  await waitForValue(872, '113.30');
  const p = placement(0, 'Ravelle Nav-Comm 1');
  // The NAV inner knob's right half (its left half turns it down).
  const knob = p.areas.find((a) => a.cursor === 1 && a.width === 9 && a.height === 18 && a.x > p.own_width / 2);
  const pt = await pointOf(p, knob.x + 2, knob.y + Math.floor(knob.height / 2));
  await page.mouse.move(pt.x, pt.y);
  await page.mouse.wheel(0, -100);  // away from the user: up
  await waitForValue(872, '113.35');
  await page.mouse.wheel(0, 100);
  await page.mouse.wheel(0, 100);
  await waitForValue(872, '113.25');
  // Dragged sideways, it turns a step every 12 pixels (right up, left down) after the press's own step.
  await page.mouse.down();
  for (let i = 1; i <= 4; i += 1) await page.mouse.move(pt.x + i * 7, pt.y);
  await page.mouse.up();
  await waitForValue(872, '113.40');
});

await check('the airspeed indicator\'s tooltip names it', async () => {
  const p = placement(0, 'Airspeed');
  const pt = await pointOf(p, 50, 30);
  await page.mouse.move(pt.x, pt.y);
  await page.mouse.move(pt.x + 1, pt.y);
  const tooltip = page.locator('#tooltip');
  await tooltip.waitFor({ state: 'visible', timeout: 5000 });
  const text = await tooltip.textContent();
  expect(text.startsWith('Airspeed'), `the tooltip reads ${text}`);
  expect(!/^help \d/.test(text), `a bare number: ${text}`);
});

await check('no page errors', async () => {
  expect(!consoleErrors.length, consoleErrors.join('; '));
});

await browser.close();
server.kill('SIGTERM');
process.exit(results.failures ? 1 : 0);
