// The cockpit page driven by a live feed: `gaugehost serve PANEL --feed udp:0 --map MAP` takes lines
// sent over loopback UDP by a small sender here (a header naming the map's columns, then rows with a
// rising airspeed, and one datagram that is not a row), and the page shows the airspeed needle move and
// the drop counted in its feed line.
//
//   node feed.test.mjs GAUGEHOST PANELFILE MAP
import { createSocket } from 'node:dgram';
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { everyGaugeShown, kFirstShowMs, gaugeShown } from './shown.mjs';

const [gaugehost, panelFile, mapFile] = process.argv.slice(2);
if (!gaugehost || !panelFile || !mapFile) {
  console.error('usage: node feed.test.mjs GAUGEHOST PANELFILE MAP');
  process.exit(2);
}
setTimeout(() => { console.log('FAILED: the test took more than 90 s'); process.exit(1); }, 90000).unref();

// The map's columns, in the order of their first use: the header the flight model would send.
const columns = [];
for (const line of readFileSync(mapFile, 'utf8').split('\n')) {
  const words = line.replace(/#.*/, '').trim().split(/\s+/);
  if (words.length >= 2 && words[1] !== '=' && !columns.includes(words[1])) columns.push(words[1]);
}
const airspeedColumn = columns.find((c) => c.endsWith('/velocities/vc-kts'));
if (!airspeedColumn) {
  console.error(`${mapFile} maps no airspeed column`);
  process.exit(2);
}
const row = (time, knots) => `${[time, ...columns.map((c) => (c === airspeedColumn ? knots : 0))].join(',')}\n`;

const { child: server, url } = await startServe(gaugehost, [panelFile, '--feed', 'udp:0', '--map', mapFile]);
const sender = createSocket('udp4');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const page = await (await browser.newContext({ viewport: { width: 1720, height: 1100 } })).newPage();

let failed = false;
try {
  const layout = await (await fetch(`${url}api/layout`)).json();
  const p = layout.placements.find((q) => q.gauge === 'Airspeed');
  if (!p) throw new Error(`${panelFile} places no "Airspeed"`);
  await page.goto(url);
  await page.waitForFunction(everyGaugeShown, layout.placements.length, { timeout: kFirstShowMs });

  // The port the server took, from the feed line the page shows.
  await page.waitForFunction(() => /^udp port \d+:/.test(document.getElementById('feed').textContent), null, { timeout: 5000 });
  const port = Number((await page.locator('#feed').textContent()).match(/^udp port (\d+):/)[1]);
  const send = (text) => new Promise((resolve, reject) => sender.send(text, port, '127.0.0.1', (e) => (e ? reject(e) : resolve())));

  // The Airspeed gauge as the page shows it once variable 61 reads `knots` and its picture is drawn.
  const tile = page.locator(`.gauge[data-id="${p.id}"]`);
  async function pictureAt(knots) {
    await page.waitForFunction((knots) => {
      const input = document.querySelector('tr[data-variable="61"] input[type=text]');
      return input && Number(input.value) === knots;
    }, knots, { timeout: 5000 });
    // The element stream may bring the needle's pose a moment after the state: a few host frames.
    await page.waitForTimeout(250);
    await page.waitForFunction(gaugeShown, p.id, { timeout: 5000 });
    return tile.screenshot();
  }

  await send(`${['Time', ...columns].join(',')}\n`);
  await send(row(0.1, 60));
  const slow = await pictureAt(60);
  await send('\x01\x02 not a row\n');
  await send(row(0.2, 90));
  await send(row(0.3, 120));
  const fast = await pictureAt(120);
  if (Buffer.compare(slow, fast) === 0) throw new Error('the Airspeed tile looks the same at 60 and 120 knots');
  await page.waitForFunction((port) => new RegExp(`^udp port ${port}: (live|stale), t 0\\.30 s, last row [0-9.]+ s ago, 3 rows, 1 dropped \\(last: feed line 3: `).test(document.getElementById('feed').textContent),
    port, { timeout: 5000 }).catch(async () => {
    throw new Error(`the feed line reads "${await page.locator('#feed').textContent()}"`);
  });
  console.log('ok the live feed moves the airspeed needle and its drop is counted');
} catch (e) {
  failed = true;
  console.log(`FAILED the live feed moves the airspeed needle and its drop is counted: ${e.message}`);
}

await browser.close();
sender.close();
const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
server.kill('SIGTERM');
const code = await exited;
if (code !== 0) {
  failed = true;
  console.log(`FAILED the server ended with status ${code}`);
}
process.exit(failed ? 1 : 0);
