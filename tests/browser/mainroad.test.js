'use strict';
// The menu as a visitor meets it, on pages the program's own roads made with a brand-new menu's
// defaults (no site root, no folders): published through the Publish dialog, written by Publish JS,
// inserted and re-configured by the web-editor add-in, converted by the converter, and every shipped
// template published. Each page lies in a sub-folder of its site; it is opened from the disk and,
// for the main roads, served from a sub-folder of a local server, so that a path meant for the
// server's root shows as the failed request it is. The writers (test_site_ui_mainroad,
// test_automation, test_converter, test_browser_pages) put each case under
// <test home>/<writer>/mainroad/<case>/: site/sub/page.htm and expect.json (the first top item's
// text; http: whether the page is meant to work from a server too).
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { start } = require('./lib/harness');

const HOMES = process.env.OB_TEST_HOMES;
const CASES = [
  ['test_site_ui_mainroad', 'publish'],
  ['test_site_ui_mainroad', 'publishjs'],
  ['test_site_ui_mainroad', 'publishjs-attached'],
  ['test_site_ui_mainroad', 'fastpublishjs'],
  ['test_automation', 'addin-insert'],
  ['test_automation', 'addin-reconfigure'],
  ['test_converter', 'converted-upper-src']
];
const TEMPLATES = HOMES && path.join(HOMES, 'test_browser_pages', 'mainroad', 'templates');
const caseDir = (writer, name) => path.join(HOMES, writer, 'mainroad', name);
const ready = HOMES && CASES.every(([w, n]) => fs.existsSync(path.join(caseDir(w, n), 'expect.json')));
const TYPES = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.gif': 'image/gif',
  '.png': 'image/png', '.jpg': 'image/jpeg', '.cur': 'application/octet-stream' };

// Serves each case folder below /cases/<case>/ on 127.0.0.1 only: the site's pages sit two folders
// below the server's root, as on a host that serves many sites.
function serveCases(dirs) {
  const server = http.createServer((req, res) => {
    const parts = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).split('/').filter(Boolean);
    const dir = parts[0] === 'cases' && dirs.get(parts[1]);
    const file = dir && path.resolve(dir, ...parts.slice(2));
    if (!file || !file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end('not found');
    }
    res.writeHead(200, { 'content-type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let h, server, base;
before(async () => {
  h = await start();
  const dirs = new Map();
  if (ready) for (const [w, n] of CASES) dirs.set(n, caseDir(w, n));
  server = await serveCases(dirs);
  base = `http://127.0.0.1:${server.address().port}`;
});
after(async () => { await h.stop(); server.close(); });

// Opens the page as a visitor does and checks what the visitor sees: the first top item's text
// shown, its popup (or the first popup of the bar) opened by hovering, no request that failed and
// no script error. Returns the open page for more checks.
async function visit(url, expect, shot) {
  const page = await h.context.newPage();
  const failed = [], errors = [];
  // The browser's own look for a site icon is no request of the page.
  const own = u => !/\/favicon\.ico$/.test(u);
  page.on('requestfailed', r => { if (own(r.url())) failed.push(r.url() + ' ' + (r.failure() || {}).errorText); });
  page.on('response', r => { if (r.status() >= 400 && own(r.url())) failed.push(r.url() + ' ' + r.status()); });
  page.on('pageerror', e => errors.push(String(e)));
  await page.goto(url);
  await page.waitForLoadState('load');
  const info = await page.evaluate(() => {
    const m = window.qvmRuntime && window.qvmRuntime.list[0];
    if (!m) return null;
    const withChild = m.root.items.find(i => i.child);
    // A tab bar shows the selected tab's popup at once and selects by click or by hover as set.
    const tabs = m.type === 4;
    return { name: m.name, click: tabs ? m.tabSelect === 1 : (m.clickBits & 5) !== 0,
      shown: tabs && m.tab === withChild,
      opener: withChild && withChild.id, inner: withChild && withChild.child.items[0].id };
  });
  assert.deepEqual(errors, [], url + ': page errors');
  assert.ok(info, url + ': the menu runtime ran and recorded the menu');
  const byId = id => `[id=${JSON.stringify(info.name + '_' + id)}]`;
  const first = page.locator(byId('p0i0'));
  assert.ok(await first.isVisible(), url + ': first top item shown');
  assert.equal((await first.innerText()).trim(), expect.first, url + ': first top item text');
  assert.ok(info.opener, url + ': a top item with a popup');
  if (!info.shown) assert.equal(await page.isVisible(byId(info.inner)), false, url + ': popup closed before hovering');
  if (info.click) await page.click(byId(info.opener)); else await page.hover(byId(info.opener));
  await page.waitForSelector(byId(info.inner), { state: 'visible', timeout: 5000 });
  await page.waitForLoadState('networkidle');
  await h.shot(page, shot);
  assert.deepEqual(failed, [], url + ': failed requests');
  assert.deepEqual(errors, [], url + ': page errors');
  page.menuInfo = info;
  return page;
}

for (const [writer, name] of CASES) {
  test(`${name}: the menu shows from the disk and from a server's sub-folder`, { skip: ready ? false : 'no main-road pages (run their writers first)' }, async () => {
    const dir = caseDir(writer, name);
    const expect = JSON.parse(fs.readFileSync(path.join(dir, 'expect.json'), 'utf8'));
    const file = path.join(dir, 'site', 'sub', 'page.htm');
    await (await visit('file://' + file, expect, 'mainroad-' + name + '-file')).close();
    if (expect.http !== false)
      await (await visit(`${base}/cases/${name}/site/sub/page.htm`, expect, 'mainroad-' + name + '-http')).close();
  });
}

// The font the page's text is drawn in (the face with the most glyphs of the element's text), once
// the browser has laid the text out.
async function drawnFont(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  try {
    for (let tries = 0; ; ++tries) {
      await page.evaluate(() => document.body.offsetHeight);
      const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
      assert.ok(nodeId, selector + ': in the page');
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      if (fonts.length) return fonts.sort((a, b) => b.glyphCount - a.glyphCount)[0].familyName;
      assert.ok(tries < 40, selector + ': drawn in no font');
      await new Promise(resolve => setTimeout(resolve, 50));
    }
  } finally {
    await cdp.detach();
  }
}

const templates = TEMPLATES && fs.existsSync(TEMPLATES) ? fs.readdirSync(TEMPLATES).sort() : [];
test('every shipped template, published with default settings, shows its menu in the faces it asks for', { skip: templates.length ? false : 'no published templates (run test_browser_pages first)' }, async () => {
  assert.ok(templates.length >= 12, templates.join());
  let sans = 0;
  for (const name of templates) {
    const dir = path.join(TEMPLATES, name);
    const expect = JSON.parse(fs.readFileSync(path.join(dir, 'expect.json'), 'utf8'));
    const page = await visit('file://' + path.join(dir, 'site', 'sub', 'page.htm'), expect, 'mainroad-template-' + name);
    // Each top item's text: a template that names the generic sans-serif family gets it as the
    // family keyword (unquoted in the computed style), and the text is drawn in the face the
    // browser takes for that list read as meant, not in the fallback of a list of names only.
    const faces = await page.evaluate(name => {
      const out = [];
      for (const el of document.querySelectorAll(`[id^=${JSON.stringify(name + '_p0i')}]`)) {
        const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT, { acceptNode: t => t.data.trim() ? 1 : 3 });
        const text = walker.nextNode();
        if (!text) continue;
        text.parentElement.setAttribute('data-probe', out.length);
        const family = getComputedStyle(text.parentElement).fontFamily;
        // The same list with every generic family as the keyword.
        const span = document.body.appendChild(document.createElement('span'));
        span.id = 'meant-' + out.length;
        span.style.fontFamily = family.replace(/["'](serif|sans-serif|monospace|cursive|fantasy|system-ui)["']/gi, '$1');
        span.textContent = text.data;
        out.push(family);
      }
      return out;
    }, page.menuInfo.name);
    assert.ok(faces.length > 0, name + ': item texts');
    for (let i = 0; i < faces.length; i++) {
      if (!/(^|,)\s*["']?sans-serif["']?\s*(,|$)/i.test(faces[i])) continue;
      ++sans;
      assert.match(faces[i], /(^|,)\s*sans-serif\s*(,|$)/, `${name}: item ${i} asks for the sans-serif keyword: ${faces[i]}`);
      assert.equal(await drawnFont(page, `[data-probe="${i}"]`), await drawnFont(page, `#meant-${i}`),
        `${name}: item ${i} drawn in the face its list means (${faces[i]})`);
    }
    await page.close();
  }
  assert.ok(sans > 0, 'some template asks for sans-serif');
});
