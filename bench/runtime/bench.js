'use strict';
// What a visitor sees of a page with a 2,020-item menu: the menu runtime on the page the designer
// publishes and on the same menu written as plain calls, against the same menu written as static
// nested lists; first visits (a fresh browser context per load, nothing cached) and later ones (one
// context, the runtime and pictures cached). Run by hand (see README.md); exits with 1 when a goal
// of the first visits is missed.
const http = require('node:http');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium, LAUNCH, TYPES } = require('../../tests/browser/lib/harness');
const { benchPages } = require('./page');

// OB_BENCH_RUNTIME: another copy of the runtime's folder (resources/Resource), to compare two versions
const RUNTIME = process.env.OB_BENCH_RUNTIME ? path.resolve(process.env.OB_BENCH_RUNTIME) : require('../../tests/browser/lib/harness').RUNTIME;
const RUNS = Number(process.env.OB_BENCH_RUNS || 15);
const WARMUP = 2;
// generated: ready for first hover, times the static lists'; load: load event end of the generated page,
// times the static lists'; popup: ms from the pointer's move; the plain calls' load event ends before the
// library page's
const GOALS = { generated: 1.15, load: 1.5, popup: 8 };
const TOP = 'bench_p0i0', FIRST = 'bench_p1i0';
const VIEWPORT = { width: 900, height: 600 };

// Runs in every page before its own scripts. After each frame (a message posted from a frame
// callback runs once that frame is painted) it notes when the first top item was first drawn, and,
// once the pointer has moved onto that item, when the first item of its popup was first drawn.
// ids.interactive: a global that the page sets once its menu answers the pointer (a library that
// wires its menu when the document is ready): the pointer moves only then.
function probe(ids) {
  const B = window.__bench = {};
  if (!ids) return; // the floor page draws nothing to wait for
  const shown = id => { const e = document.getElementById(id); return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'; };
  function frame() {
    requestAnimationFrame(() => {
      const drawn = B.ready === undefined && shown(ids.top);
      const ready = !B.sent && (B.ready !== undefined || drawn) && (!ids.interactive || window[ids.interactive]);
      const popped = B.moveAt !== undefined && B.popped === undefined && shown(ids.first);
      const ch = new MessageChannel();
      ch.port1.onmessage = () => {
        const t = performance.now();
        if (drawn) B.ready = t;
        if (ready) {
          B.sent = true;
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
  // the pointer's first move onto the item: the input event's own time, and when the page was
  // given it (the browser holds moves back to the next frame, and while the page is busy)
  const moved = e => {
    if (B.moveAt === undefined && e.target.closest && e.target.closest('#' + ids.top)) { B.moveAt = e.timeStamp; B.movedAt = performance.now(); }
  };
  document.addEventListener('pointermove', moved, true);
  document.addEventListener('pointerover', moved, true);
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

// The same menu drawn by a list-based jQuery menu library (installed by bench/runtime/package.json),
// its popups shown without delay as the generated menu's first popups are; null when it is not
// installed.
const LIBRARY = path.join(__dirname, 'node_modules');
function libraryPage(items) {
  if (!fs.existsSync(path.join(LIBRARY, 'smartmenus', 'dist', 'jquery.smartmenus.min.js'))) return null;
  const esc = s => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  let popup = 0;
  const list = (its, attrs) => {
    const n = popup++;
    return `<ul${attrs || ''}>` + its.map((it, i) => `<li><a id="bench_p${n}i${i}" href="${it.href}">${esc(it.text)}</a>${it.items ? list(it.items) : ''}</li>`).join('') + '</ul>';
  };
  const head = '<link href="/lib/smartmenus/dist/css/sm-core-css.css" rel="stylesheet" type="text/css">\r\n' +
    '<link href="/lib/smartmenus/dist/css/sm-clean/sm-clean.css" rel="stylesheet" type="text/css">\r\n' +
    '<script type="text/javascript" src="/lib/jquery/dist/jquery.min.js"></script>\r\n' +
    '<script type="text/javascript" src="/lib/smartmenus/dist/jquery.smartmenus.min.js"></script>\r\n' +
    '<script type="text/javascript">$(function () { $("#bench").smartmenus({ showTimeout: 0, hideTimeout: 0, subMenusMinWidth: "0" }); window.benchInteractive = true; });</script>\r\n';
  return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>Menu</title>\r\n' + head + '</head>\r\n' +
    '<body style="margin:5px;font:13px sans-serif">\r\n<nav>' + list(items, ' id="bench" class="sm sm-clean"') + '</nav>\r\n</body>\r\n</html>\r\n';
}

// Pages from memory, the runtime and the pictures from their folders; `state.cache` says whether
// the files may be kept (later visits) or not (first visits).
function serve(pages, folders, state) {
  const server = http.createServer((req, res) => {
    const p = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (pages.has(p)) {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
      return res.end(pages.get(p));
    }
    const prefix = Object.keys(folders).find(f => p.startsWith(f));
    const dir = prefix && path.resolve(folders[prefix]), file = dir && path.join(dir, p.slice(prefix.length));
    if (!file || !file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); return res.end('not found');
    }
    res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream', 'cache-control': state.cache ? 'max-age=600' : 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function median(a) { const s = a.filter(v => v !== undefined && !isNaN(v)).sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; }
const count = items => items.reduce((n, it) => n + 1 + (it.items ? count(it.items) : 0), 0);

// One load of a page: the pointer waits off the menu, goes to the first top item as soon as it is
// drawn, and the load ends when the first item of its popup is drawn. twice: the pointer moves
// onto the item and then 1 px further (the library takes the pointer for a mouse only after two
// moves close together; its popup follows the second).
async function load(page, url, floor, twice) {
  await page.mouse.move(890, 590);
  const hovered = new Promise(resolve => {
    page.readyAt = (x, y) => resolve(page.mouse.move(x, y + 1).then(() => twice && page.mouse.move(x, y)));
  });
  await page.goto(url);
  if (!floor) {
    await hovered;
    await page.waitForFunction(() => window.__bench.popped !== undefined, null, { timeout: 10000 });
  }
  await page.waitForFunction(() => performance.getEntriesByType('navigation')[0].loadEventEnd > 0);
  return page.evaluate(() => {
    const B = window.__bench, nav = performance.getEntriesByType('navigation')[0];
    return { drawn: B.ready, ready: B.popped, popup: B.popped - B.moveAt, handled: B.popped - B.movedAt, load: nav.loadEventEnd };
  });
}

async function main() {
  const items = tree();
  const pictures = fs.mkdtempSync(path.join(os.tmpdir(), 'ob-bench-pictures-'));
  const built = benchPages(items, '/runtime/js/', '/pictures/', pictures);
  // the floors: each page whose runtime (served from the same place in the same way) defines every
  // call as a function that does nothing
  const none = page => page.split('/runtime/js/qvmenu.js').join('/runtime-none/qvmenu.js');
  // and the static lists with the runtime included as the generated page includes it, no menu code:
  // what fetching and reading the runtime costs a page that draws its menu without it
  const include = built.generated.slice(built.generated.indexOf('<script'), built.generated.indexOf('</script>') + 9);
  const pages = { generated: built.generated, plain: built.plain, static: staticPage(items),
    calls: none(built.generated), plainCalls: none(built.plain), staticRuntime: staticPage(items).replace('</head>', include + '\r\n</head>'),
    library: libraryPage(items) };
  if (!pages.library) { console.log('the comparison library is not installed (npm install in bench/runtime): its page is left out'); delete pages.library; }
  // OB_BENCH_PAGES=generated,static loads only those pages (a quick comparison; goals need all)
  const only = process.env.OB_BENCH_PAGES ? process.env.OB_BENCH_PAGES.split(',') : null;
  const kinds = Object.keys(pages).filter(k => !only || only.includes(k));
  const state = { cache: false };
  const server = await serve(new Map(kinds.map(k => ['/gen/' + k + '.html', pages[k]])),
    { '/runtime/': RUNTIME, '/runtime-none/': path.join(__dirname, 'none'), '/pictures/': pictures, '/lib/': LIBRARY }, state);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch(LAUNCH);
  const times = { cold: {}, warm: {} };
  for (const v of Object.keys(times)) for (const k of kinds) times[v][k] = { drawn: [], ready: [], popup: [], handled: [], load: [] };
  const contextFor = async () => {
    const ctx = await browser.newContext({ viewport: VIEWPORT });
    await ctx.exposeBinding('benchReady', ({ page }, x, y) => { page.readyAt(x, y); });
    return ctx;
  };
  const record = (visit, kind, i, r) => {
    if (process.env.OB_BENCH_TRACE) console.log(visit, kind, JSON.stringify(r));
    if (i >= WARMUP) for (const k of Object.keys(r)) times[visit][kind][k].push(r[k]);
  };
  const floor = kind => kind === 'calls' || kind === 'plainCalls';
  const ids = kind => (floor(kind) ? null : { top: TOP, first: FIRST, interactive: kind === 'library' ? 'benchInteractive' : null });
  try {
    // first visits: every load in a context of its own, nothing cached; the kinds take turns
    for (let i = 0; i < RUNS + WARMUP; i++) {
      for (let j = 0; j < kinds.length; j++) {
        const kind = kinds[(i + j) % kinds.length];
        const ctx = await contextFor();
        const page = await ctx.newPage();
        await page.addInitScript(probe, ids(kind));
        record('cold', kind, i, await load(page, `${base}/gen/${kind}.html?run=${i}`, floor(kind), kind === 'library'));
        await ctx.close();
      }
    }
    // later visits: one context, a tab per kind, the runtime and pictures cached (OB_BENCH_WARM=0 skips them)
    if (process.env.OB_BENCH_WARM !== '0') {
      state.cache = true;
      const ctx = await contextFor(), tabs = {};
      for (const kind of kinds) {
        tabs[kind] = await ctx.newPage();
        await tabs[kind].addInitScript(probe, ids(kind));
      }
      for (let i = 0; i < RUNS + WARMUP; i++) {
        for (const kind of kinds) record('warm', kind, i, await load(tabs[kind], `${base}/gen/${kind}.html?run=${i}`, floor(kind), kind === 'library'));
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(pictures, { recursive: true, force: true });
  }

  const m = {};
  for (const v of Object.keys(times)) {
    m[v] = {};
    for (const kind of Object.keys(pages).concat('library')) { m[v][kind] = {}; if (times[v][kind]) for (const k of Object.keys(times[v][kind])) m[v][kind][k] = median(times[v][kind][k]); }
  }
  const f = v => (v === undefined || isNaN(v) ? '-' : v.toFixed(1));
  console.log(`items: ${count(items)}; runs: ${RUNS} (medians, ms from navigation start unless said)`);
  console.log(`page size: generated ${pages.generated.length} bytes, plain calls ${pages.plain.length} bytes, static lists ${pages.static.length} bytes`);
  const rows = [['drawn', 'top item first drawn'], ['ready', 'ready for first hover'], ['popup', 'pointer move -> popup drawn'], ['handled', '  move given to the page ->'], ['load', 'load event end']];
  for (const [v, title] of [['cold', 'first visits (fresh context, nothing cached)'], ['warm', 'later visits (runtime and pictures cached)']]) {
    console.log(`\n${title}\n${''.padEnd(28)}generated    plain   static  library  call text alone: generated  plain  static lists with the runtime`);
    for (const [k, label] of rows) console.log(label.padEnd(28) + [m[v].generated[k], m[v].plain[k], m[v].static[k], m[v].library[k]].map(x => f(x).padStart(9)).join('') +
      [m[v].calls[k], m[v].plainCalls[k]].map((x, i) => f(x).padStart(i ? 7 : 28)).join('') + f(m[v].staticRuntime[k]).padStart(30));
    const c = m[v], s = c.static;
    console.log(`ratios to static lists: ready ${(c.generated.ready / s.ready).toFixed(2)} (plain calls ${(c.plain.ready / s.ready).toFixed(2)}), ` +
      `load event end ${(c.generated.load / s.load).toFixed(2)} (plain calls ${(c.plain.load / s.load).toFixed(2)}); ` +
      `the call text alone, load event end ${(c.calls.load / s.load).toFixed(2)} (plain calls ${(c.plainCalls.load / s.load).toFixed(2)}); ` +
      `static lists with the runtime, ready ${(c.staticRuntime.ready / s.ready).toFixed(2)}; ` +
      `plain calls to the library page, load event end ${(c.plain.load / c.library.load).toFixed(2)}, ready ${(c.plain.ready / c.library.ready).toFixed(2)}`);
  }
  const c = m.cold, ok = [];
  const goal = (met, text) => { ok.push(met); console.log(`${text} ${met ? 'met' : 'MISSED'}`); };
  console.log('\ngoals (first visits):');
  goal(c.generated.ready / c.static.ready <= GOALS.generated, `ready for first hover, generated page: ${(c.generated.ready / c.static.ready).toFixed(2)} times static (at most ${GOALS.generated})`);
  goal(c.plain.load < c.library.load, `load event end, plain calls: ${f(c.plain.load)} ms, the library page ${f(c.library.load)} ms (${(c.plain.load / c.library.load).toFixed(2)} times; before it)`);
  goal(c.generated.load / c.static.load <= GOALS.load, `load event end, generated page: ${(c.generated.load / c.static.load).toFixed(2)} times static (at most ${GOALS.load})`);
  goal(c.generated.popup <= GOALS.popup && c.plain.popup <= GOALS.popup, `pointer move -> popup drawn: ${f(c.generated.popup)} ms, plain calls ${f(c.plain.popup)} ms, static lists ${f(c.static.popup)} ms (at most ${GOALS.popup}); ` +
    `from the move given to the page ${f(c.generated.handled)} ms, plain calls ${f(c.plain.handled)} ms, static lists ${f(c.static.handled)} ms`);
  process.exit(ok.every(Boolean) ? 0 : 1);
}

if (require.main === module) main().catch(e => { console.error(e); process.exit(2); });
module.exports = { tree, staticPage, libraryPage };
