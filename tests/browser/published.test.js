'use strict';
// Pages published by the program (written by test_browser_pages into the publishing fixtures: a
// UTF-8, a UTF-16 and a windows-1251 page) opened over file://, with the runtime and images copied
// beside them: the menu is drawn, its popup opens, and the page's own text reads as it did.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');

const DIR = process.env.OB_GENERATED_PAGES && path.join(process.env.OB_GENERATED_PAGES, '..', 'published');
const pages = DIR && fs.existsSync(DIR) ? fs.readdirSync(DIR).filter(f => f.endsWith('.htm')).sort() : [];
const HEADINGS = { 'utf8-bom.htm': 'Grüße Ω 表 😀', 'utf16le.htm': 'Grüße Ω 表 😀', 'windows-1251.htm': 'Привет, мир — №1' };

let h;
before(async () => { h = await start(); });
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
