'use strict';
// The designer's own preview pages (written by test_browser_pages from the menu-file fixtures)
// opened over file://, with the runtime from the installation folder beside them.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');

const DIR = process.env.OB_GENERATED_PAGES;
const pages = DIR && fs.existsSync(DIR) ? fs.readdirSync(DIR).filter(f => f.endsWith('.htm')).sort() : [];

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

// The preview's error trap hides script errors from the status bar; this keeps them for the test.
const trap = () => { window.caught = []; window.addEventListener('error', e => window.caught.push([e.filename, String(e.message)])); window.sent = []; window.qvNavigate = u => window.sent.push(u); };

test('preview pages of every fixture draw their menu and open its popups', { skip: pages.length ? false : 'no generated pages (run test_browser_pages first)' }, async () => {
  for (const file of pages) {
    const page = await h.openUrl('file://' + path.join(DIR, file), { init: trap });
    await page.waitForLoadState('load');
    const info = await page.evaluate(() => {
      const R = window.qvmRuntime;
      const m = R && R.list[0];
      return m && { name: m.name, items: m.items.length, edit: m.edit, click: (m.clickBits & 5) !== 0, withPopup: (m.root.items.find(i => i.child) || {}).id };
    });
    assert.ok(info, file + ': the runtime recorded a menu');
    // the fixtures' own condition code may throw (an undefined variable); the runtime must not
    const caught = await page.evaluate(() => window.caught);
    assert.deepEqual(caught.filter(([f]) => /\.js$/.test(f)), [], file);
    assert.equal(info.edit, file.includes('-edit'), file);
    const byId = id => `[id=${JSON.stringify(info.name + '_' + id)}]`;
    assert.ok(await page.isVisible(byId('p0i0')), file + ': first item drawn');
    if (info.withPopup) {
      const owner = byId(info.withPopup);
      if (info.click && !info.edit) {
        await page.click(owner);
      } else if (info.edit) {
        await page.click(owner);
        await page.waitForTimeout(100);
        assert.match((await page.evaluate(() => window.sent)).join(' '), /^OBM:EDIT_NODE\?/, file);
      } else {
        await page.hover(owner);
      }
      await page.waitForFunction(sel => {
        const R = window.qvmRuntime, m = R.list[0];
        return m.open.length > 0 || m.tab;
      }, owner, { timeout: 3000 });
    }
    await h.shot(page, 'generated-' + path.basename(file, '.htm'));
    await page.close();
  }
});
