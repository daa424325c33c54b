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

// The open list of a menu of the page (the last one opened), after hovering an item of it that has
// one; null for a Tab menu, whose rows show without hovering.
async function openList(page, menu = 0) {
  const owner = (await page.evaluate(k => {
    const m = window.qvmRuntime.list[k];
    const i = m.root.items.find(x => !x.sep && x.child);
    return i ? m.name + '_' + i.id : null;
  }, menu));
  if (!owner) return null;
  await page.hover(`[id=${JSON.stringify(owner)}]`);
  await page.waitForFunction(k => window.qvmRuntime.list[k].open.length > 0 || window.qvmRuntime.list[k].tab, menu, { timeout: 3000 });
  await page.waitForFunction(() => document.getAnimations().every(a => a.playState !== 'running'), null, { timeout: 5000 });
  return page.evaluate(k => {
    const m = window.qvmRuntime.list[k], p = m.open[m.open.length - 1];
    if (!p || !p.el) return null;
    const r = p.el.getBoundingClientRect();
    return { owner: p.owner ? m.name + '_' + p.owner.id : null, x: r.left, y: r.top, width: r.width, height: r.height };
  }, menu);
}

const NEAR_WHITE = (shot, r) => 1 - shareUnlike(shot, r, WHITE, 24);

test('a tinted copy of every shipped background is its background tinted, without the library card round it', { skip }, async () => {
  const page = await open(library('tinted'), 300, 3300);
  await h.shot(page, 'shipped-library-tinted');
  assert.deepEqual(page.errors, []);
  assert.deepEqual(await brokenPictures(page), []);
  const items = await topItems(page);
  assert.ok(items.length >= 16, 'a copy of every background');
  const shot = await pixels(page);
  for (const item of items) {
    const r = await box(page, item.id);
    // The card's white margins would stand round every repeat of the picture.
    assert.ok(NEAR_WHITE(shot, r) < 0.01, `${item.text}: no white of the library card (${NEAR_WHITE(shot, r)})`);
    let red = 0, blue = 0;
    for (let x = Math.ceil(r.x) + 12; x < r.x + r.width - 12; x++) { const p = shot.at(x, r.y + 2); red += p[0]; blue += p[2]; }
    assert.ok(red > blue, `${item.text}: tinted red`);
  }
  await page.close();
});

const applied = DIR && fs.existsSync(path.join(DIR, 'applied')) ? fs.readdirSync(path.join(DIR, 'applied')).sort() : [];

test('a new menu restyled after a framed template frames its lists as the template does', { skip: applied.length ? false : 'no applied templates' }, async () => {
  for (const name of applied) {
    const frames = {};
    for (const which of ['template', 'applied']) {
      const page = await open(path.join(DIR, 'applied', name, which + '.htm'), 640, 420);
      assert.ok(await openList(page), `${name} ${which}: a list opens`);
      const frame = await page.evaluate(() => {
        const m = window.qvmRuntime.list[0], deco = m.open[m.open.length - 1].el.querySelector('.qvm-deco');
        if (!deco) return null;
        const cell = i => { const r = deco.children[i].getBoundingClientRect(); return { width: r.width, height: r.height }; };
        const r = deco.getBoundingClientRect();
        return { x: r.left, y: r.top, corner: cell(0), top: cell(1).height, left: cell(3).width };
      });
      assert.ok(frame, `${name} ${which}: the list is framed`);
      const shot = await pixels(page);
      // The corner picture from the outside in: what joins the two sides.
      frame.diagonal = Array.from({ length: Math.floor(Math.min(frame.corner.width, frame.corner.height)) }, (_, i) => shot.at(frame.x + i, frame.y + i));
      await h.shot(page, `shipped-applied-${name}-${which}`);
      frames[which] = frame;
      await page.close();
    }
    const [t, a] = [frames.template, frames.applied];
    assert.deepEqual([a.corner, a.top, a.left], [t.corner, t.top, t.left], `${name}: the frame's corners and sides are the template's`);
    a.diagonal.forEach((p, i) => assert.ok(near(p, t.diagonal[i], 30), `${name}: the corner at ${i},${i} is ${p}, the template's ${t.diagonal[i]}`));
  }
});

test('the font list and the font pickers write faces the browser draws', { skip: DIR && fs.existsSync(path.join(DIR, 'fonts')) ? false : 'no font page' }, async () => {
  const page = await open(path.join(DIR, 'fonts', 'index.htm'), 520, 400);
  const items = await topItems(page);
  assert.ok(items.length >= 5, 'the four entries of the list and a picked family');
  const GENERIC = ['serif', 'sans-serif', 'monospace', 'cursive', 'fantasy'];
  for (const item of items) {
    const drawn = await page.evaluate(({ id, generic }) => {
      const el = document.getElementById(id), tx = el.querySelector('.qvm-tx') || el;
      const range = document.createRange();
      range.selectNodeContents(tx);
      const probe = document.createElement('span');
      probe.style.cssText = 'position:absolute;white-space:pre;left:0;top:0';
      probe.style.font = getComputedStyle(tx).font;
      probe.textContent = tx.textContent;
      document.body.appendChild(probe);
      const width = family => { probe.style.fontFamily = family; return probe.getBoundingClientRect().width; };
      const faces = tx.textContent.split(',').map(f => f.trim());
      // A face the browser has draws the same whatever stands behind it.
      const named = faces.find(f => !generic.includes(f) && width(`"${f}", monospace`) === width(`"${f}", serif`));
      const last = faces[faces.length - 1];
      const expected = named ? `"${named}"` : generic.includes(last) ? last : null;
      const result = { own: range.getBoundingClientRect().width, expected, want: expected ? width(expected) : 0 };
      probe.remove();
      return result;
    }, { id: item.id, generic: GENERIC });
    assert.ok(drawn.expected, `${item.text}: the browser has none of its faces and no generic family stands last`);
    assert.ok(Math.abs(drawn.own - drawn.want) < 0.5, `${item.text}: drawn ${drawn.own} wide, ${drawn.expected} is ${drawn.want}`);
  }
  await h.shot(page, 'shipped-font-list');
  await page.close();
});

const MAGENTA_SHARE = shot => {
  let n = 0;
  for (let y = 0; y < shot.height; y += 2) for (let x = 0; x < shot.width; x += 2) if (near(shot.at(x, y), MAGENTA, 40)) n++;
  return n;
};
const elsewhere = DIR && fs.existsSync(path.join(DIR, 'elsewhere', 'pages')) ? fs.readdirSync(path.join(DIR, 'elsewhere', 'pages')).sort() : [];

test('templates installed elsewhere show the pictures installed with them', { skip: elsewhere.length ? false : 'no templates installed elsewhere' }, async () => {
  assert.ok(elsewhere.length >= 12);
  let page = null;
  for (const name of elsewhere) {
    page = await open(path.join(DIR, 'elsewhere', 'pages', name, 'index.htm'), 640, 360, page);
    assert.deepEqual(page.errors, [], name);
    assert.deepEqual(await brokenPictures(page), [], name);
    await openList(page);
    const shot = await pixels(page);
    // Every picture there was drawn over in magenta: the ones this page shows come from there.
    assert.ok(MAGENTA_SHARE(shot) > 10, `${name}: the installed copy's pictures show`);
  }
  await h.shot(page, 'shipped-template-elsewhere');
  await page.close();
});

const pairs = DIR && fs.existsSync(path.join(DIR, 'pairs')) ? fs.readdirSync(path.join(DIR, 'pairs')).sort() : [];

test('the two templates of each category work side by side on one page', { skip: pairs.length ? false : 'no pages of two templates' }, async () => {
  assert.ok(pairs.length >= 6);
  for (const category of pairs) {
    const page = await open(path.join(DIR, 'pairs', category, 'index.htm'), 900, 560);
    assert.deepEqual(page.errors, [], category);
    const menus = await page.evaluate(() => window.qvmRuntime.list.map(m => m.name));
    assert.equal(menus.length, 2, `${category}: two menus`);
    assert.notEqual(menus[0], menus[1], `${category}: names of their own`);
    const duplicates = await page.evaluate(() => {
      const ids = Array.from(document.querySelectorAll('[id]'), e => e.id);
      return ids.filter((id, i) => ids.indexOf(id) !== i);
    });
    assert.deepEqual(duplicates, [], `${category}: every element id once`);
    for (let k = 0; k < 2; k++) {
      const list = await openList(page, k);
      if (!list) continue;
      // The list that opens belongs to the menu whose item is under the mouse.
      assert.ok(list.owner && list.owner.startsWith(menus[k] + '_'), `${category}: ${menus[k]} opens its own list`);
      assert.ok(list.width > 0 && list.height > 0, `${category}: ${menus[k]}'s list shows`);
    }
    await h.shot(page, 'shipped-pair-' + category);
    await page.close();
  }
});
