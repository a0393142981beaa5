// The element stream: what the host's refresh gives each element of every placed gauge, one event for
// every published state that changed one. Its first event names the server's run; a page that meets
// another run than the one it was built from was built by a server that is gone: it reloads, so that
// layout, state and log are the new server's, and says that the cockpit restarted.
'use strict';

const cockpitStream = {
  run: null,
  poses: {},          // placement -> element -> { v, i, t } or 0 where it is not drawn
  listeners: [],      // each called with (changes, event) after the poses took them
};

(function openStream() {
  const kRestartedKey = 'cockpit-restarted';
  const source = new EventSource('/api/elements');
  source.addEventListener('message', (message) => {
    const e = JSON.parse(message.data);
    if (e.run) {
      if (cockpitStream.run && cockpitStream.run !== e.run) {
        sessionStorage.setItem(kRestartedKey, new Date().toLocaleTimeString());
        source.close();
        location.reload();
        return;
      }
      cockpitStream.run = e.run;
      cockpitStream.poses = {};
    }
    for (const [g, elements] of Object.entries(e.poses || {})) {
      const poses = cockpitStream.poses[g] || (cockpitStream.poses[g] = {});
      Object.assign(poses, elements);
    }
    for (const f of cockpitStream.listeners) f(e.poses || {}, e);
  });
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
