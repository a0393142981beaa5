// The cockpit server against other sites and networks, in a headless browser: a page served from
// another origin (a second local server) cannot change a variable or get the recording, by a form post
// or by a fetch; a name pointed at loopback (DNS rebinding) gets a refusal; a server bound to every
// address refuses a request without its key and serves the page opened with it.
//
//   node edge.test.mjs GAUGEHOST PANELFILE
import { createServer, request } from 'node:http';
import { chromium } from 'playwright-core';
import { startServe } from './serve.mjs';
import { everyGaugeShown, kFirstShowMs } from './shown.mjs';
import { check, expect, results } from './checks.mjs';

const [gaugehost, panelFile] = process.argv.slice(2);
if (!gaugehost || !panelFile) {
  console.error('usage: node edge.test.mjs GAUGEHOST PANELFILE');
  process.exit(2);
}

// A request with headers a browser's fetch may not set (Host), answered with its status.
function statusOf(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => { res.resume(); resolve(res.statusCode); }).on('error', reject).end();
  });
}

const { child: server, url } = await startServe(gaugehost, [panelFile]);
const cockpit = new URL(url);
const variable = async (n) => (await (await fetch(`${url}api/state`)).json()).variables[String(n)];
const before = await variable(61);

// The other site: its page tries every way a page may send to the cockpit without asking.
const attack = `<!doctype html><body>
<form id="form" method="POST" action="${url}api/variable" enctype="text/plain" target="sink">
  <input name='{"number":61,"value":777,"x":"' value='"}'>
</form>
<iframe name="sink"></iframe>
<script>
window.results = {};
async function attempt(name, f) {
  try { window.results[name] = await f(); } catch (e) { window.results[name] = 'refused: ' + e.message; }
}
window.run = async () => {
  document.getElementById('form').submit();
  await attempt('no-cors post', () => fetch('${url}api/variable', { method: 'POST', mode: 'no-cors',
    headers: { 'Content-Type': 'text/plain' }, body: '{"number":61,"value":778}' }).then((r) => r.type));
  await attempt('json post', () => fetch('${url}api/variable', { method: 'POST',
    headers: { 'Content-Type': 'application/json' }, body: '{"number":61,"value":779}' }).then((r) => r.status));
  await attempt('failure post', () => fetch('${url}api/failure', { method: 'POST', mode: 'no-cors',
    headers: { 'Content-Type': 'text/plain' }, body: '{"key":12,"on":true}' }).then((r) => r.type));
  await attempt('record read', () => fetch('${url}api/record').then((r) => r.text()));
  await attempt('record no-cors', () => fetch('${url}api/record', { mode: 'no-cors' }).then((r) => r.type));
};
</script></body>`;
const other = createServer((req, res) => { res.setHeader('Content-Type', 'text/html'); res.end(attack); });
await new Promise((r) => other.listen(0, '127.0.0.1', r));
const otherUrl = `http://127.0.0.1:${other.address().port}/`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', `--host-resolver-rules=MAP evil.example 127.0.0.1`],
});
const context = await browser.newContext({ acceptDownloads: true });

await check('a page of another origin cannot change a variable or fail an instrument', async () => {
  const page = await context.newPage();
  const answers = [];
  page.on('response', (r) => { if (r.url().startsWith(url)) answers.push(`${r.request().method()} ${r.status()}`); });
  await page.goto(otherUrl);
  await page.evaluate(() => window.run());
  await page.waitForTimeout(500);  // the form's post lands in the frame
  const results = await page.evaluate(() => window.results);
  expect(String(results['json post']).startsWith('refused'), `the JSON post was answered: ${results['json post']}`);
  expect(await variable(61) === before, `variable 61 is ${await variable(61)}, was ${before}`);
  const failures12 = (await (await fetch(`${url}api/state`)).json()).failures;
  expect(!JSON.stringify(failures12 ?? []).includes('12'), `failure 12 was set: ${JSON.stringify(failures12)}`);
  // Chromium tells the server that a page of another port is another site: every attempt is refused.
  expect(answers.length > 0 && answers.every((a) => / 4\d\d$/.test(a)), `not every attempt was refused: ${answers.join(', ')}`);
  await page.close();
});

await check('a page of another origin cannot get the recording', async () => {
  const page = await context.newPage();
  let downloaded = false;
  page.on('download', () => { downloaded = true; });
  await page.goto(otherUrl);
  await page.evaluate(() => window.run());
  const results = await page.evaluate(() => window.results);
  expect(String(results['record read']).startsWith('refused'), 'the recording was read');
  // Followed as a link from the other site, it is refused, not downloaded.
  await page.evaluate((u) => {
    const a = document.createElement('a');
    a.id = 'record';
    a.href = u;
    a.textContent = 'record';
    document.body.append(a);
  }, `${url}api/record`);
  const [answer] = await Promise.all([page.waitForResponse((r) => r.url().startsWith(`${url}api/record`)), page.click('#record')]);
  expect(answer.status() === 403, `the recording followed from another site: status ${answer.status()}`);
  await page.waitForTimeout(300);
  expect(!downloaded, 'the recording was downloaded');
  await page.close();
});

await check('a foreign Host gets a refusal', async () => {
  expect(await statusOf(`${url}api/state`, { Host: `evil.example:${cockpit.port}` }) === 403, 'a foreign Host was served');
  // A name an attacker points at loopback, opened in the browser.
  const page = await context.newPage();
  const answer = await page.goto(`http://evil.example:${cockpit.port}/api/state`);
  expect(answer.status() === 403, `the state through another name: status ${answer.status()}`);
  await page.close();
});

server.kill();

await check('a server bound to every address needs its key and serves the page that has it', async () => {
  const { child, url: keyed } = await startServe(gaugehost, [panelFile, '--bind', '0.0.0.0']);
  try {
    const u = new URL(keyed);
    const key = u.searchParams.get('key');
    expect(key && key.length >= 32, `no key in the address printed: ${keyed}`);
    const bare = `${u.origin}/`;
    expect((await fetch(bare)).status === 403, 'the page was served without its key');
    expect((await fetch(`${bare}api/state`)).status === 403, 'the state was served without its key');
    const wrong = await fetch(`${bare}api/variable`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"number":61,"value":5}',
    });
    expect(wrong.status === 403, `a change without the key: status ${wrong.status}`);

    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const opened = await page.goto(keyed);
    expect(opened.status() === 200, `the page with its key: status ${opened.status()}`);
    // The page keeps the key: its gauges' pictures, its state and its changes all go through.
    await page.waitForFunction(() => document.querySelectorAll('.gauge').length > 0, null, { timeout: 20000 });
    await page.waitForFunction(everyGaugeShown, await page.evaluate(() => document.querySelectorAll('.gauge').length), { timeout: kFirstShowMs });
    const fromPage = await page.evaluate(async () => {
      const set = await fetch('/api/variable', {
        method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"number":61,"value":42}',
      });
      // The change is in the state published after it, which may come a moment after the answer.
      let value;
      for (let i = 0; i < 40 && value !== '42'; i += 1) {
        if (i) await new Promise((r) => setTimeout(r, 50));
        value = (await (await fetch('/api/state')).json()).variables['61'];
      }
      return { set: set.status, value };
    });
    expect(fromPage.set === 200 && fromPage.value === '42', `the page's own change: ${JSON.stringify(fromPage)}`);
    expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  } finally {
    child.kill();
  }
});

await browser.close();
other.close();
if (results.failures) {
  console.log(`${results.failures} failed`);
  process.exit(1);
}
console.log('edge: every check passed');
process.exit(0);
