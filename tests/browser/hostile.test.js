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

async function visit(file) {
  const page = await h.openUrl('file://' + path.join(DIR, file), { init: record });
  await page.waitForLoadState('load');
  // markup put in late by the runtime or by document.write gets its chance to fire
  await page.waitForTimeout(150);
  const pwned = await page.evaluate(() => window.pwned);
  const menu = await page.evaluate(() => !!(window.qvmRuntime && window.qvmRuntime.list.length));
  return { page, pwned, menu };
}

test('no text of a hostile menu runs as script, in any charset or place', { skip: hostile.length ? false : 'no hostile pages (run test_browser_pages first)' }, async () => {
  assert.ok(hostile.length >= 37 * 2 + 14 + 2, 'pages of every charset were written: ' + hostile.length);
  const failures = [];
  for (const file of hostile) {
    const { page, pwned } = await visit(file);
    if (pwned.length) failures.push(file + ': ' + pwned.join(','));
    if (file === 'preview-0-shift_jis.htm') await h.shot(page, 'hostile-shift_jis');
    await page.close();
  }
  assert.deepEqual(failures, []);
});

test('the runtime loads in UTF-16 pages', { skip: utf16.length ? false : 'no UTF-16 pages' }, async () => {
  for (const file of utf16) {
    const { page, menu, pwned } = await visit(file);
    assert.ok(menu, file + ': the runtime recorded the menu');
    assert.deepEqual(pwned, [], file);
    await h.shot(page, 'hostile-' + path.basename(file, '.htm'));
    await page.close();
  }
});
