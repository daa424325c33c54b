'use strict';
// Pages published by the program (written by test_browser_pages into the publishing fixtures: a
// UTF-8, a UTF-16 and a windows-1251 page) opened over file://, with the runtime and images copied
// beside them: the menu is drawn, its popup opens, and the page's own text reads as it did. And a
// shipped template published with its default settings, served as a site's root folder: what its
// pictures draw. And a menu whose icon the designer's Icon page emptied (written by test_settings),
// from the disk and from a server's sub-folder: no empty box stands before its items' texts.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');
const { pixels, rgb, near } = require('./lib/pixels');

const DIR = process.env.OB_GENERATED_PAGES && path.join(process.env.OB_GENERATED_PAGES, '..', 'published');
const pages = DIR && fs.existsSync(DIR) ? fs.readdirSync(DIR).filter(f => f.endsWith('.htm')).sort() : [];
const HEADINGS = { 'utf8-bom.htm': 'Grüße Ω 表 😀', 'utf16le.htm': 'Grüße Ω 表 😀', 'windows-1251.htm': 'Привет, мир — №1' };
const PILLS = DIR && path.join(DIR, '..', 'templates', 'green-pills');
const ICON_PAGE = process.env.OB_EMPTIED_ICON_PAGE;

let h;
before(async () => {
  const statics = {};
  if (PILLS) statics['/'] = PILLS;
  if (ICON_PAGE) statics['/site/sub/'] = path.dirname(ICON_PAGE);
  h = await start({ statics });
});
after(async () => { await h.stop(); });

test('published pages show the menu and open a popup in every encoding', { skip: pages.length ? false : 'no published pages (run test_browser_pages first)' }, async () => {
  assert.deepEqual(pages, Object.keys(HEADINGS).sort());
  for (const file of pages) {
    const page = await h.openUrl('file://' + path.join(DIR, file));
    await page.waitForLoadState('load');
    const info = await page.evaluate(() => {
      const m = window.qvmRuntime && window.qvmRuntime.list[0];
      return m && { name: m.name, withPopup: (m.root.items.find(i => i.child) || {}).id, click: (m.clickBits & 5) !== 0 };
    });
    assert.ok(info, file + ': the runtime recorded a menu');
    const byId = id => `[id=${JSON.stringify(info.name + '_' + id)}]`;
    assert.ok(await page.isVisible(byId('p0i0')), file + ': first item drawn');
    assert.ok(info.withPopup, file + ': the menu has a popup');
    if (info.click) await page.click(byId(info.withPopup)); else await page.hover(byId(info.withPopup));
    await page.waitForFunction(() => window.qvmRuntime.list[0].open.length > 0, null, { timeout: 3000 });
    // The page's own heading text survived the publish in the page's encoding.
    const heading = await page.evaluate(() => document.querySelector('h1').textContent);
    assert.ok(heading.endsWith(HEADINGS[file]), file + ': ' + heading);
    await h.shot(page, 'published-' + path.basename(file, '.htm'));
    await page.close();
  }
});

test('Green Pills items show rounded ends: the page shows through the corners of their end pictures', { skip: PILLS && fs.existsSync(PILLS) ? false : 'no published template (run test_browser_pages first)' }, async () => {
  const page = await h.openUrl('/index.htm');
  await page.waitForLoadState('networkidle');
  assert.deepEqual(page.errors, []);
  const BACK = rgb('#F4E2C8');
  const items = await page.$$eval('#menu_GreenPills > * .qvm-item', els => els.filter(e => e.closest('.qvm-bar')).map(e => {
    const r = e.getBoundingClientRect();
    return { id: e.id, x: r.left, y: r.top, w: r.width, h: r.height };
  }));
  assert.ok(items.length >= 3, 'the bar has its items');
  // the caps are 12 x 26 halves of a capsule: their outer corners are transparent
  const check = async (state) => {
    const shot = await pixels(page);
    for (const r of items) {
      const where = `${r.id} ${state}`;
      assert.ok(near(shot.at(r.x + 1, r.y + 1), BACK), `${where}: the page at the left cap's corner, not ${shot.at(r.x + 1, r.y + 1)}`);
      assert.ok(near(shot.at(r.x + r.w - 2, r.y + r.h - 2), BACK), `${where}: the page at the right cap's corner`);
      assert.ok(!near(shot.at(r.x + 6, r.y + r.h / 2), BACK, 40), `${where}: the left cap drawn`);
      assert.ok(!near(shot.at(r.x + r.w - 7, r.y + r.h / 2), BACK, 40), `${where}: the right cap drawn`);
      assert.ok(!near(shot.at(r.x + 14, r.y + 2), BACK, 40), `${where}: the middle picture from the left cap on`);
    }
  };
  await check('out');
  // the over pictures are in before the pointer comes, and so drawn in the first frame of the over
  // state: a visitor never sees a blank end
  await page.waitForFunction(() => ['pills-pill_over_left.png', 'pills-pill_over_middle.png', 'pills-pill_over_right.png']
    .every(n => performance.getEntriesByType('resource').some(e => e.name.endsWith('/' + n) && e.responseEnd > 0)));
  const first = items[0];
  await page.mouse.move(first.x + first.w / 2, first.y + first.h / 2);
  await page.waitForFunction(id => /pill_over_left/.test(document.querySelector(`[id="${id}"] .qvm-le`).style.backgroundImage), first.id);
  await check('over');
  await h.shot(page, 'published-green-pills');
  await page.close();
});

test('an icon emptied on the Icon page leaves no empty box before the texts of its popup', { skip: ICON_PAGE && fs.existsSync(ICON_PAGE) ? false : 'no page with an emptied icon (run test_settings first)' }, async () => {
  for (const url of ['file://' + ICON_PAGE, '/site/sub/' + path.basename(ICON_PAGE)]) {
    const page = await h.openUrl(url);
    await page.waitForLoadState('load');
    assert.deepEqual(page.errors, [], url);
    const info = await page.evaluate(() => {
      const m = window.qvmRuntime && window.qvmRuntime.list[0];
      return m && { name: m.name, first: m.root.items[0].id, click: (m.clickBits & 5) !== 0 };
    });
    assert.ok(info, url + ': the runtime recorded a menu');
    const first = `[id=${JSON.stringify(info.name + '_' + info.first)}]`;
    if (info.click) await page.click(first); else await page.hover(first);
    await page.waitForFunction(() => window.qvmRuntime.list[0].open.length > 0, null, { timeout: 3000 });
    // A1 had the icon, A2 never had one: both texts start right after the item's padding.
    const gaps = await page.evaluate(() => [...document.querySelectorAll('.qvm-item')]
      .filter(e => /^A[12]$/.test(e.textContent.trim()))
      .map(e => ({ text: e.textContent.trim(), gap: e.querySelector('.qvm-tx').getBoundingClientRect().left - e.getBoundingClientRect().left })));
    assert.equal(gaps.length, 2, url + ': ' + JSON.stringify(gaps));
    for (const g of gaps) assert.ok(g.gap < 20, `${url}: ${g.text}'s text starts ${g.gap}px into its item`);
    await h.shot(page, 'published-emptied-icon');
    await page.close();
  }
});
