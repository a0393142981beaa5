// The page's own gauge renderer: draws each placed gauge on a canvas from its module's bitmaps (fetched
// once) and the poses the element stream sends (stream.js), at the display's rate, a needle turning
// smoothly from where it is shown to where the host last put it over one host frame. A gauge with an
// element kind this renderer does not draw yet is shown by the server's tile.
'use strict';

const gaugeArt = {
  gauges: null,     // per placement: { page, width, height, elements }
  canvases: {},     // placement -> { canvas, ctx, shown: per element angle, moving: per element {from, to, t0} }
  angleOffset: 0,   // degrees added to every needle: the renderer-agreement test's check on itself
  period: 1000 / 18,
  dirty: new Set(),
  // Whether the page draws placement i now (cockpit.js then asks for no tile).
  draws(i) {
    const g = this.gauges && this.gauges[i];
    return Boolean(g && g.page && this.canvases[i] && this.canvases[i].ready);
  },
};

function currentLook() { return typeof look === 'undefined' ? { night: false, large: false } : look; }

(async function startGauges() {
  const kNeedle = 'needle', kSlider = 'slider', kIcon = 'icon', kStatic = 'static image';  // the layout's kind names
  const [art, lay] = await Promise.all([fetch('/api/gauges').then((r) => r.json()), fetch('/api/layout').then((r) => r.json())]);
  gaugeArt.gauges = art.gauges;
  gaugeArt.period = 1000 / lay.rate;
  const images = {};  // `${placement}:${id}:${night}:${large}` -> ImageBitmap
  const sizes = {};   // `${placement}:${id}` -> the bitmap's own [width, height]
  const decode = async (i, id) => createImageBitmap(await (await fetch(`/api/bitmap/${i}/${id}`)).blob(),
    { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  // A day picture without a lit rendering, seen by the panel's amber light as the server draws it.
  async function dimmed(bitmap) {
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const x = c.getContext('2d');
    x.drawImage(bitmap, 0, 0);
    const d = x.getImageData(0, 0, c.width, c.height);
    for (let k = 0; k < d.data.length; k += 4) {
      for (let ch = 0; ch < 3; ch += 1) d.data[k + ch] = Math.floor(d.data[k + ch] * art.night_shares[ch] + 0.5);
    }
    x.putImageData(d, 0, 0);
    return createImageBitmap(c);
  }
  // Each bitmap by look: day and night, normal and large (night lighting has no large renderings: a lit
  // bitmap is drawn at its element's size, as is the dimmed day picture).
  async function load(i, g) {
    const jobs = [];
    for (const e of g.elements) {
      const count = e.k === kIcon ? e.n : 1;
      for (let k = 0; k < count; k += 1) {
        const id = e.b + k;
        jobs.push((async () => {
          const day = await decode(i, id);
          const big = e.big.includes(id) ? await decode(i, id + 500) : day;
          images[`${i}:${id}:0:0`] = day;
          images[`${i}:${id}:0:1`] = big;
          images[`${i}:${id}:1:0`] = e.lit.includes(id) ? await decode(i, id + 40500) : await dimmed(day);
          images[`${i}:${id}:1:1`] = e.lit.includes(id) ? images[`${i}:${id}:1:0`] : await dimmed(big);
          sizes[`${i}:${id}`] = [day.width, day.height];
        })());
      }
    }
    await Promise.all(jobs);
    // The large picture's scale: the root's larger rendering against its own, per axis.
    const root = g.elements[0];
    const small = images[`${i}:${root.b}:0:0`], large = images[`${i}:${root.b}:0:1`];
    g.ratio = root.big.includes(root.b) ? [large.width / small.width, large.height / small.height] : [art.large_ratio, art.large_ratio];
  }

  // The placements' boxes are built by cockpit.js from the same layout.
  while (document.querySelectorAll('.gauge').length < lay.placements.length) await new Promise((r) => setTimeout(r, 20));
  await Promise.all(art.gauges.map(async (g, i) => {
    if (!g.page) return;
    const p = lay.placements[i];
    const box = document.querySelector(`.gauge[data-id="${p.id}"]`);
    const canvas = document.createElement('canvas');
    canvas.width = g.width;
    canvas.height = g.height;
    Object.assign(canvas.style, { position: 'absolute', left: '0', top: '0', width: `${p.width}px`, height: `${p.height}px`, pointerEvents: 'none' });
    canvas.hidden = true;
    box.appendChild(canvas);
    const ctx = canvas.getContext('2d');
    gaugeArt.canvases[i] = { canvas, ctx, box, moving: {}, ready: false };
    await load(i, g);
    gaugeArt.canvases[i].ready = true;
    gaugeArt.dirty.add(i);
  }));
  // A module rebuilt while the server runs: its bitmaps fetched again, drawn once all have come.
  gaugeArt.reloadArt = async () => {
    await Promise.all(art.gauges.map(async (g, i) => {
      if (!g.page || !gaugeArt.canvases[i]) return;
      await load(i, g);
      gaugeArt.dirty.add(i);
    }));
  };

  cockpitStream.listeners.push((changes) => {
    const now = performance.now();
    for (const [i, elements] of Object.entries(changes)) {
      const c = gaugeArt.canvases[i];
      if (!c) continue;
      for (const [k, pose] of Object.entries(elements)) {
        const e = gaugeArt.gauges[i].elements[k];
        if (e.k !== kNeedle) continue;
        const m = c.moving[k];
        if (!pose || !m) { c.moving[k] = pose ? { from: pose.v[0], to: pose.v[0], t0: now } : undefined; continue; }
        c.moving[k] = { from: shownAngle(m, now), to: pose.v[0], t0: now };
      }
      gaugeArt.dirty.add(Number(i));
    }
  });
  function shownAngle(m, now) {
    const t = Math.min(1, (now - m.t0) / gaugeArt.period);
    return m.from + (m.to - m.from) * t;
  }

  let lastLook = '';
  function draw(i, now) {
    const c = gaugeArt.canvases[i];
    const g = gaugeArt.gauges[i];
    const poses = cockpitStream.poses[i] || {};
    const night = currentLook().night ? 1 : 0;
    const large = currentLook().large || g.large ? 1 : 0;
    const ratio = large ? g.ratio : [1, 1];
    const width = Math.round(g.width * ratio[0]), height = Math.round(g.height * ratio[1]);
    const { ctx, canvas } = c;
    if (canvas.width !== width || canvas.height !== height) { canvas.width = width; canvas.height = height; }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    // Each bitmap at its own size in gauge pixels, whichever rendering is drawn.
    const put = (id, x, y) => {
      const img = images[`${i}:${id}:${night}:${large}`];
      if (img) ctx.drawImage(img, x, y, ...sizes[`${i}:${id}`]);
    };
    let moving = false;
    g.elements.forEach((e, k) => {
      const pose = poses[k];
      if (!pose) return;
      ctx.setTransform(ratio[0], 0, 0, ratio[1], 0, 0);
      if (e.k === kNeedle) {
        const m = c.moving[k] || { from: pose.v[0], to: pose.v[0], t0: 0 };
        const angle = shownAngle(m, now) + gaugeArt.angleOffset;
        if (now - m.t0 < gaugeArt.period) moving = true;
        ctx.translate(e.x, e.y);
        ctx.rotate((angle * Math.PI) / 180);
        put(e.b, -e.px, -e.py);
      } else if (e.k === kSlider) {
        put(e.b, e.x + pose.v[0], e.y + pose.v[1]);
      } else if (e.k === kIcon) {
        put(e.b + pose.i, e.x, e.y);
      } else if (e.k === kStatic) {
        put(e.b, e.x, e.y);
      }
    });
    return moving;
  }

  gaugeArt.drawn = {};  // placement -> pictures drawn, for the benchmark
  function tick(now) {
    const lookKey = JSON.stringify(currentLook());
    const lookChanged = lookKey !== lastLook;
    lastLook = lookKey;
    for (const [i, c] of Object.entries(gaugeArt.canvases)) {
      const on = gaugeArt.draws(i);
      if (c.canvas.hidden === on) {
        c.canvas.hidden = !on;
        const img = c.box.querySelector('img');
        if (img) img.style.visibility = on ? 'hidden' : '';
      }
      if (!on) continue;
      if (!(lookChanged || gaugeArt.dirty.has(Number(i)))) continue;
      gaugeArt.dirty.delete(Number(i));
      if (draw(i, now)) gaugeArt.dirty.add(Number(i));  // still turning: drawn again next time
      gaugeArt.drawn[i] = (gaugeArt.drawn[i] || 0) + 1;
    }
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
}());
