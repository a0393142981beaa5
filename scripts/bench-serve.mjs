// Measures gaugehost serve on loopback: the frames a second it sustains with the whole cockpit panel
// while every needle moves and a page fetches every picture that changes, and the time from a click to
// its new picture. A measurement, not a test: it prints numbers and passes no judgement.
//
//   node scripts/bench-serve.mjs GAUGEHOST PANELFILE CORES
import { startServe } from '../tests/browser/serve.mjs';
import { availableParallelism } from 'node:os';

const [gaugehost, panel, coresText = '1'] = process.argv.slice(2);
const cores = Math.max(1, Number(coresText) | 0);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve(rate) {
  return startServe(gaugehost, [panel, '--rate', String(rate)], ['taskset', '-c', `0-${cores - 1}`]);
}

const post = (url, path, body) => fetch(`${url}api/${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
});

// A page: follows the state and fetches each picture whose version changed.
async function page(url, layout, until) {
  const versions = layout.placements.map(() => -1);
  let frame = 0;
  let tiles = 0;
  while (Date.now() < until) {
    const s = await (await fetch(`${url}api/state?since=${frame}&wait=1000`)).json();
    frame = s.frame;
    // Six at a time, as a browser fetches from one server.
    const changed = s.versions.map((v, i) => [v, i]).filter(([v, i]) => v !== versions[i]);
    for (let k = 0; k < changed.length; k += 6) {
      await Promise.all(changed.slice(k, k + 6).map(async ([v, i]) => {
        versions[i] = v;
        await (await fetch(`${url}api/tile/${i}?v=${v}`)).arrayBuffer();
        tiles += 1;
      }));
    }
  }
  return tiles;
}

// Every float variable the gauges name moves, one change every 6 ms in turn (within the server's
// bound on changes from one address).
async function moveNeedles(url, layout, until) {
  const floats = layout.variables.filter((v) => v.type === 'float').map((v) => v.number);
  let t = 0;
  let refused = 0;
  while (Date.now() < until) {
    const n = floats[t % floats.length];
    const r = await post(url, 'variable', { number: n, value: 50 + 40 * Math.sin(t / 7 + n) });
    if (r.status !== 200) refused += 1;
    t += 1;
    await sleep(6);
  }
  return { moving: floats.length, changes: t, refused };
}

async function framesPerSecond() {
  const { child, url } = await serve(1000);
  const layout = await (await fetch(`${url}api/layout`)).json();
  const start = Date.now();
  const until = start + 8000;
  // Frames counted over the middle six seconds of the load.
  const count = (async () => {
    await sleep(1000);
    const s0 = await (await fetch(`${url}api/state`)).json();
    const t0 = performance.now();
    await sleep(6000);
    const s1 = await (await fetch(`${url}api/state`)).json();
    return (s1.frame - s0.frame) / ((performance.now() - t0) / 1000);
  })();
  const [tiles, needles, fps] = await Promise.all([page(url, layout, until), moveNeedles(url, layout, until), count]);
  child.kill('SIGTERM');
  return { fps, tiles, ...needles, seconds: (until - start) / 1000 };
}

async function clickLatency() {
  const { child, url } = await serve(18);
  const layout = await (await fetch(`${url}api/layout`)).json();
  const p = layout.placements.find((q) => q.gauge === 'Ravelle Nav-Comm 1');
  // The right half of the COM standby whole digits: one step a click, no power needed.
  const x = Math.floor(((41 + 12 + 0.5) * p.width) / p.own_width);
  const y = Math.floor(((7 + 8 + 0.5) * p.height) / p.own_height);
  const times = [];
  let state = await (await fetch(`${url}api/state`)).json();
  for (let i = 0; i < 100; i += 1) {
    const before = state.versions[p.id];
    const t0 = performance.now();
    await post(url, 'mouse', { client: 'bench', id: p.id, action: 'press', x, y });
    await post(url, 'mouse', { client: 'bench', id: p.id, action: 'release', x, y });
    do {
      state = await (await fetch(`${url}api/state?since=${state.frame}&wait=1000`)).json();
    } while (state.versions[p.id] === before);
    await (await fetch(`${url}api/tile/${p.id}?v=${state.versions[p.id]}`)).arrayBuffer();
    times.push(performance.now() - t0);
    await sleep(20);
  }
  child.kill('SIGTERM');
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], p95: times[Math.floor(times.length * 0.95)] };
}

const f = await framesPerSecond();
const l = await clickLatency();
console.log(`machine: ${availableParallelism()} cores; server on ${cores}`);
console.log(`frames a second sustained: ${f.fps.toFixed(1)} (whole panel; ${f.moving} variables moved by ${f.changes} ` +
  `changes, ${f.refused} refused; ${f.tiles} new pictures fetched by one page in ${f.seconds} s)`);
console.log(`click to new picture at 18 frames a second: median ${l.median.toFixed(1)} ms, ` +
  `95th percentile ${l.p95.toFixed(1)} ms (100 clicks)`);
