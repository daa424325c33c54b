'use strict';
// Time until a page with a 2,000-item menu is ready for the first hover: the menu runtime against
// the same menu written as static nested lists. Run by hand (see README.md); exits with 1 when the
// runtime page takes more than 1.5 times as long.
const { start } = require('../../tests/browser/lib/harness');
const M = require('../../tests/browser/lib/menu');

const RUNS = Number(process.env.OB_BENCH_RUNS || 15);
const LIMIT = 1.5;

// 20 top items, 9 below each, 10 below each of those: 20 + 180 + 1800 = 2000 items.
function tree() {
  const top = [];
  for (let a = 0; a < 20; a++) {
    const mid = [];
    for (let b = 0; b < 9; b++) {
      const leaf = [];
      for (let c = 0; c < 10; c++) leaf.push({ text: `Item ${a}.${b}.${c}`, href: `/p/${a}/${b}/${c}.html` });
      mid.push({ text: `Section ${a}.${b}`, href: `/p/${a}/${b}/index.html`, popup: { items: leaf } });
    }
    top.push({ text: `Area ${a}`, href: `/p/${a}/index.html`, popup: { items: mid } });
  }
  return top;
}
function count(items) { return items.reduce((n, it) => n + 1 + (it.popup ? count(it.popup.items) : 0), 0); }

const READY = '<script>document.body.offsetHeight;window.readyAt=performance.now();</script>\r\n';

function runtimePage(items) {
  return M.page({ menu: { name: 'bench' }, root: { vertical: 0, items }, after: READY });
}
// The same page with functions that do nothing in place of the runtime: what the page format
// itself costs the browser (reading the generated call text), whatever a runtime does.
function callsOnlyPage(items) {
  const none = '<script>["qvm_bm","qvm_bp","qvm_bpx","qvm_ai","qvm_aix","qvm_mc","qvm_ep","qvm_sc","qvm_cf","qvm_em"]' +
    '.forEach(function (n) { window[n] = function () {}; });</script>\r\n';
  return M.page({ menu: { name: 'bench' }, root: { vertical: 0, items }, runtime: 'data:text/javascript,', before: none, after: READY });
}
function staticPage(items) {
  const esc = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const list = its => '<ul>' + its.map(it => `<li><a href="${it.href}">${esc(it.text)}</a>${it.popup ? list(it.popup.items) : ''}</li>`).join('') + '</ul>';
  const css = '<style>#bench ul{list-style:none;margin:0;padding:2px;background:#E6EFF9;border:1px solid #000}' +
    '#bench>ul{display:flex}#bench li{position:relative}#bench a{display:block;padding:3px;font:8pt Verdana;color:#000;text-decoration:none;white-space:nowrap}' +
    '#bench li:hover>a{background:#FFD602}#bench li ul{display:none;position:absolute;left:100%;top:0}#bench>ul>li>ul{left:0;top:100%}' +
    '#bench li:hover>ul{display:block}</style>';
  return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>Menu</title>\r\n' + css + '</head>\r\n' +
    '<body style="margin:5px;font:13px sans-serif">\r\n<nav id="bench">' + list(items) + '</nav>\r\n' + READY + '</body>\r\n</html>\r\n';
}

function median(a) { const s = a.slice().sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; }

(async () => {
  const items = tree();
  const h = await start();
  const pages = { runtime: runtimePage(items), static: staticPage(items), calls: callsOnlyPage(items) };
  const times = { runtime: [], static: [], calls: [] };
  try {
    // one tab each, loaded again and again, as a visitor goes from page to page of a site
    const tabs = {};
    for (const kind of Object.keys(pages)) tabs[kind] = await h.open(`bench-${kind}`, pages[kind]);
    for (let i = 0; i < RUNS + 2; i++) {
      for (const kind of Object.keys(pages)) {
        const page = tabs[kind];
        await page.goto(`${h.base}/gen/bench-${kind}.html?run=${i}`);
        await page.waitForFunction(() => window.readyAt !== undefined);
        const t = await page.evaluate(() => window.readyAt);
        if (kind === 'runtime') {
          // the menu must really be usable at that point
          await page.hover('#bench_p0i0');
          await page.waitForSelector('#bench_p1', { state: 'visible' });
        }
        if (i >= 2) times[kind].push(t); // the first runs warm the browser up
      }
    }
  } finally {
    await h.stop();
  }
  const r = median(times.runtime), s = median(times.static), c = median(times.calls), ratio = r / s;
  console.log(`items: ${count(items)}; runs: ${RUNS}`);
  console.log(`page size: runtime ${pages.runtime.length} bytes, static lists ${pages.static.length} bytes`);
  console.log(`ready for the first hover (median ms): runtime ${r.toFixed(1)}, static lists ${s.toFixed(1)}`);
  console.log(`the call text alone, without a runtime: ${c.toFixed(1)} ms (ratio ${(c / s).toFixed(2)}); the runtime adds ${(r - c).toFixed(1)} ms`);
  console.log(`ratio ${ratio.toFixed(2)} (limit ${LIMIT})`);
  process.exit(ratio <= LIMIT ? 0 : 1);
})().catch(e => { console.error(e); process.exit(2); });
