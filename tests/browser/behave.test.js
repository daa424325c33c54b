'use strict';
// How menus behave: delays, click modes, links, keyboard and ARIA, touch, popups kept inside the
// window, scrolling of long popups, floating, custom, context and Tab menus, highlighting of the
// current page, effects, hidden list boxes and cross-frame popups.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start } = require('./lib/harness');
const P = require('./lib/pages');

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const rect = (page, sel) => page.$eval(sel, e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height, right: r.right, bottom: r.bottom }; });
const shown = (page, sel) => page.$eval(sel, e => getComputedStyle(e).display !== 'none').catch(() => false);

// A bar of Home, Products (Phones with three items, Tablets) and About (two items): the fixture
// bar.pgt, and its copies that differ in their menu settings.
function bar(fixture) {
  return P.page({ menu: fixture, before: '<div style="height:30px"></div>' });
}

test('popups show after the show delay of their parent\'s orientation and hide after the hide delay', async () => {
  // vertical popups wait 800 ms, horizontal ones none; popups hide 1000 ms after the pointer left.
  // The page notes when it saw the pointer come and go and when each popup showed and hid, so that
  // the delays are measured by the page's clock whatever the machine's load.
  const page = await h.open('delays', bar('bar-delays'));
  await page.evaluate(() => {
    const T = window.times = { over: {}, out: 0, shown: {}, hidden: {} };
    document.addEventListener('pointerover', e => {
      const it = e.target.closest('[id^="menu1a2b_"]');
      if (it) T.over[it.id] = e.timeStamp; else if (!T.out) T.out = e.timeStamp;
    }, true);
    new MutationObserver(() => {
      for (const p of document.querySelectorAll('.qvm-popup')) {
        const on = getComputedStyle(p).display !== 'none';
        if (on && !T.shown[p.id]) T.shown[p.id] = performance.now();
        if (!on && T.shown[p.id] && !T.hidden[p.id]) T.hidden[p.id] = performance.now();
      }
    }).observe(document.body, { attributes: true, childList: true, subtree: true, attributeFilter: ['style'] });
  });
  const times = () => page.evaluate(() => window.times);
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.hover('#menu1a2b_p1i0');
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
  let t = await times();
  assert.ok(t.shown.menu1a2b_p1 - t.over.menu1a2b_p0i1 < 800, 'a popup of the horizontal bar does not wait');
  assert.ok(t.shown.menu1a2b_p2 - t.over.menu1a2b_p1i0 >= 795, `a vertical popup waits its delay: ${t.shown.menu1a2b_p2 - t.over.menu1a2b_p1i0} ms`);
  await page.evaluate(() => { window.times.out = 0; });
  await page.mouse.move(800, 550);
  await page.waitForSelector('#menu1a2b_p1', { state: 'hidden' });
  t = await times();
  assert.ok(t.hidden.menu1a2b_p1 - t.out >= 995, `hidden after the hide delay: ${t.hidden.menu1a2b_p1 - t.out} ms`);
  assert.equal(await shown(page, '#menu1a2b_p2'), false);
  // moving across items never leaves stale branches
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.hover('#menu1a2b_p0i2');
  await page.waitForSelector('#menu1a2b_p3', { state: 'visible' });
  assert.equal(await shown(page, '#menu1a2b_p1'), false);
  await page.close();
});

test('without "hide sub popups" popups stay until a click elsewhere', async () => {
  const page = await h.open('nohide', bar('bar-nohide'));
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.mouse.move(800, 550);
  await page.waitForTimeout(200);
  assert.equal(await shown(page, '#menu1a2b_p1'), true);
  await page.mouse.click(800, 550);
  await page.waitForTimeout(50);
  assert.equal(await shown(page, '#menu1a2b_p1'), false);
  await page.close();
});

test('click modes: every time, and once then hover', async () => {
  let page = await h.open('click-every', bar('bar-click-every'));
  await page.hover('#menu1a2b_p0i2');
  await page.waitForTimeout(100);
  assert.equal(await shown(page, '#menu1a2b_p3'), false, 'hover alone opens nothing');
  await page.click('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.equal(page.url().endsWith('/gen/clickevery.html') || page.url().endsWith('click-every.html'), true, 'the first click opens, it does not follow the link');
  await page.hover('#menu1a2b_p0i2');
  await page.waitForTimeout(100);
  assert.equal(await shown(page, '#menu1a2b_p3'), false, 'every popup needs its click');
  await page.close();

  page = await h.open('click-once', bar('bar-click-once'));
  await page.hover('#menu1a2b_p0i2');
  await page.waitForTimeout(100);
  assert.equal(await shown(page, '#menu1a2b_p3'), false);
  await page.click('#menu1a2b_p0i2');
  await page.waitForSelector('#menu1a2b_p3', { state: 'visible' });
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.close();
});

test('links take the link prefix and their targets; javascript links run', async () => {
  // Relative, Absolute (_blank), Web (content), Script (a javascript: link), Status (a status text)
  const page = await h.open('links', P.page({ menu: 'links' }));
  assert.equal(await page.getAttribute('#menu1a2b_p0i0', 'href'), '/gen/sub/page.html');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'href'), '/gen/abs.html');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'target'), '_blank');
  assert.equal(await page.getAttribute('#menu1a2b_p0i2', 'target'), 'content');
  assert.equal(await page.getAttribute('#menu1a2b_p0i0', 'target'), '_self');
  await page.click('#menu1a2b_p0i3');
  await page.waitForFunction(() => window.ran === 'yes');
  await page.hover('#menu1a2b_p0i4');
  assert.equal(await page.evaluate(() => window.status), 'Status text');
  await Promise.all([page.waitForURL(/\/gen\/sub\/page\.html$/), page.click('#menu1a2b_p0i0')]);
  await page.close();
});

test('pages opened from disk take site-absolute links and the image folder below the site root', async () => {
  const os = require('node:os'), fs = require('node:fs'), path = require('node:path');
  const { RUNTIME } = require('./lib/harness');
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'ob-site-'));
  fs.mkdirSync(path.join(site, 'images'));
  fs.copyFileSync(path.join(RUNTIME, 'arrow_r.gif'), path.join(site, 'images', 'a.gif'));
  // the designer writes the site root as a file address; a typed local path below it stays itself.
  // The fixture's site root is a stand-in for this test's folder; the page loads the runtime from
  // the site root, as the generated include header says for a page opened from disk.
  fs.cpSync(path.join(RUNTIME, 'js'), path.join(site, 'js'), { recursive: true });
  const html = P.page({ menu: 'site', replace: [['/ob-site-root', site]] });
  fs.writeFileSync(path.join(site, 'page.html'), html);
  const page = await h.openUrl('file://' + path.join(site, 'page.html'));
  const href = id => page.$eval(id, e => e.href);
  assert.equal(await href('#menu1a2b_p0i0'), 'file://' + site + '/about.html');
  assert.equal(await href('#menu1a2b_p0i1'), 'file://' + site + '/docs/guide.html', 'the link prefix first, then the site root');
  assert.equal(await href('#menu1a2b_p0i2'), 'http://127.0.0.1:1/');
  assert.equal(await href('#menu1a2b_p0i3'), 'file://' + site + '/local.html');
  await page.waitForFunction(() => { const i = document.querySelector('#menu1a2b_p0i1 img'); return i && i.complete && i.naturalWidth === 7; });
  assert.equal(await page.$eval('#menu1a2b_p0i1 img', i => i.src), 'file://' + site + '/images/a.gif');
  await page.close();
  fs.rmSync(site, { recursive: true, force: true });
});

test('keyboard: Tab into the bar, arrows open and walk popups, Escape goes back, Enter follows the link; ARIA roles', async () => {
  const page = await h.open('keys', bar('bar'));
  assert.equal(await page.getAttribute('#menu1a2b', 'role'), 'menubar');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-haspopup'), 'menu');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-expanded'), 'false');
  assert.deepEqual(await page.$$eval('#menu1a2b [role=menuitem]', l => l.map(e => e.tabIndex)), [0, -1, -1], 'one tab stop');
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'menu1a2b_p0i0');
  await page.keyboard.press('Escape');
  assert.equal(await focused(), 'menu1a2b_p0i0', 'Escape with nothing open keeps the focus on the item');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(), 'menu1a2b_p0i1');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'menu1a2b_p1i0');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-expanded'), 'true');
  assert.equal(await page.getAttribute('#menu1a2b_p1', 'role'), 'menu');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(), 'menu1a2b_p2i0', 'right opens the sub popup');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'menu1a2b_p2i2');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'menu1a2b_p2i0', 'wraps around');
  await page.keyboard.press('Escape');
  assert.equal(await focused(), 'menu1a2b_p1i0');
  assert.equal(await shown(page, '#menu1a2b_p2'), false);
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(), 'menu1a2b_p1i0', 'left closes a sub popup');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(), 'menu1a2b_p0i0', 'left from a dropdown walks along the bar');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  assert.equal(await focused(), 'menu1a2b_p1i0', 'Enter on an item with a popup opens it');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'menu1a2b_p1i1');
  await Promise.all([page.waitForURL(/\/gen\/tablets\.html$/), page.keyboard.press('Enter')]);
  await page.close();
});

test('a screen reader hears every item and popup by its name, never the menu\'s id', async () => {
  // visitor.pgt, the menu "menu5b80": Home (an icon), Products (Phones, a separator, a picture with
  // a status text, a picture with a link only), a picture with a tip, About us (end pictures)
  const page = await h.open('names', P.page({ menu: 'visitor' }));
  await page.hover('#menu5b80_p0i1');
  await page.waitForSelector('#menu5b80_p1', { state: 'visible' });
  await page.hover('#menu5b80_p1i0');
  await page.waitForSelector('#menu5b80_p2', { state: 'visible' });
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const shown = nodes.filter(n => !n.ignored).map(n => ({ role: n.role && n.role.value, name: (n.name && n.name.value) || '' }));
  const named = role => shown.filter(n => n.role === role).map(n => n.name);
  assert.deepEqual(named('menubar'), [''], 'the menu bar has no name of its own');
  assert.deepEqual(named('menu'), ['Products', 'Phones'], 'a popup is named by its item');
  assert.deepEqual(named('menuitem'), ['Home', 'Products', 'Search the site', 'About us', 'Phones', 'Write to us', '/gen/map.html', 'Phone 1', 'Phone 2']);
  assert.deepEqual(shown.filter(n => /menu5b80/.test(n.name)), [], 'no name holds the id');
  assert.deepEqual(named('image'), [], 'icons and arrows are not read out');
  await cdp.detach();
  await page.close();
});

test('right-to-left menus run from the right and open their popups to the left unless there is no room; arrow keys follow', async () => {
  // the bar in a page that runs right to left, and the same bar set right to left: 300 px from the
  // window's left edge, and pushed 40 px over it, where its sub-popup has no room on the left
  for (const { menu, margin, side } of [{ menu: 'bar', margin: 0, side: 'right' }, { menu: 'bar-rtl', margin: 300, side: 'left' }, { menu: 'bar-rtl', margin: -40, side: 'right' }]) {
    const where = `${menu} at ${margin} px`, rtl = menu === 'bar-rtl';
    const page = await h.open(`rtl-${menu}-${margin}`, P.page({ menu, before: `<div style="margin-left:${margin}px"${rtl ? '' : ' dir="rtl"'}>`, after: '</div>' }));
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    const home = await rect(page, '#menu1a2b_p0i0'), products = await rect(page, '#menu1a2b_p0i1');
    assert.ok(rtl ? products.right <= home.x + 1 : products.x >= home.right - 1, `${where}: the bar's order`);
    if (!rtl) assert.ok(home.x < 20, `${where}: a menu aligned left stays on the left of a page that runs right to left`);
    const fwd = rtl ? 'ArrowLeft' : 'ArrowRight', back = rtl ? 'ArrowRight' : 'ArrowLeft';
    await page.keyboard.press('Tab');
    await page.keyboard.press(fwd);
    assert.equal(await focused(), 'menu1a2b_p0i1', `${where}: the key towards the next item reaches it`);
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), 'menu1a2b_p1i0');
    const dropdown = await rect(page, '#menu1a2b_p1');
    assert.ok(Math.abs(rtl ? dropdown.right - products.right : dropdown.x - products.x) <= 1, `${where}: the dropdown lines up with its item's ${rtl ? 'right' : 'left'} edge`);
    if (margin < 0) {
      // no room on the left: the sub-popup opens to the right; its placement is what is looked at
      await page.hover('#menu1a2b_p1i0');
    } else {
      await page.keyboard.press(fwd);
      assert.equal(await focused(), 'menu1a2b_p2i0', `${where}: the key towards the sub-popup opens it`);
    }
    await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
    const owner = await rect(page, '#menu1a2b_p1i0'), sub = await rect(page, '#menu1a2b_p2');
    assert.ok(side === 'right' ? sub.x >= owner.right - 1 : sub.right <= owner.x + 1, `${where}: the sub-popup opens to the ${side}`);
    if (rtl && margin > 0) await h.shot(page, 'right-to-left');
    if (margin < 0) { await page.close(); continue; }
    await page.keyboard.press(back);
    assert.equal(await focused(), 'menu1a2b_p1i0', `${where}: the opposite key closes it`);
    assert.equal(await shown(page, '#menu1a2b_p2'), false);
    await page.keyboard.press(back);
    assert.equal(await focused(), 'menu1a2b_p0i0', `${where}: and from the dropdown walks the bar towards Home`);
    await page.close();
  }
});

test('the pointer on its way to an open sub-popup crosses the items next to its owner; resting on one of them switches', async () => {
  // Products (Phones with a popup of three, Tablets), no show delays; popups hidden only by a click
  // elsewhere, so that nothing but the pointer's rest can end the wait
  const page = await h.open('aim', bar('bar-nohide'));
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const phones = await rect(page, '#menu1a2b_p1i0');
  const from = [phones.x + 3, phones.y + phones.h / 2];
  await page.mouse.move(...from);
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
  const target = await rect(page, '#menu1a2b_p2i2');
  // when the page saw the pointer over Tablets, and when the sub-popup closed
  await page.evaluate(() => {
    const T = window.aim = { crossed: 0, moved: 0, closed: 0 }, tablets = document.getElementById('menu1a2b_p1i1');
    tablets.addEventListener('pointerover', () => { T.crossed++; });
    tablets.addEventListener('pointermove', e => { T.moved = e.timeStamp; });
    const p2 = document.getElementById('menu1a2b_p2');
    new MutationObserver(() => { if (!T.closed && getComputedStyle(p2).display === 'none') T.closed = performance.now(); }).observe(p2, { attributes: true });
  });
  // a diagonal move of 400 ms to the sub-popup's last item, as a hand makes it: it crosses Tablets
  const to = [target.x + target.w / 2, target.y + target.h / 2], start = Date.now();
  for (let t = 0; t < 1;) {
    t = Math.min(1, (Date.now() - start) / 400);
    await page.mouse.move(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
  }
  assert.ok((await page.evaluate(() => window.aim.crossed)) > 0, 'the way crosses Tablets');
  assert.equal(await shown(page, '#menu1a2b_p2'), true, 'the sub-popup is reached');
  assert.equal(await page.$eval('#menu1a2b_p2i2', e => getComputedStyle(e).backgroundColor), 'rgb(255, 214, 2)', 'its item under the pointer');
  // back to Phones, then a few steps towards the sub-popup that stop on Tablets: it switches once
  // the pointer rests there
  await page.mouse.move(...from);
  await page.waitForFunction(() => document.getElementById('menu1a2b_p1i0').matches(':hover'));
  const tablets = await rect(page, '#menu1a2b_p1i1');
  await page.mouse.move(tablets.x + 20, tablets.y + tablets.h / 2, { steps: 4 });
  await page.waitForSelector('#menu1a2b_p2', { state: 'hidden', timeout: 10000 });
  const { moved, closed } = await page.evaluate(() => window.aim);
  assert.ok(closed - moved >= 250, `closed ${closed - moved} ms after the pointer's last move, once it rested`);
  await page.close();
});

test('touch: a tap opens the popup, a second tap follows the link', async () => {
  const page = await h.open('touch', bar('bar'));
  await page.tap('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.match(page.url(), /touch\.html$/);
  await page.tap('#menu1a2b_p1i1');
  await page.waitForURL(/\/gen\/tablets\.html$/);
  await page.close();
});

test('popups stay inside the window: they open the other way when there is no room', async () => {
  // a bar aligned right: Right edge, its popup's item with a popup of its own
  const html = P.page({ menu: 'inside', after: '<div style="height:2000px"></div>' });
  const page = await h.open('inside', html, { viewport: { width: 500, height: 300 } });
  await page.hover('#menu1a2b_p0i0');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const p1 = await rect(page, '#menu1a2b_p1');
  assert.ok(p1.right <= 500, 'clamped to the window');
  await page.hover('#menu1a2b_p1i0');
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
  const p2 = await rect(page, '#menu1a2b_p2'), owner = await rect(page, '#menu1a2b_p1i0');
  assert.ok(p2.right <= owner.x + 1 && p2.x < p1.x, 'opened to the left');
  await page.close();
  // near the bottom a dropdown opens upwards
  const page2 = await h.open('inside-up', P.page({ menu: 'inside-up', before: '<div style="height:250px"></div>' }), { viewport: { width: 500, height: 300 } });
  await page2.hover('#menu1a2b_p0i0');
  await page2.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const item = await rect(page2, '#menu1a2b_p0i0'), up = await rect(page2, '#menu1a2b_p1');
  assert.ok(up.bottom <= item.y + 1, 'above its item');
  await page2.close();
});

// A menu built on the lists the generator writes for a brand-new menu (the bar's), around a tree of
// { text, items, cols }: a horizontal bar, vertical popups opening below it and to the right of
// each other, cols: their columns.
function treePage(tree) {
  const L = P.lists('bar'), out = ['qvm_bm([' + L.menu.join(',') + '],this);'];
  const vertical = dir => ['1', dir].concat(L.popup.slice(2)).join(',');
  let n = 0;
  const popup = (items, list, cols) => {
    const id = 'p' + n++;
    out.push(`qvm_bp("${id}",[${list}]);`);
    if (cols) out.push(`qvm_mc("${id}",[${cols},"#FF00FF",0,3,"",3]);`);
    items.forEach((it, i) => {
      const a = L.item.slice();
      a[1] = JSON.stringify(it.text);
      if (it.items) Object.assign(a, { 16: '"arrow_r.gif"', 17: '"arrow_r.gif"', 18: '7', 19: '9' });
      out.push(`qvm_ai("${id}i${i}",[${a.join(',')}]);`);
      if (it.items) popup(it.items, vertical(id === 'p0' ? 4 : 2), it.cols);
    });
    out.push('qvm_ep();');
  };
  popup(tree, L.popup.join(','));
  out.push('qvm_em();');
  return '<!DOCTYPE html>\r\n<html><head><meta charset="utf-8"><script src="/runtime/js/qvmenu.js"></script></head>' +
    '<body style="margin:5px;font:13px sans-serif"><script>\r\n' + out.join('\r\n') + '\r\n</script></body></html>';
}

test('popups stay inside narrow and wide windows: texts wrap, a popup without room beside its item drops below it, a tall one scrolls below its item', async () => {
  const long = i => `Entry ${i}, a text long enough to be wider than a narrow window by far, and then some`;
  const tree = [
    { text: 'Deep', items: [{ text: long(1), items: [{ text: long(2), items: [{ text: long(3) }, { text: 'Short' }] }, { text: 'Short' }] }, { text: 'Short' }] },
    { text: 'Tall', items: Array.from({ length: 300 }, (_, i) => ({ text: 'Entry ' + i })) },
    { text: 'Cols', cols: 3, items: Array.from({ length: 9 }, (_, i) => (i ? { text: 'Column entry ' + i } : { text: 'Column entry 0', items: [{ text: 'Beside' }] })) }
  ];
  const html = treePage(tree);
  for (const width of [320, 400, 1280]) {
    const page = await h.open('inside-' + width, html, { viewport: { width, height: 600 } });
    const pageWidth = () => page.evaluate(() => document.documentElement.scrollWidth);
    const before = await pageWidth();
    // every open popup inside the window, no item of it reaching out sideways (its text wraps), its
    // owner item not covered by it, and the page no wider
    const check = async (path, owner, popup) => {
      const where = `${width} px, ${path}`;
      await page.waitForSelector(popup, { state: 'visible' });
      const p = await rect(page, popup), o = await rect(page, owner);
      assert.ok(p.x >= 0 && p.right <= width && p.y >= 0 && p.bottom <= 600, `${where}: popup inside the window ${JSON.stringify(p)}`);
      const out = await page.$$eval(popup + ' .qvm-item', (l, w) => l.map(e => e.getBoundingClientRect()).filter(r => r.left < -0.5 || r.right > w + 0.5).length, width);
      assert.equal(out, 0, `${where}: items inside the window's width`);
      const overlap = Math.min(p.right, o.right) - Math.max(p.x, o.x) > 1 && Math.min(p.bottom, o.bottom) - Math.max(p.y, o.y) > 1;
      assert.ok(!overlap, `${where}: the owner item ${JSON.stringify(o)} is not covered by ${JSON.stringify(p)}`);
      assert.equal(await pageWidth(), before, `${where}: no wider page`);
      return p;
    };
    await page.hover('#menu1a2b_p0i0');
    await check('deep', '#menu1a2b_p0i0', '#menu1a2b_p1');
    await page.hover('#menu1a2b_p1i0');
    await check('deep 2', '#menu1a2b_p1i0', '#menu1a2b_p2');
    await page.hover('#menu1a2b_p2i0');
    await check('deep 3', '#menu1a2b_p2i0', '#menu1a2b_p3');
    if (width === 320) await h.shot(page, 'inside-320-deep');
    if (width < 1280) assert.ok((await rect(page, '#menu1a2b_p3i0')).h > 30, 'the long text wraps');
    await page.hover('#menu1a2b_p0i1');
    const tall = await check('tall', '#menu1a2b_p0i1', '#menu1a2b_p4');
    assert.ok(tall.y >= (await rect(page, '#menu1a2b_p0i1')).bottom - 1 && tall.bottom > 500, 'below its item, down to the window\'s bottom');
    await page.hover('#menu1a2b_p0i2');
    await check('columns', '#menu1a2b_p0i2', '#menu1a2b_p5');
    await page.hover('#menu1a2b_p5i0');
    const beside = await check('beside columns', '#menu1a2b_p5i0', '#menu1a2b_p6');
    if (width === 1280) assert.ok(beside.x >= (await rect(page, '#menu1a2b_p5i8')).right - 1, 'beside the whole popup, not over its last column');
    await page.close();
  }
});

test('a popup longer than the window scrolls with its arrows; the custom size limits it', async () => {
  // Long: a popup of 40 items; scrolling of vertical popups on, with enabled and disabled arrow pictures
  const page = await h.open('scroll', P.page({ menu: 'scroll' }), { viewport: { width: 600, height: 400 } });
  await page.hover('#menu1a2b_p0i0');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const p = await rect(page, '#menu1a2b_p1');
  assert.ok(p.bottom <= 400 && p.h > 300, 'fits the window: ' + JSON.stringify(p));
  const arrows = await page.$$('#menu1a2b_p1 .qvm-scroll');
  assert.equal(arrows.length, 2);
  const down = await arrows[1].boundingBox();
  await page.mouse.move(down.x + down.width / 2, down.y + down.height / 2);
  await page.waitForTimeout(300);
  assert.ok(await page.$eval('#menu1a2b_p1 .qvm-view', v => v.scrollTop) > 20, 'hovering the down arrow scrolls');
  assert.match(await arrows[1].$eval('img', i => i.src), /down_enabled\.gif$/, 'over picture while hovered');
  await h.shot(page, 'scrolling-popup');
  // at the end of the list the down arrow shows its disabled picture, the up arrow its enabled one
  const view = await page.$eval('#menu1a2b_p1 .qvm-view', v => { const r = v.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
  await page.mouse.move(view.x, view.y);
  await page.mouse.wheel(0, 5000);
  await page.waitForFunction(() => /down_disabled\.gif$/.test(document.querySelectorAll('#menu1a2b_p1 .qvm-scroll img')[1].src));
  assert.match(await arrows[0].$eval('img', i => i.src), /up_enabled\.gif$/);
  await page.close();

  const page2 = await h.open('scroll-custom', P.page({ menu: 'scroll-custom' }));
  await page2.hover('#menu1a2b_p0i0');
  await page2.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.ok((await rect(page2, '#menu1a2b_p1')).h <= 151);
  await page2.close();

  // without a scroll call, or with QVM_SCROLL=0, the popup still fits and scrolls natively
  const page3 = await h.open('scroll-native', P.page({ menu: 'scroll', head: '<script>QVM_SCROLL=0;</script>' }), { viewport: { width: 600, height: 400 } });
  await page3.hover('#menu1a2b_p0i0');
  await page3.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.ok((await rect(page3, '#menu1a2b_p1')).bottom <= 400);
  assert.equal(await page3.$$eval('#menu1a2b_p1 .qvm-scroll', l => l.filter(e => getComputedStyle(e).display !== 'none').length), 0);
  assert.equal(await page3.$eval('#menu1a2b_p1 .qvm-view', v => getComputedStyle(v).overflowY), 'auto');
  await page3.close();
});

test('a long popup in a surround scrolls with its arrows inside the frame, as without the surround', async () => {
  // scroll-framed.pgt: the long popup of scroll.pgt framed by 6 px edges of #00AA00 and 8 x 8 corners
  const page = await h.open('scroll-framed', P.page({ menu: 'scroll-framed' }), { viewport: { width: 600, height: 400 } });
  await page.hover('#menu1a2b_p0i0');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const p = await rect(page, '#menu1a2b_p1'), view = await rect(page, '#menu1a2b_p1 .qvm-view');
  assert.ok(p.y >= 0 && p.bottom <= 400 && p.h > 300, 'fits the window: ' + JSON.stringify(p));
  assert.equal(await page.$eval('#menu1a2b_p1 .qvm-view', v => getComputedStyle(v).overflowY), 'hidden', 'no scroll bar of the browser');
  const arrows = await page.$$eval('#menu1a2b_p1 .qvm-scroll', l => l.map(e => {
    const r = e.getBoundingClientRect(), c = getComputedStyle(e);
    return { display: c.display, y: r.top, bottom: r.bottom, background: c.backgroundColor, border: c.borderTopWidth + ' ' + c.borderTopStyle + ' ' + c.borderTopColor, img: e.querySelector('img').src };
  }));
  assert.deepEqual(arrows.map(a => a.display), ['flex', 'flex']);
  // (the pointer may rest on the up arrow, which then shows its over state)
  assert.equal(arrows[1].background, 'rgb(255, 255, 247)');
  assert.equal(arrows[1].border, '1px solid rgb(153, 153, 153)');
  assert.match(arrows[1].img, /down_enabled\.gif$/);
  // the arrows lie before and after the list, inside the frame's edges
  assert.ok(arrows[0].y >= p.y + 1 + 8 && arrows[0].bottom <= view.y + 0.5, 'up arrow under the top edge, above the list');
  assert.ok(arrows[1].y >= view.bottom - 0.5 && arrows[1].bottom <= p.bottom - 1 - 8, 'down arrow under the list, above the bottom edge');
  const edges = await page.$$eval('#menu1a2b_p1 .qvm-deco > .qvm-frame', l => l.map(e => getComputedStyle(e).backgroundColor));
  assert.equal(edges.filter(c => c === 'rgb(0, 170, 0)').length, 4, 'the four edges');
  const down = arrows[1];
  await page.mouse.move(p.x + p.w / 2, (down.y + down.bottom) / 2);
  await page.waitForFunction(() => document.querySelector('#menu1a2b_p1 .qvm-view').scrollTop > 20, null, { timeout: 5000 });
  await h.shot(page, 'scrolling-framed-popup');
  await page.close();
});

test('floating, custom and context menus', async () => {
  // Float A (a popup of two), Float B
  // floating at an offset that follows the scroll position
  let page = await h.open('float', P.page({ menu: 'float', after: '<div style="height:3000px"></div>' }));
  let r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [40, 60]);
  await page.evaluate(() => window.scrollTo(0, 500));
  await page.waitForTimeout(100);
  r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [40, 60], 'stays in view while the page scrolls');
  await page.close();

  // custom: hidden until showFloatMenuAt, gone after hideMenu (the preview hint's calls)
  page = await h.open('custom', P.page({ menu: 'custom' }));
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.evaluate(() => { hideMenu('menu1a2b'); showFloatMenuAt('menu1a2b', '50', '100'); });
  r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [50, 100]);
  await page.evaluate(() => hideMenu('menu1a2b'));
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.close();

  // context: a right click shows it at the mouse, Escape hides it
  page = await h.open('context', P.page({ menu: 'context' }));
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.mouse.click(200, 150, { button: 'right' });
  r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [200, 150]);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'menu1a2b_p0i0');
  await page.keyboard.press('Escape');
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.close();
});

test('a Tab menu shows the chosen tab\'s popup as a band below the tabs', async () => {
  // a Tab menu 100% wide, chosen by click, popups 30 px high: Tab one (One A, One B), Tab two (Two A with a popup)
  const page = await h.open('tabs', P.page({ menu: 'tabs' }));
  const band = await rect(page, '.qvm-tabband');
  assert.equal(band.h, 30);
  assert.equal(await page.textContent('.qvm-tabband'), 'One AOne B');
  await page.click('#menu1a2b_p0i1');
  assert.match(page.url(), /tabs\.html$/, 'the first click chooses the tab');
  assert.equal(await page.textContent('.qvm-tabband'), 'Two A');
  await page.hover('#menu1a2b_p2i0');
  await page.waitForSelector('#menu1a2b_p3', { state: 'visible' });
  await h.shot(page, 'tab-menu');
  await page.close();
});

test('the current page\'s item and its parents are highlighted; its popups can open by themselves', async () => {
  // highlight on, with the over background, parents too, their popups shown, two levels:
  // Home (another page), Parent with Here (this page, spelt in capitals)
  const html = P.page({ menu: 'highlight' });
  const page = await h.open('highlight', html);
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const bg = sel => page.$eval(sel, e => getComputedStyle(e).backgroundColor);
  assert.equal(await bg('#menu1a2b_p1i0'), 'rgb(255, 0, 0)', 'links compare without regard to case');
  assert.equal(await bg('#menu1a2b_p0i1'), 'rgb(0, 255, 0)');
  assert.equal(await bg('#menu1a2b_p0i0'), 'rgb(255, 255, 255)');
  await page.close();
});

test('effects play as animations; QVM_FILTER=0 turns them off; the slip effect comes from its companion', async () => {
  // Fade (shows and hides fading), Slip, Wipe, all at the slowest speed (one second), long enough
  // that a busy machine cannot let them end before they are looked at
  const opts = head => P.page({ head, menu: 'effects' });
  let page = await h.open('effects', opts(''));
  await page.waitForFunction(() => window.qvmRuntime.effects.slip && window.qvmRuntime.effects.wipe);
  await page.hover('#menu1a2b_p0i0');
  await page.waitForTimeout(100);
  const running = await page.$eval('#menu1a2b_p1', e => e.getAnimations().map(a => [a.playState, a.effect.getTiming().duration]));
  assert.deepEqual(running, [['running', 1000]]);
  await page.hover('#menu1a2b_p0i1');
  await page.waitForTimeout(60);
  const slip = await page.$eval('#menu1a2b_p2', e => e.getAnimations().map(a => a.effect.getKeyframes()[0].transform));
  assert.deepEqual(slip, ['translateY(-100%)'], 'slides down out of the bar');
  assert.equal(await shown(page, '#menu1a2b_p1'), true, 'the fading-out popup is still drawn while it fades');
  await page.waitForSelector('#menu1a2b_p1', { state: 'hidden', timeout: 5000 });
  await page.hover('#menu1a2b_p0i2');
  await page.waitForTimeout(60);
  assert.match(await page.$eval('#menu1a2b_p3', e => e.getAnimations()[0].effect.getKeyframes()[0].clipPath), /inset/);
  await page.close();

  page = await h.open('effects-off', opts('<script>QVM_FILTER=0;</script>'));
  await page.hover('#menu1a2b_p0i0');
  await page.waitForTimeout(50);
  assert.equal(await page.$eval('#menu1a2b_p1', e => e.getAnimations().length), 0);
  await page.close();
});

test('list boxes under an open popup are hidden while it shows', async () => {
  const page = await h.open('selects', bar('bar-selects').replace('</body>', '<select id="s1" style="position:absolute;left:60px;top:70px"><option>x</option></select><select id="s2" style="position:absolute;left:600px;top:70px"><option>y</option></select></body>'));
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const vis = id => page.$eval(id, e => getComputedStyle(e).visibility);
  assert.equal(await vis('#s1'), 'hidden');
  assert.equal(await vis('#s2'), 'visible');
  await page.mouse.click(850, 550);
  await page.waitForTimeout(50);
  assert.equal(await vis('#s1'), 'visible');
  await page.close();
});

test('a cross-frame menu opens its popups in the content frame', async () => {
  // Across (a popup of three), shown in the frame "content" below the frame "nav", 5 px to the right
  const nav = P.page({ menu: 'cf-nav' });
  const content = '<!DOCTYPE html><html><body style="margin:0"><p>Content</p></body></html>';
  const frames = '<!DOCTYPE html><html><body style="margin:0"><iframe name="nav" src="/gen/cf-nav.html" style="display:block;width:800px;height:60px;border:0"></iframe>' +
    '<iframe name="content" src="/gen/cf-content.html" style="display:block;width:800px;height:400px;border:0"></iframe></body></html>';
  await h.open('cf-content', content).then(p => p.close());
  await h.open('cf-nav', nav).then(p => p.close());
  const page = await h.open('cf-frames', frames);
  const navFrame = page.frame({ name: 'nav' }), contentFrame = page.frame({ name: 'content' });
  await navFrame.waitForSelector('#menu1a2b_p0i0');
  await navFrame.waitForFunction(() => window.qvmRuntime.menus.menu1a2b.cfState);
  await navFrame.hover('#menu1a2b_p0i0');
  await contentFrame.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const r = await contentFrame.$eval('#menu1a2b_p1', e => { const b = e.getBoundingClientRect(); return [b.left, b.top]; });
  const item = await navFrame.$eval('#menu1a2b_p0i0', e => e.getBoundingClientRect().left);
  assert.deepEqual(r, [item + 5, 0], 'at the top edge of the content frame, under its item, with the x adjustment');
  await contentFrame.hover('#menu1a2b_p1i2');
  assert.equal(await navFrame.evaluate(() => window.qvmRuntime.menus.menu1a2b.open.length), 1, 'the popup keeps the menu open');
  await h.shot(page, 'cross-frame');
  await page.close();
});
