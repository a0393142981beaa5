// The cockpit page: draws the panels from the host's own pictures, sends the mouse to the host's hit
// testing, and keeps the inspector in step with the one host state that every open page shares.
'use strict';

// Each open page is one client: its held button is its own.
const client = Math.random().toString(36).slice(2) + Date.now().toString(36);

// The host's cursor numbers as CSS cursors; an area that reports drags (the layout's mouse word "drag")
// shows that it is dragged.
const kCursors = { 1: 'e-resize', 2: 'w-resize', 5: 'pointer' };
const kTooltipDelay = 600;  // ms of stillness before a tooltip is asked for
const kDragStep = 12;       // px of horizontal drag that turn a knob one step

let layout = null;
let lastLogSeq = 0;
let shownReloads = null;  // the server's count of modules reloaded, as this page last drew them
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
      if (w.number !== null) {
        // A numbered window says what it is: one with nothing placed in it is a frame of its name only.
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.textContent = `${w.name} · window ${w.number}`;
        wd.appendChild(caption);
      }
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
      // A link per panel, so that a panel can be bookmarked and chosen again.
      const a = document.createElement('a');
      a.href = `#panel=${encodeURIComponent(panelName(panel))}`;
      a.textContent = panelName(panel);
      a.dataset.panel = index;
      choice.appendChild(a);
      choice.hidden = false;
    }
  });
  window.addEventListener('hashchange', choosePanel);
  choosePanel();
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

// A panel by its file's name without folder or extension ("quenby-cockpit").
function panelName(panel) {
  return panel.file.replace(/^.*[\\/]/, '').replace(/\.panel$/, '');
}

// Shows the panel the address names (#panel=NAME), or the first.
function choosePanel() {
  const want = decodeURIComponent((location.hash.match(/panel=([^&]*)/) || [])[1] || '');
  let index = layout.panels.findIndex((p) => panelName(p) === want);
  if (index < 0) index = 0;
  document.querySelectorAll('.panel').forEach((p) => { p.hidden = p.dataset.panel !== String(index); });
  document.querySelectorAll('#panel-choice a').forEach((a) => a.classList.toggle('chosen', a.dataset.panel === String(index)));
}

// What the host calls a variable: "61 indicated airspeed, kt".
function variableInfo(number) {
  return layout.variables.find((v) => v.number === Number(number)) || { number: Number(number), label: String(number) };
}

// The gauges that name each variable, for the rows' titles and the filter.
function gaugesNaming(number) {
  return layout.placements.filter((p) => p.variables.includes(number)).map((p) => p.gauge);
}

function filterVariables() {
  const want = $('variable-filter').value.trim().toLowerCase();
  for (const [number, row] of Object.entries(variableRows)) {
    const shown = !want || number.startsWith(want) || row.label.toLowerCase().includes(want) ||
      row.gauges.some((g) => g.toLowerCase().includes(want));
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

// A knob is two areas side by side (or one above the other): the left or lower (cursor 2) turns it
// down, the right or upper (cursor 1) up. The half that turns the knob under a point toward `cursor`.
function knobHalf(p, gx, gy, cursor) {
  const a = areaAt(p, gx, gy);
  if (!a || (a.cursor !== 1 && a.cursor !== 2) || a.flags & layout.mouse_words.drag) return null;
  if (a.cursor === cursor) return a;
  const touches = (b) => (b.x === a.x + a.width || b.x + b.width === a.x) && b.y < a.y + a.height && a.y < b.y + b.height ||
    (b.y === a.y + a.height || b.y + b.height === a.y) && b.x < a.x + a.width && a.x < b.x + b.width;
  return p.areas.find((b) => b.cursor === cursor && touches(b)) || null;
}

// A click in the middle of an area, in the drawn pixels the host converts back.
function clickArea(p, a) {
  const x = Math.floor(((a.x + a.width / 2) * p.width) / p.own_width);
  const y = Math.floor(((a.y + a.height / 2) * p.height) / p.own_height);
  send('/api/mouse', { client, id: p.id, action: 'press', x, y });
  send('/api/mouse', { client, id: p.id, action: 'release', x, y });
}

// The page's one held button (the host keeps one per client): the pointer that pressed it, the gauge it
// was pressed on and how to let it go. While it is held every other pointer (a second finger, a pen) is
// ignored, and the button is let go however its own pointer ends: lifted, cancelled, its capture lost,
// or the page put away (another window, another tab).
let holder = null;
function letGoHeld() { if (holder) holder.letGo(); }
window.addEventListener('blur', letGoHeld);
document.addEventListener('visibilitychange', () => { if (document.hidden) letGoHeld(); });

function wireMouse(p, g) {
  let knob = null;  // while a knob is held: where it was pressed, and whether it is being dragged
  let hoverTimer = 0;
  const tooltip = $('tooltip');
  const hideTooltip = () => { clearTimeout(hoverTimer); tooltip.hidden = true; };
  const mine = (e) => holder && holder.gauge === g && holder.pointerId === e.pointerId;

  const letGo = (pt) => {
    holder = null;
    g.style.cursor = '';
    const dragged = knob && knob.dragging;
    knob = null;
    if (dragged) return;  // let go already
    send('/api/mouse', { client, id: p.id, action: 'release', x: pt.x, y: pt.y });
  };
  g.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    if (e.button !== 0 || holder) return;
    hideTooltip();
    const pt = pointOf(p, g, e);
    const h = { gauge: g, pointerId: e.pointerId, last: pt, letGo: () => letGo(h.last) };
    holder = h;
    g.setPointerCapture(e.pointerId);
    const area = areaAt(p, pt.gx, pt.gy);
    if (area && area.flags & layout.mouse_words.drag) g.style.cursor = 'grabbing';
    knob = knobHalf(p, pt.gx, pt.gy, 1) ? { pt, lastX: pt.x, dragging: false } : null;
    send('/api/mouse', { client, id: p.id, action: 'press', x: pt.x, y: pt.y });
  });
  g.addEventListener('pointermove', (e) => {
    if (holder && !mine(e)) return;
    const pt = pointOf(p, g, e);
    if (holder) holder.last = pt;
    if (holder && knob) {
      // Dragged sideways, a knob turns a step every kDragStep pixels: the press it began with is let go.
      const steps = Math.trunc((pt.x - knob.lastX) / kDragStep);
      if (!steps) return;
      if (!knob.dragging) send('/api/mouse', { client, id: p.id, action: 'release', x: knob.pt.x, y: knob.pt.y });
      knob.dragging = true;
      knob.lastX += steps * kDragStep;
      const half = knobHalf(p, knob.pt.gx, knob.pt.gy, steps > 0 ? 1 : 2);
      for (let i = 0; half && i < Math.abs(steps); i++) clickArea(p, half);
      return;
    }
    if (holder) {
      send('/api/mouse', { client, id: p.id, action: 'move', x: pt.x, y: pt.y }, `move-${p.id}`);
      return;
    }
    if (e.pointerType === 'touch') return;  // a finger has no hover: a tooltip would only cover it
    const area = areaAt(p, pt.gx, pt.gy);
    g.style.cursor = area ? (area.flags & layout.mouse_words.drag ? 'grab' : kCursors[area.cursor] || 'default') : 'default';
    clearTimeout(hoverTimer);
    tooltip.hidden = true;
    if (pt.x < 0 || pt.y < 0 || pt.x >= p.width || pt.y >= p.height) return;
    hoverTimer = setTimeout(() => showTooltip(p, pt, e), kTooltipDelay);
  });
  // Lifted, the button is let go where the pointer is; cancelled (a pointer the system took back), where
  // it was last seen, since a cancelled pointer's own point says nothing.
  g.addEventListener('pointerup', (e) => { if (mine(e)) letGo(pointOf(p, g, e)); });
  for (const ended of ['pointercancel', 'lostpointercapture']) g.addEventListener(ended, (e) => { if (mine(e)) holder.letGo(); });
  g.addEventListener('pointerleave', hideTooltip);
  // A long press is a held button, not a menu, a selection or a magnifier.
  g.addEventListener('contextmenu', (e) => e.preventDefault());
  g.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });
  // The wheel turns a knob a step a notch: away from the user up, toward the user down.
  g.addEventListener('wheel', (e) => {
    const pt = pointOf(p, g, e);
    const half = knobHalf(p, pt.gx, pt.gy, e.deltaY < 0 ? 1 : 2);
    if (!half || !e.deltaY) return;
    e.preventDefault();
    hideTooltip();
    clickArea(p, half);
  }, { passive: false });
}

async function showTooltip(p, pt, e) {
  try {
    const t = await api('/api/hover', { id: p.id, x: pt.x, y: pt.y });
    if (!t.help.length && !t.values.length) return;
    const tooltip = $('tooltip');
    const words = t.help.map((h) => (layout.helps[h] ? `${layout.helps[h]} (help ${h})` : `help ${h}`))
      .concat(t.values.map((v) => `[${v}]`));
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
  const info = variableInfo(number);
  const label = info.label || String(number);
  n.textContent = label;
  const gauges = gaugesNaming(number);
  n.title = readOnly ? `${label}: read by a module through ReadVariable` : `${label}: ${type}, named by ${gauges.join(', ')}`;
  const vt = document.createElement('td');
  const input = document.createElement('input');
  input.type = 'text';
  input.setAttribute('aria-label', `variable ${number}`);
  input.placeholder = info.unit || '';
  input.addEventListener('change', () => setVariable(number, input));
  vt.appendChild(input);
  const st = document.createElement('td');
  const slider = document.createElement('input');
  slider.type = 'range';
  slider.setAttribute('aria-label', `variable ${number} slider`);
  slider.hidden = type === 'bcd';
  const range = info.range && info.range.every((r) => Math.abs(r) < 1e8) ? info.range : [0, 100];
  slider.min = range[0];
  slider.max = range[1];
  slider.step = type === 'float' ? 'any' : 1;
  slider.addEventListener('input', () => {
    input.value = slider.value;
    send('/api/variable', { number, value: slider.value }, `variable-${number}`);
  });
  st.appendChild(slider);
  tr.append(n, vt, st);
  $('variable-rows').appendChild(tr);
  variableRows[number] = { tr, input, slider, gauges, label };
  filterVariables();
  return variableRows[number];
}

// A value typed in the variable's pilot unit (122.70, 1200, 90): a refusal says why beside the field.
async function setVariable(number, input) {
  try {
    await api('/api/variable', { number, value: input.value.trim() });
    input.classList.remove('refused');
    input.title = '';
  } catch (e) {
    input.classList.add('refused');
    input.title = e.message;
    note('error', e.message);
  }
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

let logScrolling = false;  // the log's scroll to its end is waiting for the next frame
function note(kind, text) {
  const li = document.createElement('li');
  li.className = `log-${kind.replace(' ', '-')}`;
  li.textContent = text;
  const log = $('log');
  log.appendChild(li);
  while (log.children.length > 300) log.removeChild(log.firstChild);
  // Scrolled to its end once a frame, when the frame is laid out anyway: reading its height here would
  // lay the page out at once, on the way of the state that brings a click's picture.
  if (!logScrolling) {
    logScrolling = true;
    requestAnimationFrame(() => {
      logScrolling = false;
      log.scrollTop = log.scrollHeight;
    });
  }
}

function applyState(s) {
  // A state that left before this page's last change landed (or while one is on its way) would put its
  // boxes and fields back: they wait for one that holds it.
  const fresh = s.seq >= changeSeq && !sending && queue.length === 0 && !lookPending;
  $('fps').textContent = `frame ${s.frame} · ${s.fps} frames/s`;
  if ($('feed').textContent !== s.feed) $('feed').textContent = s.feed;
  $('feed').hidden = !s.feed;
  // The link line: connected or not, the model's time, the last row's age, rows taken, dropped, lost.
  $('feed').classList.toggle('link-down', /: (stale|waiting)|has ended/.test(s.feed));
  flying.on = s.feed.startsWith('JSBSim:');
  flying.variables = s.variables;
  $('flying').hidden = !flying.on;
  if ($('modules').textContent !== s.modules) $('modules').textContent = s.modules;
  if (s.reloads !== shownReloads) {
    if (shownReloads !== null && gaugeArt.reloadArt) gaugeArt.reloadArt();
    shownReloads = s.reloads;
  }
  $('modules').hidden = !s.modules;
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
    // The page draws it (gauges.js): the server's tile is only for a gauge the page's art says it cannot
    // draw (none is asked for before the art is known), and a server that paints none (the Windows
    // build) is asked for none.
    if (typeof gaugeArt === 'undefined' || !gaugeArt.needsTile(i)) return;
    if (!layout.tiles) return;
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
      const f = layout.failures.find((x) => x.key === key);
      li.textContent = f ? `failure ${key} ${f.words} (${f.gauges}) ` : `failure ${key} `;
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

// The state comes with the event stream (stream.js), each event's changes already taken into the whole.
function followState() {
  // The page's scripts run in order, but this one's start may go on before the stream's has run.
  if (typeof cockpitStream === 'undefined') {
    document.addEventListener('DOMContentLoaded', followState, { once: true });
    return;
  }
  const live = () => {
    $('status').textContent = 'live';
    $('status').className = '';
    applyState(cockpitStream.state);
  };
  cockpitStream.listeners.push(() => { if (cockpitStream.state) live(); });
  cockpitStream.lostListeners.push(() => {
    $('status').textContent = 'connection lost; retrying';
    $('status').className = 'lost';
  });
  if (cockpitStream.state) live();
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

// ---- The pilot's hands: keys and a gamepad move the flight model's elevator, ailerons, rudder and
// brakes (POST /api/hand, each -1..1); the trim keys step the trim wheels' variables as the wheels do.
const flying = { on: false, variables: {}, keys: new Set(), axes: { elevator: 0, aileron: 0, rudder: 0, brakes: 0 }, sent: {} };
const kAxisKeys = {
  elevator: ['ArrowUp', 'ArrowDown'], aileron: ['ArrowRight', 'ArrowLeft'], rudder: ['KeyX', 'KeyZ'], brakes: ['KeyB', null],
};
const kTrimKeys = { PageUp: [783, -0.01, -0.34, 0.34], PageDown: [783, 0.01, -0.34, 0.34], Home: [911, -0.02, -1, 1], End: [911, 0.02, -1, 1] };
let gamepadAxes = null;  // the last gamepad's axes once it has been moved

function typing(e) { return e.target instanceof HTMLInputElement || e.target instanceof HTMLTextAreaElement; }

function onKey(e, down) {
  if (!flying.on || typing(e)) return;
  const code = e.code;
  const axisKey = Object.values(kAxisKeys).some((k) => k.includes(code));
  if (!axisKey && !(code in kTrimKeys)) return;
  e.preventDefault();
  if (down && code in kTrimKeys && !e.repeat) {
    const [number, step, low, high] = kTrimKeys[code];
    const now = parseFloat(flying.variables[number]) || 0;
    send('/api/variable', { number, value: String(Math.min(high, Math.max(low, Math.round((now + step) * 1000) / 1000))) });
  }
  if (down) flying.keys.add(code); else flying.keys.delete(code);
}

// Each animation frame: keys ramp their axis toward its end (two seconds end to end) and let it back to
// the middle when released; a gamepad's sticks and triggers set the axes directly.
let lastTick = performance.now();
function flyTick(now) {
  const dt = Math.min(0.1, (now - lastTick) / 1000);
  lastTick = now;
  const pads = navigator.getGamepads ? [...navigator.getGamepads()].filter(Boolean) : [];
  if (pads.length) {
    const a = pads[0].axes;
    if (!gamepadAxes && a.some((v) => Math.abs(v) > 0.2)) $('gamepad').textContent = `gamepad: ${pads[0].id}`;
    if (!gamepadAxes && !a.some((v) => Math.abs(v) > 0.2)) gamepadAxes = null; else gamepadAxes = a;
  }
  for (const [axis, [plus, minus]] of Object.entries(kAxisKeys)) {
    const dir = (flying.keys.has(plus) ? 1 : 0) - (minus && flying.keys.has(minus) ? 1 : 0);
    let v = flying.axes[axis];
    if (dir !== 0) v = Math.max(-1, Math.min(1, v + dir * dt));
    else v = Math.abs(v) < 3 * dt ? 0 : v - Math.sign(v) * 3 * dt;
    if (axis === 'brakes') v = flying.keys.has('KeyB') ? 1 : 0;
    flying.axes[axis] = v;
  }
  if (gamepadAxes) {
    const dead = (v) => (Math.abs(v) < 0.05 ? 0 : v);
    flying.axes.aileron = dead(gamepadAxes[0] || 0);
    flying.axes.elevator = dead(gamepadAxes[1] || 0);
    if (gamepadAxes.length > 2) flying.axes.rudder = dead(gamepadAxes[2] || 0);
  }
  if (flying.on) {
    for (const [axis, v] of Object.entries(flying.axes)) {
      const value = Math.round(v * 100) / 100;
      if (flying.sent[axis] === value) continue;
      flying.sent[axis] = value;
      send('/api/hand', { axis, value }, `hand-${axis}`);
    }
  }
  requestAnimationFrame(flyTick);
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
  for (const f of layout.failures) {
    const o = document.createElement('option');
    o.value = f.key;
    o.textContent = `${f.key} ${f.words}`;
    o.title = f.gauges;
    $('failure-key').appendChild(o);
  }
  $('failure-form').addEventListener('submit', (e) => {
    e.preventDefault();
    const key = Number($('failure-key').value);
    if (Number.isInteger(key) && key > 0) send('/api/failure', { key, on: true });
  });
  for (const state of layout.starts) {
    const b = document.createElement('button');
    b.type = 'button';
    b.dataset.start = state;
    b.textContent = state.replace(/-/g, ' ');
    b.addEventListener('click', () => send('/api/start', { state }));
    $('starts').appendChild(b);
  }
  window.addEventListener('keydown', (e) => onKey(e, true));
  window.addEventListener('keyup', (e) => onKey(e, false));
  window.addEventListener('blur', () => flying.keys.clear());
  requestAnimationFrame(flyTick);
  followState();
}

main();
