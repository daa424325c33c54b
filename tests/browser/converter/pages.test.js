'use strict';
// Pages of older menu versions, converted by the converter (test_converter writes them, with the
// current runtime copied into the folder each page loads it from), opened over file:// in Chromium.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('../lib/harness');

const DIR = process.env.OB_CONVERTED_PAGES;
const SITES = [
  { page: 'v5-menu/v5-menu.htm', name: 'oldmenu', runtime: 'js/qvmenu.js' },
  { page: 'v4-menu/v4-menu.htm', name: 'menu4', runtime: 'qvmenu.js' },
  { page: 'v6-menu/v6-menu.htm', name: 'menu6', runtime: 'js/qvmenu.js' }
];
const ready = DIR && SITES.every(s => fs.existsSync(path.join(DIR, s.page)));

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const trap = () => { window.caught = []; window.addEventListener('error', e => window.caught.push(String(e.message))); };

for (const site of SITES) {
  test(`converted ${site.page} shows its menu, popups and links`, { skip: ready ? false : 'no converted pages (run test_converter first)' }, async () => {
    const file = path.join(DIR, site.page);
    const page = await h.openUrl('file://' + file, { init: trap });
    await page.waitForLoadState('load');
    const info = await page.evaluate(() => {
      const m = window.qvmRuntime && window.qvmRuntime.list[0];
      const s = [...document.scripts].map(x => x.getAttribute('src')).filter(Boolean);
      return m && { name: m.name, version: m.version, items: m.items.length, src: s };
    });
    assert.ok(info, 'the current runtime recorded the menu');
    assert.deepEqual(await page.evaluate(() => window.caught), []);
    assert.deepEqual(page.errors, []);
    assert.equal(info.name, site.name);
    assert.equal(info.version, 800);
    assert.equal(info.items, 6);
    assert.deepEqual(info.src, [site.runtime]);

    const byId = id => `[id=${JSON.stringify(site.name + '_' + id)}]`;
    // the top bar, in the page where the old code stood
    assert.ok(await page.isVisible(byId('p0i0')));
    assert.equal((await page.textContent(byId('p0i0'))).trim(), 'Home & Garden');
    const url = new URL(await page.getAttribute(byId('p0i0'), 'href'), 'file://' + file);
    assert.equal(url.href, 'file://' + path.join(path.dirname(file), 'home.htm'));
    if (site.page.startsWith('v5')) {
      const order = await page.evaluate(() => {
        const bar = document.querySelector('.qvm-menu');
        return [document.getElementById('before'), bar, document.getElementById('after')]
          .map(e => e.getBoundingClientRect().top);
      });
      assert.ok(order[0] < order[1] && order[1] < order[2], 'menu between the texts around its code: ' + order);
    }

    // the popup opens on hover and shows the decoded texts
    assert.equal(await page.isVisible(byId('p1i0')), false);
    await page.hover(byId('p0i1'));
    await page.waitForSelector(byId('p1i0'), { state: 'visible', timeout: 3000 });
    assert.equal((await page.textContent(byId('p1i0'))).trim(), '<New> tools');
    assert.equal(await page.$eval(byId('p1i1'), e => e.querySelectorAll('br').length), 1);
    assert.equal(await page.$eval(byId('p1i1'), e => e.innerText.replace(/\s+/g, ' ').trim()), 'Line one line two');
    assert.equal(await page.$eval(byId('p1i2'), e => e.querySelector('b') && e.querySelector('b').textContent), 'bold');
    await h.shot(page, 'converted-' + path.basename(site.page, '.htm'));

    // a popup item's link is followed
    fs.writeFileSync(path.join(path.dirname(file), 'new.htm'), '<p>the linked page</p>');
    await Promise.all([page.waitForURL(/new\.htm$/, { timeout: 3000 }).catch(() => {}), page.click(byId('p1i0'))]);
    assert.equal(page.url(), 'file://' + path.join(path.dirname(file), 'new.htm'));
    assert.equal((await page.textContent('p')).trim(), 'the linked page');
    await page.close();
  });
}

// Old pages in double-byte charsets whose texts hold characters with a backslash as second byte,
// converted: the menu shows the texts the original page held.
const EAST = process.env.OB_CONVERTED_EAST_ASIAN;
const EAST_ASIAN = [
  { page: 'shift_jis/shift_jis.htm', name: '一覧表', top: ['機能表', '表', '一覧表'], html: ['一覧表', '一覧表 <機能>'], text: '機能 & 表 一覧表' },
  { page: 'big5/big5.htm', name: '成功', top: ['允許', '功', '成功'], html: ['成功', '成功 <允許>'], text: '允許 & 功 成功' },
  { page: 'gbk/gbk.htm', name: '淺乗', top: ['嘰', '淺', '乗淺'], html: ['乗淺', '乗淺 <嘰乗>'], text: '嘰乗 & 淺 乗淺' },
  { page: 'gb18030/gb18030.htm', name: '淺乗', top: ['嘰𠀀', '淺', '乗淺'], html: ['乗淺', '乗淺 <嘰𠀀乗>'], text: '嘰𠀀乗 & 淺 乗淺' }
];
for (const site of EAST_ASIAN) {
  const file = EAST && path.join(EAST, site.page);
  test(`converted ${site.page} shows the texts of its charset`, { skip: file && fs.existsSync(file) ? false : 'no converted pages (run test_converter first)' }, async () => {
    const page = await h.openUrl('file://' + file, { init: trap });
    await page.waitForLoadState('load');
    assert.deepEqual(await page.evaluate(() => window.caught), []);
    assert.deepEqual(page.errors, []);
    const info = await page.evaluate(() => {
      const m = window.qvmRuntime && window.qvmRuntime.list[0];
      return m && { name: m.name, version: m.version, items: m.items.length };
    });
    assert.deepEqual(info, { name: site.name, version: 800, items: 5 });
    const byId = id => `[id=${JSON.stringify(site.name + '_' + id)}]`;
    for (const [i, text] of site.top.entries()) assert.equal((await page.textContent(byId('p0i' + i))).trim(), text);
    await page.hover(byId('p0i1'));
    await page.waitForSelector(byId('p1i0'), { state: 'visible', timeout: 3000 });
    assert.equal(await page.$eval(byId('p1i0'), e => e.querySelector('b') && e.querySelector('b').textContent), site.html[0]);
    assert.equal(await page.$eval(byId('p1i0'), e => e.innerText.replace(/\s+/g, ' ').trim()), site.html[1]);
    assert.equal(await page.$eval(byId('p1i1'), e => e.innerText.replace(/\s+/g, ' ').trim()), site.text);
    await h.shot(page, 'converted-' + path.basename(site.page, '.htm'));
    await page.close();
  });
}
