// The cockpit page fed by a recorded flight, as the README serves it: `gaugehost serve PANEL --feed
// FLIGHT --map MAP`, the flight played a frame at a time in real time. Ten seconds into the take-off
// run the page's airspeed is the flight's and its needle has moved; a knob clicked on the page changes
// the variable it sets; the session, recorded, replays with `gaugehost run` and passes. (A minute of the same
// flight, frame by frame, is tests/host/live_session_test.cpp's.)
//
//   node recorded_feed.test.mjs GAUGEHOST PANELFILE FLIGHT MAP
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { everyGaugeShown, kFirstShowMs } from './shown.mjs';

const [gaugehost, panelFile, flight, mapFile] = process.argv.slice(2);
if (!gaugehost || !panelFile || !flight || !mapFile) {
  console.error('usage: node recorded_feed.test.mjs GAUGEHOST PANELFILE FLIGHT MAP');
  process.exit(2);
}
setTimeout(() => { console.log('FAILED: the test took more than 100 s'); process.exit(1); }, 100000).unref();

const { child: server, url } = await startServe(gaugehost, [panelFile, '--feed', flight, '--map', mapFile]);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await (await browser.newContext({ viewport: { width: 1720, height: 1100 } })).newPage();
const state = async () => (await fetch(`${url}api/state`)).json();

let failed = false;
try {
  const layout = await (await fetch(`${url}api/layout`)).json();
  const airspeed = layout.placements.find((q) => q.gauge === 'Airspeed');
  if (!airspeed) throw new Error(`${panelFile} places no "Airspeed"`);
  await page.goto(url);
  // Every gauge shown: drawn by the page on its canvas, or its tile loaded.
  await page.waitForFunction(everyGaugeShown, layout.placements.length, { timeout: kFirstShowMs });
  const needle = page.locator(`.gauge[data-id="${airspeed.id}"]`);
  const early = await needle.screenshot();

  // Ten seconds of the flight: the feed line counts its seconds, and the airspeed the page shows is the
  // take-off run's (20 knots at 10 s, rising).
  await page.waitForFunction(() => {
    const m = document.getElementById('feed').textContent.match(/: (\d+)\.\d+ s of/);
    return m && Number(m[1]) >= 10;
  }, null, { timeout: 30000 });
  const knots = Number(await page.locator('tr[data-variable="61"] input[type=text]').inputValue());
  if (!(knots > 15)) throw new Error(`ten seconds into the flight the page shows ${knots} knots`);
  const later = await needle.screenshot();
  if (Buffer.compare(early, later) === 0) throw new Error('the Airspeed needle has not moved');

  // The right half of the airspeed's knob, clicked on the page (the middle of the gauge's own pixel 20,
  // 87): the true-airspeed ring's setting, variable 62, one up.
  const before = (await state()).variables['62'];
  const box = await needle.boundingBox();
  await page.mouse.click(box.x + (20.5 * box.width) / airspeed.own_width, box.y + (87.5 * box.height) / airspeed.own_height);
  await page.waitForFunction(async (b) => (await (await fetch('/api/state')).json()).variables['62'] !== b, before, { timeout: 5000 });

  const dir = mkdtempSync(join(tmpdir(), 'recorded-feed-'));
  try {
    const scenario = join(dir, 'session.scn');
    const text = await (await fetch(`${url}api/record`)).text();
    if (!text.includes(`\nfeed ${flight} ${mapFile}\n`)) throw new Error('the recording has no feed step');
    writeFileSync(scenario, text);
    const r = spawnSync(gaugehost, ['run', scenario], { encoding: 'utf8', cwd: dir });
    if (r.status !== 0) {
      throw new Error(`gaugehost run exited ${r.status}: ${r.stderr}${r.stdout.split('\n').filter((l) => l.includes('FAILED')).join('\n')}`);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  console.log(`ok ten seconds of a recorded flight: the page follows it (${knots} knots), and the session recorded replays and passes`);
} catch (e) {
  failed = true;
  console.log(`FAILED the page follows a recorded flight and the session replays: ${e.message}`);
}

await browser.close();
const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
server.kill('SIGTERM');
const code = await exited;
if (code !== 0) {
  failed = true;
  console.log(`FAILED the server ended with status ${code}`);
}
process.exit(failed ? 1 : 0);
