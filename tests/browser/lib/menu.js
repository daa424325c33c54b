'use strict';
// Writes menu pages the way the designer's generator does: the same calls, argument order and
// forms, the same reuse references (qvm_bpx / qvm_aix) and the same script wrapper.

const ITEM = [0, '"Menu Item 1"', '""', '""', -1, -1, 0, '""', '"_self"', '""', '""', '""', '""', 0, 0, 0,
  '""', '""', 0, 0, 0, 0, 1, '"#E6EFF9"', 0, '"#FFD602"', 0, '""', '""', 3, 3, 1, 1, '"#E6EFF9"',
  '"#000000"', '"#000000"', '"#000000"', '"8pt Verdana"', '"8pt Verdana"', 0, 0, '""', '""', '""', '""', 0, 0, 0];
const SEP = [6, 1, '"#000000"', '""', -1, -1, 0];
const POPUP = [1, 2, 0, 0, 2, 3, -1, -1, 100, '""', -2, '""', -2, 50, 0, 0, '"#999999"', '"#E6EFF9"', '""', 3,
  1, 1, '"#000000"'];
const MENU = ['"menu1a2b"', 960, '""', '"blank.gif"', 0, '""', '""', 0, 0, 250, 0, 1000, 1, 0, 0, '""', '""',
  0, 0, 1, 2, '"default"', '"hand"', '""', 1, 25];

// Item fields by name, so that tests say what they mean.
const ITEM_POS = {
  type: 0, text: 1, image: 2, imageOver: 3, imageW: 4, imageH: 5, imageBorder: 6, href: 7, target: 8,
  status: 9, tip: 10, icon: 11, iconOver: 12, iconW: 13, iconH: 14, iconBorder: 15, arrow: 16,
  arrowOver: 17, arrowW: 18, arrowH: 19, arrowBorder: 20, alignH: 21, alignV: 22, bg: 23, bgTransparent: 24,
  bgOver: 25, bgOverTransparent: 26, bgImage: 27, bgImageOver: 28, tile: 29, tileOver: 30,
  borderStyle: 31, borderWidth: 32, borderColor: 33, borderColorOver: 34, color: 35, colorOver: 36,
  font: 37, fontOver: 38, deco: 39, decoOver: 40, leftEnd: 41, leftEndOver: 42, rightEnd: 43,
  rightEndOver: 44, leftEndW: 45, rightEndW: 46, endH: 47
};
const POPUP_POS = {
  vertical: 0, direction: 1, dx: 2, dy: 3, spacing: 4, padding: 5, iconW: 6, arrowW: 7, opacity: 8,
  showFilter: 9, showTrans: 10, hideFilter: 11, hideTrans: 12, speed: 13, shadowType: 14, shadowSize: 15,
  shadowColor: 16, bg: 17, bgImage: 18, tile: 19, borderStyle: 20, borderWidth: 21, borderColor: 22
};
const MENU_POS = {
  name: 0, version: 1, imageFolder: 2, blank: 3, type: 4, x: 5, y: 6, align: 7, click: 8, delayV: 9,
  delayH: 10, delayHide: 11, hideSelect: 12, hideObject: 13, hideIframe: 14, linkPrefix: 15, width: 16,
  highlight: 17, rtl: 18, hideSub: 19, highlightLevel: 20, cursorNoLink: 21, cursorLink: 22, siteRoot: 23,
  tabSelect: 24, tabHeight: 25
};

function q(s) { return JSON.stringify(String(s)).replace(/<\//g, '<\\/'); }
function form(v) { return typeof v === 'string' ? q(v) : String(v); }
function apply(base, pos, fields) {
  const list = base.slice();
  for (const [k, v] of Object.entries(fields || {})) {
    if (k in pos) list[pos[k]] = form(v);
    else if (/^\d+$/.test(k)) list[+k] = form(v);
  }
  return list;
}

// Reuse rule of the generator: longest equal trailing run, oldest on ties, never a single leading argument.
function reuse(pool, list) {
  let best = null, bestCount = 0;
  for (const e of pool) {
    let c = 0;
    while (c < list.length && c < e.list.length && list[list.length - 1 - c] === e.list[e.list.length - 1 - c]) c++;
    if (c > bestCount) { best = e; bestCount = c; }
  }
  if (!best || bestCount <= 0) return null;
  if (bestCount === list.length - 1) bestCount--;
  if (bestCount <= 0) return null;
  return { ref: best.id, leading: list.slice(0, list.length - bestCount) };
}

// tree: [{text, href, ..., popup: {fields..., items: [...]}, sep: true, w, h, prefix, suffix}]
function body(opts) {
  const edit = !!opts.edit, pre = edit ? 'qvem_' : 'qvm_';
  const useRefs = opts.refs !== false;
  const out = [];
  const menu = apply(MENU, MENU_POS, opts.menu);
  out.push(`${pre}bm([${menu.join(',')}],this);`);
  let popupNo = 0;
  const ppool = [], ipool = [], spool = [];
  const arrowFields = opts.arrow === false ? {} : { arrow: opts.arrowPath || '/runtime/arrow_r.gif', arrowOver: opts.arrowPath || '/runtime/arrow_r.gif', arrowW: 7, arrowH: 9 };
  function popup(p, parentVertical) {
    const n = popupNo++;
    const fields = Object.assign({}, p.fields || p);
    if (fields.direction === undefined) fields.direction = parentVertical === undefined ? 2 : parentVertical ? 2 : 4;
    const list = apply(POPUP, POPUP_POS, fields);
    const vertical = fields.vertical === undefined ? true : !!fields.vertical;
    if (p.decoration) list.push(...p.decoration.map(form));
    const r = useRefs && reuse(ppool, list);
    out.push(r ? `${pre}bpx("p${n}","${r.ref}",[${r.leading.join(',')}]);` : `${pre}bp("p${n}",[${list.join(',')}]);`);
    if (!p.invisible) ppool.push({ id: `p${n}`, list });
    (p.items || []).forEach((it, m) => {
      if (it.disabled) return;
      const isSep = !!it.sep;
      const fields = Object.assign({}, it.popup ? arrowFields : {}, it);
      const l = isSep ? apply(SEP, { thickness: 1, color: 2, image: 3, imageW: 4, imageH: 5, imageBorder: 6 }, it) : apply(ITEM, ITEM_POS, fields);
      const pool = isSep ? spool : ipool;
      const rr = useRefs && reuse(pool, l);
      const size = !isSep && (it.w || it.h) ? `,${it.w || 0},${it.h || 0}` : '';
      if (it.prefix) out.push(it.prefix);
      out.push(rr ? `${pre}aix("p${n}i${m}","${rr.ref}",[${rr.leading.join(',')}]${size});` : `${pre}ai("p${n}i${m}",[${l.join(',')}]${size});`);
      if (!it.invisible) pool.push({ id: `p${n}i${m}`, list: l });
      if (it.popup) popup(it.popup, vertical);
      if (it.suffix) out.push(it.suffix);
    });
    if (p.columns) out.push(`qvm_mc("p${n}",[${p.columns.map(form).join(',')}]);`);
    out.push(`${pre}ep();`);
  }
  popup(opts.root || { items: [] });
  if (opts.scroll) for (const d of [0, 1]) if (opts.scroll[d]) out.push(`qvm_sc(${d},[${opts.scroll[d].map(form).join(',')}]);`);
  if (opts.crossFrame) out.push(`qvm_cf([${opts.crossFrame.map(form).join(',')}]);`);
  out.push(`${pre}em();`);
  return out.join('\r\n') + '\r\n';
}

function code(opts) {
  const lead = opts.edit ? 'QVM_FILTER=0;QVM_SCROLL=0;QVM_SLIP=0;\r\n' : '';
  return '<a href="#" style="display:none;visibility:hidden;">menu</a>\r\n' +
    '<script type="text/javascript">\r\n<!--\r\n' + lead + body(opts) + '//-->\r\n</script>\r\n';
}

// A whole page: include header in the head, each menu's code where it shows.
function page(opts) {
  const runtime = opts.runtime || '/runtime/js/' + (opts.edit ? 'edit/qveditmenu.js' : 'qvmenu.js');
  const menus = opts.menus || [opts];
  return '<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset="utf-8">\r\n<title>' + (opts.title || 'Menu') + '</title>\r\n' +
    '<script type="text/javascript" src="' + runtime + '"></script>\r\n' + (opts.head || '') + '</head>\r\n' +
    '<body style="margin:5px;font:13px sans-serif">\r\n' + (opts.before || '') +
    menus.map(code).join('') + (opts.after || '') +
    (opts.edit && opts.addcode !== false ? '<script type="text/javascript" src="/runtime/addcode.js"></script>\r\n' : '') +
    '</body>\r\n</html>\r\n';
}

module.exports = { page, code, body, ITEM, SEP, POPUP, MENU, ITEM_POS, POPUP_POS, MENU_POS };
