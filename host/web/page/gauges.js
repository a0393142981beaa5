// The page's own gauge renderer: draws each placed gauge on a canvas from its module's bitmaps (fetched
// once), the windows its moving images and sprites are seen through, and the poses the element stream
// sends (stream.js), at the display's rate, every moving part going smoothly from where it is shown to
// where the host last put it over one host frame. It draws what the server's tiles draw, the same way
// (the tiles stay the reference picture): a gauge the server cannot lay out is shown by its tile.
'use strict';

const gaugeArt = {
  gauges: null,       // per placement: { page, width, height, elements }
  canvases: {},       // placement -> { canvas, ctx, layer, moving: per element {from, to, t0} }
  angleOffset: 0,     // degrees added to every needle and sprite: the renderer-agreement test's check on itself
  textOverride: null, // null, or text => text shown instead: the same test's check on its digits
  period: 1000 / 18,
  dirty: new Set(),
  // Whether the page draws placement i now.
  draws(i) {
    const g = this.gauges && this.gauges[i];
    return Boolean(g && g.page && this.canvases[i] && this.canvases[i].ready);
  },
  // Whether placement i needs the server's tile: only a gauge the page does not draw. Until the page
  // knows, it waits rather than fetch a picture it will not show.
  needsTile(i) {
    return Boolean(this.gauges && this.gauges[i] && !this.gauges[i].page);
  },
};

function currentLook() { return typeof look === 'undefined' ? { night: false, large: false } : look; }

// 0x00BBGGRR as CSS.
function cssColour(c) { return `rgb(${c & 255},${(c >>> 8) & 255},${(c >>> 16) & 255})`; }

// The displays' text, drawn as the server's tiles draw it: a "Quartz" text as a segment display of
// max_chars equal cells, small letters from the pixel font, any other face as proportional text.
function makeTextPainter(art) {
  const seg = art.segments;
  const font = art.pixel_font;
  const [seven, fourteen] = seg.faces;
  const eights = {};
  // The ink box of the face's 8 at 100 gauge pixels, as the segment layout sizes every character by
  // it: measured in whole pixels of the picture, as the server's fonts measure it.
  function eight(ctx, face, ratio) {
    const key = `${face}:${ratio}`;
    if (!eights[key]) {
      const at = (size) => {
        ctx.save();
        ctx.font = `${size}px "${face}"`;
        const m = ctx.measureText('8');
        ctx.restore();
        return m;
      };
      const across = at(100 * ratio[0]), up = at(100 * ratio[1]);
      eights[key] = { x: -across.actualBoundingBoxLeft / ratio[0], w: (across.actualBoundingBoxLeft + across.actualBoundingBoxRight) / ratio[0],
        h: (up.actualBoundingBoxAscent + up.actualBoundingBoxDescent) / ratio[1] };
    }
    return eights[key];
  }
  // The cell of the text's first character among max_chars: the first, the last ones for right-aligned
  // text, the middle ones for centred text, the odd spare cell at its right.
  function segmentLayout(e, length) {
    const cells = Math.max(1, e.cells);
    const l = { pitch: e.box[0] / cells, first: 0 };
    if (length < cells) {
      const spare = cells - length;
      if (e.flags & 0x2) l.first = spare;
      else if (e.flags & 0x1) l.first = Math.floor(spare / 2);
    }
    return l;
  }
  // The pixel font on the picture's own pixels; false where a character has no glyph or the box has
  // no pixel to spare round the text.
  function pixelText(ctx, e, text, colourOf, ratio) {
    const glyphs = [...text].map((ch) => font.glyphs[ch]);
    if (glyphs.some((g) => !g)) return false;
    if (!glyphs.length) return true;
    const width = glyphs.reduce((w, g) => w + g[0].length + 1, -1);
    const ox = e.x * ratio[0], oy = e.y * ratio[1], bw = e.box[0] * ratio[0], bh = e.box[1] * ratio[1];
    if (width + 2 > bw || font.rows + 2 > bh) return false;
    let x = ox + 1, y = oy + 1;
    if (e.flags & 0x2) x = ox + bw - 1 - width;
    else if (e.flags & 0x1) x = ox + (bw - width) / 2;
    if (e.flags & 0x8) y = oy + bh - 1 - font.rows;
    else if (e.flags & 0x4) y = oy + (bh - font.rows) / 2;
    let left = Math.round(x);
    const top = Math.round(y);
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    glyphs.forEach((g, i) => {
      ctx.fillStyle = colourOf(i);
      for (let r = 0; r < font.rows; r += 1) {
        for (let col = 0; col < g[r].length; col += 1) if (g[r][col] === '#') ctx.fillRect(left + col, top + r, 1, 1);
      }
      left += g[0].length + 1;
    });
    ctx.restore();
    return true;
  }
  // A named face, as large as the box holds max_chars of its 8, aligned by the flags.
  function proportional(ctx, e, text, colourOf) {
    const [bw, bh] = e.box;
    const margin = Math.max(1, bh * 0.12);
    let size = bh * 0.72;
    ctx.font = `${size}px "${e.font}"`;
    let cell = ctx.measureText('8');
    const longest = cell.width * Math.max(1, e.cells);
    if (longest > 0 && longest > bw - 2 * margin) {
      size *= (bw - 2 * margin) / longest;
      ctx.font = `${size}px "${e.font}"`;
      cell = ctx.measureText('8');
    }
    const advances = [...text].map((ch) => ctx.measureText(ch).width);
    const total = advances.reduce((a, b) => a + b, 0);
    let x = margin;
    if (e.flags & 0x2) x = bw - margin - total;
    else if (e.flags & 0x1) x = (bw - total) / 2;
    const ascent = cell.actualBoundingBoxAscent, height = ascent + cell.actualBoundingBoxDescent;
    let baseline = ascent + margin;
    if (e.flags & 0x8) baseline = bh - margin;
    else if (e.flags & 0x4) baseline = (bh - height) / 2 + ascent;
    [...text].forEach((ch, i) => {
      ctx.fillStyle = colourOf(i);
      ctx.fillText(ch, x, baseline);
      x += advances[i];
    });
  }
  const dotAt = (ctx, cx, bottom, side) => ctx.fillRect(cx - side / 2, bottom - side, side, side);

  // Draws the string element's box and text; the context is in gauge pixels.
  return function drawString(ctx, e, text, lit, ratio) {
    const [bw, bh] = e.box;
    if (!(bw > 0 && bh > 0)) return;
    ctx.translate(e.x, e.y);
    ctx.fillStyle = cssColour(e.bg);
    ctx.fillRect(0, 0, bw, bh);
    ctx.beginPath();
    ctx.rect(0, 0, bw, bh);
    ctx.clip();
    const colourOf = (i) => cssColour(lit && lit[i] === '1' ? e.hl : e.fg);
    if (e.font !== 'Quartz') { proportional(ctx, e, text, colourOf); return; }
    const chars = [...text];
    const face = chars.every((ch) => seg.seven.includes(ch)) ? seven : fourteen;
    const layout = segmentLayout(e, chars.length);
    const m = eight(ctx, face, ratio);
    if (!(m.w > 0 && m.h > 0)) return;
    const room = layout.pitch * seg.ink_width_per_cell;
    let height = bh * seg.ink_height_per_box;
    let narrow = Math.min(1, room / ((height * m.w) / m.h));
    if (narrow < seg.narrowest) {
      narrow = seg.narrowest;
      height = room / ((seg.narrowest * m.w) / m.h);
    }
    if (face === fourteen && Math.abs(height * ratio[1]) < font.smallest && pixelText(ctx, e, text, colourOf, ratio)) return;
    const sy = height / m.h, sx = sy * narrow;
    const dot = Math.max(height * seg.segment_per_height * 1.2, 1 / ratio[0], 1 / ratio[1]);
    const top = (bh - height) / 2;
    const baseline = top + height;
    ctx.font = `100px "${face}"`;
    chars.forEach((ch, i) => {
      const cx = (layout.first + i) * layout.pitch + layout.pitch / 2;
      ctx.fillStyle = colourOf(i);
      if (ch === ' ') return;
      if (ch === '.') { dotAt(ctx, cx, baseline, dot); return; }
      if (ch === ':') {
        dotAt(ctx, cx, top + height * 0.3 + dot / 2, dot);
        dotAt(ctx, cx, top + height * 0.7 + dot / 2, dot);
        return;
      }
      if (ch === ',') {
        dotAt(ctx, cx, baseline, dot);
        ctx.beginPath();
        ctx.moveTo(cx + dot / 2, baseline);
        ctx.lineTo(cx + dot / 2, baseline + dot * 0.4);
        ctx.lineTo(cx - dot / 2, baseline + dot * 1.4);
        ctx.lineTo(cx - dot / 2, baseline);
        ctx.closePath();
        ctx.fill();
        return;
      }
      // Every character stands where the face's 8 would, centred in its cell, its origin on a whole
      // pixel of the picture as the server's glyphs are placed (from a point kept in 256ths of a pixel).
      ctx.save();
      const t = ctx.getTransform();
      const at = t.transformPoint({ x: cx - (m.x + m.w / 2) * sx, y: baseline });
      const whole = (d) => Math.round(Math.round(d * 256) / 256);
      ctx.setTransform(t.a * sx, 0, 0, t.d * sy, whole(at.x), whole(at.y));
      ctx.fillText(ch, 0, 0);
      ctx.restore();
    });
  };
}

(async function startGauges() {
  const kNeedle = 'needle', kSlider = 'slider', kIcon = 'icon', kStatic = 'static image', kMoving = 'moving image',
    kSprite = 'sprite', kString = 'string';  // the layout's kind names
  const [art, lay] = await Promise.all([fetch('/api/gauges').then((r) => r.json()), fetch('/api/layout').then((r) => r.json())]);
  gaugeArt.gauges = art.gauges;
  gaugeArt.period = 1000 / lay.rate;
  // The state may have come first: the tiles of any gauge the page cannot draw are asked for now.
  if (typeof cockpitStream !== 'undefined' && cockpitStream.state && typeof applyState === 'function') applyState(cockpitStream.state);
  const drawString = makeTextPainter(art);
  // The display faces, from the page's own files: the page depends on no font of the machine it runs on.
  const fonts = Promise.all(art.segments.faces.map(async (face) => {
    const f = new FontFace(face, `url("/fonts/${face.replace(/ /g, '')}.ttf")`);
    document.fonts.add(await f.load());
  }));
  const images = {};  // `${placement}:${id}:${night}:${large}` -> ImageBitmap
  const sizes = {};   // `${placement}:${id}` -> the bitmap's own [width, height]
  const masks = {};   // `${placement}:${element}:${night}:${large}` -> the window's opening
  // A page loads hundreds of bitmaps at once: one whose connection fails, or that a busy server asks to
  // be sent again later (429, 503), is asked for again a few times, waiting longer each time.
  async function fetched(address) {
    for (let attempt = 0; ; attempt += 1) {
      try {
        const r = await fetch(address);
        if (r.ok) return r;
        if (attempt >= 4 || (r.status !== 429 && r.status !== 503)) throw new Error(`${address}: ${r.status}`);
      } catch (e) {
        if (attempt >= 4 || !(e instanceof TypeError)) throw e;  // TypeError: the connection failed
      }
      await new Promise((done) => setTimeout(done, 100 * 2 ** attempt));
    }
  }
  const bitmapOf = async (address) => createImageBitmap(await (await fetched(address)).blob(),
    { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  const decode = (i, id) => bitmapOf(`/api/bitmap/${i}/${id}`);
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
  // bitmap is drawn at its element's size, as is the dimmed day picture), and each window's opening.
  async function load(i, g) {
    const jobs = [];
    g.elements.forEach((e, k) => {
      for (const [key, w] of Object.entries(e.w)) {
        if (w.mask) jobs.push(bitmapOf(w.mask.png).then((b) => { masks[`${i}:${k}:${key}`] = b; }));
      }
      if (e.k === kString) return;
      const count = e.k === kIcon ? e.n : 1;
      for (let n = 0; n < count; n += 1) {
        const id = e.b + n;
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
    });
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
    // Where a part seen through a window is drawn before its opening cuts it out.
    const layer = new OffscreenCanvas(g.width, g.height);
    gaugeArt.canvases[i] = { canvas, ctx, layer, layerCtx: layer.getContext('2d'), box, moving: {}, ready: false };
    await Promise.all([load(i, g), fonts]);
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

  // Which values of a kind are angles (turned the short way round) and which slide along a strip
  // (whose ends meet on a card that wraps round: a jump of more than half of it is a wrap, not a move).
  const angles = { [kNeedle]: [0], [kSprite]: [2] };
  const movesSmoothly = (k) => k === kNeedle || k === kSlider || k === kSprite || k === kMoving;
  cockpitStream.listeners.push((changes) => {
    const now = performance.now();
    for (const [i, elements] of Object.entries(changes)) {
      const c = gaugeArt.canvases[i];
      if (!c) continue;
      for (const [k, pose] of Object.entries(elements)) {
        const e = gaugeArt.gauges[i].elements[k];
        if (!movesSmoothly(e.k)) continue;
        const m = c.moving[k];
        if (!pose || !m) { c.moving[k] = pose ? { from: [...pose.v], to: [...pose.v], t0: now } : undefined; continue; }
        const from = shownValues(m, now), to = [...pose.v];
        for (const a of angles[e.k] || []) to[a] = from[a] + ((((to[a] - from[a]) % 360) + 540) % 360) - 180;
        if (e.k === kMoving) for (let a = 0; a < 2; a += 1) if (Math.abs(to[a] - from[a]) > 0.5) from[a] = to[a];
        c.moving[k] = { from, to, t0: now };
      }
      gaugeArt.dirty.add(Number(i));
    }
  });
  function shownValues(m, now) {
    const t = Math.min(1, (now - m.t0) / gaugeArt.period);
    return m.from.map((f, a) => f + (m.to[a] - f) * t);
  }

  let lastLook = '';
  function draw(i, now) {
    const c = gaugeArt.canvases[i];
    const g = gaugeArt.gauges[i];
    const poses = cockpitStream.poses[i] || {};
    const night = currentLook().night ? 1 : 0;
    const large = currentLook().large || g.large ? 1 : 0;
    const lookKey = `${night}:${large}`;
    const ratio = large ? g.ratio : [1, 1];
    const width = Math.round(g.width * ratio[0]), height = Math.round(g.height * ratio[1]);
    const { ctx, canvas, layer, layerCtx } = c;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      layer.width = width;
      layer.height = height;
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
    const picture = (id) => images[`${i}:${id}:${night}:${large}`];
    // Each bitmap at its own size in gauge pixels (or `size`), whichever rendering is drawn.
    const put = (x, id, left, top, size = sizes[`${i}:${id}`]) => {
      const img = picture(id);
      if (img) x.drawImage(img, left, top, ...size);
    };
    // Draws with `paint` into the layer, and the layer through the window: its opening's pixels, or its box.
    const throughWindow = (k, w, paint) => {
      layerCtx.setTransform(1, 0, 0, 1, 0, 0);
      layerCtx.globalCompositeOperation = 'source-over';
      layerCtx.clearRect(0, 0, width, height);
      layerCtx.setTransform(ratio[0], 0, 0, ratio[1], 0, 0);
      layerCtx.imageSmoothingQuality = 'low';
      paint(layerCtx);
      layerCtx.setTransform(ratio[0], 0, 0, ratio[1], 0, 0);
      const mask = masks[`${i}:${k}:${lookKey}`];
      if (w.mask && mask) {
        layerCtx.globalCompositeOperation = 'destination-in';
        layerCtx.translate(w.mask.x, w.mask.y);
        layerCtx.scale(w.mask.sx, w.mask.sy);
        layerCtx.drawImage(mask, 0, 0);
        layerCtx.globalCompositeOperation = 'source-over';
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(layer, 0, 0);
      } else {
        ctx.save();
        ctx.beginPath();
        ctx.rect(w.x, w.y, w.w, w.h);
        ctx.clip();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(layer, 0, 0);
        ctx.restore();
      }
    };
    let moving = false;
    g.elements.forEach((e, k) => {
      const pose = poses[k];
      if (!pose) return;
      let v = pose.v;
      const m = c.moving[k];
      if (m) {
        v = shownValues(m, now);
        if (now - m.t0 < gaugeArt.period) moving = true;
      }
      ctx.save();
      ctx.setTransform(ratio[0], 0, 0, ratio[1], 0, 0);
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = 'low';
      if (e.k === kNeedle) {
        // A needle square to the axes is drawn a thousandth of a degree off them: the browser draws a
        // picture square to the axes with its own rounding, half a pixel from where the tiles have it.
        const angle = v[0] + gaugeArt.angleOffset;
        ctx.translate(e.x, e.y);
        ctx.rotate(((angle % 90 === 0 ? angle + 1e-3 : angle) * Math.PI) / 180);
        put(ctx, e.b, -e.px, -e.py);
      } else if (e.k === kSlider) {
        put(ctx, e.b, e.x + v[0], e.y + v[1]);
      } else if (e.k === kIcon) {
        put(ctx, e.b + pose.i, e.x, e.y);
      } else if (e.k === kStatic) {
        put(ctx, e.b, e.x, e.y);
      } else if (e.k === kMoving) {
        // The strip slides behind its window by its share of the travel, in whole pixels of the picture.
        const w = e.w[lookKey];
        if (w) {
          const x = Math.round((w.x - v[0] * (w.sw - w.w)) * ratio[0]) / ratio[0];
          const y = Math.round((w.y - v[1] * (w.sh - w.h)) * ratio[1]) / ratio[1];
          throughWindow(k, w, (x2) => put(x2, e.b, x, y, [w.sw, w.sh]));
        }
      } else if (e.k === kSprite) {
        // A sprite's frame is the screen's mirrored left to right: a positive angle turns it
        // counterclockwise and a positive x offset moves it left; it turns about its pivot in gauge pixels.
        const [sw, sh] = sizes[`${i}:${e.b}`];
        const angle = v[2] + gaugeArt.angleOffset;
        const paint = (x2) => {
          x2.translate(e.px, e.py);
          x2.rotate((-angle * Math.PI) / 180);
          x2.translate(-e.px - v[0] + e.x, -e.py + v[1] + e.y);
          put(x2, e.b, 0, 0, [sw / e.ts[0], sh / e.ts[1]]);
        };
        const w = e.w[lookKey];
        if (w) throughWindow(k, w, paint);
        else paint(ctx);
      } else if (e.k === kString) {
        const text = pose.t || '';
        drawString(ctx, e, gaugeArt.textOverride ? gaugeArt.textOverride(text) : text, pose.h, ratio);
      }
      ctx.restore();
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
      if (draw(i, now)) gaugeArt.dirty.add(Number(i));  // still moving: drawn again next time
      gaugeArt.drawn[i] = (gaugeArt.drawn[i] || 0) + 1;
    }
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
}());
