'use strict';
// What the runtime draws from the argument lists: colours, fonts, borders, sizes, positions,
// content types, separators, columns, decorations, references and converted pages.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { start } = require('./lib/harness');
const P = require('./lib/pages');
const { pixels, rgb, near } = require('./lib/pixels');

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const rect = (page, sel) => page.$eval(sel, e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width, h: r.height, right: r.right, bottom: r.bottom }; });
const style = (page, sel, props) => page.$eval(sel, (e, props) => { const c = getComputedStyle(e); const o = {}; for (const p of props) o[p] = c[p]; return o; }, props);
const visible = (page, sel) => page.$eval(sel, e => { const c = getComputedStyle(e); return c.display !== 'none' && c.visibility !== 'hidden'; }).catch(() => false);

// styled.pgt: a bar (background #203040, 2 px red border, spacing 4, padding 5) with
// - Home: 120 x 30, backgrounds #112233 / #445566, text #FFFFFF / #FFFF00, italic bold 10px underlined /
//   bold 12px overlined Verdana, a 3 px double border in four colours / #000000;
// - Products (tip "All products"), its popup 3 px right and 7 px down, 80% opaque, #EEEEEE, a 4 px
//   simple shadow #333333: a text of two lines, a 3 px red separator, an HTML item and More, whose
//   popup opens to the left.
const styled = { menu: 'styled' };

test('items take the colours, fonts, borders and sizes of their lists, and the over state on hover', async () => {
  const page = await h.open('draw-styled', P.page(Object.assign({ before: '<div style="height:40px"></div>' }, styled)));
  const home = '#menu1a2b_p0i0';
  assert.deepEqual(await style(page, home, ['backgroundColor', 'color', 'fontStyle', 'fontWeight', 'fontSize',
    'borderTopStyle', 'borderTopWidth', 'borderTopColor', 'borderRightColor', 'borderBottomColor', 'borderLeftColor', 'cursor']), {
    backgroundColor: 'rgb(17, 34, 51)', color: 'rgb(255, 255, 255)', fontStyle: 'italic', fontWeight: '700', fontSize: '10px',
    borderTopStyle: 'double', borderTopWidth: '3px', borderTopColor: 'rgb(255, 0, 0)', borderRightColor: 'rgb(0, 255, 0)',
    borderBottomColor: 'rgb(0, 0, 255)', borderLeftColor: 'rgb(255, 255, 0)', cursor: 'pointer'
  });
  assert.equal(await page.$eval(home + ' .qvm-tx', e => getComputedStyle(e).textDecorationLine), 'underline');
  const r = await rect(page, home);
  assert.equal(r.w, 120);
  assert.equal(r.h, 30);
  // the bar: its border and the spacing around items
  const bar = await style(page, '#menu1a2b', ['borderTopWidth', 'borderTopColor', 'backgroundColor']);
  assert.deepEqual(bar, { borderTopWidth: '2px', borderTopColor: 'rgb(255, 0, 0)', backgroundColor: 'rgb(32, 48, 64)' });
  const b = await rect(page, '#menu1a2b');
  assert.equal(r.x - b.x, 2 + 4, 'border then spacing before the first item');

  await page.hover(home);
  assert.deepEqual(await style(page, home, ['backgroundColor', 'color', 'fontStyle', 'fontSize', 'borderTopColor']), {
    backgroundColor: 'rgb(68, 85, 102)', color: 'rgb(255, 255, 0)', fontStyle: 'normal', fontSize: '12px', borderTopColor: 'rgb(0, 0, 0)'
  });
  assert.equal(await page.$eval(home + ' .qvm-tx', e => getComputedStyle(e).textDecorationLine), 'overline');
  await page.mouse.move(600, 500);
  assert.equal((await style(page, home, ['backgroundColor'])).backgroundColor, 'rgb(17, 34, 51)');
  // an item without link shows the no-link cursor, and its tip
  assert.equal((await style(page, '#menu1a2b_p0i1', ['cursor'])).cursor, 'default');
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'title'), 'All products');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('cursors: names as CSS cursors, cursor files by address, bare file names from the image folder', async () => {
  // c1: cursors hand.cur (with link) and crosshair; c2: http://127.0.0.1:1/c/h.cur and hand
  const page = await h.open('draw-cursors', P.page({ menus: ['cursors-1', 'cursors-2'] }));
  const cursor = sel => page.$eval(sel, e => getComputedStyle(e).cursor);
  assert.equal(await cursor('#c1_p0i0'), `url("${h.base}/runtime/hand.cur"), auto`);
  assert.equal(await cursor('#c1_p0i1'), 'crosshair');
  assert.equal(await cursor('#c2_p0i0'), 'url("http://127.0.0.1:1/c/h.cur"), auto');
  assert.equal(await cursor('#c2_p0i1'), 'pointer', 'the old name hand is the pointer');
  await page.close();
});

test('popups open where their direction and offsets say, with opacity, shadow and their contents', async () => {
  const page = await h.open('draw-popups', P.page(Object.assign({ before: '<div style="height:40px"></div>' }, styled)));
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.waitForTimeout(50);
  const item = await rect(page, '#menu1a2b_p0i1'), pop = await rect(page, '#menu1a2b_p1');
  assert.equal(Math.round(pop.x), Math.round(item.x + 3), 'x offset');
  assert.equal(Math.round(pop.y), Math.round(item.bottom + 7), 'below the horizontal bar, with the y offset');
  const ps = await style(page, '#menu1a2b_p1', ['opacity', 'boxShadow', 'backgroundColor']);
  assert.equal(ps.opacity, '0.8');
  assert.match(ps.boxShadow, /rgb\(51, 51, 51\) 4px 4px 0px/);
  assert.equal(ps.backgroundColor, 'rgb(238, 238, 238)');
  // text with a line break, a separator line, HTML content
  assert.equal(await page.$$eval('#menu1a2b_p1i0 .qvm-tx br', l => l.length), 1);
  assert.equal(await page.$eval('#menu1a2b_p1i0 .qvm-tx', e => e.innerText), 'Line one\nLine two');
  const sep = await style(page, '#menu1a2b_p1i1', ['height', 'backgroundColor']);
  assert.deepEqual(sep, { height: '3px', backgroundColor: 'rgb(255, 0, 0)' });
  assert.equal(await page.getAttribute('#menu1a2b_p1i1', 'role'), 'separator');
  assert.equal(await page.$eval('#html-item', e => e.textContent), 'Bold');
  // a popup that opens to the left of its vertical parent
  await page.hover('#menu1a2b_p1i3');
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
  const more = await rect(page, '#menu1a2b_p1i3');
  const left = await rect(page, '#menu1a2b_p2');
  assert.ok(left.right <= more.x + 1 || left.x >= more.right - 1, 'beside its item');
  await h.shot(page, 'styled-menu');
  await page.close();
});

test('reference calls draw exactly what the full lists draw', async () => {
  // One, Two (A, separator, B 30 px high, separator, C with D), Three (E with F), all with the same colours;
  // refs-off.pgt is the same menu with every node marked as one that may not run, which no call names
  const withRefs = P.page({ menu: 'refs-on' });
  assert.match(withRefs, /qvm_aix\("p0i1","p0i0",\[0,"Two"/);
  assert.match(withRefs, /qvm_bpx\("p3","p1",\[\]\)|qvm_bpx\("p2","p1",\[\]\)/);
  assert.match(withRefs, /qvm_aix\("p1i3","p1i1",\[\]\)/);
  async function snapshot(html, name) {
    const page = await h.open(name, html);
    for (const id of ['#same_p0i1', '#same_p1i4', '#same_p0i2']) { await page.hover(id); await page.waitForTimeout(30); }
    await page.hover('#same_p0i1');
    await page.waitForTimeout(30);
    await page.hover('#same_p1i4');
    await page.waitForTimeout(30);
    const s = await page.evaluate(() => [...document.querySelectorAll('[id^="same_"]')].map(e => {
      const c = getComputedStyle(e);
      return [e.id, e.getAttribute('href'), e.textContent, c.backgroundColor, c.color, c.height, c.borderTopStyle].join('|');
    }).sort());
    assert.deepEqual(page.errors, []);
    await page.close();
    return s;
  }
  assert.doesNotMatch(P.code('refs-off'), /qvm_(aix|bpx)\(/);
  const a = await snapshot(withRefs, 'refs-on'), b = await snapshot(P.page({ menu: 'refs-off' }), 'refs-off');
  assert.ok(a.length >= 12);
  assert.deepEqual(a, b);
});

test('a large menu written compactly (qvm_calls) draws and behaves exactly as its plain calls', async () => {
  // large.menu: ten areas (the first with a text that tries to leave its string, the fifth inside
  // condition code, the fourth in columns), items with references, separators, a size, an icon and
  // popups of their own; large-calls.menu the same menu as plain calls
  assert.match(P.code('large'), /qvm_calls\('/);
  assert.doesNotMatch(P.code('large-calls'), /qvm_calls/);
  async function snapshot(name) {
    const page = await h.open('draw-' + name, P.page({ menu: name }));
    // the last area first: its popups continue the lists of popups not opened yet
    for (const id of ['#big_p0i9', '#big_p28i0', '#big_p29i3', '#big_p0i0', '#big_p1i0', '#big_p2i1', '#big_p1i4', '#big_p0i3', '#big_p0i5']) {
      await page.hover(id);
      await page.waitForTimeout(20);
    }
    await page.keyboard.press('Escape');
    const s = await page.evaluate(() => [...document.querySelectorAll('[id^="big_"]')].map(e => {
      const c = getComputedStyle(e), r = e.getBoundingClientRect(), im = e.querySelector('img');
      return [e.id, e.getAttribute('role'), e.getAttribute('href'), e.textContent, c.backgroundColor, c.color, c.font, c.borderTopStyle,
        Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height), im && im.getAttribute('src')].join('|');
    }).sort());
    const pwned = await page.evaluate(() => window.pwned);
    assert.deepEqual(page.errors, []);
    await page.close();
    return { s, pwned };
  }
  const a = await snapshot('large'), b = await snapshot('large-calls');
  assert.equal(a.pwned, undefined);
  assert.ok(a.s.some(l => l.startsWith('big_p0i0|menuitem|/gen/area0.html|</script><script>window.pwned=1</script> \'A\' "0" \\|')), a.s[0]);
  assert.ok(a.s.length > 60, 'popups were drawn: ' + a.s.length);
  assert.deepEqual(a.s, b.s);
});

test('calls skipped by conditions, stray calls and unknown references leave a working menu', async () => {
  // whole argument lists as the generator writes them, from the bar's first calls
  const L = P.lists('bar'), item = L.item.slice();
  item[1] = '"Kept"';
  const body = [
    'qvm_ep();', 'qvm_ai("p0i0",[0,"before"]);', // before any menu: ignored
    'qvm_bm([' + L.menu.join(',') + '],this);',
    'qvm_bp("p0",[' + L.popup.join(',') + ']);',
    'qvm_ai("p0i0",[' + item.join(',') + ']);',
    'if(false){',
    'qvm_ai("p0i1",[' + item.join(',') + ']);', 'qvm_bp("p1",[' + L.popup.join(',') + ']);', 'qvm_ai("p1i0",[' + item.join(',') + ']);', 'qvm_ep();',
    '}',
    'qvm_aix("p0i2","p0i1",[0,"From a skipped item"]);',
    'qvm_aix("p0i3","p9i9",[0,"Unknown reference"]);',
    'qvm_aix("p0i4","p8i8",[6,2]);',
    'qvm_bpx("p2","p7",[1,2]);', 'qvm_ai("p2i0",[0,"Orphan popup item"]);', 'qvm_ep();',
    'qvm_mc("p5",[2]);', 'qvm_sc(1,[]);',
    'qvm_ep();', 'qvm_ep();',
    'qvm_em();', 'qvm_em();'
  ].join('\r\n');
  const html = '<!DOCTYPE html><html><head><script src="/runtime/js/qvmenu.js"></script></head><body><script>\r\n' + body + '\r\n</script></body></html>';
  const page = await h.open('draw-skipped', html);
  assert.deepEqual(page.errors, []);
  assert.deepEqual(await page.$$eval('[id^="menu1a2b_p0i"]', l => l.map(e => e.id + ':' + e.textContent)), [
    'menu1a2b_p0i0:Kept', 'menu1a2b_p0i2:From a skipped item', 'menu1a2b_p0i3:Unknown reference', 'menu1a2b_p0i4:']);
  assert.equal(await page.getAttribute('#menu1a2b_p0i4', 'role'), 'separator');
  await page.close();
});

test('condition code that throws ends the page script early: the menu recorded so far is still drawn', async () => {
  // Before, Holder (its one item Never inside the condition "if (undefinedFlag) {" ... "}"), After
  const html = P.page({ menu: 'throws' });
  const page = await h.open('draw-throws', html);
  assert.equal(page.errors.length, 1, 'the page\'s own error');
  assert.deepEqual(await page.$$eval('.qvm-item', l => l.map(e => e.textContent)), ['Before', 'Holder']);
  assert.equal(await page.getAttribute('#menu1a2b_p0i1', 'aria-haspopup'), null, 'an empty popup is no popup');
  assert.equal(await page.$$eval('#menu1a2b_p0i1 img', l => l.length), 0, 'and gets no arrow');
  await page.close();
});

test('two menus on one page keep their own ids, popups and state', async () => {
  // first: F1 with F sub, hidden after 50 ms; second: S1 with S sub, after 100 ms
  const page = await h.open('draw-two', P.page({ menus: ['two-first', 'two-second'], before: '<p>top</p>' }));
  assert.equal(await page.$('#first_p1i0'), null, 'popups are drawn when they first open');
  await page.hover('#first_p0i0');
  await page.waitForSelector('#first_p1', { state: 'visible' });
  assert.equal(await visible(page, '#second_p1'), false);
  await page.mouse.move(700, 500);
  await page.waitForSelector('#first_p1', { state: 'hidden' });
  await page.hover('#second_p0i0');
  await page.waitForSelector('#second_p1', { state: 'visible' });
  assert.equal(await page.textContent('#second_p1i0'), 'S sub');
  // the menus sit where their code stands, one after the other
  assert.ok((await rect(page, '#second')).y > (await rect(page, '#first')).y);
  await page.close();
});

test('a converted page (version 800, 24 arguments, short old item lists) draws and opens', async () => {
  const bm = ['"oldmenu"', 800, '""', '"blank.gif"', 0, '""', '""', 0, 0, 0, 0, 500, 1, 0, 0, '""', '""', 0, 0, 1, 2, '"default"', '"hand"', '"js/"'];
  const oldItem = text => `[0,"${text}","","",-1,-1,0,"/gen/${text}.html","_self","","","","",0,0,0,"/runtime/arrow_r.gif","/runtime/arrow_r.gif",7,9,0,0,1,"#CCDDEE",0,"#FFCC00",0]`;
  const body = [
    `qvm_bm([${bm.join(',')}],this);`,
    `qvm_bp("p0",[0,4,0,0,2,3,-1,-1,100,"",-2,"",-2,50,0,0,"#999999","#E6EFF9","",3,1,1,"#000000"]);`,
    `qvm_ai("p0i0",${oldItem('old1')});`,
    `qvm_ai("p0i1",${oldItem('old2')});`,
    `qvm_bp("p1",[1,4,0,0,2,3,-1,-1,100,"",-2,"",-2,50,0,0,"#999999","#E6EFF9","",3,1,1,"#000000"]);`,
    `qvm_aix("p1i0","p0i0",[0,"child"]);`,
    'qvm_ep();', 'qvm_ep();',
    'qvm_sc(1,["#FFFFF7","#B5BED6","","",3,3,0,0,"#FFFFF7","#000000","","",-1,-1,0,"","",-1,-1,0,0,2]);',
    'qvm_em();'].join('\r\n');
  const html = `<html><head><script language="JavaScript1.2" src="/runtime/js/qvmenu.js"></script></head><body>\r\n<script>\r\n<!--\r\n${body}\r\n//-->\r\n</script></body></html>`;
  const page = await h.open('draw-converted', html);
  assert.deepEqual(page.errors, []);
  assert.equal(await page.getAttribute('#oldmenu_p0i0', 'href'), '/gen/old1.html');
  assert.equal((await style(page, '#oldmenu_p0i0', ['backgroundColor'])).backgroundColor, 'rgb(204, 221, 238)');
  await page.hover('#oldmenu_p0i1');
  await page.waitForSelector('#oldmenu_p1', { state: 'visible' });
  assert.equal(await page.textContent('#oldmenu_p1i0'), 'child');
  await h.shot(page, 'converted-menu');
  await page.close();
});

test('image items, icons, arrows and end images swap to their over pictures', async () => {
  // a vertical popup: an image item (left_disabled / left_enabled, 18 x 26, 1 px border), With icon
  // (up_disabled / up_enabled, end pictures 4 and 6 px wide), No icon
  const page = await h.open('draw-images', P.page({ menu: 'images' }));
  const im = '#menu1a2b_p0i0 img';
  assert.match(await page.getAttribute(im, 'src'), /\/runtime\/left_disabled\.gif$/);
  const ir = await rect(page, im);
  assert.deepEqual([ir.w, ir.h], [20, 28], 'size plus border');
  await page.hover('#menu1a2b_p0i0');
  assert.match(await page.getAttribute(im, 'src'), /left_enabled\.gif$/);
  await page.hover('#menu1a2b_p0i1');
  assert.match(await page.getAttribute('#menu1a2b_p0i1 .qvm-ic img', 'src'), /up_enabled\.gif$/);
  // texts line up behind the widest icon
  const t1 = await rect(page, '#menu1a2b_p0i1 .qvm-tx'), t2 = await rect(page, '#menu1a2b_p0i2 .qvm-tx');
  assert.equal(t1.x - 4, t2.x, 'the text after an icon starts where the icon column ends; the left end image adds its width');
  assert.equal((await rect(page, '#menu1a2b_p0i1 .qvm-re')).w, 6);
  await page.close();

  // right to left: icon and arrow change places
  const rtl = await h.open('draw-rtl', P.page({ menu: 'rtl' }));
  const icon = await rect(rtl, '#menu1a2b_p0i0 .qvm-ic'), arrow = await rect(rtl, '#menu1a2b_p0i0 .qvm-ar'), text = await rect(rtl, '#menu1a2b_p0i0 .qvm-tx');
  assert.ok(arrow.right <= text.x + 1 && icon.x >= text.right - 1, 'arrow on the left, icon on the right');
  await rtl.close();
});

test('items drawn from three pictures keep their colour and middle picture between the end pictures', async () => {
  // ends.pgt, a bar without background on a #F4E2C8 page: Coloured (#0000FF, over #00FFFF) and
  // Pictured (middle picture #00AA00, over #AAFF00), both 100 x 24 with red half-disc ends 12 px
  // wide (Pictured: orange while hovered)
  const page = await h.open('draw-ends', P.page({ menu: 'ends' }).replace('<body style="', '<body style="background:#F4E2C8;'));
  await page.waitForLoadState('networkidle');
  const at = async id => { const r = await rect(page, '#menu1a2b_' + id); return { r, shot: await pixels(page) }; };
  const BACK = rgb('#F4E2C8');
  const expect = (o, cap, middle, what) => {
    const { r, shot } = o, mid = r.y + r.h / 2;
    assert.deepEqual([r.w, r.h], [100, 24], what);
    for (const [x, y] of [[r.x + 1, r.y + 1], [r.x + 1, r.bottom - 2], [r.right - 2, r.y + 1], [r.right - 2, r.bottom - 2]]) {
      assert.ok(near(shot.at(x, y), BACK), `${what}: the page at an end picture's corner (${x}, ${y}), not ${shot.at(x, y)}`);
    }
    assert.ok(near(shot.at(r.x + 8, mid), rgb(cap)), `${what}: the left end picture`);
    assert.ok(near(shot.at(r.right - 9, mid), rgb(cap)), `${what}: the right end picture`);
    assert.ok(near(shot.at(r.x + 13, r.y + 1), rgb(middle)), `${what}: the middle from the left end on`);
    assert.ok(near(shot.at(r.right - 14, r.y + 1), rgb(middle)), `${what}: the middle up to the right end`);
  };
  expect(await at('p0i0'), '#FF0000', '#0000FF', 'Coloured');
  expect(await at('p0i1'), '#FF0000', '#00AA00', 'Pictured');
  const t = await rect(page, '#menu1a2b_p0i0 .qvm-tx');
  assert.ok(t.x >= (await rect(page, '#menu1a2b_p0i0')).x + 12, 'the text starts after the left end');
  // An over picture is drawn once the browser has decoded it, a frame or a few after the hover:
  // look again for a moment before judging.
  const settled = async (id, ...args) => {
    for (let tries = 1; ; tries++) {
      try { return expect(await at(id), ...args); } catch (e) { if (tries >= 30) throw e; }
      await page.waitForTimeout(100);
    }
  };
  await page.hover('#menu1a2b_p0i0');
  await settled('p0i0', '#FF0000', '#00FFFF', 'Coloured, hovered');
  await page.hover('#menu1a2b_p0i1');
  await page.waitForLoadState('networkidle');
  await settled('p0i1', '#FF8800', '#AAFF00', 'Pictured, hovered');
  await h.shot(page, 'ends');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a picture slot shows the menu\'s blank picture while its state has none; a separator\'s line picture takes its border', async () => {
  // Over only: an icon shown only while the item is hovered; Plain: no icon
  const page = await h.open('draw-blank', P.page({ menu: 'blank' }));
  const icon = '#menu1a2b_p0i0 .qvm-ic img';
  assert.match(await page.getAttribute(icon, 'src'), /\/runtime\/blank\.gif$/);
  assert.deepEqual(Object.values(await rect(page, icon)).slice(2, 4), [13, 9], 'the slot keeps the icon\'s size');
  await page.hover('#menu1a2b_p0i0');
  assert.match(await page.getAttribute(icon, 'src'), /up_enabled\.gif$/);
  await page.hover('#menu1a2b_p0i1');
  assert.match(await page.getAttribute(icon, 'src'), /\/runtime\/blank\.gif$/, 'and the blank picture again when it leaves');
  await page.close();

  // a separator with a line picture 4 px high and a 2 px border round it, after the bar's first item
  const L = P.lists('bar');
  const body = ['qvm_bm([' + L.menu.join(',') + '],this);', 'qvm_bp("p0",[1' + L.popup.slice(1).map(v => ',' + v).join('') + ']);',
    'qvm_ai("p0i0",[' + L.item.join(',') + ']);', 'qvm_ai("p0i1",[6,1,"#FF0000","/runtime/blank.gif",20,4,2]);', 'qvm_ep();', 'qvm_em();'].join('\r\n');
  const sep = await h.open('draw-sep-border', '<!DOCTYPE html><html><head><script src="/runtime/js/qvmenu.js"></script></head><body><script>\r\n' + body + '\r\n</script></body></html>');
  assert.deepEqual(await style(sep, '#menu1a2b_p0i1', ['borderTopWidth', 'borderTopStyle', 'height']), { borderTopWidth: '2px', borderTopStyle: 'solid', height: '4px' });
  assert.equal((await rect(sep, '#menu1a2b_p0i1')).h, 8);
  await sep.close();
});

// A site's ordinary style sheet, loaded after the menu's code: rules for links in every state,
// lists, cells, pictures, spans and divs, "*" and the body's font, as themes write them.
const SITE_CSS = `
*, *::before, *::after { box-sizing: border-box; }
html { font-size: 62.5%; }
body { font: 17px/1.7 Georgia, serif; color: #333; letter-spacing: .02em; word-spacing: 2px; text-rendering: optimizeLegibility; }
a, a:link { color: #0645ad; text-decoration: underline; border-bottom: 1px dotted; text-transform: uppercase; transition: all .4s; }
a:visited { color: #800080; }
a:hover, a:focus { color: #d00; background: #ffe; text-decoration: overline; padding: 2px 6px; outline: 2px solid orange; }
a:active { color: red; }
a::after { content: " \\2197"; }
ul, ol { margin: 1em 0; padding-left: 2em; list-style: square; }
li { margin: .5em 0; line-height: 2.2; }
table { border-collapse: collapse; }
td, th { padding: 6px 10px; border: 1px solid #ccc; vertical-align: middle; font-size: 15px; text-align: center; }
img { max-width: 100%; height: auto; border: 2px solid #ccc; padding: 3px; margin: 2px; vertical-align: middle; background: #fff; border-radius: 4px; float: left; }
span { padding: 0 3px; font-weight: bold; font-style: italic; text-shadow: 1px 1px #999; }
div { padding: 4px; margin-bottom: 6px; line-height: 1.8; border-radius: 3px; }
`;

test('a site\'s own style sheet changes nothing of a published menu: colours, lines, fonts and sizes stay', async () => {
  // visitor.pgt, a new menu's look: Home with an icon, Products (Phones in a surround, a separator,
  // two pictures), a picture, About us with end pictures; the menu in a list in a table cell
  const around = { before: '<table><tr><td><ul><li>', after: '</li></ul></td></tr></table>' };
  async function seen(name, sheet) {
    const o = Object.assign({ menu: 'visitor' }, around);
    if (sheet) o.after += '<style>' + sheet + '</style>';
    const page = await h.open(name, P.page(o));
    // every box of an item and of a popup: its size, and where it lies in its item or popup
    const look = () => page.evaluate(() => [...document.querySelectorAll('.qvm-bar, .qvm-popup, .qvm-item, .qvm-sep')].filter(e => e.offsetParent || e.getClientRects().length).map(e => {
      const c = getComputedStyle(e), r = e.getBoundingClientRect(), tx = e.querySelector('.qvm-tx');
      const t = tx ? getComputedStyle(tx) : c;
      const boxes = [...e.querySelectorAll('*')].filter(x => !x.closest('.qvm-item') || e.classList.contains('qvm-item')).map(x => {
        const q = x.getBoundingClientRect(), s = getComputedStyle(x);
        return [x.className, q.left - r.left, q.top - r.top, q.width, q.height, s.backgroundColor, s.borderTopWidth, s.borderTopColor].join(' ');
      });
      return { id: e.id, w: r.width, h: r.height, colour: c.color, background: c.backgroundColor, border: c.borderTopWidth + ' ' + c.borderTopColor,
        underline: [c.textDecorationLine, t.textDecorationLine].join(' '), font: [t.fontFamily, t.fontSize, t.fontWeight, t.fontStyle, t.lineHeight,
          t.letterSpacing, t.wordSpacing, t.textTransform, t.textShadow].join(' '), boxes };
    }));
    const at = { out: await look() };
    await page.hover('#menu5b80_p0i1');
    await page.waitForSelector('#menu5b80_p1', { state: 'visible' });
    await page.hover('#menu5b80_p1i0');
    await page.waitForSelector('#menu5b80_p2', { state: 'visible' });
    await page.waitForFunction(() => [...document.images].every(i => i.complete));
    at.open = await look();
    await page.hover('#menu5b80_p0i3');
    await page.waitForSelector('#menu5b80_p1', { state: 'hidden' });
    at.over = await look();
    await h.shot(page, 'site-styles-' + (sheet ? 'styled' : 'plain'));
    assert.deepEqual(page.errors, []);
    await page.close();
    return at;
  }
  const plain = await seen('site-plain'), styled = await seen('site-styled', SITE_CSS);
  assert.equal(plain.open.length, 13, 'the bar, two popups and their items, drawn');
  for (const state of ['out', 'open', 'over']) {
    for (let i = 0; i < plain[state].length; i++) assert.deepEqual(styled[state][i], plain[state][i], state + ': ' + plain[state][i].id);
    assert.equal(styled[state].length, plain[state].length);
  }
});

test('multi-column popups split their items into columns with separators; decorations frame a popup', async () => {
  // Columns: six items in two columns, 3 px #FF00FF between them; Framed: edges 6 px of #00AA00,
  // corner pictures 8 x 8
  const page = await h.open('draw-columns', P.page({ menu: 'columns' }));
  await page.hover('#menu1a2b_p0i0');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  const a = await rect(page, '#menu1a2b_p1i0'), d = await rect(page, '#menu1a2b_p1i3'), c = await rect(page, '#menu1a2b_p1i2');
  assert.equal(Math.round(a.y), Math.round(d.y), 'item 3 starts the second column');
  assert.ok(d.x > a.right, 'second column right of the first');
  assert.ok(c.y > a.y);
  const sep = await page.$eval('#menu1a2b_p1 .qvm-colsep', e => { const c = getComputedStyle(e); return [c.width, c.backgroundColor]; });
  assert.deepEqual(sep, ['3px', 'rgb(255, 0, 255)']);
  await h.shot(page, 'columns');
  await page.hover('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p2', { state: 'visible' });
  const frame = await rect(page, '#menu1a2b_p2'), inner = await rect(page, '#menu1a2b_p2 .qvm-view');
  assert.equal(Math.round(inner.x - frame.x), 1 + 8, 'border and the corner width');
  assert.equal(await page.$eval('#menu1a2b_p2 .qvm-deco > div:nth-child(2)', e => getComputedStyle(e).backgroundColor), 'rgb(0, 170, 0)');
  await page.close();
});

test('the hand-written sample page works from the server and from disk', async () => {
  const path = require('node:path');
  for (const url of ['/repo/tests/browser/pages/sample.html', 'file://' + path.join(__dirname, 'pages/sample.html')]) {
    const page = await h.openUrl(url);
    assert.deepEqual(page.errors, []);
    await page.hover('#sample_p0i1');
    await page.waitForSelector('#sample_p1', { state: 'visible' });
    await page.hover('#sample_p1i0');
    await page.waitForSelector('#sample_p2', { state: 'visible' });
    assert.equal(await page.textContent('#sample_p2i3'), 'Phone 4');
    assert.match(await page.$eval('#sample_p0i1 .qvm-ar img', i => i.src), /arrow_r\.gif$/);
    await page.waitForFunction(() => document.querySelector('#sample_p0i1 .qvm-ar img').naturalWidth === 7);
    if (url.startsWith('/')) await h.shot(page, 'sample-page');
    await page.close();
  }
});
