'use strict';
// Test pages put together from what the designer's own generator wrote for the menus under
// tests/fixtures/browser (test_browser_pages writes, for each, <name>.head: the include header of a
// published page, <name>.menu: its menu code, <name>-edit.menu: the menu code of the edit canvas).
// A test names the menu and says what else its page holds; the menu's calls are never written here.
const fs = require('node:fs');
const path = require('node:path');
const { ROOT } = require('./harness');

const DIR = process.env.OB_RUNTIME_MENUS || path.join(ROOT, 'build/test-home/test_browser_pages/menus');

function read(file) {
  const p = path.join(DIR, file);
  if (!fs.existsSync(p)) throw new Error(`${p} is missing: run test_browser_pages first (ctest -R browser)`);
  return fs.readFileSync(p, 'utf8');
}

// The menu code of a fixture; edit: the edit canvas's.
function code(name, edit) { return read(name + (edit ? '-edit' : '') + '.menu'); }

// opts: menu (a fixture's name) or menus (several, one after the other); edit (the edit canvas: its
// runtime and the canvas script, as the designer's preview includes them); runtime (an address that
// replaces the generated include header); head, before, after, title: the rest of the page;
// replace: [[text, by], ...] applied to the generated text (a stand-in folder put in its place).
function page(opts) {
  const names = opts.menus || [opts.menu];
  let head;
  if (opts.runtime) head = `<script type="text/javascript" src="${opts.runtime}"></script>\r\n`;
  else if (opts.edit) head = '<script type="text/javascript" src="/runtime/js/edit/qveditmenu.js"></script>\r\n';
  else head = read(names[0] + '.head') + '\r\n';
  let menus = names.map(n => code(n, opts.edit)).join('');
  for (const [text, by] of opts.replace || []) { head = head.split(text).join(by); menus = menus.split(text).join(by); }
  return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>' + (opts.title || 'Menu') + '</title>\r\n' +
    head + (opts.head || '') + '</head>\r\n' +
    '<body style="margin:5px;font:13px sans-serif">\r\n' + (opts.before || '') + menus + (opts.after || '') +
    (opts.edit ? '<script type="text/javascript" src="/runtime/addcode.js"></script>\r\n' : '') +
    '</body>\r\n</html>\r\n';
}

// The argument lists of a fixture's first menu, popup and item calls, one argument text each, for
// tests that write calls of their own around them.
function lists(name) {
  const text = code(name);
  const grab = re => { const m = re.exec(text); if (!m) throw new Error(`${name}: no ${re}`); return JSON.parse('[' + m[1] + ']').map(v => JSON.stringify(v)); };
  return { menu: grab(/qvm_bm\(\[(.*)\],this\);/), popup: grab(/qvm_bp\("p0",\[(.*)\]\);/), item: grab(/qvm_ai\("p0i0",\[(.*)\]\);/) };
}

module.exports = { page, code, lists, DIR };
