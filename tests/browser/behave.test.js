'use strict';
// How menus behave: delays, click modes, links, keyboard and ARIA, touch, popups kept inside the
// window, scrolling of long popups, floating, custom, context and Tab menus, highlighting of the
// current page, effects, hidden list boxes and cross-frame popups.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start } = require('./lib/harness');
const M = require('./lib/menu');

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const rect = (page, sel) => page.$eval(sel, e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height, right: r.right, bottom: r.bottom }; });
const shown = (page, sel) => page.$eval(sel, e => getComputedStyle(e).display !== 'none').catch(() => false);
const sub = (n, extra) => ({ items: Array.from({ length: n }, (_, i) => Object.assign({ text: 'Sub ' + i, href: '/gen/sub' + i + '.html' }, extra)) });

function bar(menu, extraItems) {
  return M.page({ menu, before: '<div style="height:30px"></div>', root: { vertical: 0, items: [
    { text: 'Home', href: '/gen/home.html' },
    { text: 'Products', href: '/gen/products.html', popup: { items: [{ text: 'Phones', href: '/gen/phones.html', popup: sub(3) }, { text: 'Tablets', href: '/gen/tablets.html' }] } },
    { text: 'About', popup: sub(2) }].concat(extraItems || []) } });
}

test('popups show after the show delay of their parent\'s orientation and hide after the hide delay', async () => {
  // delays long enough that a busy machine keeps the order of what is looked at
  const page = await h.open('delays', bar({ delayV: 800, delayH: 0, delayHide: 1000 }));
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
  const page = await h.open('nohide', bar({ delayV: 0, delayH: 0, delayHide: 50, hideSub: 0 }));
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
  let page = await h.open('click-every', bar({ delayV: 0, delayH: 0, click: 4 }));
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

  page = await h.open('click-once', bar({ delayV: 0, delayH: 0, click: 1 }));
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
  const page = await h.open('links', M.page({ menu: { linkPrefix: '/gen/sub/', delayV: 0, delayH: 0 }, root: { vertical: 1, items: [
    { text: 'Relative', href: 'page.html' },
    { text: 'Absolute', href: '/gen/abs.html', target: '_blank' },
    { text: 'Web', href: 'http://127.0.0.1:1/x.html', target: 'content' },
    { text: 'Script', href: "javascript:window.ran='yes';void 0" },
    { text: 'Status', href: '#s', status: 'Status text' }] } }));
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
  // the designer writes the site root as a file address; a typed local path below it stays itself
  const html = M.page({ runtime: 'file://' + path.join(RUNTIME, 'js/qvmenu.js'), menu: { siteRoot: 'file://' + site + '/', imageFolder: '/images/', linkPrefix: '/docs/' },
    root: { vertical: 0, items: [{ text: 'About', href: '/about.html' }, { text: 'Guide', href: 'guide.html', icon: 'a.gif', iconW: 7, iconH: 9 }, { text: 'Web', href: 'http://127.0.0.1:1/' },
      { text: 'Local', href: site + '/local.html' }] } });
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
  const page = await h.open('keys', bar({ delayV: 0, delayH: 0 }));
  assert.equal(await page.getAttribute('#menu1a2b', 'role'), 'menubar');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-haspopup'), 'menu');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-expanded'), 'false');
  assert.deepEqual(await page.$$eval('#menu1a2b [role=menuitem]', l => l.map(e => e.tabIndex)), [0, -1, -1], 'one tab stop');
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'menu1a2b_p0i0');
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

test('touch: a tap opens the popup, a second tap follows the link', async () => {
  const page = await h.open('touch', bar({ delayV: 0, delayH: 0 }));
  await page.tap('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.match(page.url(), /touch\.html$/);
  await page.tap('#menu1a2b_p1i1');
  await page.waitForURL(/\/gen\/tablets\.html$/);
  await page.close();
});

test('popups stay inside the window: they open the other way when there is no room', async () => {
  const html = M.page({ menu: { delayV: 0, delayH: 0, align: 2 }, root: { vertical: 0, items: [
    { text: 'Right edge', popup: { items: [{ text: 'Opens left when right is full', popup: sub(2) }] } }] },
  after: '<div style="height:2000px"></div>' });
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
  const page2 = await h.open('inside-up', M.page({ menu: { delayV: 0, delayH: 0 }, before: '<div style="height:250px"></div>', root: { vertical: 0, items: [{ text: 'Low', popup: sub(6) }] } }), { viewport: { width: 500, height: 300 } });
  await page2.hover('#menu1a2b_p0i0');
  await page2.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const item = await rect(page2, '#menu1a2b_p0i0'), up = await rect(page2, '#menu1a2b_p1');
  assert.ok(up.bottom <= item.y + 1, 'above its item');
  await page2.close();
});

const scrollList = [ '#FFFFF7', '#B5BED6', '', '', 3, 3, 1, 1, '#999999', '#000000', '/runtime/up_disabled.gif', '/runtime/up_enabled.gif', 13, 9, 0,
  '/runtime/down_disabled.gif', '/runtime/down_enabled.gif', 13, 9, 0, 0, 200];

test('a popup longer than the window scrolls with its arrows; the custom size limits it', async () => {
  const long = { menu: { delayV: 0, delayH: 0 }, root: { vertical: 0, items: [{ text: 'Long', popup: sub(40) }] }, scroll: [null, scrollList] };
  const page = await h.open('scroll', M.page(long), { viewport: { width: 600, height: 400 } });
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
  await page.close();

  const custom = Object.assign({}, long, { scroll: [null, scrollList.slice(0, 20).concat([1, 150])] });
  const page2 = await h.open('scroll-custom', M.page(custom));
  await page2.hover('#menu1a2b_p0i0');
  await page2.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.ok((await rect(page2, '#menu1a2b_p1')).h <= 151);
  await page2.close();

  // without a scroll call, or with QVM_SCROLL=0, the popup still fits and scrolls natively
  const page3 = await h.open('scroll-native', M.page(Object.assign({}, long, { scroll: [null, scrollList], head: '<script>QVM_SCROLL=0;</script>' })), { viewport: { width: 600, height: 400 } });
  await page3.hover('#menu1a2b_p0i0');
  await page3.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  assert.ok((await rect(page3, '#menu1a2b_p1')).bottom <= 400);
  assert.equal(await page3.$$eval('#menu1a2b_p1 .qvm-scroll', l => l.filter(e => getComputedStyle(e).display !== 'none').length), 0);
  assert.equal(await page3.$eval('#menu1a2b_p1 .qvm-view', v => getComputedStyle(v).overflowY), 'auto');
  await page3.close();
});

test('floating, custom and context menus', async () => {
  const items = [{ text: 'Float A', popup: sub(2) }, { text: 'Float B' }];
  // floating at an offset that follows the scroll position
  let page = await h.open('float', M.page({ menu: { type: 1, x: 'qvgcl()+40', y: 'qvgct()+60' }, root: { items }, after: '<div style="height:3000px"></div>' }));
  let r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [40, 60]);
  await page.evaluate(() => window.scrollTo(0, 500));
  await page.waitForTimeout(100);
  r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [40, 60], 'stays in view while the page scrolls');
  await page.close();

  // custom: hidden until showFloatMenuAt, gone after hideMenu (the preview hint's calls)
  page = await h.open('custom', M.page({ menu: { type: 2 }, root: { items } }));
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.evaluate(() => { hideMenu('menu1a2b'); showFloatMenuAt('menu1a2b', '50', '100'); });
  r = await rect(page, '#menu1a2b');
  assert.deepEqual([r.x, r.y], [50, 100]);
  await page.evaluate(() => hideMenu('menu1a2b'));
  assert.equal(await shown(page, '#menu1a2b'), false);
  await page.close();

  // context: a right click shows it at the mouse, Escape hides it
  page = await h.open('context', M.page({ menu: { type: 3 }, root: { items } }));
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
  const tabs = { menu: { type: 4, width: '100%', tabSelect: 1, tabHeight: 30, delayV: 0, delayH: 0 }, root: { vertical: 0, items: [
    { text: 'Tab one', href: '/gen/one.html', popup: { vertical: 0, items: [{ text: 'One A' }, { text: 'One B' }] } },
    { text: 'Tab two', href: '/gen/two.html', popup: { vertical: 0, items: [{ text: 'Two A', popup: sub(2) }] } }] } };
  const page = await h.open('tabs', M.page(tabs));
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
  const bits = 1 | (1 << 3) | (1 << 26) | (1 << 27);
  const html = M.page({ menu: { highlight: bits, highlightLevel: 2, delayV: 0, delayH: 0 }, root: { vertical: 0, items: [
    { text: 'Home', href: '/gen/elsewhere.html', bg: '#FFFFFF', bgOver: '#00FF00' },
    { text: 'Parent', bg: '#FFFFFF', bgOver: '#00FF00', popup: { items: [{ text: 'Here', href: '/gen/HIGHLIGHT.html', bg: '#FFFFFF', bgOver: '#FF0000' }] } }] } });
  const page = await h.open('highlight', html);
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const bg = sel => page.$eval(sel, e => getComputedStyle(e).backgroundColor);
  assert.equal(await bg('#menu1a2b_p1i0'), 'rgb(255, 0, 0)', 'links compare without regard to case');
  assert.equal(await bg('#menu1a2b_p0i1'), 'rgb(0, 255, 0)');
  assert.equal(await bg('#menu1a2b_p0i0'), 'rgb(255, 255, 255)');
  await page.close();
});

test('effects play as animations; QVM_FILTER=0 turns them off; the slip effect comes from its companion', async () => {
  // long enough that a busy machine cannot let them end before they are looked at
  const fade = d => `progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=${d})`;
  const opts = head => M.page({ head, menu: { delayV: 0, delayH: 0 }, root: { vertical: 0, items: [
    { text: 'Fade', popup: Object.assign(sub(2), { showFilter: fade('2.00'), hideFilter: fade('1.50'), speed: 70 }) },
    { text: 'Slip', popup: Object.assign(sub(2), { showFilter: 'qvEffect("slip")', speed: 70 }) },
    { text: 'Wipe', popup: Object.assign(sub(2), { showFilter: 'progid:DXImageTransform.Microsoft.Wipe(GradientSize=1.0,wipeStyle=0,motion=forward,enabled=0,Duration=0.40)', speed: 70 }) }] } });
  let page = await h.open('effects', opts(''));
  await page.waitForFunction(() => window.qvmRuntime.effects.slip && window.qvmRuntime.effects.wipe);
  await page.hover('#menu1a2b_p0i0');
  await page.waitForTimeout(100);
  const running = await page.$eval('#menu1a2b_p1', e => e.getAnimations().map(a => [a.playState, a.effect.getTiming().duration]));
  assert.deepEqual(running, [['running', 2000]]);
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
  const page = await h.open('selects', bar({ delayV: 0, delayH: 0, hideSelect: 1 }, []).replace('</body>', '<select id="s1" style="position:absolute;left:60px;top:70px"><option>x</option></select><select id="s2" style="position:absolute;left:600px;top:70px"><option>y</option></select></body>'));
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
  const nav = M.page({ menu: { delayV: 0, delayH: 0 }, root: { vertical: 0, items: [{ text: 'Across', popup: sub(3) }] }, crossFrame: [0, 5, 0, 'content', 'nav', 1] });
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
