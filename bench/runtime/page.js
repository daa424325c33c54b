'use strict';
// The benchmark's menu page, as the designer publishes it: the tree is saved as a menu file with the
// designer's default settings (a horizontal bar, vertical popups), and the program's own generator
// (test_browser_pages, which writes the menu code of every menu file in a folder) writes its include
// header and menu code.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { ROOT } = require('../../tests/browser/lib/harness');

const BUILD = process.env.OB_BUILD_DIR ? path.resolve(ROOT, process.env.OB_BUILD_DIR) : path.join(ROOT, 'build');
const esc = s => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

// tree: [{text, href, items}]; the menu is called "bench" and loads its runtime from runtimeFolder.
function menuFile(items, runtimeFolder) {
  const ul = (list, ind) => ind + '<ul>\n' + list.map(it => `${ind}  <li type="text" class="${it.items ? 'pop_item' : 'item'}"><a href="${esc(it.href)}" target="_self">${esc(it.text)}</a></li>\n` +
    (it.items ? ul(it.items, ind + '  ') : '')).join('') + ind + '</ul>\n';
  return '<?xml version="1.0" encoding="utf-8"?><velmora_menu>\n  <description>\n    <temp_depict/>\n    <temp_title>Benchmark</temp_title>\n' +
    '    <version>9.60</version>\n    <prog_id>PageletServer.ZadezarUvid</prog_id>\n    <update_time/>\n    <preview_path/>\n  </description>\n' +
    `  <global>\n    <name>bench</name>\n    <type>0</type>\n    <script_path>${esc(runtimeFolder)}</script_path>\n    <image_path>/runtime/</image_path>\n` +
    '    <encode>1</encode>\n    <ie_encode>utf-8</ie_encode>\n  </global>\n' +
    ul(items, '  ') + '  <layer>\n    <setting>\n      <display>0</display>\n    </setting>\n  </layer>\n</velmora_menu>\n';
}

// The whole page for the tree, its runtime loaded from runtimeFolder + "qvmenu.js".
function benchPage(items, runtimeFolder) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ob-bench-'));
  try {
    fs.mkdirSync(path.join(work, 'fixtures', 'browser'), { recursive: true });
    fs.writeFileSync(path.join(work, 'fixtures', 'browser', 'bench.pgt'), menuFile(items, runtimeFolder));
    execFileSync(path.join(BUILD, 'bin', 'test_browser_pages'), ['--gtest_filter=GeneratedPages.MenusOfTheBrowserSuites'], {
      env: Object.assign({}, process.env, { OB_FIXTURES: path.join(work, 'fixtures'), OB_TEST_HOME: path.join(work, 'home'), TMPDIR: work }),
      stdio: ['ignore', 'ignore', 'inherit']
    });
    const dir = path.join(work, 'home', 'menus');
    const head = fs.readFileSync(path.join(dir, 'bench.head'), 'utf8');
    const menu = fs.readFileSync(path.join(dir, 'bench.menu'), 'utf8');
    return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>Menu</title>\r\n' + head + '\r\n</head>\r\n' +
      '<body style="margin:5px;font:13px sans-serif">\r\n' + menu + '</body>\r\n</html>\r\n';
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

module.exports = { benchPage };
