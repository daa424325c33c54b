'use strict';
// Pages from a hostile menu file (written by test_browser_pages, HostilePagesTest.cpp): every text
// of the menu carries script and markup breakouts, in every charset the settings offer, inserted
// into user pages of multi-byte charsets and in the site-root include header. None of it may run.
// A UTF-16 user page with a plain menu must show that menu.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start } = require('./lib/harness');

const DIR = process.env.OB_GENERATED_PAGES && path.join(path.dirname(process.env.OB_GENERATED_PAGES), 'hostile');
const files = DIR && fs.existsSync(DIR) ? fs.readdirSync(DIR).filter(f => f.endsWith('.htm')).sort() : [];
const hostile = files.filter(f => /^(preview|insert|siteroot)-/.test(f));
const utf16 = files.filter(f => /^menu-utf16/.test(f));

let h;
before(async () => { h = await start(); });
after(async () => { await h.stop(); });

const record = () => {
  window.pwned = [];
  window.pwn = n => { window.pwned.push(n); };
  Object.defineProperty(window, 'hit', { set(n) { window.pwned.push(n); } });
  window.alert = window.confirm = window.prompt = () => { window.pwned.push('dialog'); };
};

// Each page in turn in one tab (a page opened is a new document with the recorder put in first).
async function visit(tab, file) {
  const url = 'file://' + path.join(DIR, file);
  const page = tab || await h.openUrl(url, { init: record });
  if (tab) await page.goto(url);
  // markup put in late by the runtime (after the first frame) or by document.write gets its chance
  // to fire: a frame and a turn later, and once every picture has loaded or failed, a turn later
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => setTimeout(done, 0))));
  await page.waitForFunction(() => Array.from(document.images).every(i => i.complete));
  await page.evaluate(() => new Promise(done => setTimeout(done, 0)));
  const pwned = await page.evaluate(() => window.pwned);
  const menu = await page.evaluate(() => !!(window.qvmRuntime && window.qvmRuntime.list.length));
  return { page, pwned, menu };
}

test('no text of a hostile menu runs as script, in any charset or place', { skip: hostile.length ? false : 'no hostile pages (run test_browser_pages first)' }, async () => {
  assert.ok(hostile.length >= 37 * 2 + 14 + 2, 'pages of every charset were written: ' + hostile.length);
  const failures = [];
  let tab = null;
  for (const file of hostile) {
    const { page, pwned } = await visit(tab, file);
    tab = page;
    if (pwned.length) failures.push(file + ': ' + pwned.join(','));
    if (file === 'preview-0-shift_jis.htm') await h.shot(page, 'hostile-shift_jis');
  }
  await tab.close();
  assert.deepEqual(failures, []);
});

test('the runtime loads in UTF-16 pages', { skip: utf16.length ? false : 'no UTF-16 pages' }, async () => {
  let tab = null;
  for (const file of utf16) {
    const { page, menu, pwned } = await visit(tab, file);
    tab = page;
    assert.ok(menu, file + ': the runtime recorded the menu');
    assert.deepEqual(pwned, [], file);
    await h.shot(page, 'hostile-' + path.basename(file, '.htm'));
  }
  await tab.close();
});
