// Whether the page shows a gauge: drawn on its canvas by the page (gauges.js), settled (no part still
// moving toward the host's value), or else its tile loaded. Run in the page, by page.waitForFunction.
export function gaugeShown(id) {
  const box = document.querySelector(`.gauge[data-id="${id}"]`);
  if (!box) return false;
  const c = box.querySelector('canvas');
  if (c && !c.hidden) {
    const drawn = Object.entries(gaugeArt.canvases).find(([, d]) => d.box === box);
    return Boolean(drawn) && !gaugeArt.dirty.has(Number(drawn[0]));
  }
  const img = box.querySelector('img');
  return Boolean(img && img.src && img.complete && img.naturalWidth > 0);
}

// How long a page may take to show its first pictures: every bitmap of every gauge fetched and decoded,
// from a slow build (the sanitizers) on a loaded machine. A bound, not a wait: it ends when they show.
export const kFirstShowMs = 60000;

// Whether every one of the page's `n` gauges is shown.
export function everyGaugeShown(n) {
  const boxes = [...document.querySelectorAll('.gauge')];
  return boxes.length === n && boxes.every((box) => {
    const c = box.querySelector('canvas');
    const img = box.querySelector('img');
    return (c && !c.hidden) || Boolean(img && img.src && img.complete && img.naturalWidth > 0);
  });
}
