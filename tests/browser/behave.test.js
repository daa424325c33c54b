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
  // delays long enough that a busy machine keeps the order of what is looked at
  const page = await h.open('delays', bar('bar-delays'));
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible', timeout: 500 });
  // Clocks start before the pointer moves: the page sees the move no earlier than that.
  const hovered = Date.now();
  await page.hover('#menu1a2b_p1i0');
  await page.waitForTimeout(150);
  const early = await shown(page, '#menu1a2b_p2');
  if (Date.now() - hovered < 700) assert.equal(early, false, 'a vertical popup waits its delay');
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible', timeout: 3000 });
  assert.ok(Date.now() - hovered >= 750);
  const left = Date.now();
  await page.mouse.move(800, 550);
  await page.waitForTimeout(200);
  const still = await shown(page, '#menu1a2b_p1');
  if (Date.now() - left < 900) assert.equal(still, true, 'still there inside the hide delay');
  await page.waitForSelector('#menu1a2b_p1', { state: 'hidden', timeout: 4000 });
  assert.ok(Date.now() - left >= 950);
  assert.equal(await shown(page, '#menu1a2b_p2'), false);
  // moving across items never leaves stale branches
  await page.hover('#menu1a2b_p0i1');
  await page.waitForTimeout(30);
  await page.hover('#menu1a2b_p0i2');
  await page.waitForSelector('#menu1a2b_p3', { state: 'visible', timeout: 2000 });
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
