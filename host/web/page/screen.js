// The page on any screen: the shown panel scaled to fit the window (never above its own size), the
// inspector beside or below it, or folded away behind its button on a phone's small screen, full
// screen from a button, and keyboard shortcuts for the common actions: N night lighting, L large
// pictures, F full screen, I the inspector, 1 to 9 the panel shown.
'use strict';

(function screen() {
  const kMargin = 12;  // the page's padding round the panel, px
  // A phone's screen, upright or on its side: the inspector starts folded away there.
  const small = window.matchMedia('(max-width: 700px), (max-height: 500px)');

  function fit() {
    const panels = document.getElementById('panels');
    const panel = [...document.querySelectorAll('.panel')].find((p) => !p.hidden);
    if (!panels || !panel) return;
    const width = panel.offsetWidth, height = panel.offsetHeight;
    if (!width || !height) return;
    // The layout viewport, without scroll bars: it stays as it is while the user zooms in with two
    // fingers (the window's inner size would follow the zoom and undo it).
    const root = document.documentElement;
    const top = panels.getBoundingClientRect().top + window.scrollY;
    const scale = Math.min(1, (root.clientWidth - 2 * kMargin) / width, (root.clientHeight - top - kMargin) / height);
    panel.style.transformOrigin = '0 0';
    panel.style.transform = scale < 1 ? `scale(${scale})` : '';
    panels.style.width = `${Math.floor(width * scale)}px`;
    panels.style.height = `${Math.floor(height * scale)}px`;
    document.body.dataset.scale = scale.toFixed(3);
  }

  window.addEventListener('resize', fit);
  // The panels are built once the layout has come; a panel chosen or shown changes what is fitted.
  new MutationObserver(fit).observe(document.getElementById('panels'), { childList: true, subtree: true, attributeFilter: ['hidden'] });

  // The inspector's button: folded on a small screen until the user opens it, and as the user left it.
  const foldButton = document.getElementById('fold');
  let chosenFold = null;
  function showFold() {
    const folded = chosenFold === null ? small.matches : chosenFold;
    document.body.classList.toggle('folded', folded);
    foldButton.setAttribute('aria-expanded', String(!folded));
    foldButton.textContent = folded ? 'inspector' : 'hide inspector';
  }
  function toggleFold() {
    chosenFold = !document.body.classList.contains('folded');
    showFold();
  }
  foldButton.addEventListener('click', toggleFold);
  small.addEventListener('change', showFold);
  showFold();

  // Full screen where the browser offers it (a phone's browser may not: the button is not shown there).
  const fullButton = document.getElementById('fullscreen');
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.fullscreenEnabled) document.documentElement.requestFullscreen().catch(() => {});
  }
  function showFullScreen() {
    const on = Boolean(document.fullscreenElement);
    fullButton.setAttribute('aria-pressed', String(on));
    fullButton.textContent = on ? 'leave full screen' : 'full screen';
  }
  fullButton.hidden = !document.fullscreenEnabled;
  fullButton.addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', showFullScreen);

  const clickBox = (id) => { const b = document.getElementById(id); if (b) b.click(); };
  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey || e.repeat) return;
    const t = e.target;
    if (t && (t.tagName === 'INPUT' || t.tagName === 'TEXTAREA' || t.tagName === 'SELECT' || t.isContentEditable)) return;  // typing a value
    const key = e.key.toLowerCase();
    if (key === 'n') clickBox('night');
    else if (key === 'l') clickBox('large');
    else if (key === 'f') toggleFullScreen();
    else if (key === 'i') toggleFold();
    else if (/^[1-9]$/.test(key)) {
      const link = document.querySelectorAll('#panel-choice a')[Number(key) - 1];
      if (link) link.click();
    } else return;
    e.preventDefault();
  });
}());
