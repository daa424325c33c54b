'use strict';
// The templates and library items shipped with the designer, each published as the Publish dialog
// publishes with a new menu's defaults into a page of its own (test_browser_pages writes them: the
// templates for the main-road suite too, the library items on magenta pages of their kind), opened
// from the disk: every picture loads, every item and list shows what its pictures hold, and what
// they leave transparent (the rounded ends and corners) shows the page.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');
const { pixels, rgb, near } = require('./lib/pixels');

const DIR = process.env.OB_SHIPPED_PAGES, TEMPLATES = process.env.OB_SHIPPED_TEMPLATES;
const templates = TEMPLATES && fs.existsSync(TEMPLATES)
  ? fs.readdirSync(TEMPLATES).sort().map(f => path.join(TEMPLATES, f, 'site', 'sub', 'page.htm')).filter(f => fs.existsSync(f)) : [];
const library = name => DIR && path.join(DIR, 'library', name, 'index.htm');
const skip = templates.length && fs.existsSync(library('styles')) ? false : 'no shipped pages (run test_browser_pages first)';

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const MAGENTA = rgb('#FF00FF'), WHITE = rgb('#FFFFFF');
const unlike = (a, b, by = 60) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > by;

// The share of the box's pixels that differ from the colour (or, given a function, from what it
// gives at the same place) by more than `by`.
function shareUnlike(shot, r, colour, by = 60) {
  let n = 0, all = 0;
  for (let y = Math.ceil(r.y); y < r.y + r.height - 0.5; y++)
    for (let x = Math.ceil(r.x); x < r.x + r.width - 0.5; x++, all++)
      if (unlike(shot.at(x, y), typeof colour === 'function' ? colour(x, y) : colour, by)) n++;
  return all ? n / all : 0;
}

// The viewport is no larger than the menus need: every look at the pixels reads all of it. A tab
// already open goes to the next page.
async function open(file, width = 640, height = 360, tab = null) {
  const url = 'file://' + file;
  let page = tab;
  if (page) {
    page.errors = [];
    await page.goto(url);
  } else {
    page = await h.openUrl(url, { viewport: { width, height } });
  }
  await page.waitForLoadState('load');
  await page.waitForFunction(() => window.qvmRuntime && window.qvmRuntime.list.length > 0);
  return page;
}

// Pictures of the document that did not load (a broken one has no natural size).
const brokenPictures = page => page.evaluate(() => Array.from(document.images)
  .filter(i => i.getAttribute('src') && i.getClientRects().length && !(i.complete && i.naturalWidth > 0))
  .map(i => i.getAttribute('src')));

const box = (page, id) => page.$eval(`[id=${JSON.stringify(id)}]`, e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
const topItems = page => page.evaluate(() => {
  const m = window.qvmRuntime.list[0];
  return m.root.items.filter(i => !i.sep).map(i => { const id = m.name + '_' + i.id; const e = document.getElementById(id); return { id, text: e ? e.textContent.trim() : '', child: !!i.child }; });
});
// A template's page lies at <template>/site/sub/page.htm, a library page at <kind>/index.htm.
const name = file => path.basename(file) === 'page.htm' ? path.basename(path.resolve(file, '../../..')) : path.basename(path.dirname(file));

test('every shipped template draws its bar, opens a list and loads every picture', { skip }, async () => {
  assert.ok(templates.length >= 12, 'twelve templates or more');
  let page = null;
  for (const file of templates) {
    page = await open(file, 640, 360, page);
    assert.deepEqual(page.errors, [], name(file));
    const items = await topItems(page);
    assert.ok(items.length >= 3, name(file) + ': a bar of several items');
    const first = await box(page, items[0].id);
    // The bar is drawn: its first item is not the bare page.
    const closed = await pixels(page);
    assert.ok(shareUnlike(closed, first, WHITE, 24) > 0.2, name(file) + ': the first item shows');
    const owner = items.find(i => i.child);
    assert.ok(owner, name(file) + ': some item opens a list');
    await page.hover(`[id=${JSON.stringify(owner.id)}]`);
    await page.waitForFunction(() => window.qvmRuntime.list[0].open.length > 0 || window.qvmRuntime.list[0].tab, null, { timeout: 3000 });
    // Lists that fade or slip in have arrived.
    await page.waitForFunction(() => document.getAnimations().every(a => a.playState !== 'running'), null, { timeout: 5000 });
    await h.shot(page, 'shipped-template-' + name(file));
    const list = await page.evaluate(() => { const m = window.qvmRuntime.list[0]; const p = m.open[m.open.length - 1]; if (!p || !p.el) return null; const r = p.el.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
    // The open list shows its items: their text, icons and lines stand out from the page.
    if (list) assert.ok(shareUnlike(await pixels(page), list, WHITE, 24) > 0.04, name(file) + ': the open list shows');
    assert.deepEqual(await brokenPictures(page), [], name(file) + ': every picture loads');
  }
  await page.close();
});

test('every shipped background, item style and picture shows on its item; rounded backgrounds leave their corners open', { skip }, async () => {
  for (const kind of ['backgrounds', 'styles', 'pictures']) {
    const page = await open(library(kind), 300, 3300);
    await h.shot(page, 'shipped-library-' + kind);
    assert.deepEqual(page.errors, [], kind);
    assert.deepEqual(await brokenPictures(page), [], kind + ': every picture loads');
    const items = await topItems(page);
    assert.ok(items.length >= 8, kind);
    const shot = await pixels(page);
    for (const item of items) {
      const r = await box(page, item.id);
      assert.ok(shareUnlike(shot, r, MAGENTA) > 0.5, `${kind}: ${item.text} is drawn`);
      if (kind === 'backgrounds' && /Round/.test(item.text)) {
        for (const [x, y] of [[r.x, r.y], [r.x + r.width - 1, r.y], [r.x, r.y + r.height - 1], [r.x + r.width - 1, r.y + r.height - 1]])
          assert.ok(near(shot.at(x, y), MAGENTA, 30), `${item.text}: the page at its corner, not ${shot.at(x, y)}`);
        assert.ok(unlike(shot.at(r.x + 2, r.y + r.height / 2), MAGENTA), `${item.text}: its end is drawn`);
      }
    }
    // Each icon, arrow and separator line has pixels of its own where it is shown.
    if (kind === 'pictures') {
      const shown = await page.evaluate(() => Array.from(document.images)
        .filter(i => !/blank\.gif$/.test(i.src) && i.getClientRects().length)
        .map(i => { const r = i.getBoundingClientRect(); return { src: i.getAttribute('src'), x: r.left, y: r.top, width: r.width, height: r.height }; }));
      assert.ok(shown.length >= 40, 'the icons and arrows are shown');
      for (const s of shown) {
        const ground = shot.at(s.x, s.y);
        assert.ok(shareUnlike(shot, s, ground) > 0.08, `${s.src} shows its pixels`);
      }
    }
    await page.close();
  }
});

test('every shipped surround frames its list all round', { skip }, async () => {
  const page = await open(library('surrounds'), 1100, 200);
  const items = await topItems(page);
  assert.ok(items.length >= 8);
  for (const item of items) {
    await page.hover(`[id=${JSON.stringify(item.id)}]`);
    await page.waitForFunction(id => { const m = window.qvmRuntime.list[0]; const p = m.open[m.open.length - 1]; return p && p.owner && m.name + '_' + p.owner.id === id; }, item.id, { timeout: 3000 });
    await page.waitForTimeout(50);
    const list = await page.evaluate(() => { const m = window.qvmRuntime.list[0]; const r = m.open[m.open.length - 1].el.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
    const shot = await pixels(page);
    for (const [x, y] of [[list.width / 2, 1], [list.width / 2, list.height - 2], [1, list.height / 2], [list.width - 2, list.height / 2]])
      assert.ok(unlike(shot.at(list.x + x, list.y + y), MAGENTA), `${item.text}: its frame at ${Math.round(x)},${Math.round(y)}`);
    if (item === items[0]) await h.shot(page, 'shipped-library-surrounds');
  }
  assert.deepEqual(await brokenPictures(page), []);
  assert.deepEqual(page.errors, []);
  await page.close();
});
