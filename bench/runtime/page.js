'use strict';
// The benchmark's menu pages, as the designer publishes them: the tree is saved as a menu file
// (a horizontal bar with a background picture, vertical popups whose items carry an icon, arrows on
// every item with a popup) and the program's own generator (test_browser_pages, which writes the
// menu code of every menu file in a folder) writes its include header and menu code. The same menu
// is also written as plain calls, every argument list in full, as older pages and hand edits hold it.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { ROOT, RUNTIME } = require('../../tests/browser/lib/harness');

const BUILD = process.env.OB_BUILD_DIR ? path.resolve(ROOT, process.env.OB_BUILD_DIR) : path.join(ROOT, 'build');
const esc = s => String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

// An RGBA PNG of w x h whose pixels come from fn(x, y) -> [r, g, b, a].
function png(w, h, fn) {
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8), crc = Buffer.alloc(4);
    head.writeUInt32BE(body.length, 0); head.write(kind, 4, 'latin1');
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([Buffer.from(kind, 'latin1'), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const raw = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) Buffer.from(fn(x, y)).copy(raw, y * (w * 4 + 1) + 1 + x * 4);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0); ihdr.writeUInt32BE(h, 4); ihdr[8] = 8; ihdr[9] = 6;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The pictures the menu shows, written into dir.
function writePictures(dir) {
  fs.mkdirSync(dir, { recursive: true });
  fs.copyFileSync(path.join(RUNTIME, 'down_enabled.gif'), path.join(dir, 'arrow_down.gif'));
  fs.copyFileSync(path.join(RUNTIME, 'arrow_r.gif'), path.join(dir, 'arrow_right.gif'));
  const dot = colour => (x, y) => Math.hypot(x - 5.5, y - 5.5) <= 5 ? colour : [0, 0, 0, 0];
  fs.writeFileSync(path.join(dir, 'icon.png'), png(12, 12, dot([40, 90, 170, 255])));
  fs.writeFileSync(path.join(dir, 'icon_over.png'), png(12, 12, dot([230, 120, 20, 255])));
  fs.writeFileSync(path.join(dir, 'bar.png'), png(4, 24, (x, y) => [200 - 3 * y, 215 - 3 * y, 240 - 2 * y, 255]));
}

// tree: [{text, href, items}]; the menu is called "bench", loads its runtime from runtimeFolder
// and its pictures from imageFolder.
function menuFile(items, runtimeFolder, imageFolder) {
  const ul = (list, ind) => ind + '<ul>\n' + list.map(it => `${ind}  <li type="text" class="${it.items ? 'pop_item' : 'item'}"><a href="${esc(it.href)}" target="_self">${esc(it.text)}</a></li>\n` +
    (it.items ? ul(it.items, ind + '  ') : '')).join('') + ind + '</ul>\n';
  const layer = (list, depth, ind) => ind + '<layer>\n' + ind + '  <setting>\n' +
    (depth ? `${ind}    <display>1</display>\n` : `${ind}    <display>0</display>\n${ind}    <bg_image>bar.png</bg_image>\n${ind}    <bg_tile>1</bg_tile>\n`) +
    ind + '  </setting>\n' + list.map(it => `${ind}  <node state="0" condition_invisible="0" advanced_disable="0">\n` +
      `${ind}    <general width="0" height="0" type="0" align_h="0" align_v="1" tip_text="" status="" status_default="1"/>\n` +
      (depth ? `${ind}    <icon out="icon.png" over="icon_over.png" width="-1" height="-1" border="0"/>\n` : '') +
      (it.items ? `${ind}    <arrow out="${depth ? 'arrow_right.gif' : 'arrow_down.gif'}" over="${depth ? 'arrow_right.gif' : 'arrow_down.gif'}" width="-1" height="-1" border="0"/>\n` +
        layer(it.items, depth + 1, ind + '    ') : '') +
      `${ind}  </node>\n`).join('') + ind + '</layer>\n';
  return '<?xml version="1.0" encoding="utf-8"?><velmora_menu>\n  <description>\n    <temp_depict/>\n    <temp_title>Benchmark</temp_title>\n' +
    '    <version>9.60</version>\n    <prog_id>PageletServer.ZadezarUvid</prog_id>\n    <update_time/>\n    <preview_path/>\n  </description>\n' +
    `  <global>\n    <name>bench</name>\n    <type>0</type>\n    <script_path>${esc(runtimeFolder)}</script_path>\n    <image_path>${esc(imageFolder)}</image_path>\n` +
    '    <encode>1</encode>\n    <ie_encode>utf-8</ie_encode>\n  </global>\n' +
    ul(items, '  ') + layer(items, 0, '  ') + '</velmora_menu>\n';
}

const page = (head, body) => '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>Menu</title>\r\n' + head + '\r\n</head>\r\n' +
  '<body style="margin:5px;font:13px sans-serif">\r\n' + body + '</body>\r\n</html>\r\n';

// The same menu code with every call written as the plain call it stands for, its whole argument
// list given: the calls are run against a recorder that puts each list together, then written again.
function plainCalls(menu) {
  const open = menu.indexOf('<!--\r\n') + 6, close = menu.lastIndexOf('//-->');
  const lists = new Map(), out = [];
  const list = v => '[' + v.map(x => JSON.stringify(x).replace(/<\//g, '<\\/')).join(',') + ']';
  const whole = (ref, lead) => { const base = lists.get(ref) || []; return lead.concat(base.slice(lead.length)); };
  const size = (w, h) => (w === undefined ? '' : `,${w},${h}`);
  const popups = [];
  const calls = {
    // the compact form of large menus (see qvm_calls in the runtime), call by call
    qvm_calls: (kinds, numbers, text) => {
      const nums = JSON.parse(numbers), texts = text.split('\n');
      let n = 0, t = 0;
      for (const kind of kinds) {
        const k = Number(kind);
        if (k === 4) { calls.qvm_ep(); popups.pop(); continue; }
        const own = nums[n++], ref = k === 1 ? 'p' + nums[n++] : [3, 7, 9].includes(k) ? `p${nums[n++]}i${nums[n++]}` : null;
        const size = k >= 8 ? [nums[n++], nums[n++]] : [];
        const args = JSON.parse(texts[t++]);
        if (k === 0 || k === 1) { popups.push(own); if (ref) calls.qvm_bpx('p' + own, ref, args); else calls.qvm_bp('p' + own, args); }
        else if (k === 5) calls.qvm_mc('p' + own, args);
        else if (ref) calls.qvm_aix(`p${popups[popups.length - 1]}i${own}`, ref, args, ...size);
        else calls.qvm_ai(`p${popups[popups.length - 1]}i${own}`, args, ...size);
      }
    },
    qvm_bm: a => out.push(`qvm_bm(${list(a)},this);`),
    qvm_bp: (id, a) => { lists.set(id, a); out.push(`qvm_bp(${JSON.stringify(id)},${list(a)});`); },
    qvm_bpx: (id, ref, lead) => calls.qvm_bp(id, whole(ref, lead)),
    qvm_ai: (id, a, w, h) => { lists.set(id, a); out.push(`qvm_ai(${JSON.stringify(id)},${list(a)}${size(w, h)});`); },
    qvm_aix: (id, ref, lead, w, h) => calls.qvm_ai(id, whole(ref, lead), w, h),
    qvm_mc: (id, a) => out.push(`qvm_mc(${JSON.stringify(id)},${list(a)});`),
    qvm_sc: (d, a) => out.push(`qvm_sc(${d},${list(a)});`),
    qvm_cf: a => out.push(`qvm_cf(${list(a)});`),
    qvm_ep: () => out.push('qvm_ep();'),
    qvm_em: () => out.push('qvm_em();')
  };
  new Function(...Object.keys(calls), menu.slice(open, close))(...Object.values(calls));
  return menu.slice(0, open) + out.join('\r\n') + '\r\n' + menu.slice(close);
}

// The pages for the tree: { generated, plain }, their runtime loaded from runtimeFolder +
// "qvmenu.js", their pictures from imageFolder; the pictures are written into pictureDir.
function benchPages(items, runtimeFolder, imageFolder, pictureDir) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ob-bench-'));
  try {
    const fixtures = path.join(work, 'fixtures', 'browser');
    writePictures(fixtures);
    writePictures(pictureDir);
    fs.writeFileSync(path.join(fixtures, 'bench.pgt'), menuFile(items, runtimeFolder, imageFolder));
    execFileSync(path.join(BUILD, 'bin', 'test_browser_pages'), ['--gtest_filter=GeneratedPages.MenusOfTheBrowserSuites'], {
      env: Object.assign({}, process.env, { OB_FIXTURES: path.join(work, 'fixtures'), OB_TEST_HOME: path.join(work, 'home'), TMPDIR: work }),
      stdio: ['ignore', 'ignore', 'inherit']
    });
    const dir = path.join(work, 'home', 'menus');
    const head = fs.readFileSync(path.join(dir, 'bench.head'), 'utf8');
    const menu = fs.readFileSync(path.join(dir, 'bench.menu'), 'utf8');
    return { generated: page(head, menu), plain: page(head, plainCalls(menu)) };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

module.exports = { benchPages, page };
