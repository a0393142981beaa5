// How the browser tests report and act: each check is said "ok", "FAILED" with what went wrong, or
// "NOT RUN" with why (a check whose body returns { notRun: why }, for a panel that lacks what it needs);
// `expect` fails the check it is in. `results.failures` and `results.notRun` are the counts' sources.
export const results = { failures: 0, notRun: [] };

export async function check(name, body) {
  try {
    const outcome = await body();
    if (outcome && outcome.notRun) {
      results.notRun.push(`${name}: ${outcome.notRun}`);
      console.log(`NOT RUN ${name}: ${outcome.notRun}`);
    } else {
      console.log(`ok ${name}`);
    }
  } catch (e) {
    results.failures += 1;
    console.log(`FAILED ${name}: ${e.message}`);
  }
}

export function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// Drags a lever with the mouse from `from` to `to` (page points) in eight moves, and on past the top
// of its travel, where the gauge holds it at full.
export async function dragLever(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 8; i += 1) await page.mouse.move(from.x, from.y + ((to.y - from.y) * i) / 8);
  await page.mouse.move(to.x, to.y - 30);
  await page.mouse.up();
}
