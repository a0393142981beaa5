// The event stream: everything the page shows as the host changes it, one event for every published
// state. Its first event names the server's run and holds the whole state and every element's pose;
// each after it only what changed. A page that meets another run than the one it was built from was
// built by a server that is gone: it reloads, so that layout, state and log are the new server's, and
// says that the cockpit restarted.
//
// A browser holds only six connections to one server, so the tabs of one browser share one stream: this
// same file, run as a shared worker, holds it, keeps what it has been sent merged, and gives a tab that
// joins the whole of it first. Where there is no shared worker, each tab opens its own.
'use strict';

const kKeptLog = 300;  // log entries a joining tab is given, as many as the page's log shows

// Takes an event into what is held: { run, seq, frame, poses, state }.
function mergeEvent(held, e) {
  if (e.run) {
    held.run = e.run;
    held.poses = {};
    held.state = e.state;
  } else if (held.state && e.state) {
    const s = held.state;
    for (const [key, value] of Object.entries(e.state)) {
      if (key === 'versions' || key === 'texts') for (const [i, v] of Object.entries(value)) s[key][i] = v;
      else if (key === 'windows' || key === 'variables') Object.assign(s[key], value);
      else if (key === 'log') s.log = s.log.concat(value).slice(-kKeptLog);
      else s[key] = value;
    }
  }
  if (held.state) {
    held.state.seq = e.seq;
    held.state.frame = e.frame;
  }
  held.seq = e.seq;
  held.frame = e.frame;
  for (const [g, elements] of Object.entries(e.poses || {})) Object.assign(held.poses[g] || (held.poses[g] = {}), elements);
}

// Opens the stream, and again after the server refused or dropped it (an event source gives up for
// good on a refusal); `onEvent` gets each event's text, `onLost` is told when the stream is down.
function openEventSource(onEvent, onLost) {
  const source = new EventSource('/api/elements');
  source.addEventListener('message', (m) => onEvent(m.data));
  source.addEventListener('error', () => {
    onLost();
    if (source.readyState === EventSource.CLOSED) setTimeout(() => openEventSource(onEvent, onLost), 1000);
  });
}

if (typeof SharedWorkerGlobalScope !== 'undefined' && self instanceof SharedWorkerGlobalScope) {
  // ---- The worker: one stream for every tab of this browser.
  const ports = new Set();
  const held = { run: null, poses: {}, state: null };
  let opened = false;
  const toAll = (message) => { for (const p of ports) p.postMessage(message); };
  self.onconnect = (c) => {
    const port = c.ports[0];
    ports.add(port);
    port.onmessage = (m) => { if (m.data === 'bye') ports.delete(port); };
    if (held.run) {
      port.postMessage({ text: JSON.stringify({ run: held.run, seq: held.seq, frame: held.frame, poses: held.poses, state: held.state }) });
    }
    if (!opened) {
      opened = true;
      openEventSource((text) => {
        mergeEvent(held, JSON.parse(text));
        toAll({ text });
      }, () => toAll({ lost: true }));
    }
  };
} else {
  // ---- The page.
  var cockpitStream = {
    run: null,
    poses: {},          // placement -> element -> { v, i, t } or 0 where it is not drawn
    state: null,        // the whole state, as GET /api/state answers it (its log: the latest entries)
    shared: false,      // whether the stream is this browser's shared one
    received: 0,        // characters of event data received, for the benchmark
    listeners: [],      // each called with (pose changes, event) after the event was taken in
    lostListeners: [],  // each called when the stream is down (it is opened again)
  };

  (function openStream() {
    const kRestartedKey = 'cockpit-restarted';
    let ended = false;
    const onEvent = (text) => {
      if (ended) return;
      cockpitStream.received += text.length;
      const e = JSON.parse(text);
      if (e.run && cockpitStream.run && cockpitStream.run !== e.run) {
        ended = true;
        sessionStorage.setItem(kRestartedKey, new Date().toLocaleTimeString());
        location.reload();
        return;
      }
      mergeEvent(cockpitStream, e);
      for (const f of cockpitStream.listeners) f(e.poses || {}, e);
    };
    const onLost = () => { for (const f of cockpitStream.lostListeners) f(); };
    let worker = null;
    try {
      if (typeof SharedWorker === 'function') worker = new SharedWorker('/stream.js', { name: 'cockpit-stream' });
    } catch (e) {
      worker = null;
    }
    if (worker) {
      cockpitStream.shared = true;
      worker.port.onmessage = (m) => (m.data.lost ? onLost() : onEvent(m.data.text));
      // A worker that cannot run: this tab's own stream.
      worker.onerror = () => {
        if (!cockpitStream.shared) return;
        cockpitStream.shared = false;
        worker.port.onmessage = null;
        openEventSource(onEvent, onLost);
      };
      addEventListener('pagehide', () => worker.port.postMessage('bye'));
    } else {
      openEventSource(onEvent, onLost);
    }
    const restarted = sessionStorage.getItem(kRestartedKey);
    if (restarted) {
      sessionStorage.removeItem(kRestartedKey);
      const say = () => {
        const li = document.createElement('li');
        li.className = 'log-restart';
        li.textContent = `the cockpit was restarted (${restarted}): layout, state and log reloaded`;
        const log = document.getElementById('log');
        if (log) log.prepend(li);
      };
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', say);
      else say();
    }
  }());
}
