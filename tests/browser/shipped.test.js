'use strict';
// The templates and library items shipped with the designer, published with a new menu's defaults
// (test_browser_pages writes the pages, the runtime and every picture beside them), opened over
// file://: every picture loads, every item and list shows what its pictures hold, and what they
// leave transparent (the rounded ends of pills and corners) shows the page through it.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');

const DIR = process.env.OB_SHIPPED_PAGES;
const pages = DIR && fs.existsSync(DIR) ? fs.readdirSync(DIR).filter(f => f.endsWith('.htm')).sort() : [];
const templates = pages.filter(f => f.startsWith('template-'));
const skip = pages.length ? false : 'no shipped pages (run test_browser_pages first)';

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const MAGENTA = [255, 0, 255], WHITE = [255, 255, 255];

// The pixels of a part of the page as the screen shows it: [r, g, b] at (x, y) of the clip.
async function pixels(page, clip) {
  const png = await page.screenshot({ clip });
  const data = await page.evaluate(async b64 => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { w: img.width, h: img.height, d: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
  }, png.toString('base64'));
  const scale = data.w / clip.width;
  return {
    at(x, y) { const i = (Math.floor(y * scale) * data.w + Math.floor(x * scale)) * 4; return [data.d[i], data.d[i + 1], data.d[i + 2]]; },
    // how many pixels differ from the colour by more than a little
    countUnlike(colour) {
      let n = 0;
      for (let i = 0; i < data.d.length; i += 4)
        if (Math.abs(data.d[i] - colour[0]) + Math.abs(data.d[i + 1] - colour[1]) + Math.abs(data.d[i + 2] - colour[2]) > 60) n++;
      return n / (scale * scale);
    }
  };
}
const near = (a, b) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) <= 24;

async function open(file) {
  const page = await h.openUrl('file://' + path.join(DIR, file), { viewport: { width: 1000, height: 2400 } });
  await page.waitForLoadState('load');
  await page.waitForFunction(() => window.qvmRuntime && window.qvmRuntime.list.length > 0);
  return page;
}

// Every picture of the document has loaded (a broken one has no natural size).
async function brokenPictures(page) {
  return page.evaluate(() => Array.from(document.images)
    .filter(i => i.getAttribute('src') && !/blank\.gif$/.test(i.src) && i.getClientRects().length && !(i.complete && i.naturalWidth > 0))
    .map(i => i.getAttribute('src')));
}

const box = (page, sel) => page.$eval(sel, e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
const topItems = page => page.evaluate(() => {
  const m = window.qvmRuntime.list[0];
  return m.root.items.filter(i => !i.sep).map(i => { const id = m.name + '_' + i.id; const e = document.getElementById(id); return { id, text: e ? e.textContent.trim() : '', child: !!i.child }; });
});

test('every shipped template draws its bar, opens its lists and loads every picture', { skip }, async () => {
  assert.ok(templates.length >= 12, 'twelve templates or more');
  for (const file of templates) {
    const page = await open(file);
    assert.deepEqual(page.errors, [], file);
    const items = await topItems(page);
    assert.ok(items.length >= 3, file + ': a bar of several items');
    const first = await box(page, `[id="${items[0].id}"]`);
    // The bar is drawn: its first item is not the bare page.
    assert.ok((await pixels(page, first)).countUnlike(WHITE) > first.width * first.height * 0.2, file + ': the first item shows');
    const owner = items.find(i => i.child);
    assert.ok(owner, file + ': some item opens a list');
    await page.hover(`[id="${owner.id}"]`);
    await page.waitForFunction(() => window.qvmRuntime.list[0].open.length > 0 || window.qvmRuntime.list[0].tab, null, { timeout: 3000 });
    await page.waitForTimeout(700);  // lists that fade or slip in have arrived
    assert.deepEqual(await brokenPictures(page), [], file + ': every picture loads');
    await h.shot(page, 'shipped-' + path.basename(file, '.htm'));
    await page.close();
  }
});

test('the pills of Green Pills are round: their ends show the page in the corners', { skip }, async () => {
  const file = templates.find(f => /Green-Pills/.test(f));
  assert.ok(file, 'Green Pills is shipped');
  const page = await open(file);
  for (const item of await topItems(page)) {
    const r = await box(page, `[id="${item.id}"]`);
    const p = await pixels(page, r);
    for (const [x, y] of [[0, 0], [r.width - 1, 0], [0, r.height - 1], [r.width - 1, r.height - 1]])
      assert.ok(near(p.at(x, y), WHITE), `${item.text}: corner ${x},${y} is ${p.at(x, y)}, not the page`);
    assert.ok(!near(p.at(r.width / 2, r.height / 2), WHITE), `${item.text}: the middle is green`);
    assert.ok(!near(p.at(3, r.height / 2), WHITE), `${item.text}: the rounded end is drawn at its middle`);
  }
  await page.close();
});

test('every shipped background, item style and picture shows on its item; rounded ones leave their corners open', { skip }, async () => {
  for (const file of ['library-backgrounds.htm', 'library-styles.htm', 'library-pictures.htm']) {
    const page = await open(file);
    assert.deepEqual(page.errors, [], file);
    assert.deepEqual(await brokenPictures(page), [], file + ': every picture loads');
    const items = await topItems(page);
    assert.ok(items.length >= 8, file);
    for (const item of items) {
      const r = await box(page, `[id="${item.id}"]`);
      const p = await pixels(page, r);
      assert.ok(p.countUnlike(MAGENTA) > r.width * r.height * 0.5, `${file}: ${item.text} is drawn`);
      if (/Round/.test(item.text) && file === 'library-backgrounds.htm') {
        assert.ok(near(p.at(0, 0), MAGENTA) && near(p.at(r.width - 1, r.height - 1), MAGENTA), `${item.text}: open corners`);
        assert.ok(!near(p.at(2, r.height / 2), MAGENTA), `${item.text}: the end is drawn`);
      }
    }
    // Pictures: each icon, arrow and line has pixels of its own on its item.
    if (file === 'library-pictures.htm') {
      const shown = await page.evaluate(() => Array.from(document.images)
        .filter(i => /\.(png|gif|jpg)$/.test(i.src) && !/blank\.gif$/.test(i.src) && i.getClientRects().length)
        .map(i => { const r = i.getBoundingClientRect(); return { src: i.getAttribute('src'), x: r.left, y: r.top, width: r.width, height: r.height }; }));
      assert.ok(shown.length >= 24, 'icons and arrows are shown');
      for (const s of shown) {
        const p = await pixels(page, { x: s.x, y: s.y, width: s.width, height: s.height });
        const bg = p.at(0, 0);
        assert.ok(p.countUnlike(bg) >= 4, `${s.src} has visible pixels`);
      }
    }
    await h.shot(page, 'shipped-' + path.basename(file, '.htm'));
    await page.close();
  }
});

test('every shipped surround frames its list', { skip }, async () => {
  const page = await open('library-surrounds.htm');
  for (const item of await topItems(page)) {
    await page.hover(`[id="${item.id}"]`);
    await page.waitForFunction(() => window.qvmRuntime.list[0].open.length > 0, null, { timeout: 3000 });
    await page.waitForTimeout(50);
    const list = await page.evaluate(() => { const m = window.qvmRuntime.list[0]; const p = m.open[m.open.length - 1]; const r = p.el.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
    const p = await pixels(page, list);
    // The frame's edges are drawn all round the list.
    for (const [x, y] of [[list.width / 2, 1], [list.width / 2, list.height - 2], [1, list.height / 2], [list.width - 2, list.height / 2]])
      assert.ok(!near(p.at(x, y), MAGENTA), `${item.text}: frame at ${Math.round(x)},${Math.round(y)}`);
    await page.mouse.move(900, 2300);
    await page.waitForTimeout(1100);
  }
  await h.shot(page, 'shipped-library-surrounds');
  assert.deepEqual(await brokenPictures(page), []);
  await page.close();
});
