'use strict';
// What a visitor sees of a page with a 2,020-item menu: the menu runtime against the same menu
// written as static nested lists, and against the same call text with a runtime that does nothing.
// Run by hand (see README.md); exits with 1 when a goal is missed.
const path = require('node:path');
const { start } = require('../../tests/browser/lib/harness');
const { benchPage } = require('./page');

const RUNS = Number(process.env.OB_BENCH_RUNS || 15);
const GOALS = { firstPopup: 1.2, load: 1.5, frame: 1000 / 60 };
const TOP = 'bench_p0i0', FIRST = 'bench_p1i0';

// Runs in every page before its own scripts. After each frame (a message posted from a frame
// callback runs once that frame is painted) it notes when the first top item was first drawn, and,
// once the pointer has entered that item, when the first item of its popup was first drawn.
function probe(ids) {
  const B = window.__bench = {};
  if (!ids) return; // the floor page draws nothing to wait for
  const shown = id => { const e = document.getElementById(id); return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'; };
  function frame() {
    requestAnimationFrame(() => {
      const ready = B.ready === undefined && shown(ids.top);
      const popped = B.hoverAt !== undefined && B.popped === undefined && shown(ids.first);
      const ch = new MessageChannel();
      ch.port1.onmessage = () => {
        const t = performance.now();
        if (ready) {
          B.ready = t;
          const r = document.getElementById(ids.top).getBoundingClientRect();
          window.benchReady(r.left + r.width / 2, r.top + r.height / 2);
        }
        if (popped) B.popped = t;
        if (B.popped === undefined) frame();
      };
      ch.port2.postMessage(0);
    });
  }
  frame();
  document.addEventListener('pointerover', e => {
    if (B.hoverAt === undefined && e.target.closest && e.target.closest('#' + ids.top)) B.hoverAt = e.timeStamp;
  }, true);
}

// 20 top items, 10 below each, 9 below each of those: 20 + 200 + 1800 = 2020 items.
function tree() {
  const top = [];
  for (let a = 0; a < 20; a++) {
    const mid = [];
    for (let b = 0; b < 10; b++) {
      const leaf = [];
      for (let c = 0; c < 9; c++) leaf.push({ text: `Item ${a}.${b}.${c}`, href: `/p/${a}/${b}/${c}.html` });
      mid.push({ text: `Section ${a}.${b}`, href: `/p/${a}/${b}/index.html`, items: leaf });
    }
    top.push({ text: `Area ${a}`, href: `/p/${a}/index.html`, items: mid });
  }
  return top;
}

// The same menu as nested lists shown by CSS hover, with the runtime's ids on the items the
// benchmark looks at.
function staticPage(items) {
  const esc = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  let popup = 0;
  const list = its => {
    const n = popup++;
    return '<ul>' + its.map((it, i) => `<li><a id="bench_p${n}i${i}" href="${it.href}">${esc(it.text)}</a>${it.items ? list(it.items) : ''}</li>`).join('') + '</ul>';
  };
  const css = '<style>#bench ul{list-style:none;margin:0;padding:2px;background:#E6EFF9;border:1px solid #000}' +
    '#bench>ul{display:flex}#bench li{position:relative}#bench a{display:block;padding:3px;font:8pt Verdana;color:#000;text-decoration:none;white-space:nowrap}' +
    '#bench li:hover>a{background:#FFD602}#bench li ul{display:none;position:absolute;left:100%;top:0}#bench>ul>li>ul{left:0;top:100%}' +
    '#bench li:hover>ul{display:block}</style>';
  return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>Menu</title>\r\n' + css + '</head>\r\n' +
    '<body style="margin:5px;font:13px sans-serif">\r\n<nav id="bench">' + list(items) + '</nav>\r\n</body>\r\n</html>\r\n';
}

function median(a) { const s = a.slice().sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; }
const count = items => items.reduce((n, it) => n + 1 + (it.items ? count(it.items) : 0), 0);

(async () => {
  const items = tree();
  const runtime = benchPage(items, '/runtime/js/');
  // the floor: the same page whose runtime (served from the same place in the same way) defines
  // every call as a function that does nothing
  const calls = benchPage(items, '/runtime-none/');
  const pages = { runtime, static: staticPage(items), calls };
  const h = await start({ statics: { '/runtime-none/': path.join(__dirname, 'none') } });
  const kinds = Object.keys(pages);
  const times = {};
  for (const k of kinds) times[k] = { ready: [], firstPopup: [], hover: [], load: [], hoverAt: [] };
  try {
    const tabs = {};
    for (const kind of kinds) {
      const page = tabs[kind] = await h.open(`bench-${kind}`, pages[kind]);
      await page.exposeFunction('benchReady', (x, y) => { page.readyAt(x, y); });
      await page.addInitScript(probe, kind === 'calls' ? null : { top: TOP, first: FIRST });
    }
    for (let i = 0; i < RUNS + 2; i++) {
      for (const kind of kinds) {
        const page = tabs[kind];
        await page.mouse.move(890, 590);
        // the pointer goes to the first top item as soon as it is drawn
        const hovered = new Promise(resolve => { page.readyAt = (x, y) => resolve(page.mouse.move(x, y)); });
        await page.goto(`${h.base}/gen/bench-${kind}.html?run=${i}`);
        // the floor page draws nothing: only its load event is read
        if (kind !== 'calls') {
          await hovered;
          await page.waitForFunction(() => window.__bench.popped !== undefined, null, { timeout: 10000 });
        }
        const r = await page.evaluate(() => {
          const B = window.__bench, nav = performance.getEntriesByType('navigation')[0];
          return { ready: B.ready, firstPopup: B.popped, hover: B.popped - B.hoverAt, load: nav.loadEventStart, hoverAt: B.hoverAt };
        });
        if (process.env.OB_BENCH_TRACE) console.log(kind, JSON.stringify(r));
        if (i >= 2) for (const k of Object.keys(r)) times[kind][k].push(r[k]); // the first runs warm the browser up
      }
    }
  } finally {
    await h.stop();
  }
  const m = {};
  for (const kind of kinds) { m[kind] = {}; for (const k of Object.keys(times[kind])) m[kind][k] = median(times[kind][k]); }
  const f = v => (v === undefined || isNaN(v) ? '-' : v.toFixed(1));
  console.log(`items: ${count(items)}; runs: ${RUNS} (medians, ms from navigation start unless said)`);
  console.log(`page size: runtime ${runtime.length} bytes, static lists ${pages.static.length} bytes`);
  console.log('                          runtime   static   calls only');
  for (const [k, label] of [['ready', 'top item first drawn'], ['firstPopup', 'first popup drawn'], ['hover', 'pointer in -> popup drawn'], ['load', 'load event']]) {
    console.log(label.padEnd(26) + f(m.runtime[k]).padStart(7) + f(m.static[k]).padStart(9) + f(m.calls[k]).padStart(13));
  }
  const first = m.runtime.firstPopup / m.static.firstPopup, load = m.runtime.load / m.static.load;
  const hover = m.runtime.hover - m.static.hover;
  const ok = { first: first <= GOALS.firstPopup, load: load <= GOALS.load, hover: hover <= GOALS.frame };
  console.log(`first popup drawn: ${first.toFixed(2)} times static (goal ${GOALS.firstPopup}) ${ok.first ? 'met' : 'MISSED'}`);
  console.log(`pointer in -> popup drawn: ${f(hover)} ms more than static (goal one frame, ${f(GOALS.frame)}) ${ok.hover ? 'met' : 'MISSED'}`);
  console.log(`load event: ${load.toFixed(2)} times static (goal ${GOALS.load}) ${ok.load ? 'met' : 'MISSED'}`);
  console.log(`the call text alone: load event ${(m.calls.load / m.static.load).toFixed(2)} times static`);
  process.exit(ok.first && ok.load && ok.hover ? 0 : 1);
})().catch(e => { console.error(e); process.exit(2); });
