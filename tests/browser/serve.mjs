// Starts `gaugehost serve` on a free loopback port and resolves to the process and the address it
// prints. `prefix` runs it under another command (taskset for the benchmark); `verb` is `fly` to fly.
// The Windows build (a GAUGEHOST ending in .exe) runs under Wine, in the prefix WINEPREFIX names.
import { spawn } from 'node:child_process';

export const underWine = (gaugehost) => /\.exe$/i.test(gaugehost);

// The command line that runs `gaugehost ARGS...` for either build.
export function hostCommand(gaugehost, args) {
  return underWine(gaugehost) ? ['wine', gaugehost, ...args] : [gaugehost, ...args];
}

// How a test tells a server to stop: as a user at its terminal would. Wine turns SIGINT into the
// console's Ctrl-C for a Windows program; a signal it does not turn into one would kill it outright.
export const stopSignal = (gaugehost) => (underWine(gaugehost) ? 'SIGINT' : 'SIGTERM');

// Resolves once the host's server processes are gone. Under Wine, the prefix's wineserver outlives the
// last program by a few seconds, and a program started as it shuts down can lose its connection to it
// and die at once: a test that restarts a server waits for it first (but no longer than `limit` ms).
export function hostGone(gaugehost, limit = 20000) {
  if (!underWine(gaugehost)) return Promise.resolve();
  return new Promise((resolve) => {
    const waiting = spawn('wineserver', ['-w'], { stdio: 'ignore' });
    const timer = setTimeout(() => waiting.kill(), limit);
    waiting.on('exit', () => { clearTimeout(timer); resolve(); });
    waiting.on('error', () => { clearTimeout(timer); resolve(); });
  });
}

export function startServe(gaugehost, serveArgs, prefix = [], verb = 'serve') {
  const [command, ...rest] = [...prefix, ...hostCommand(gaugehost, [verb, ...serveArgs, '--port', '0'])];
  const child = spawn(command, rest, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/[^\s]+/);
      if (m) resolve({ child, url: m[0] });
    });
    child.on('exit', (code) => reject(new Error(`gaugehost serve ended with status ${code}: ${out}`)));
  });
}
