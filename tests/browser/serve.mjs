// Starts `gaugehost serve` on a free loopback port and resolves to the process and the address it
// prints. `prefix` runs it under another command (taskset for the benchmark); `verb` is `fly` to fly.
import { spawn } from 'node:child_process';

export function startServe(gaugehost, serveArgs, prefix = [], verb = 'serve') {
  const [command, ...rest] = [...prefix, gaugehost, verb, ...serveArgs, '--port', '0'];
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
