// The page on any screen: the shown panel scaled to fit the window (never above its own size), the
// inspector folding below it where the two do not fit side by side, and keyboard shortcuts for the
// common actions: N night lighting, L large pictures, F full screen, 1 to 9 the panel shown.
'use strict';

(function screen() {
  const kMargin = 24;  // the page's padding round the panel, px

  function fit() {
    const area = document.getElementById('panel-area');
    const panel = [...document.querySelectorAll('.panel')].find((p) => !p.hidden);
    if (!area || !panel) return;
    const width = panel.offsetWidth, height = panel.offsetHeight;
    if (!width || !height) return;
    const choice = document.getElementById('panel-choice');
    const above = choice && !choice.hidden ? choice.offsetHeight : 0;
    const scale = Math.min(1, (window.innerWidth - kMargin) / width, (window.innerHeight - kMargin - above) / height);
    panel.style.transformOrigin = '0 0';
    panel.style.transform = scale < 1 ? `scale(${scale})` : '';
    const panels = document.getElementById('panels');
    panels.style.width = `${Math.floor(width * scale)}px`;
    panels.style.height = `${Math.floor(height * scale)}px`;
    document.body.dataset.scale = scale.toFixed(3);
  }

  window.addEventListener('resize', fit);
  // The panels are built once the layout has come; a panel chosen or shown changes what is fitted.
  new MutationObserver(fit).observe(document.getElementById('panels'), { childList: true, subtree: true, attributeFilter: ['hidden'] });

  const clickBox = (id) => { const b = document.getElementById(id); if (b) b.click(); };
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.isContentEditable)) return;  // typing a value
    const key = e.key.toLowerCase();
    if (key === 'n') clickBox('night');
    else if (key === 'l') clickBox('large');
    else if (key === 'f') {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    } else if (/^[1-9]$/.test(key)) {
      const b = document.querySelectorAll('#panel-choice button')[Number(key) - 1];
      if (b) b.click();
    } else return;
    e.preventDefault();
  });
}());
