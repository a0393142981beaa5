// The cockpit page: draws the panels from the host's own pictures, sends the mouse to the host's hit
// testing, and keeps the inspector in step with the one host state that every open page shares.
'use strict';

// Each open page is one client: its held button is its own.
const client = Math.random().toString(36).slice(2) + Date.now().toString(36);

// The host's cursor numbers as CSS cursors; an area that reports drags (the layout's mouse word "drag")
// shows that it is dragged.
const kCursors = { 1: 'e-resize', 2: 'w-resize', 5: 'pointer' };
const kTooltipDelay = 600;  // ms of stillness before a tooltip is asked for

let layout = null;
let frame = 0;
let lastLogSeq = 0;
let look = { night: false, large: false };
const tiles = [];          // per placement: { placement, element, img, version }
const windowsByNumber = {};  // panel window number -> its elements
const variableRows = {};   // variable number -> { input, slider }
const windowBoxes = {};    // panel window number -> its checkbox in the inspector
let lookPending = 0;       // look changes sent and not yet answered: the page's boxes stay as clicked
let changeSeq = 0;         // the first state that holds every change this page has made

function $(id) { return document.getElementById(id); }

async function api(path, body) {
  const options = body === undefined ? {} : {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  };
  const res = await fetch(path, options);
  const data = await res.json();
  if (!res.ok) throw new Error(data.error || res.statusText);
  if (typeof data.seq === 'number' && data.seq > changeSeq) changeSeq = data.seq;
  return data;
}

// Requests that change the state go one after another, in the order they were made, so that a
// press always reaches the host before its moves and its release. A move still waiting is replaced
// by a newer one.
const queue = [];
let sending = false;
function send(path, body, coalesce) {
  if (coalesce) {
    const waiting = queue.find((q) => q.coalesce === coalesce);
    if (waiting) { waiting.body = body; return; }
  }
  queue.push({ path, body, coalesce });
  if (!sending) pump();
}
async function pump() {
  sending = true;
  while (queue.length) {
    const q = queue.shift();
    try {
      await api(q.path, q.body);
    } catch (e) {
      note('error', `${q.path}: ${e.message}`);
    }
  }
  sending = false;
}

// ---- Panels --------------------------------------------------------------------------------------

function build() {
  const panels = $('panels');
  const choice = $('panel-choice');
  layout.panels.forEach((panel, index) => {
    const div = document.createElement('div');
    div.className = 'panel';
    div.dataset.panel = index;
    div.style.width = `${panel.width}px`;
    div.style.height = `${panel.height}px`;
    div.hidden = index !== 0;
    panel.windowElements = panel.windows.map((w) => {
      const wd = document.createElement('div');
      wd.className = 'window' + (w.number === null ? '' : ' numbered hidden');
      wd.dataset.window = w.number === null ? '' : w.number;
      wd.title = w.name;
      Object.assign(wd.style, {
        left: `${w.x}px`, top: `${w.y}px`, width: `${w.width}px`, height: `${w.height}px`, background: w.colour,
      });
      if (w.number !== null) {
        (windowsByNumber[w.number] = windowsByNumber[w.number] || []).push(wd);
        if (!windowBoxes[w.number]) windowBoxes[w.number] = windowBox(w);
      }
      div.appendChild(wd);
      return wd;
    });
    panels.appendChild(div);
    if (layout.panels.length > 1) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = panel.file;
      b.addEventListener('click', () => {
        document.querySelectorAll('.panel').forEach((p) => { p.hidden = p.dataset.panel !== String(index); });
      });
      choice.appendChild(b);
      choice.hidden = false;
    }
  });
  for (const p of layout.placements) {
    const panel = layout.panels[p.panel];
    const g = document.createElement('div');
    g.className = 'gauge';
    g.dataset.gauge = p.gauge;
    g.dataset.id = p.id;
    Object.assign(g.style, { left: `${p.x}px`, top: `${p.y}px`, width: `${p.tile_width}px`, height: `${p.tile_height}px` });
    const img = document.createElement('img');
    img.alt = p.gauge;
    img.width = p.tile_width;
    img.height = p.tile_height;
    img.draggable = false;
    g.appendChild(img);
    panel.windowElements[p.window].appendChild(g);
    tiles.push({ placement: p, element: g, img, version: -1, look: '' });
    wireMouse(p, g);
  }
  for (const v of layout.variables) variableRow(v.number, v.type, false);
  $('variable-filter').addEventListener('input', filterVariables);
}

// The gauges that name each variable, for the rows' titles and the filter.
function gaugesNaming(number) {
  return layout.placements.filter((p) => p.variables.includes(number)).map((p) => p.gauge);
}

function filterVariables() {
  const want = $('variable-filter').value.trim().toLowerCase();
  for (const [number, row] of Object.entries(variableRows)) {
    const shown = !want || number.startsWith(want) || row.gauges.some((g) => g.toLowerCase().includes(want));
    row.tr.hidden = !shown;
  }
}

// A box in the inspector that shows or hides a panel window for every page, as a module's toggle does.
function windowBox(w) {
  const label = document.createElement('label');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.dataset.window = w.number;
  box.addEventListener('change', () => send('/api/window', { number: w.number, shown: box.checked }));
  label.append(box, ` ${w.number} ${w.name} `);
  const field = $('panel-windows');
  field.appendChild(label);
  field.hidden = false;
  return box;
}

// The first area (in the host's list order) under a point of the gauge's own pixels.
function areaAt(p, x, y) {
  for (const a of p.areas) {
    if (x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height) return a;
  }
  return null;
}

// The pointer in pixels of the drawn gauge, and in the gauge's own pixels as the host converts them.
function pointOf(p, element, e) {
  const r = element.getBoundingClientRect();  // as drawn on the screen: the panel may be scaled to fit
  const x = Math.floor(((e.clientX - r.left) * element.offsetWidth) / r.width);
  const y = Math.floor(((e.clientY - r.top) * element.offsetHeight) / r.height);
  return { x, y, gx: Math.floor((x * p.own_width) / p.width), gy: Math.floor((y * p.own_height) / p.height) };
}

function wireMouse(p, g) {
  let held = false;
  let hoverTimer = 0;
  const tooltip = $('tooltip');
  const hideTooltip = () => { clearTimeout(hoverTimer); tooltip.hidden = true; };

  g.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    hideTooltip();
    held = true;
    g.setPointerCapture(e.pointerId);
    const pt = pointOf(p, g, e);
    const area = areaAt(p, pt.gx, pt.gy);
    if (area && area.flags & layout.mouse_words.drag) g.style.cursor = 'grabbing';
    send('/api/mouse', { client, id: p.id, action: 'press', x: pt.x, y: pt.y });
  });
  g.addEventListener('pointermove', (e) => {
    const pt = pointOf(p, g, e);
    if (held) {
      send('/api/mouse', { client, id: p.id, action: 'move', x: pt.x, y: pt.y }, `move-${p.id}`);
      return;
    }
    const area = areaAt(p, pt.gx, pt.gy);
    g.style.cursor = area ? (area.flags & layout.mouse_words.drag ? 'grab' : kCursors[area.cursor] || 'default') : 'default';
    clearTimeout(hoverTimer);
    tooltip.hidden = true;
    if (pt.x < 0 || pt.y < 0 || pt.x >= p.width || pt.y >= p.height) return;
    hoverTimer = setTimeout(() => showTooltip(p, pt, e), kTooltipDelay);
  });
  const release = (e) => {
    if (!held) return;
    held = false;
    g.style.cursor = '';
    const pt = pointOf(p, g, e);
    send('/api/mouse', { client, id: p.id, action: 'release', x: pt.x, y: pt.y });
  };
  g.addEventListener('pointerup', release);
  g.addEventListener('pointercancel', release);
  g.addEventListener('pointerleave', hideTooltip);
  g.addEventListener('contextmenu', (e) => e.preventDefault());
}

async function showTooltip(p, pt, e) {
  try {
    const t = await api('/api/hover', { id: p.id, x: pt.x, y: pt.y });
    if (!t.help.length && !t.values.length) return;
    const tooltip = $('tooltip');
    const words = t.help.map((h) => `help ${h}`).concat(t.values.map((v) => `[${v}]`));
    tooltip.textContent = words.join(' ');
    const area = $('panel-area').getBoundingClientRect();
    tooltip.style.left = `${e.clientX - area.left + 12}px`;
    tooltip.style.top = `${e.clientY - area.top + 16}px`;
    tooltip.hidden = false;
  } catch (err) {
    note('error', `tooltip: ${err.message}`);
  }
}

// ---- Inspector -----------------------------------------------------------------------------------

function variableRow(number, type, readOnly) {
  if (variableRows[number]) return variableRows[number];
  const tr = document.createElement('tr');
  tr.dataset.variable = number;
  const n = document.createElement('td');
  n.className = 'number' + (readOnly ? ' read' : '');
  n.textContent = number;
  const gauges = gaugesNaming(number);
  n.title = readOnly ? 'read by a module through ReadVariable' : `${type}, named by ${gauges.join(', ')}`;
  const vt = document.createElement('td');
  const input = document.createElement('input');
  input.type = 'text';
  input.setAttribute('aria-label', `variable ${number}`);
  input.addEventListener('change', () => send('/api/variable', { number, value: input.value.trim() }));
  vt.appendChild(input);
  const st = document.createElement('td');
  const slider = document.createElement('input');
  slider.type = 'range';
  slider.setAttribute('aria-label', `variable ${number} slider`);
  slider.hidden = type === 'bcd';
  slider.min = 0;
  slider.max = 100;
  slider.step = type === 'float' ? 'any' : 1;
  slider.addEventListener('input', () => {
    input.value = slider.value;
    send('/api/variable', { number, value: slider.value }, `variable-${number}`);
  });
  st.appendChild(slider);
  tr.append(n, vt, st);
  $('variable-rows').appendChild(tr);
  variableRows[number] = { tr, input, slider, gauges };
  filterVariables();
  return variableRows[number];
}

// A slider's reach grows to take in the values it has seen.
function fitSlider(row, value) {
  const v = Number(value);
  if (!Number.isFinite(v)) return;
  const s = row.slider;
  if (v > Number(s.max)) s.max = Math.ceil(v * 1.5);
  if (v < Number(s.min)) s.min = Math.floor(v * 1.5);
  if (document.activeElement !== s) s.value = v;
}

function note(kind, text) {
  const li = document.createElement('li');
  li.className = `log-${kind.replace(' ', '-')}`;
  li.textContent = text;
  const log = $('log');
  log.appendChild(li);
  while (log.children.length > 300) log.removeChild(log.firstChild);
  log.scrollTop = log.scrollHeight;
}

function applyState(s) {
  frame = s.frame;
  // A state that left before this page's last change landed (or while one is on its way) would put its
  // boxes and fields back: they wait for one that holds it.
  const fresh = s.seq >= changeSeq && !sending && queue.length === 0 && !lookPending;
  $('fps').textContent = `frame ${s.frame} · ${s.fps} frames/s`;
  if ($('feed').textContent !== s.feed) $('feed').textContent = s.feed;
  $('feed').hidden = !s.feed;
  look = { night: s.night, large: s.large };
  if (fresh) {
    $('night').checked = s.night;
    $('large').checked = s.large;
  }
  const lookKey = `night=${s.night ? 1 : 0}&large=${s.large ? 1 : 0}`;
  tiles.forEach((t, i) => {
    const texts = s.texts[i].join(' | ');
    if (t.img.title !== texts) t.img.title = texts;
    const v = s.versions[i];
    if (v === t.version && lookKey === t.look) return;
    if (typeof gaugeArt !== 'undefined' && gaugeArt.draws(i)) return;  // the page draws it (gauges.js)
    t.version = v;
    t.look = lookKey;
    t.img.src = `/api/tile/${i}?v=${v}&${lookKey}`;
  });
  for (const [number, shown] of Object.entries(s.windows)) {
    for (const w of windowsByNumber[number] || []) w.classList.toggle('hidden', !shown);
    const box = windowBoxes[number];
    if (box && fresh && document.activeElement !== box) box.checked = shown;
  }
  for (const number of s.read) variableRow(number, 'float', true);
  for (const [number, value] of Object.entries(s.variables)) {
    const row = variableRows[number];
    if (!row) continue;
    if (fresh && document.activeElement !== row.input) row.input.value = value;
    fitSlider(row, value);
  }
  const list = $('failure-list');
  const have = [...list.children].map((li) => Number(li.dataset.key));
  if (have.join() !== s.failures.join()) {
    list.replaceChildren(...s.failures.map((key) => {
      const li = document.createElement('li');
      li.dataset.key = key;
      li.textContent = `failure ${key} `;
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = 'clear';
      b.addEventListener('click', () => send('/api/failure', { key, on: false }));
      li.appendChild(b);
      return li;
    }));
  }
  for (const entry of s.log) {
    if (entry.seq <= lastLogSeq) continue;
    lastLogSeq = entry.seq;
    note(entry.text.includes('unhandled') ? 'unhandled' : entry.kind, `${entry.frame}: ${entry.text}`);
  }
  $('record').disabled = !s.recordable;
}

async function poll() {
  for (;;) {
    try {
      const s = await api(`/api/state?since=${frame}&wait=1000&log=${lastLogSeq}`);
      $('status').textContent = 'live';
      $('status').className = '';
      applyState(s);
    } catch (e) {
      $('status').textContent = 'connection lost; retrying';
      $('status').className = 'lost';
      await new Promise((r) => setTimeout(r, 1000));
    }
  }
}

async function record() {
  const res = await fetch('/api/record');
  if (!res.ok) {
    const e = await res.json();
    $('record-note').textContent = e.error;
    return;
  }
  const text = await res.text();
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  a.download = 'session.scn';
  document.body.appendChild(a);
  a.click();
  a.remove();
  $('record-note').textContent = `${text.split('\n').length - 1} lines`;
}

async function main() {
  layout = await api('/api/layout');
  build();
  const changeLook = async (body) => {
    lookPending += 1;
    try {
      await api('/api/look', body);
    } catch (e) {
      note('error', `look: ${e.message}`);
    } finally {
      lookPending -= 1;
    }
  };
  $('night').addEventListener('change', (e) => changeLook({ night: e.target.checked }));
  $('large').addEventListener('change', (e) => changeLook({ large: e.target.checked }));
  $('record').addEventListener('click', record);
  $('failure-form').addEventListener('submit', (e) => {
    e.preventDefault();
    const key = Number($('failure-key').value);
    if (Number.isInteger(key) && key > 0) send('/api/failure', { key, on: true });
  });
  poll();
}

main();
