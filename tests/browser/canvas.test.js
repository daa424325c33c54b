'use strict';
// The designer's edit-mode canvas: qvem_ calls drawn in edit mode, the OBM: messages the page
// sends, qvGetMessage from the designer, the ruler script, and the effect preview page.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start, RUNTIME } = require('./lib/harness');
const P = require('./lib/pages');

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

// The designer catches OBM: navigations; here a recorder stands in for it.
const recorder = () => { window.sent = []; window.qvNavigate = u => window.sent.push(u); };
const sent = page => page.evaluate(() => window.sent.splice(0));
const settle = page => page.waitForTimeout(150);

// canvas.pgt: Home, Products (Phones, a separator, Tablets), About, in the edit canvas's form
const canvas = { edit: true, menu: 'canvas' };

test('the edit-mode page draws its qvem_ menu and selects items instead of following links', async () => {
  const html = P.page(canvas);
  assert.match(html, /QVM_FILTER=0;QVM_SCROLL=0;QVM_SLIP=0;\r\nqvem_bm\(/);
  const page = await h.open('canvas-select', html, { init: recorder });
  assert.deepEqual(page.errors, []);
  await page.click('#menu1a2b_p0i0');
  await settle(page);
  assert.match(page.url(), /canvas-select\.html$/, 'the link is not followed');
  assert.deepEqual(await sent(page), ['OBM:EDIT_NODE?menu1a2b_0_0/']);
  await page.click('#menu1a2b_p0i1');
  await page.waitForSelector('#menu1a2b_p1', { state: 'visible' });
  await page.click('#menu1a2b_p1i2', { modifiers: ['Control'] });
  await settle(page);
  assert.deepEqual(await sent(page), ['OBM:EDIT_NODE?menu1a2b_0_1/', 'OBM:EDIT_NODE?menu1a2b_0_1,menu1a2b_1_2/']);
  assert.equal(await page.$eval('#menu1a2b_p1i2', e => getComputedStyle(e).outlineStyle), 'dashed');
  // popups stay open while the user works on the canvas
  await page.mouse.move(850, 550);
  await page.waitForTimeout(1200);
  assert.equal(await page.isVisible('#menu1a2b_p1'), true);
  await h.shot(page, 'edit-canvas');
  await page.mouse.click(850, 550);
  await settle(page);
  assert.deepEqual(await sent(page), ['OBM:CLEAR_ALL']);
  assert.equal(await page.$eval('#menu1a2b_p0i1', e => getComputedStyle(e).outlineStyle), 'none');
  await page.close();
});

test('editing a text in place sends its begin mark, the committed text with its escapes, and the editing state', async () => {
  const page = await h.open('canvas-text', P.page(canvas), { init: recorder });
  await page.dblclick('#menu1a2b_p0i0');
  await settle(page);
  assert.deepEqual((await sent(page)).slice(-2), ['OBM:EDIT_NODE_TEXT?menu1a2b_0_0,&3/', 'OBM:CANVAS_START_EDITING']);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Home, Page & 100%');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.deepEqual(await sent(page), ['OBM:EDIT_NODE_TEXT?menu1a2b_0_0,Home&1%20Page%20&@%20100%@/', 'OBM:CANVAS_END_EDITING']);
  assert.equal(await page.textContent('#menu1a2b_p0i0'), 'Home, Page & 100%');
  // Escape gives the old text back and commits nothing; an emptied text is sent as &2
  await page.dblclick('#menu1a2b_p0i2');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Changed');
  await page.keyboard.press('Escape');
  await settle(page);
  assert.deepEqual((await sent(page)).filter(u => /TEXT\?menu1a2b_0_2,[^&]/.test(u)), []);
  assert.equal(await page.textContent('#menu1a2b_p0i2'), 'About');
  await page.dblclick('#menu1a2b_p0i2');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Delete');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.ok((await sent(page)).includes('OBM:EDIT_NODE_TEXT?menu1a2b_0_2,&2/'));
  await page.close();
});

test('qvGetMessage selects, shows and clears the designer\'s selection', async () => {
  const page = await h.open('canvas-message', P.page(canvas), { init: recorder });
  const outlined = () => page.$$eval('[aria-selected=true]', l => l.map(e => e.id));
  assert.equal(await page.evaluate(() => qvGetMessage('SELECT_NODE', 'menu1a2b_0_0,menu1a2b_1_2')), true);
  assert.deepEqual((await outlined()).sort(), ['menu1a2b_p0i0', 'menu1a2b_p1i2']);
  assert.equal(await page.isVisible('#menu1a2b_p1'), true, 'the popup holding a selected item opens');
  await page.evaluate(() => qvGetMessage('FOCUS_NODE', 'menu1a2b_1_1'));
  assert.deepEqual(await outlined(), ['menu1a2b_p1i1']);
  await page.evaluate(() => qvGetMessage('EDIT_NODE', 'othermenu_0_0,menu1a2b_0_2,menu1a2b_9_9'));
  assert.deepEqual(await outlined(), ['menu1a2b_p0i2'], 'ids of other menus and missing nodes are passed over');
  await page.evaluate(() => qvGetMessage('CLEAR_ALL', ''));
  assert.deepEqual(await outlined(), []);
  assert.equal(await page.isVisible('#menu1a2b_p1'), false);
  assert.deepEqual(await sent(page), [], 'the designer\'s own messages are not echoed');
  await page.close();
});

test('a context menu on the canvas shows on a right click, as the page\'s hint says, and its items select', async () => {
  const page = await h.open('canvas-context', P.page(Object.assign({}, canvas, { menu: 'canvas-context' })), { init: recorder });
  assert.equal(await page.isVisible('#menu1a2b'), false);
  await page.mouse.click(300, 200, { button: 'right' });
  await page.waitForSelector('#menu1a2b', { state: 'visible', timeout: 2000 });
  await page.click('#menu1a2b_p0i2');
  await settle(page);
  assert.deepEqual(await sent(page), ['OBM:EDIT_NODE?menu1a2b_0_2/']);
  assert.equal(await page.isVisible('#menu1a2b'), true);
  await page.close();
});

test('without the designer the OBM: navigations leave the page where it is', async () => {
  const page = await h.open('canvas-plain', P.page(canvas));
  await page.click('#menu1a2b_p0i2');
  await page.waitForTimeout(300);
  assert.match(page.url(), /canvas-plain\.html$/);
  assert.equal(await page.evaluate(() => typeof qvGetMessage), 'function');
  await page.close();
});

test('the ruler script reports the scroll position and gives the page its own handlers back', async () => {
  const msgcode = fs.readFileSync(path.join(RUNTIME, 'msgcode.lst'), 'utf8');
  const on = 'if(!qv_showRuler)\r\n{\r\nsaveUserFun("onresize");\r\nsaveUserFun("onscroll");\r\nonresize=onscroll=sendScrollbarPos;\r\nqv_showRuler=1;\r\n}\r\n';
  const off = 'if(qv_showRuler)\r\n{\r\nrestoreUserFun("onresize");\r\nrestoreUserFun("onscroll");\r\n}\r\n';
  assert.equal(on.length, 131);
  assert.equal(off.length, 82);
  const page = await h.open('canvas-ruler', P.page(Object.assign({ after: '<div style="height:3000px;width:3000px"></div>' }, canvas)), { init: recorder });
  await page.evaluate(() => { window.ownScrolls = 0; window.onscroll = () => window.ownScrolls++; });
  const run = text => page.evaluate(t => (0, eval)(t), text);
  await run(msgcode);
  await run(on);
  await run(on); // twice on changes nothing
  await page.evaluate(() => window.scrollTo(30, 120));
  await page.waitForTimeout(200);
  assert.deepEqual(await sent(page), ['OBM:30,120']);
  assert.ok(await page.evaluate(() => window.ownScrolls) >= 1, 'the page\'s handler still runs');
  await run(off);
  assert.equal(await page.evaluate(() => typeof window.onscroll === 'function' && window.onscroll !== window.sendScrollbarPos), true);
  await page.evaluate(() => window.scrollTo(0, 10));
  await page.waitForTimeout(200);
  assert.deepEqual(await sent(page), []);
  await run(msgcode);
  await run(on);
  await page.evaluate(() => window.scrollTo(0, 50));
  await page.waitForTimeout(200);
  assert.deepEqual(await sent(page), ['OBM:0,50'], 'rulers can be switched on again');
  await page.close();
});

test('the effect preview page plays show, hide and shadow settings', async () => {
  const page = await h.openUrl('/runtime/EffectPreview.html');
  const script = (s) => page.evaluate(s);
  // long durations: a busy machine must not let them end before they are looked at
  await script('setFilter("progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=3.00)",-2,50,0);execEffect(0);');
  assert.deepEqual(await page.$eval('#sample', e => e.getAnimations().map(a => a.effect.getTiming().duration)), [3000]);
  await script('setFilter("qvEffect(\\"slip\\")","_qvDirection:2",10,1);execEffect(1);');
  assert.equal(await page.$eval('#sample', e => e.getAnimations()[0].effect.getKeyframes()[1].transform), 'translateX(-100%)', 'slips back to the left');
  await script('setFilter("qvEffect(\\"rect\\")","border-style:solid;border-width:1px;border-color:#999999",10,0);execEffect(0);');
  assert.equal(await page.$$eval('body > div[aria-hidden=true]', l => l.length), 1, 'the growing outline');
  await script('setFilter("progid:DXImageTransform.Microsoft.dropshadow(OffX=3, OffY=3, Color=#999999, Positive=1)",-2,-2,2);execEffect(2);');
  assert.equal(await page.$eval('#sample', e => getComputedStyle(e).boxShadow), 'rgb(153, 153, 153) 3px 3px 0px 0px');
  await script('setFilter("",-2,-2,2);execEffect(2);');
  assert.equal(await page.$eval('#sample', e => getComputedStyle(e).boxShadow), 'none');
  await script('setFilter("",-2,50,0);execEffect(0);');
  assert.equal(await page.$eval('#sample', e => e.getAnimations().length), 0, 'Normal plays nothing');
  // the Replay button: hiding, showing and shadow filters, then kind 2 plays the whole sample
  const keyframes = () => page.$eval('#sample', e => e.getAnimations().map(a => a.effect.getKeyframes().map(k => k.opacity)));
  await script('setFilter("progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=1.00)",-2,100,1);' +
    'setFilter("progid:DXImageTransform.Microsoft.Fade(overlap=.5,enabled=0,Duration=3.00)",-2,10,0);setFilter("",-2,-2,2);execEffect(2);');
  assert.deepEqual(await keyframes(), [['1', '0']], 'hides first');
  await page.waitForFunction(() => document.getElementById('sample').getAnimations().some(a => a.effect.getKeyframes()[0].opacity === '0'), null, { timeout: 3000 });
  assert.deepEqual(await keyframes(), [['0', '1']], 'then shows again');
  await script('setFilter("progid:DXImageTransform.Microsoft.dropshadow(OffX=2, OffY=2, Color=#999999, Positive=1)",-2,-2,2);execEffect(2);');
  assert.deepEqual(await keyframes(), [], 'a shadow alone plays no effect');
  assert.deepEqual(page.errors, []);
  await page.close();
});
