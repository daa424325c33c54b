/*
 * Menu runtime: draws and runs the drop-down menus that the designer writes into pages.
 *
 * A page includes this file once (in its head) and then runs, where each menu belongs,
 * a call sequence qvm_bm, qvm_bp/qvm_bpx, qvm_ai/qvm_aix, qvm_mc, qvm_ep, qvm_sc, qvm_cf, qvm_em;
 * a large menu has its popup, item and column calls gathered in qvm_calls. The calls only record
 * the menu; qvm_em draws the top level. Popups are read and drawn the first time they open, so a
 * page with thousands of items is ready as soon as its top bar is.
 *
 * Companions in this folder are fetched only when a menu needs them: qveffie.js (the
 * transition effects), qveffslip.js and qveffrect.js (the slip and rectangle effects) and
 * qvcode.js (menus that open their popups in another frame). Without them the menu still
 * works; effects then fade.
 *
 * Switches read at run time: QVM_FILTER=0 turns effects and shadows off, QVM_SCROLL=0 the
 * scroll arrows of long popups (they scroll natively instead), QVM_SLIP=0 the slip effect.
 */
(function (W, D) {
  "use strict";
  if (W.qvmRuntime) return; // included twice: keep the first copy and its menus
  // What the first hover runs is written as functions in parentheses, var f = (function f() {}):
  // the engine compiles those along with this file, while the page loads, instead of at their
  // first call, which falls between the pointer's move and the frame that shows the popup.

  var RT = {
    menus: Object.create(null), // by name: a menu may be called "constructor"
    list: [],
    effects: {},
    companions: {},
    hooks: {}
  };
  W.qvmRuntime = RT;

  var here = (D.currentScript && D.currentScript.src) || "";
  RT.base = here.replace(/[?#].*$/, "").replace(/[^\/]*$/, "");

  /* ---------- defaults of every argument list (used for missing or unknown entries) ---------- */

  var DEF_MENU = ["menu", 960, "", "blank.gif", 0, "", "", 0, 0, 250, 0, 1000, 1, 0, 0, "", "", 0, 0, 1, 2,
    "default", "hand", "", 1, 25];
  var DEF_POPUP = [1, 2, 0, 0, 2, 3, -1, -1, 100, "", -2, "", -2, 50, 0, 0, "#999999", "#E6EFF9", "", 3, 1, 1,
    "#000000"];
  var DEF_DECO_EDGE = ["", 0, 0, 0, "transparent", "", 3];
  var DEF_ITEM = [0, "", "", "", -1, -1, 0, "", "_self", "", "", "", "", 0, 0, 0, "", "", 0, 0, 0, 0, 1,
    "#E6EFF9", 0, "#FFD602", 0, "", "", 3, 3, 1, 1, "#E6EFF9", "#000000", "#000000", "#000000",
    "8pt Verdana", "8pt Verdana", 0, 0, "", "", "", "", 0, 0, 0];
  var DEF_SEP = [6, 1, "#000000", "", -1, -1, 0];
  var DEF_MC = [2, "#000000", 0, 1, "", 3];
  var DEF_SC = ["#FFFFF7", "#B5BED6", "", "", 3, 3, 0, 0, "#FFFFF7", "#000000", "", "", -1, -1, 0, "", "", -1,
    -1, 0, 0, 200];
  var DEF_CF = [0, 0, 0, "Main_frame", "Navigation_frame", 1];
  var BORDER_STYLES = ["none", "solid", "double", "dotted", "dashed", "groove", "ridge", "outset", "inset"];
  var TILES = ["no-repeat", "repeat-x", "repeat-y", "repeat"];

  function fill(list, def) {
    var out = [], i, n = Math.max(def.length, list ? list.length : 0);
    for (i = 0; i < n; i++) {
      var v = list && i < list.length ? list[i] : undefined;
      out.push(v === undefined || v === null ? def[i] : v);
    }
    return out;
  }
  function num(v, d) {
    // most arguments are numbers already: a large menu reads them thousands of times while it loads
    var n = typeof v === "number" ? v : v === undefined || v === null ? NaN : parseFloat(v);
    return isFinite(n) ? n : (d || 0);
  }
  function str(v) { return v === undefined || v === null ? "" : String(v); }
  function sw(name) {
    var v = W[name];
    return v === undefined || v === null || v === "" ? true : !!num(v, 1);
  }
  function arr(v) { return Array.isArray(v) ? v : []; }

  /* ---------- page helpers the generated code calls ---------- */

  function scrollLeft() { return W.pageXOffset || D.documentElement.scrollLeft || (D.body && D.body.scrollLeft) || 0; }
  function scrollTop() { return W.pageYOffset || D.documentElement.scrollTop || (D.body && D.body.scrollTop) || 0; }
  W.qvgcl = scrollLeft;
  W.qvgct = scrollTop;
  W.qvEffect = function (name) { return "qvEffect:" + name; };

  /* ---------- value forms ---------- */

  function cssUrl(u) { return 'url("' + String(u).replace(/["\\\n\r;]/g, function (c) { return "\\" + c.charCodeAt(0).toString(16) + " "; }) + '")'; }
  var colour = (function colour(c, transparent) {
    c = str(c).trim();
    if (transparent && num(transparent) !== 0) return "transparent";
    if (!c || c === "-1") return "transparent";
    return c;
  });
  /* A cursor file is published with the menu's pictures, so a bare name is looked up in the image folder too. */
  var cursorOf = (function cursorOf(m, c) {
    c = str(c).trim();
    var l = c.toLowerCase();
    if (!c || l === "hand") return l === "hand" ? "pointer" : "";
    if (/\.(cur|ani|png|gif|svg)$/i.test(c) || /^[a-z][a-z0-9+.\-]*:\/|^\//i.test(c)) return cssUrl(img(m, c)) + ", auto";
    return /^[a-z\-]+$/i.test(c) ? l : "";
  });
  function isAbsolute(u) { return /^[a-z][a-z0-9+.\-]*:/i.test(u) || u.charAt(0) === "/" || u.charAt(0) === "#"; }

  /* A bare image name is looked up in the menu's image folder; site-absolute paths of pages opened
     from disk are taken below the site root, as the include header does for the runtime. */
  function siteRooted(m, u) {
    if (m.siteRoot && u.charAt(0) === "/" && u.charAt(1) !== "/" && W.location.protocol === "file:" && !underRoot(m, u)) return m.siteRoot + u;
    return u;
  }
  /* A local path that already names a place below the site root (the designer writes the root as a
     file address, a typed link keeps its path form). */
  function underRoot(m, u) {
    var r = m.siteRoot.replace(/^file:\/\/(localhost)?(?=\/)/i, "");
    return u === r || u.indexOf(r + "/") === 0;
  }
  function img(m, u) {
    u = str(u).trim();
    if (!u) return "";
    if (m.imgFolder && !isAbsolute(u) && u.indexOf("/") < 0) u = m.imgFolder + u;
    return u;
  }
  function link(m, u) {
    u = str(u).trim();
    if (!u) return "";
    if (/^javascript:/i.test(u)) return u;
    if (m.linkPrefix && !isAbsolute(u)) u = m.linkPrefix + u;
    return siteRooted(m, u);
  }

  /* ---------- recording the calls ---------- */

  var cur = null;     // the menu between qvm_bm and qvm_em
  var uid = 0;

  function Menu(a, edit) {
    this.a = a;
    this.name = str(a[0]) || "menu";
    this.version = num(a[1], 960);
    this.type = num(a[4]);
    this.edit = !!edit;
    this.popups = Object.create(null); // by id, also for the popup calls that continue an earlier list
    this.itemsById = new Map();        // for the item calls that continue an earlier list
    this.byNum = Object.create(null);  // popups of qvm_calls by number
    this.sources = [];                 // the qvm_calls texts
    this.items = [];
    this.stack = [];
    this.root = null;
    this.scroll = [null, null];
    this.cf = null;
    this.open = [];       // open popups, outermost first
    this.hidden = [];     // windowed elements hidden under popups
    this.timers = {};
    this.clickArmed = false;
    this.uid = ++uid;
    var folder = str(a[2]).trim();
    this.siteRoot = this.version >= 900 ? str(a[23]).trim().replace(/\/+$/, "") : "";
    if (folder) folder = siteRooted(this, folder.replace(/\/?$/, "/"));
    this.imgFolder = folder;
    var prefix = str(a[15]).trim();
    this.linkPrefix = prefix;
    this.clickBits = num(a[8]);
    this.delayV = Math.max(0, num(a[9]));
    this.delayH = Math.max(0, num(a[10]));
    this.delayHide = Math.max(0, num(a[11]));
    this.hideSel = num(a[12]) !== 0;
    this.hideObj = num(a[13]) !== 0;
    this.hideFrm = num(a[14]) !== 0;
    this.width = str(a[16]).trim();
    this.hl = num(a[17]) >>> 0;
    this.rtl = (num(a[18]) & 1) !== 0;
    this.hideSub = num(a[19]) !== 0;
    this.hlLevel = Math.max(1, num(a[20], 2));
    this.blank = img(this, a[3]);
    this.curNoLink = cursorOf(this, a[21]) || "default";
    this.curLink = cursorOf(this, a[22]) || "pointer";
    this.tabSelect = num(a[24], 1);
    this.tabHeight = Math.max(1, num(a[25], 25));
    this.anchor = D.currentScript || null;
  }

  function begin(a, edit) {
    if (cur) finish(cur); // an earlier menu left open by a broken page ends here
    a = fill(arr(a), DEF_MENU);
    var m = new Menu(a, edit);
    var old = RT.menus[m.name];
    if (old) destroy(old);
    RT.menus[m.name] = m;
    RT.list.push(m);
    cur = m;
    return m;
  }

  function topPopup(m) { return m.stack.length ? m.stack[m.stack.length - 1] : null; }

  /* A popup or item as the page called it: the argument list it gave (lead) and the earlier call
     of its kind that the list continues (base). The whole list is put together the first time
     something reads it (a), so that recording thousands of calls costs little more than the calls
     themselves; most popups and items are never drawn. */
  function whole(rec) {
    var chain = [], x, i, k;
    for (x = rec; x && !x._a; x = x.base) chain.push(x);
    for (i = chain.length - 1; i >= 0; i--) {
      var c = chain[i], b = c.base ? c.base._a : c.def, out = leadOf(c).slice();
      for (k = out.length; k < b.length; k++) out.push(b[k]);
      c._a = fill(out, c.def);
    }
    return rec._a;
  }
  /* One position of a list, read without putting the whole list together. */
  function at(rec, i) {
    for (var x = rec; x; x = x.base) {
      if (x._a) return x._a[i];
      var lead = leadOf(x);
      if (i < lead.length) { var v = lead[i]; return v === undefined || v === null ? rec.def[i] : v; }
    }
    return rec.def[i];
  }
  /* The list a call gave, read from its line of a qvm_calls text the first time it is needed. */
  function leadOf(x) { return x.lead || (x.lead = x.src ? listAt(x.src, x.line) : []); }
  function listAt(c, line) {
    if (!c.ends) {
      var ends = [], t = c.lists, at = -1;
      while ((at = t.indexOf("\n", at + 1)) >= 0) ends.push(at);
      c.ends = ends;
    }
    var from = line > 0 ? c.ends[line - 1] + 1 : 0, to = line < c.ends.length ? c.ends[line] : c.lists.length;
    return parseList(c.lists.slice(from, to));
  }
  function parseList(text) {
    try { var v = JSON.parse(text); return Array.isArray(v) ? v : []; } catch (e) { return []; }
  }
  var LIST = {
    get: function () { return this._a || whole(this); },
    set: function (v) { this._a = v; }
  };

  /* lead: the list as the call gave it; or null, and src and line name its text (qvm_calls). */
  function Popup(m, id, lead, base, parent, src, line) {
    this.id = id; this.menu = m; this.lead = lead; this.src = src; this.line = line; this.base = base; this.def = base ? base.def : DEF_POPUP; this._a = null;
    this._items = []; this.owner = null; this.level = parent ? parent.level + 1 : 0; this.mc = null;
    this.el = null; this.doc = null; this.view = null;
  }
  Object.defineProperty(Popup.prototype, "a", LIST);
  // the items of a popup of qvm_calls are read when first needed
  Object.defineProperty(Popup.prototype, "items", {
    get: function () { return this._items || readPending(this); },
    set: function (v) { this._items = v; }
  });

  /* id: as the call gave it; or null, and place the item's place in its popup (qvm_calls). */
  // a page holds thousands: only what recording needs is set here, the rest when the item is drawn
  function Item(p, id, place, lead, base, def, sep, w, h, src, line) {
    this._id = id; this.num = place; this.popup = p; this.lead = lead; this.src = src; this.line = line; this.base = base; this.def = def;
    this.sep = sep; this.w = typeof w === "number" ? w : num(w); this.h = typeof h === "number" ? h : num(h); this.child = null;
  }
  Object.defineProperty(Item.prototype, "a", LIST);
  Object.defineProperty(Item.prototype, "menu", { get: function () { return this.popup.menu; } });
  Object.defineProperty(Item.prototype, "parts", {
    get: function () { return this._parts || (this._parts = findParts(this)); },
    set: function (v) { this._parts = v; }
  });
  Object.defineProperty(Item.prototype, "id", { get: function () { return this._id || (this._id = this.popup.id + "i" + this.num); } });
  // the item's place in its popup, as its id gives it
  Object.defineProperty(Item.prototype, "idx", { get: function () { return this.num >= 0 ? this.num : num(this.id.slice(this.id.lastIndexOf("i") + 1)); } });

  /* A popup opened in parent (null: none open), as the popup of its last item. */
  function addPopup(m, parent, id, lead, base, src, line) {
    var p = new Popup(m, id, lead, base, parent, src, line);
    adopt(parent, p);
    m.popups[id] = p;
    if (!parent && !m.root) m.root = p;
    return p;
  }
  function adopt(parent, p) {
    var owner = parent && parent.items.length ? parent.items[parent.items.length - 1] : null;
    if (owner && owner.child) owner = null; // a second popup for one item: keep the first
    p.owner = owner;
    if (parent) p.level = parent.level + 1;
    if (owner) owner.child = p;
  }

  /* sep: whether it is a separator, when the list is not read yet (qvm_calls). */
  function addItem(m, p, id, itemNum, lead, base, w, h, src, line, sep) {
    if (!p) return;
    if (lead) {
      var first = lead.length ? lead[0] : base ? at(base, 0) : undefined;
      sep = (typeof first === "number" ? first : num(first)) === 6;
    }
    var it = new Item(p, id, itemNum, lead, base, sep ? DEF_SEP : base ? base.def : DEF_ITEM, !!sep, w, h, src, line);
    if (id !== null) m.itemsById.set(id, it);
    p.items.push(it);
    m.items.push(it);
  }

  function endPopup() {
    var m = cur;
    if (m && m.stack.length) m.stack.pop();
  }

  /* ---------- helpers on the drawn menu ---------- */

  function css(el, o) { for (var k in o) if (o[k] !== undefined) el.style[k] = o[k]; return el; }
  /* The same, marked important: what the menu's rules reset (BASE_RULES) is set this way, or
     the reset would win over it. */
  function cssImportant(el, o) {
    for (var k in o) if (o[k] !== undefined) el.style.setProperty(k.replace(/[A-Z]/g, "-$&").toLowerCase(), o[k], "important");
    return el;
  }
  function mk(doc, tag, cls) { var e = doc.createElement(tag); if (cls) e.className = cls; return e; }
  var isVertical = (function isVertical(p) { return num(p.a[0], 1) === 1; });
  function isTabChild(p) { return p.menu.type === 4 && p.level === 1; }
  function docOf(p) { return p.doc || D; }

  /* A value from the page for a style text: nothing in it may end its declaration or rule, or open a
     comment or string that swallows what follows. */
  function safe(v) {
    v = String(v).replace(/[;{}\\\r\n]|\/\*|\*\//g, "");
    if ((v.split('"').length & 1) === 0) v = v.replace(/"/g, "");
    if ((v.split("'").length & 1) === 0) v = v.replace(/'/g, "");
    return v;
  }
  function borderText(style, width, colours) {
    style = num(style); width = num(width);
    if (!style || width <= 0) return "border-style:none;border-width:0px;";
    return "border-style:" + (BORDER_STYLES[style] || "solid") + ";border-width:" + width + "px;border-color:" + safe(str(colours).trim() || "#000000") + ";";
  }
  function borderCss(style, width, colours) {
    style = num(style); width = num(width);
    if (!style || width <= 0) return { borderStyle: "none", borderWidth: "0px" };
    return { borderStyle: BORDER_STYLES[style] || "solid", borderWidth: width + "px", borderColor: str(colours).trim() || "#000000" };
  }
  function bgImage(el, m, path, tile) {
    var u = img(m, path);
    cssImportant(el, { backgroundImage: u ? cssUrl(u) : "none", backgroundRepeat: TILES[num(tile, 3)] || "repeat" });
  }

  /* ---------- drawing a popup ---------- */

  function buildPopup(p) {
    var m = p.menu, a = p.a, doc = docOf(p), vertical = isVertical(p), root = p === m.root;
    var el = mk(doc, "div", root ? "qvm-bar" : "qvm-popup");
    el.id = m.name + (root ? "" : "_" + p.id);
    el._qvMenu = m;
    el._qvPopup = p;
    el.setAttribute("role", root && m.type !== 3 && m.type !== 2 ? "menubar" : "menu");
    el.setAttribute("aria-orientation", vertical ? "vertical" : "horizontal");
    // a popup is named by the item that opens it (by that item's name when it is in another frame);
    // the menu's own name is an id, which no visitor is told
    var o = p.owner;
    if (o && o.el && o.el.ownerDocument !== doc) el.setAttribute("aria-label", nameOf(o));
    else if (o) el.setAttribute("aria-labelledby", m.name + "_" + o.id);
    sheetOf(doc);
    var spacing = Math.max(0, num(a[4])), opacity = num(a[8], 100), u = img(m, a[18]);
    // one style text: the browser reads it once
    // a right-to-left menu runs its rows and columns from the right (each item's parts stay as
    // drawn), a menu left to right does so on a right-to-left page too
    var st = important("box-sizing:border-box;direction:" + (m.rtl ? "rtl" : "ltr") + ";background-color:" + safe(colour(a[17])) + ";" + borderText(a[20], a[21], a[22]) +
      "background-image:" + (u ? cssUrl(u) : "none") + ";background-repeat:" + (TILES[num(a[19], 3)] || "repeat") + ";") +
      "text-align:left;" + (opacity < 100 ? "opacity:" + Math.max(0, opacity) / 100 + ";" : ""); // effects animate the opacity
    if (!root || (m.type !== 0 && m.type !== 4)) st += "position:absolute;left:0px;top:0px;display:none;z-index:" + (root ? 2147483000 - 100 + p.level : 2147483000 + p.level) + ";";
    el.style.cssText = st;
    shadow(el, a);

    // the list is also the part that scrolls when the popup is longer than the window
    var list = mk(doc, "div", "qvm-view qvm-list");
    list.style.cssText = "overflow:hidden;position:relative;display:flex;flex-direction:" + (vertical ? "column" : "row") + ";gap:" + spacing + "px;padding:" + spacing + "px!important;box-sizing:border-box!important;" +
      (isTabChild(p) ? "align-items:center;height:100%;" : vertical ? "" : "align-items:stretch;");
    var groups = columns(p, list, vertical);
    p.cols = groups;
    p.hasChild = false;
    for (var i = 0; i < p.items.length; i++) if (p.items[i].child) { p.hasChild = true; break; }
    fillItems(p, list, groups, vertical);
    p.view = list;
    el.appendChild(decorate(p, list));
    if (root && m.width) {
      el.style.width = /%$/.test(m.width) ? m.width : num(m.width) + "px";
      if (!vertical && m.type !== 4) for (i = 0; i < list.children.length; i++) if (list.children[i]._qvItem) list.children[i].style.setProperty("flex", "1 1 auto", "important");
    }
    p.el = el;
    wire(el, m);
    // after the frame that shows the popup, out of its way; the bar's once the page is drawn (finish)
    if (!root) (W.requestAnimationFrame || setTimeout)(function () { setTimeout(function () { overPictures(p); }, 0); });
    return el;
  }

  /* The pictures of the items' over state are fetched before the pointer comes: an item never
     shows a blank picture (or a blank end of its background) while its own is still loading. */
  var OVER = [2, 3, 11, 12, 16, 17, 27, 28, 41, 42, 43, 44]; // each out picture with its over picture
  function overPictures(p) {
    var m = p.menu, held = m.pictures || (m.pictures = Object.create(null));
    for (var i = 0; i < p.items.length; i++) {
      var it = p.items[i];
      if (it.sep) continue;
      for (var k = 0; k < OVER.length; k += 2) {
        var u = img(m, it.a[OVER[k + 1]]);
        if (!u || held[u] || u === img(m, it.a[OVER[k]])) continue;
        var im = held[u] = new W.Image();
        im.src = u;
        if (im.decode) im.decode().catch(function () { /* a picture that does not load shows as it would */ });
      }
    }
  }

  function shadow(el, a) {
    var type = num(a[14]), size = num(a[15]), c = colour(a[16]);
    if (!type || size <= 0 || !sw("QVM_FILTER")) { el.style.boxShadow = ""; return; }
    cssImportant(el, { boxShadow: type === 1 ? size + "px " + size + "px 0 " + c : size + "px " + size + "px " + (size * 2) + "px " + c });
  }

  /* Several columns (vertical popups) or rows (horizontal ones), with separators between them. */
  function columns(p, list, vertical) {
    if (!p.mc || p.menu.type === 4) return null;
    var mc = p.mc, n = Math.max(1, Math.min(256, num(mc[0], 2)));
    if (n < 2 || p.items.length < 2) return null;
    var doc = docOf(p), groups = [], per = Math.ceil(p.items.length / n);
    n = Math.ceil(p.items.length / per);
    list.style.flexDirection = vertical ? "row" : "column";
    for (var i = 0; i < n; i++) {
      if (i) {
        var s = mk(doc, "div", "qvm-colsep");
        var th = Math.max(0, num(mc[3], 1));
        css(s, { flex: "0 0 " + th + "px", alignSelf: "stretch" });
        cssImportant(s, { backgroundColor: colour(mc[1], mc[2]) });
        if (vertical) s.style.width = th + "px"; else s.style.height = th + "px";
        bgImage(s, p.menu, mc[4], mc[5]);
        s.setAttribute("role", "separator");
        list.appendChild(s);
      }
      var g = mk(doc, "div", "qvm-col");
      css(g, { display: "flex", flexDirection: vertical ? "column" : "row", gap: list.style.gap });
      list.appendChild(g);
      groups.push(g);
    }
    groups.per = per;
    return groups;
  }

  /* The eight pictures around a popup: edges with a strip colour, a tiled picture and a picture
     placed at a percentage of the edge's length; corners with their own sizes. */
  function decorate(p, view) {
    var a = p.a;
    if (a.length < 63 || p.menu.type === 4) return view;
    var m = p.menu, doc = docOf(p), e = [], i;
    for (i = 0; i < 4; i++) e.push(fill(a.slice(23 + i * 7, 30 + i * 7), DEF_DECO_EDGE));
    var corner = [a[51], a[52], a[53], a[54]];
    var cw = [num(a[55]), num(a[57]), num(a[59]), num(a[61])], ch = [num(a[56]), num(a[58]), num(a[60]), num(a[62])];
    var top = Math.max(num(e[0][1]), ch[0], ch[1]), bottom = Math.max(num(e[2][1]), ch[2], ch[3]);
    var right = Math.max(num(e[1][2]), cw[1], cw[2]), left = Math.max(num(e[3][2]), cw[0], cw[3]);
    if (!top && !bottom && !left && !right) return view;
    p.frame = [top, right, bottom, left];
    var g = mk(doc, "div", "qvm-deco");
    css(g, { display: "grid", gridTemplateColumns: left + "px auto " + right + "px", gridTemplateRows: top + "px auto " + bottom + "px" });
    function cell(col, row, ci) {
      var c = mk(doc, "div", "qvm-frame");
      css(c, { gridColumn: String(col), gridRow: String(row) });
      cssImportant(c, { backgroundPosition: "center", backgroundRepeat: "no-repeat" });
      var u = img(m, corner[ci]);
      if (u) cssImportant(c, { backgroundImage: cssUrl(u), backgroundSize: (cw[ci] > 0 ? cw[ci] + "px " : "auto ") + (ch[ci] > 0 ? ch[ci] + "px" : "auto") });
      g.appendChild(c);
    }
    function edge(col, row, ei, along) {
      var d = e[ei], c = mk(doc, "div", "qvm-frame");
      css(c, { gridColumn: String(col), gridRow: String(row), position: "relative" });
      cssImportant(c, { backgroundColor: colour(d[4]) });
      bgImage(c, m, d[5], d[6]);
      var u = img(m, d[0]);
      if (u) {
        var im = mk(doc, "img", "qvm-pic");
        im.src = u; im.alt = "";
        css(im, { position: "absolute", display: "block" });
        cssImportant(im, { width: num(d[2]) > 0 ? num(d[2]) + "px" : undefined, height: num(d[1]) > 0 ? num(d[1]) + "px" : undefined });
        var pc = Math.max(0, Math.min(100, num(d[3]))) + "%";
        if (along === "x") css(im, { left: pc, top: "0px", transform: "translateX(-" + pc + ")" });
        else css(im, { top: pc, left: "0px", transform: "translateY(-" + pc + ")" });
        c.appendChild(im);
      }
      g.appendChild(c);
    }
    cell(1, 1, 0); edge(2, 1, 0, "x"); cell(3, 1, 1);
    edge(1, 2, 3, "y");
    view.style.gridColumn = "2"; view.style.gridRow = "2";
    g.appendChild(view);
    edge(3, 2, 1, "y");
    cell(1, 3, 3); edge(2, 3, 2, "x"); cell(3, 3, 2);
    return g;
  }

  /* Items are written as one markup text per popup: the browser builds them in one go. Their look
     is in class rules of one style sheet per document, one class for each look that items share
     (items written with the same arguments share one), so that the browser reads each look once and
     styles items alike together. The rules are marked important, as inline styles were: a page's
     own rules cannot reach into the menu. What changes while the menu runs (the over state, the
     highlight) is written to the item's own style, also marked important, over its class.
     Every box the runtime makes has a qvm- class, and what the menu relies on is declared for each
     of them, so that a page's own rules (for links in any state, pictures, "*" and the like) change
     nothing of the menu: the first rules give them the browser's own values, marked important, and
     the looks come after them. The roots declare what the boxes inside inherit. Opacity,
     transforms, clipping and filters are left alone: the effects animate them. An item's HTML
     content is the author's own markup, styled by the page. */
  var ROOT_BOXES = ".qvm-menu,.qvm-bar,.qvm-popup,.qvm-tabband";
  var INNER_BOXES = ".qvm-view,.qvm-col,.qvm-colsep,.qvm-deco,.qvm-frame,.qvm-scroll,.qvm-sep,.qvm-item,.qvm-slot,.qvm-tx,.qvm-pic";
  var TEXT_LOOK = ["font", "line-height", "color", "letter-spacing", "word-spacing", "text-transform", "text-indent", "text-shadow",
    "white-space", "font-kerning", "font-feature-settings", "text-rendering"];
  var BASE_RULES = [
    ROOT_BOXES + "," + INNER_BOXES + "{" + important("margin:0px;padding:0px;border:0px none;border-radius:0px;box-sizing:content-box;box-shadow:none;" +
      "background:transparent none;float:none;text-decoration:none;transition:none;animation:none;") + "}",
    ROOT_BOXES + "{" + important("font:8pt Verdana,sans-serif;line-height:normal;color:#000000;letter-spacing:normal;word-spacing:normal;" +
      "text-transform:none;text-indent:0px;text-shadow:none;white-space:normal;font-kerning:auto;font-feature-settings:normal;text-rendering:auto;") + "}",
    INNER_BOXES + "{" + important(TEXT_LOOK.join(":inherit;") + ":inherit;") + "}",
    // a page's rules for links may add text before or after them
    ".qvm-item::before,.qvm-item::after{content:none!important}",
    ".qvm-item{display:flex!important;box-sizing:border-box!important;text-decoration:none!important;white-space:nowrap!important;position:relative!important;padding:0!important;user-select:none!important;-webkit-user-select:none!important;flex:0 0 auto!important;outline:none!important}",
    ".qvm-slot{display:block!important;align-self:center!important;flex:0 0 auto!important}",
    ".qvm-le,.qvm-re{align-self:stretch!important;background-repeat:no-repeat!important;background-size:100% 100%!important}",
    ".qvm-le{order:0!important}.qvm-re{order:4!important}",
    ".qvm-tx{display:block!important;flex:1 1 auto!important;order:2!important}",
    ".qvm-pic{" + important("display:block;box-sizing:content-box;width:auto;height:auto;max-width:none;max-height:none;opacity:1;filter:none;object-fit:fill;") + "}",
    ".qvm-ar>.qvm-pic{margin-left:auto!important;margin-right:auto!important}",
    // a popup as wide as the window: its texts wrap, long words too
    ".qvm-fit .qvm-item{white-space:normal!important;max-width:100%!important}",
    ".qvm-fit .qvm-tx,.qvm-fit .qvm-col{min-width:0!important;overflow-wrap:anywhere!important}"
  ];
  function sheetOf(doc) {
    var S = doc._qvmSheet;
    if (S) return S;
    // looks: class by rule text; known: class by the arguments a look is made of
    S = doc._qvmSheet = { looks: Object.create(null), known: Object.create(null), n: 0, sheet: null };
    var V = doc.defaultView;
    try {
      if (V && V.CSSStyleSheet && "adoptedStyleSheets" in doc) {
        S.sheet = new V.CSSStyleSheet();
        S.sheet.replaceSync(BASE_RULES.join("\n"));
        doc.adoptedStyleSheets = doc.adoptedStyleSheets.concat([S.sheet]);
        return S;
      }
    } catch (e) { /* an older browser: a style element instead */ }
    var st = doc.createElement("style");
    st.textContent = BASE_RULES.join("\n");
    (doc.head || doc.documentElement).appendChild(st);
    S.sheet = st.sheet;
    return S;
  }
  /* The class of a look: parts is a list of [selector suffix, declarations]. */
  function lookClass(doc, parts) {
    var S = sheetOf(doc), k = "";
    for (var i = 0; i < parts.length; i++) k += parts[i][0] + "{" + parts[i][1] + "}";
    var cls = S.looks[k];
    if (cls) return cls;
    cls = S.looks[k] = "qvm-s" + (++S.n);
    for (i = 0; i < parts.length; i++) {
      // one rule at a time: a value the browser cannot read costs only its own rule
      try { S.sheet.insertRule("." + cls + parts[i][0] + "{" + parts[i][1] + "}", S.sheet.cssRules.length); } catch (e) { /* left out */ }
    }
    return cls;
  }
  /* Declarations marked important: "a:b;c:d;" -> "a:b!important;c:d!important;" */
  function important(decls) { return decls.replace(/;/g, "!important;"); }

  function picture(doc, m, src, w, h, border) {
    var im = mk(doc, "img", "qvm-pic");
    im.alt = "";
    im.decoding = "async";
    im.draggable = false;
    var u = img(m, src) || m.blank;
    if (u) im.src = u;
    cssImportant(im, { width: num(w) > 0 ? num(w) + "px" : undefined, height: num(h) > 0 ? num(h) + "px" : undefined,
      border: num(border) > 0 ? num(border) + "px solid currentColor" : undefined });
    return im;
  }

  var ESC = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" };
  function esc(v) {
    v = String(v);
    return /[&<>"]/.test(v) ? v.replace(/[&<>"]/g, function (c) { return ESC[c]; }) : v;
  }

  function separatorHtml(it, vertical) {
    var a = it.a, th = Math.max(0, num(a[1], 1));
    var st = "background-color:" + safe(colour(a[2])) + ";flex:0 0 auto;align-self:stretch;";
    var u = img(it.menu, a[3]);
    if (u) {
      var w = num(a[4]), h = num(a[5]), b = Math.max(0, num(a[6]));
      st += "background-image:" + cssUrl(u) + ";background-repeat:" + (vertical ? "repeat-x" : "repeat-y") + ";background-position:center;";
      if (vertical) th = Math.max(th, h > 0 ? h : 0); else th = Math.max(th, w > 0 ? w : 0);
      if (w > 0 && h > 0) st += "background-size:" + w + "px " + h + "px;";
      // the line picture's border frames the line, as an item picture's border frames its picture
      if (b > 0) st += "border:" + b + "px solid currentColor;box-sizing:content-box;";
    }
    st += (vertical ? "height:" : "width:") + th + "px;";
    return '<div class="qvm-sep" role="separator" aria-orientation="' + (vertical ? "horizontal" : "vertical") +
      '" id="' + esc(it.menu.name + "_" + it.id) + '" style="' + esc(important(st)) + '"></div>';
  }

  /* A picture slot shows the blank picture while its state has no picture of its own: it keeps its
     place and size, and shows nothing. */
  function pictureHtml(m, src, style) {
    var u = img(m, src) || m.blank;
    return '<img class="qvm-pic" alt="" decoding="async" draggable="false"' + (style ? ' style="' + esc(important(style)) + '"' : "") + (u ? ' src="' + esc(u) + '"' : "") + ">";
  }
  function pictureSize(w, h, border) {
    return (num(w) > 0 ? "width:" + num(w) + "px;" : "") + (num(h) > 0 ? "height:" + num(h) + "px;" : "") +
      (num(border) > 0 ? "border:" + num(border) + "px solid currentColor;" : "");
  }
  var decoration = (function decoration(bits) {
    bits = num(bits);
    return bits & 7 ? [bits & 1 ? "underline" : "", bits & 2 ? "line-through" : "", bits & 4 ? "overline" : ""].join(" ").trim() : "none";
  });

  /* The look of an item in its plain state, as the class it shares with items that look alike. The
     arguments it is made of are looked up first: most items of a menu look like another one. */
  function itemLook(it, vertical, doc) {
    var a = it.a, m = it.menu, p = it.popup, S = sheetOf(doc);
    var made = m.uid + "\u0001" + (vertical ? 1 : 0) + (p.hasChild ? 1 : 0) + (it.href ? 1 : 0) + (it.hasIcon ? 1 : 0) + (it.hasArrow ? 1 : 0) +
      "\u0001" + it.w + "\u0001" + it.h + "\u0001" + p.a[5] + "\u0001" + p.a[6] + "\u0001" + p.a[7] + "\u0001" + a.slice(13, 16).join("\u0001") + "\u0001" + a.slice(18).join("\u0001");
    return S.known[made] || (S.known[made] = lookOf(it, vertical, doc));
  }
  function lookOf(it, vertical, doc) {
    var a = it.a, m = it.menu, p = it.popup, pad = Math.max(0, num(p.a[5])), tallest = num(a[47]), bgi = img(m, a[27]);
    var main = "align-items:" + (["flex-start", "center", "flex-end"][num(a[22], 1)] || "center") + ";cursor:" + (it.href ? m.curLink : m.curNoLink) + ";" +
      borderText(a[31], a[32], a[33]) + (it.w > 0 ? "width:" + it.w + "px;" : "") + (it.h > 0 ? "height:" + it.h + "px;" : "") +
      (tallest > 0 ? "min-height:" + tallest + "px;" : "");
    // an item drawn from three pictures: its background (colour and middle picture) lies between
    // the end pictures, which stand in its padding, so that their transparent parts show the page
    var left = str(a[41]) || str(a[42]), right = str(a[43]) || str(a[44]);
    var capL = left ? Math.max(0, num(a[45])) : 0, capR = right ? Math.max(0, num(a[46])) : 0;
    if (capL || capR) main += "padding:0px " + capR + "px 0px " + capL + "px;background-clip:content-box;background-origin:content-box;";
    main += "background-color:" + safe(colour(a[23], a[24])) + ";background-image:" + (bgi ? cssUrl(bgi) : "none") +
      ";background-repeat:" + (TILES[num(a[29], 3)] || "repeat") + ";color:" + safe(colour(a[35])) + ";" +
      (str(a[37]).trim() ? "font:" + safe(str(a[37]).trim()) + ";" : "");
    // in a right-to-left menu each text still reads in its own direction
    var parts = [["", main], [">.qvm-tx", "padding:" + pad + "px;text-align:" + (["left", "center", "right"][num(a[21])] || "left") + ";text-decoration:" + decoration(a[39]) + ";" +
      (m.rtl ? "unicode-bidi:plaintext;" : "")]];
    // the end pictures are the item's left and right ends whichever way the menu runs
    function end(sel, path, width, side) {
      var u = img(m, path);
      parts.push([sel, (width > 0 ? "width:" + width + "px;margin-" + side + ":-" + width + "px;" : "") + "background-image:" + (u ? cssUrl(u) : "none") + ";" +
        (m.rtl ? "order:" + (side === "left" ? 4 : 0) + ";" : "")]);
    }
    if (left) end(">.qvm-le", a[41], capL, "left");
    if (right) end(">.qvm-re", a[43], capR, "right");
    var iconW = Math.max(num(p.a[6]), 0), arrowW = Math.max(num(p.a[7]), 0);
    if (it.hasIcon) {
      parts.push([">.qvm-ic", "order:1;padding:" + pad + "px;" + (m.rtl ? "padding-left:0px;" : "padding-right:0px;") + (iconW ? "min-width:" + iconW + "px;" : "")]);
      parts.push([">.qvm-ic>.qvm-pic", pictureSize(a[13], a[14], a[15])]);
    } else if (iconW > 0 && vertical) {
      parts.push([">.qvm-ic", "order:1;width:" + iconW + "px;padding:" + pad + "px;" + (m.rtl ? "padding-left:0px;" : "padding-right:0px;")]);
    }
    if (it.hasArrow) {
      parts.push([">.qvm-ar", "order:3;padding:" + pad + "px;" + (m.rtl ? "padding-right:0px;" : "padding-left:0px;") + (arrowW ? "min-width:" + arrowW + "px;" : "")]);
      parts.push([">.qvm-ar>.qvm-pic", pictureSize(a[18], a[19], a[20])]);
    } else if (arrowW > 0 && vertical && p.hasChild) {
      parts.push([">.qvm-ar", "order:3;width:" + arrowW + "px;padding:" + pad + "px;" + (m.rtl ? "padding-right:0px;" : "padding-left:0px;")]);
    }
    for (var i = 0; i < parts.length; i++) parts[i][1] = important(parts[i][1]);
    return lookClass(doc, parts);
  }

  function itemHtml(it, vertical, doc) {
    var a = it.a, m = it.menu, p = it.popup, type = num(a[0]);
    var href = link(m, a[7]);
    it.href = href;
    it.hasIcon = !!(str(a[11]) || str(a[12]));
    it.hasArrow = !!(it.child && (str(a[16]) || str(a[17])));
    var h = '<a class="qvm-item ' + itemLook(it, vertical, doc) + '" id="' + esc(m.name + "_" + it.id) + '" role="menuitem" tabindex="-1"';
    if (href) {
      h += ' href="' + esc(href) + '"';
      var t = str(a[8]).trim();
      if (t) h += ' target="' + esc(t) + '"';
    }
    if (str(a[10])) h += ' title="' + esc(str(a[10])) + '"';
    if (type === 2 || type === 0 && !str(a[1]).trim()) h += ' aria-label="' + esc(nameOf(it)) + '"';
    if (it.child) h += ' aria-haspopup="menu" aria-expanded="false"';
    h += ">";
    // the pictures beside the text (and the spaces kept for them) say nothing to a screen reader
    if (str(a[41]) || str(a[42])) h += '<span class="qvm-slot qvm-le" aria-hidden="true"></span>';
    if (it.hasIcon) h += '<span class="qvm-slot qvm-ic" aria-hidden="true">' + pictureHtml(m, a[11]) + "</span>";
    else if (Math.max(num(p.a[6]), 0) > 0 && vertical) h += '<span class="qvm-slot qvm-ic" aria-hidden="true"></span>';
    h += '<span class="qvm-tx">';
    if (type === 2) {
      var al = num(a[21]);
      h += pictureHtml(m, a[2], pictureSize(a[4], a[5], a[6]) + (al === 1 ? "margin-left:auto;margin-right:auto;" : al === 2 ? "margin-left:auto;" : m.rtl ? "margin-right:auto;" : ""));
    } else if (type !== 1) {
      var text = str(a[1]);
      h += /[\r\n]/.test(text) ? text.split(/\r\n|\n|\r/).map(esc).join("<br>") : esc(text);
    }
    h += "</span>";
    if (it.hasArrow) h += '<span class="qvm-slot qvm-ar" aria-hidden="true">' + pictureHtml(m, a[16]) + "</span>";
    else if (Math.max(num(p.a[7]), 0) > 0 && vertical && p.hasChild) h += '<span class="qvm-slot qvm-ar" aria-hidden="true"></span>';
    if (str(a[43]) || str(a[44])) h += '<span class="qvm-slot qvm-re" aria-hidden="true"></span>';
    return h + "</a>";
  }
  /* What a screen reader calls an item that shows no text: its tip, else its status text, else
     where it leads. */
  function nameOf(it) {
    var a = it.a, t = num(a[0]) === 0 ? str(a[1]).trim() : it.el ? it.el.textContent.trim() : "";
    return t || str(a[10]).trim() || str(a[9]).trim() || link(it.menu, a[7]);
  }

  /* The parts of a drawn item, found when first needed (most items are never hovered). */
  var findParts = (function findParts(it) {
    var P = {}, el = it.el;
    if (!el || it.sep) return P;
    for (var c = el.firstElementChild; c; c = c.nextElementSibling) {
      var cl = c.classList;
      if (cl.contains("qvm-tx")) { P.tx = c; if (num(it.a[0]) === 2) P.img = c.querySelector("img.qvm-pic"); }
      else if (cl.contains("qvm-ic")) { P.ic = c; P.icimg = c.firstElementChild; }
      else if (cl.contains("qvm-ar")) { P.ar = c; P.arimg = c.firstElementChild; }
      else if (cl.contains("qvm-le")) P.le = c;
      else if (cl.contains("qvm-re")) P.re = c;
    }
    return P;
  });

  /* Fills a popup's list (or its columns) with its items. */
  function fillItems(p, list, groups, vertical) {
    var doc = docOf(p), items = p.items, i, k;
    var boxes = groups || [list], texts = [];
    for (k = 0; k < boxes.length; k++) texts.push("");
    for (i = 0; i < items.length; i++) {
      var it = items[i];
      texts[groups ? Math.min(groups.length - 1, Math.floor(i / groups.per)) : 0] += it.sep ? separatorHtml(it, vertical) : itemHtml(it, vertical, doc);
    }
    for (k = 0; k < boxes.length; k++) boxes[k].insertAdjacentHTML("beforeend", texts[k]);
    i = 0;
    for (k = 0; k < boxes.length; k++) {
      for (var el = boxes[k].firstElementChild; el && i < items.length; el = el.nextElementSibling) {
        var o = items[i++];
        o.el = el;
        o._parts = null;
        el._qvItem = o;
      }
    }
    for (i = 0; i < items.length; i++) {
      var x = items[i];
      if (x.sep) continue;
      // HTML content goes into its own item, where markup that does not close cannot reach the next
      if (num(x.a[0]) === 1) {
        x.parts.tx.innerHTML = str(x.a[1]);
        if (!x.el.textContent.trim() && !x.el.querySelector("img[alt]:not([alt=''])")) x.el.setAttribute("aria-label", nameOf(x));
      }
      if (x.hl || x.opened || x.tabSelected || x.active) refresh(x);
    }
  }

  /* Draws one state of an item: 0 mouse out, 1 mouse over (also the highlight of the current page,
     which takes only the parts its option bits name). */
  var paint = (function paint(it, over, hlBits) {
    if (it.sep || !it.el) return;
    var a = it.a, m = it.menu, el = it.el, P = it.parts, st = el.style;
    var useOver = !!over, bits = hlBits || 0;
    function S(bit) { return useOver || (bits & (1 << bit)) !== 0; }
    // over the item's class, whose rules are important too
    function set(s, name, v) { s.setProperty(name, v, "important"); }
    set(st, "background-color", S(3) ? colour(a[25], a[26]) : colour(a[23], a[24]));
    var bg = img(m, S(4) ? a[28] : a[27]);
    set(st, "background-image", bg ? cssUrl(bg) : "none");
    set(st, "background-repeat", TILES[num(S(4) ? a[30] : a[29], 3)] || "repeat");
    var bc = str(S(5) ? a[34] : a[33]).trim();
    if (bc && num(a[31]) && num(a[32]) > 0) set(st, "border-color", bc);
    set(st, "color", S(1) ? colour(a[36]) : colour(a[35]));
    // an unusual font text keeps the font the item had
    var f = str(S(2) ? a[38] : a[37]).trim();
    if (f) set(st, "font", f);
    if (P.tx) set(P.tx.style, "text-decoration", decoration(S(2) ? a[40] : a[39]));
    function swapImg(im, o, v, bit) { if (!im) return; var u = img(m, S(bit) && str(v) ? v : o) || m.blank; if (u && im.getAttribute("src") !== u) im.src = u; }
    swapImg(P.icimg, a[11], a[12], 6);
    swapImg(P.img, a[2], a[3], 7);
    swapImg(P.arimg, a[16], a[17], 6);
    if (P.le) { var le = img(m, useOver && str(a[42]) ? a[42] : a[41]); set(P.le.style, "background-image", le ? cssUrl(le) : "none"); }
    if (P.re) { var re = img(m, useOver && str(a[44]) ? a[44] : a[43]); set(P.re.style, "background-image", re ? cssUrl(re) : "none"); }
  });

  var setActive = (function setActive(it, on) {
    if (!it || it.sep) return;
    it.active = on;
    refresh(it);
  });
  var refresh = (function refresh(it) {
    if (!it.el || it.sep) return;
    var m = it.menu;
    var hover = it.active && (!(m.clickBits & 5) || (m.clickBits & 2) || it.opened || it.focused);
    if (it.opened || it.tabSelected) hover = true;
    if (hover) paint(it, true);
    else if (it.hl) paint(it, false, it.hl);
    else paint(it, false);
  });

  /* ---------- the top level ---------- */

  function finish(m) {
    if (cur === m) cur = null;
    m.stack.length = 0;
    if (!m.root) return;
    // a popup whose items never ran (condition code) is no popup: no arrow, nothing to open
    if (!m.edit) for (var i = 0; i < m.items.length; i++) if (m.items[i].child && !itemCount(m.items[i].child)) m.items[i].child = null;
    if (m.cf) RT.need("qvcode.js", function () { if (RT.hooks.crossFrame) RT.hooks.crossFrame(m); });
    markHighlight(m);
    var bar = buildPopup(m.root);
    m.bar = bar;
    var place = m.anchor && m.anchor.parentNode ? m.anchor : null;
    var align = ["left", "center", "right"][num(m.a[7])] || "left";
    if (m.type === 0 || m.type === 4) {
      // the bar (and a Tab menu's band) in a column that places it by the menu's alignment: as a
      // box in a line of text, the bar made the browser lay out a line and load the page's font
      var wrap = mk(D, "div", "qvm-menu"), wide = m.width && /%$/.test(m.width) || m.type === 4;
      // (the alignment is the menu's left, centre or right, whichever way the page runs)
      wrap.style.cssText = "display:flex;flex-direction:column;align-items:flex-start;direction:ltr;text-align:" + align + ";";
      bar.style.display = "block";
      if (m.type === 4 && m.width) bar.style.width = /%$/.test(m.width) ? m.width : num(m.width) + "px";
      // a bar as wide as its items follows the alignment; a wider one is centred or stays left
      bar.style.alignSelf = wide ? (align === "center" ? "center" : m.type === 4 && !m.width ? "stretch" : "flex-start") :
        align === "center" ? "center" : align === "right" ? "flex-end" : "flex-start";
      bar.style.textAlign = "left";
      wrap.appendChild(bar);
      if (m.type === 4) buildTabBand(m, wrap);
      if (place) place.parentNode.insertBefore(wrap, place);
      else (D.body || D.documentElement).appendChild(wrap);
      m.wrap = wrap;
    } else {
      (D.body || D.documentElement).appendChild(bar);
      m.wrap = bar;
      if (m.type === 1) { bar.style.display = ""; placeFloat(m); watchFloat(m); }
    }
    rovingStart(m);
    // companions are fetched after the page has its menu, when the browser has time for it: not
    // in the way of the first hover
    afterFirstPaint(function () {
      overPictures(m.root);
      if (W.requestIdleCallback) W.requestIdleCallback(function () { usedEffects(m); }, { timeout: 500 });
      else usedEffects(m);
    });
    // also on the designer's canvas, whose page tells the user to right click: a context menu
    // that never showed there could not be edited there
    if (m.type === 3) D.addEventListener("contextmenu", function (e) {
      if (!RT.menus[m.name] || RT.menus[m.name] !== m) return;
      e.preventDefault();
      showAt(m, e.pageX, e.pageY, true);
    });
    if (m.hlPath && m.hlPath.length && m.type !== 4 && (m.hl & (1 << 27)) && !m.edit) {
      var path = m.hlPath;
      setTimeout(function () { for (var i = path.length - 1; i >= 0; i--) if (path[i].child) openPopup(path[i].child, false); }, 0);
    }
    if (RT.hooks.built) RT.hooks.built(m);
  }

  /* Work that can wait until the page is first drawn: it runs after the first frame, or at the load
     event when that comes first (a page in a tab that is not shown draws no frames). */
  var laterQueue = null;
  function afterFirstPaint(fn) {
    if (laterQueue === false) { setTimeout(fn, 0); return; }
    if (!laterQueue) {
      laterQueue = [];
      var run = function () {
        if (!laterQueue) return;
        var q = laterQueue;
        laterQueue = false;
        for (var i = 0; i < q.length; i++) {
          try { q[i](); } catch (e) { setTimeout(function () { throw e; }, 0); }
        }
      };
      var soon = function () { setTimeout(run, 0); };
      if (W.requestAnimationFrame && D.visibilityState !== "hidden") W.requestAnimationFrame(soon);
      // after the load event, not inside it: the page's load is not made to wait
      if (D.readyState === "complete") soon(); else W.addEventListener("load", soon);
    }
    laterQueue.push(fn);
  }

  function evalPos(expr) {
    expr = str(expr).trim();
    if (!expr) return 0;
    if (/^-?\d+(\.\d+)?$/.test(expr)) return num(expr);
    // the designer's own forms are read without evaluating anything (pages may forbid eval)
    var f = /^(qvgc[lt])\(\)\s*(?:\+\s*(-?\d+))?$/.exec(expr);
    if (f) return (f[1] === "qvgcl" ? scrollLeft() : scrollTop()) + num(f[2]);
    try { return num(new Function("return (" + expr + ");")()); } catch (e) { return 0; }
  }
  function placeFloat(m) {
    var vx = evalPos(m.a[5]) - scrollLeft(), vy = evalPos(m.a[6]) - scrollTop();
    if (/qvgc[lt]\(\)/.test(str(m.a[5]) + str(m.a[6]))) {
      // a menu that follows the scroll position could otherwise sit out of reach for good
      var r = m.bar.getBoundingClientRect(), de = D.documentElement;
      vx = Math.max(0, Math.min(vx, de.clientWidth - r.width));
      vy = Math.max(0, Math.min(vy, de.clientHeight - r.height));
    }
    position(m.bar, vx, vy);
  }
  function watchFloat(m) {
    if (!/qvgc[lt]\(\)/.test(str(m.a[5]) + str(m.a[6]))) return;
    var queued = false;
    function again() { queued = false; if (RT.menus[m.name] === m) placeFloat(m); }
    W.addEventListener("scroll", function () { if (!queued) { queued = true; (W.requestAnimationFrame || setTimeout)(again); } }, { passive: true });
    W.addEventListener("resize", again);
  }

  /* Puts an absolutely placed element at viewport coordinates, whatever its containing block is.
     at0: its rectangle while it stands at left 0, top 0, when the caller has measured it there. */
  var position = (function position(el, vx, vy, at0) {
    var r = at0;
    if (!r) { el.style.left = "0px"; el.style.top = "0px"; r = el.getBoundingClientRect(); }
    el.style.left = Math.round(vx - r.left) + "px";
    el.style.top = Math.round(vy - r.top) + "px";
  });

  function showAt(m, x, y, keepInside) {
    closeAll(m);
    var bar = m.bar;
    if (!bar) return;
    bar.style.display = "";
    var vx = num(x) - scrollLeft(), vy = num(y) - scrollTop();
    if (keepInside) {
      var r = bar.getBoundingClientRect(), vw = D.documentElement.clientWidth, vh = D.documentElement.clientHeight;
      if (vx + r.width > vw) vx = Math.max(0, vw - r.width);
      if (vy + r.height > vh) vy = Math.max(0, vh - r.height);
    }
    position(bar, vx, vy);
    m.shown = true;
    if (m.type === 3) {
      var first = firstItem(m.root);
      if (first) focusItem(first, false);
    }
  }
  function hideMenuNow(m) {
    closeAll(m);
    if (m.type === 2 || m.type === 3) { if (m.bar) m.bar.style.display = "none"; m.shown = false; }
  }

  /* A tab menu: the tabs on top, the chosen tab's popup as a band below them. */
  function buildTabBand(m, wrap) {
    var band = mk(D, "div", "qvm-tabband");
    css(band, { height: m.tabHeight + "px", position: "relative", overflow: "visible", textAlign: "left", alignSelf: "stretch" });
    if (m.width) css(band, { width: /%$/.test(m.width) ? m.width : num(m.width) + "px", alignSelf: "flex-start" });
    wrap.appendChild(band);
    m.band = band;
    var first = null, i, items = m.root.items;
    for (i = 0; i < items.length; i++) if (!items[i].sep) { first = first || items[i]; if (items[i].hl) { first = items[i]; break; } }
    if (m.hlPath && m.hlPath.length) first = m.hlPath[m.hlPath.length - 1];
    if (first) selectTab(first);
  }
  function selectTab(it) {
    var m = it.menu;
    if (m.tab === it) return;
    if (m.tab) { m.tab.tabSelected = false; m.tab.el && m.tab.el.setAttribute("aria-expanded", "false"); refresh(m.tab); }
    closeAll(m);
    m.tab = it;
    it.tabSelected = true;
    refresh(it);
    m.band.textContent = "";
    var p = it.child;
    if (p) {
      if (!p.el) buildPopup(p);
      css(p.el, { position: "static", display: "block", height: "100%" });
      m.band.appendChild(p.el);
      if (it.el) it.el.setAttribute("aria-expanded", "true");
    }
  }

  /* ---------- current-page highlighting ---------- */

  function pageKey(u, exact) {
    var s;
    try { s = new URL(u, W.location.href).href; } catch (e) { s = u; }
    s = s.replace(/#.*$/, "");
    return exact ? s : s.toLowerCase();
  }
  function markHighlight(m) {
    var bits = m.hl;
    if (!(bits & 1)) return;
    readAll(m);
    var exact = (bits & (1 << 25)) !== 0, here = pageKey(W.location.href, exact), found = null;
    for (var i = 0; i < m.items.length && !found; i++) {
      var it = m.items[i], h = it.sep ? "" : link(m, it.a[7]);
      if (h && !/^javascript:/i.test(h) && pageKey(h, exact) === here) found = it;
    }
    if (!found) return;
    var show = bits & 0xFE, levels = bits & (1 << 28) ? 1e9 : m.hlLevel, path = [], it2 = found;
    while (it2) { path.push(it2); it2 = it2.popup.owner; }
    m.hlPath = path;
    var count = bits & (1 << 26) ? Math.min(levels, path.length) : 1;
    for (i = 0; i < count; i++) path[i].hl = show;
    found.current = true;
    if (bits & (1 << 24)) { found.a = found.a.slice(); found.a[7] = ""; }
  }

  /* ---------- opening and closing ---------- */

  var firstItem = (function firstItem(p) { for (var i = 0; i < p.items.length; i++) if (!p.items[i].sep) return p.items[i]; return null; });

  var openPopup = (function openPopup(p, focusFirst) {
    var m = p.menu, owner = p.owner;
    if (!owner) return;
    if (m.type === 4 && p.level === 1) { selectTab(owner); if (focusFirst) focusItem(firstItem(p), true); return; }
    // close everything that is not on the way to p
    var keep = [], q = owner.popup;
    while (q) { keep.unshift(q); q = q.owner ? q.owner.popup : null; }
    closeFrom(m, keep.length > 0 ? keep[keep.length - 1].level + 1 : 1, p);
    if (m.open.indexOf(p) >= 0) { if (focusFirst) focusItem(firstItem(p), true); return; }
    if (RT.hooks.popupDoc) {
      var doc0 = RT.hooks.popupDoc(p);
      if (doc0 === false) return; // its frame is missing and the menu was told not to show it here
      p.doc = doc0 || null;
    }
    if (!p.el || p.el.ownerDocument !== docOf(p)) { if (p.el && p.el.parentNode) p.el.parentNode.removeChild(p.el); p.el = null; buildPopup(p); }
    var doc = docOf(p);
    if (p.el.parentNode !== doc.body) (doc.body || doc.documentElement).appendChild(p.el);
    p.el.style.display = "";
    owner.opened = true;
    if (owner.el) owner.el.setAttribute("aria-expanded", "true");
    refresh(owner);
    m.open.push(p);
    place(p);
    hideWindowed(m, p);
    effect(p, true);
    if (focusFirst) focusItem(firstItem(p), true);
    if (RT.hooks.opened) RT.hooks.opened(p);
  });

  var closePopup = (function closePopup(p, now) {
    var m = p.menu, i = m.open.indexOf(p);
    if (i < 0) return;
    m.open.splice(i, 1);
    if (p.owner) {
      p.owner.opened = false;
      if (p.owner.el) p.owner.el.setAttribute("aria-expanded", "false");
      refresh(p.owner);
    }
    for (var k = 0; k < p.items.length; k++) if (p.items[k].active) setActive(p.items[k], false);
    restoreWindowed(m, p);
    if (now || !p.el) { if (p.el) p.el.style.display = "none"; return; }
    effect(p, false);
  });

  var closeFrom = (function closeFrom(m, level, except) {
    for (var i = m.open.length - 1; i >= 0; i--) {
      var p = m.open[i];
      if (p.level >= level && p !== except) closePopup(p);
    }
  });
  function closeAll(m, now) {
    cancelShow(m);
    clearTimeout(m.timers.hide);
    for (var i = m.open.length - 1; i >= 0; i--) closePopup(m.open[i], now);
    for (i = 0; i < m.root.items.length; i++) if (m.root.items[i].active) setActive(m.root.items[i], false);
    m.clickArmed = false;
  }

  /* The side a popup opens to from its owner item: 1 left, 2 right, 3 up, 4 down. A right-to-left
     menu opens its popups to the left where the menu says right, and the other way round. */
  var openingDir = (function openingDir(p) {
    var m = p.menu, dir = num(p.a[1], 2);
    if (m.type === 3 && p.owner.popup === m.root && dir === 4 && isVertical(m.root)) dir = 2;
    return m.rtl && (dir === 1 || dir === 2) ? 3 - dir : dir;
  });

  /* Where a popup opens: beside its owner item, or below or above it, as its direction says; on the
     other side when that one has no room; and always inside the window. It is never wider than the
     window (its texts wrap) and never covers the item that owns it: one that fits beside the item
     on neither side drops below (or above) the item, over the item's own popup, and one longer
     than the room left scrolls within that room. */
  var place = (function place(p) {
    var el = p.el, a = p.a, m = p.menu, doc = docOf(p), de = doc.documentElement, vertical = isVertical(p);
    // measured at the corner, where the window's edge cannot squeeze it; every write comes before
    // the first read, so that the popup costs one layout
    el.style.maxHeight = ""; el.style.maxWidth = ""; el.style.left = "0px"; el.style.top = "0px";
    if (p.fit) { p.fit = false; el.classList.remove("qvm-fit"); }
    unscroll(p);
    var r = el.getBoundingClientRect(), vw = de.clientWidth, vh = de.clientHeight;
    m.openSize = W.innerWidth + "x" + W.innerHeight;
    if (vertical && r.width > vw) {
      p.fit = true;
      el.classList.add("qvm-fit");
      el.style.maxWidth = vw + "px";
      r = el.getBoundingClientRect(); vw = de.clientWidth; vh = de.clientHeight;
    }
    var sc = m.scroll[vertical ? 1 : 0];
    var most = sc && (num(sc[20]) & 1) ? Math.max(1, num(sc[21], 200)) : Infinity;
    if (!vertical && r.width > Math.min(most, vw)) r = scrollWithin(p, false, Math.min(most, vw));
    if (RT.hooks.placePopup) {
      if (vertical && r.height > Math.min(most, vh)) r = scrollWithin(p, true, Math.min(most, vh));
      var at = RT.hooks.placePopup(p, r.width, r.height);
      if (at) { position(el, at.x, at.y, r); return; }
    }
    var o = p.owner.el.getBoundingClientRect(), c = across(p.owner.popup, o), dx = num(a[2]), dy = num(a[3]);
    var dir = openingDir(p), w = r.width, h = r.height, x = 0, y = 0, drop = false;
    if (dir === 1 || dir === 2) {
      var right = c.right + dx, left = c.left - dx - w, fitsR = right + w <= vw, fitsL = left >= 0;
      var side = dir === 2 ? (fitsR ? 2 : fitsL ? 1 : 0) : fitsL ? 1 : fitsR ? 2 : 0;
      if (side) {
        if (vertical && h > Math.min(most, vh)) { r = scrollWithin(p, true, Math.min(most, vh)); h = r.height; }
        x = side === 2 ? right : left;
        y = o.top + dy;
        dir = side;
      } else {
        // towards the side it should have opened to, as far as the window lets it
        drop = true;
        x = dir === 2 ? vw - w : 0;
        dir = 4;
        c = o;
      }
    }
    if (dir === 3 || dir === 4) {
      var below = vh - (c.bottom + dy), above = c.top - dy;
      var down = dir === 4 ? h <= below || h > above && below >= above : !(h <= above) && (h <= below || below > above);
      var room = Math.min(most, down ? below : above);
      if (vertical && h > room) { r = scrollWithin(p, true, room); w = r.width; h = r.height; }
      y = down ? c.bottom + dy : c.top - dy - h;
      if (!drop) x = m.rtl ? o.right - dx - w : o.left + dx;
      dir = down ? 4 : 3;
    }
    p.dir = dir;
    position(el, Math.max(0, Math.min(x, vw - w)), Math.max(0, Math.min(y, vh - h)), r);
  });
  /* The popup scrolled within limit pixels along its length, measured again at the corner. */
  function scrollWithin(p, vertical, limit) {
    scrollable(p, vertical, Math.max(1, limit));
    return p.el.getBoundingClientRect();
  }
  /* The owner item's rectangle, as wide (or as high) as its whole popup when that popup has several
     columns (or rows): a popup opened from one column opens beside all of them. */
  function across(q, o) {
    if (!q.cols) return o;
    var f = q.cols[0].getBoundingClientRect(), l = q.cols[q.cols.length - 1].getBoundingClientRect();
    if (isVertical(q)) return { left: Math.min(f.left, l.left), right: Math.max(f.right, l.right), top: o.top, bottom: o.bottom };
    return { left: o.left, right: o.right, top: Math.min(f.top, l.top), bottom: Math.max(f.bottom, l.bottom) };
  }

  /* ---------- long popups ---------- */

  var unscroll = (function unscroll(p) {
    if (!p.scrolling) return;
    p.scrolling = false;
    p.view.style.maxHeight = ""; p.view.style.maxWidth = ""; p.view.style.overflow = "hidden";
    if (p.arrows) { p.arrows[0].style.display = "none"; p.arrows[1].style.display = "none"; }
  });
  function scrollable(p, vertical, limit) {
    var m = p.menu, sc = m.scroll[vertical ? 1 : 0], view = p.view;
    p.scrolling = true;
    view.scrollTop = 0; view.scrollLeft = 0;
    if (!sc || !sw("QVM_SCROLL")) {
      // no scroll arrows wanted: the popup still fits the window and scrolls natively
      css(view, vertical ? { maxHeight: (limit - 2 * num(p.a[21])) + "px", overflowY: "auto" } : { maxWidth: (limit - 2 * num(p.a[21])) + "px", overflowX: "auto" });
      return;
    }
    sc = fill(sc, DEF_SC);
    if (!p.arrows) p.arrows = [arrow(p, sc, vertical, 0), arrow(p, sc, vertical, 1)];
    var first = p.arrows[0], last = p.arrows[1];
    first.style.display = last.style.display = "flex";
    var host = view.parentNode;
    // in a surround the arrows scroll with the list, inside the frame
    if (host.classList && host.classList.contains("qvm-deco")) host = framedList(p, host, view, vertical);
    host.insertBefore(first, view);
    if (view.nextSibling) host.insertBefore(last, view.nextSibling); else host.appendChild(last);
    // the arrows stay on their own sides (the left one scrolls to the left) in a right-to-left popup too
    if (!vertical) { host.style.display = "flex"; host.style.flexDirection = m.rtl ? "row-reverse" : "row"; }
    var extra = vertical ? first.offsetHeight + last.offsetHeight : first.offsetWidth + last.offsetWidth;
    if (p.frame) extra += vertical ? p.frame[0] + p.frame[2] : p.frame[1] + p.frame[3];
    var border = 2 * num(p.a[21]);
    if (vertical) view.style.maxHeight = Math.max(20, limit - extra - border) + "px";
    else view.style.maxWidth = Math.max(20, limit - extra - border) + "px";
    updateArrows(p);
  }
  /* The middle of a surround's frame, where the list lies with its arrows before and after it. */
  function framedList(p, deco, view, vertical) {
    var mid = mk(docOf(p), "div", "qvm-frame");
    css(mid, { gridColumn: "2", gridRow: "2", display: "flex", flexDirection: vertical ? "column" : "row" });
    deco.insertBefore(mid, view);
    mid.appendChild(view);
    return mid;
  }
  function arrow(p, sc, vertical, which) {
    var m = p.menu, doc = docOf(p), el = mk(doc, "div", "qvm-scroll");
    var o = which ? 15 : 10;
    el.setAttribute("aria-hidden", "true");
    css(el, { alignItems: "center", justifyContent: "center", cursor: "default" });
    cssImportant(el, borderCss(sc[6], sc[7], sc[8]));
    cssImportant(el, { boxSizing: "border-box" });
    if (vertical) el.style.minHeight = "12px"; else el.style.minWidth = "12px";
    // the arrow's picture while it can scroll, and while it cannot (at its end of the list)
    var im = picture(doc, m, sc[o], sc[o + 2], sc[o + 3], sc[o + 4]);
    if (!img(m, sc[o]) && !img(m, sc[o + 1])) cssImportant(im, { display: "none" });
    el.appendChild(im);
    el._qvPics = [img(m, sc[o]) || m.blank, img(m, sc[o + 1])];
    el._qvImg = im;
    function state(over) {
      cssImportant(el, { backgroundColor: colour(over ? sc[1] : sc[0]) });
      bgImage(el, m, over ? sc[3] : sc[2], over ? sc[5] : sc[4]);
      if (num(sc[7]) > 0 && num(sc[6])) cssImportant(el, { borderColor: str(over ? sc[9] : sc[8]) });
    }
    state(false);
    var timer = null;
    function step() {
      var v = p.view, k = which ? 1 : -1;
      if (vertical) v.scrollTop += k * 6; else v.scrollLeft += k * 6;
      updateArrows(p);
    }
    el.addEventListener("pointerenter", function () { state(true); clearInterval(timer); timer = setInterval(step, 16); });
    el.addEventListener("pointerleave", function () { state(false); clearInterval(timer); });
    el.addEventListener("pointerdown", function (e) { e.preventDefault(); step(); });
    p.view.addEventListener("wheel", function (e) {
      if (!p.scrolling) return;
      e.preventDefault();
      if (vertical) p.view.scrollTop += e.deltaY; else p.view.scrollLeft += e.deltaY || e.deltaX;
      updateArrows(p);
    }, { passive: false });
    return el;
  }
  function updateArrows(p) {
    if (!p.arrows) return;
    var v = p.view, vertical = isVertical(p);
    var max = vertical ? v.scrollHeight - v.clientHeight : v.scrollWidth - v.clientWidth;
    // how far from its left end: a right-to-left list starts at its right end, at offset 0
    var pos = vertical ? v.scrollTop : v.scrollLeft + (p.menu.rtl ? max : 0);
    arrowState(p.arrows[0], pos > 0);
    arrowState(p.arrows[1], pos < max - 1);
  }
  /* An arrow that cannot scroll shows its disabled picture, or is dimmed when it has none. */
  function arrowState(el, can) {
    var pics = el._qvPics, u = can || !pics[1] ? pics[0] : pics[1];
    if (u && el._qvImg.getAttribute("src") !== u) el._qvImg.src = u;
    el.style.opacity = can || pics[1] ? "1" : "0.4";
  }
  function reveal(it) {
    var p = it.popup;
    if (!p.scrolling || !it.el) return;
    var v = p.view, r = it.el.getBoundingClientRect(), vr = v.getBoundingClientRect();
    if (isVertical(p)) { if (r.top < vr.top) v.scrollTop -= vr.top - r.top; else if (r.bottom > vr.bottom) v.scrollTop += r.bottom - vr.bottom; }
    else { if (r.left < vr.left) v.scrollLeft -= vr.left - r.left; else if (r.right > vr.right) v.scrollLeft += r.right - vr.right; }
    updateArrows(p);
  }

  /* ---------- windowed elements under popups ---------- */

  var hideWindowed = (function hideWindowed(m, p) {
    if (!(m.hideSel || m.hideObj || m.hideFrm)) return;
    var sel = [];
    if (m.hideSel) sel.push("select");
    if (m.hideObj) sel.push("object", "embed");
    if (m.hideFrm) sel.push("iframe");
    var doc = docOf(p), els = doc.querySelectorAll(sel.join(","));
    p.hid = [];
    if (!els.length) return;
    var r = p.el.getBoundingClientRect();
    for (var i = 0; i < els.length; i++) {
      var e = els[i];
      if (e.closest && e.closest(".qvm-popup,.qvm-bar")) continue;
      var q = e.getBoundingClientRect();
      if (q.right > r.left && q.left < r.right && q.bottom > r.top && q.top < r.bottom && e.style.visibility !== "hidden") {
        p.hid.push([e, e.style.visibility]);
        e.style.visibility = "hidden";
      }
    }
  });
  function restoreWindowed(m, p) {
    if (!p.hid) return;
    for (var i = 0; i < p.hid.length; i++) p.hid[i][0].style.visibility = p.hid[i][1];
    p.hid = null;
  }

  /* ---------- effects ---------- */

  var reducedMotion = (function reducedMotion() {
    try { return W.matchMedia && W.matchMedia("(prefers-reduced-motion: reduce)").matches; } catch (e) { return false; }
  });
  var parseEffect = (function parseEffect(filter, speed, trans) {
    filter = str(filter);
    var dur = (110 - Math.max(10, Math.min(100, num(speed, 50)))) * 10;
    var md = /Duration=([\d.]+)/i.exec(filter);
    if (md) dur = Math.round(num(md[1]) * 1000);
    var q = /qvEffect\(\\?["']?(\w+)/.exec(filter);
    if (q) return { name: q[1].toLowerCase(), dur: dur, params: {} };
    var n = /Microsoft\.(\w+)\s*\(([^)]*)\)/i.exec(filter);
    if (n) {
      var params = {};
      n[2].replace(/(\w+)\s*=\s*([^,]*)/g, function (_, k, v) { params[k.toLowerCase()] = v.trim().toLowerCase(); });
      return { name: n[1].toLowerCase(), dur: dur, params: params };
    }
    if (/revealTrans/i.test(filter)) return { name: "reveal", dur: dur, params: { transition: String(num(trans, 23)) } };
    if (!filter.trim() || /^normal$/i.test(filter.trim())) return null;
    return { name: "fade", dur: dur, params: {} };
  });
  RT.parseEffect = parseEffect;

  /* Plays an effect on an element; when done (or at once without one) calls done. */
  var play = (function play(el, fx, show, ctx, done) {
    if (!fx || !el.animate || reducedMotion()) { if (done) done(); return null; }
    if (fx.name === "slip" && !sw("QVM_SLIP")) fx = { name: "fade", dur: fx.dur, params: {} };
    var impl = RT.effects[fx.name] || RT.effects.fade;
    var frames = impl(el, fx, show, ctx || {});
    if (!frames) { if (done) done(); return null; }
    var anim = frames.play ? frames : el.animate(frames, { duration: Math.max(1, fx.dur), easing: "ease-out", fill: "none" });
    anim.onfinish = anim.oncancel = function () { if (done) done(); };
    return anim;
  });
  RT.play = play;
  RT.effects.fade = function (el, fx, show) { return show ? [{ opacity: 0 }, { opacity: el.style.opacity || 1 }] : [{ opacity: el.style.opacity || 1 }, { opacity: 0 }]; };

  var effect = (function effect(p, show) {
    var el = p.el, a = p.a;
    if (p.anim) { try { p.anim.cancel(); } catch (e) { /* already finished */ } p.anim = null; }
    var fx = sw("QVM_FILTER") && !p.menu.edit ? parseEffect(show ? a[9] : a[11], a[13], show ? a[10] : a[12]) : null;
    var ctx = { dir: p.dir || num(a[1], 2), owner: p.owner && p.owner.el, doc: docOf(p) };
    // a cancelled animation reports later; only the latest one may touch the popup
    var run = p.run = (p.run || 0) + 1;
    if (show) { el.style.visibility = ""; p.anim = play(el, fx, true, ctx, function () { if (p.run === run) p.anim = null; }); return; }
    if (!fx) { el.style.display = "none"; return; }
    p.anim = play(el, fx, false, ctx, function () {
      if (p.run !== run) return;
      p.anim = null;
      if (p.menu.open.indexOf(p) < 0) el.style.display = "none";
    });
  });

  var EFFECT_FILES = { slip: "qveffslip.js", rect: "qveffrect.js" };
  function usedEffects(m) {
    if (!sw("QVM_FILTER") || m.edit) return;
    var need = {}, seen = Object.create(null);
    // popups of qvm_calls not read yet are looked at too, when their texts name an effect at all
    for (var s = 0; s < m.sources.length; s++) {
      if (!/Microsoft\.|revealTrans|qvEffect/i.test(m.sources[s].lists)) continue;
      for (var pn in m.sources[s].popupAt) popupNum(m, +pn);
    }
    for (var id in m.popups) {
      var p = m.popups[id];
      for (var k = 9; k <= 11; k += 2) {
        // most menus use one or two effects, or none (an empty filter)
        var f = at(p, k);
        if (!f || seen[f]) continue;
        seen[f] = 1;
        var fx = parseEffect(f, 50, -2);
        if (fx && fx.name !== "fade") need[EFFECT_FILES[fx.name] || "qveffie.js"] = 1;
      }
    }
    for (var file in need) RT.need(file);
  }

  /* Loads a companion file of this folder once; callbacks run when it has run. */
  RT.need = function (file, cb) {
    var c = RT.companions[file];
    if (c && c.done) { if (cb) cb(); return; }
    if (!c) {
      c = RT.companions[file] = { done: false, waiting: [] };
      var base = RT.base || (function () {
        var m = null; for (var k in RT.menus) m = RT.menus[k];
        return m && m.version < 900 ? str(m.a[23]) : "";
      })();
      var s = D.createElement("script");
      s.src = base + file;
      s.async = true;
      s.onload = s.onerror = function () { c.done = true; var w = c.waiting; c.waiting = []; for (var i = 0; i < w.length; i++) w[i](); };
      (D.head || D.documentElement).appendChild(s);
    }
    if (cb) c.waiting.push(cb);
  };

  /* ---------- events ---------- */

  var itemOf = (function itemOf(node) {
    while (node && node.nodeType === 1) { if (node._qvItem) return node._qvItem; if (node._qvMenu) return null; node = node.parentNode; }
    return null;
  });
  var insideMenu = (function insideMenu(m, node) {
    while (node) { if (node._qvMenu === m) return true; node = node.parentNode; }
    return false;
  });

  function wire(el, m) {
    el.addEventListener("pointerover", function (e) {
      clearTimeout(m.timers.hide);
      if (e.pointerType === "touch") return;
      track(m, e);
      var it = itemOf(e.target);
      if (it && !it.sep && !it.hovered) hover(it);
    });
    el.addEventListener("pointerout", function (e) {
      if (e.pointerType === "touch") return;
      var it = itemOf(e.target), to = itemOf(e.relatedTarget);
      if (it && to !== it) leave(it);
      if (!insideMenu(m, e.relatedTarget)) armHide(m);
    });
    el.addEventListener("mousemove", function (e) {
      track(m, e);
      if (m.aim) { if (heading(m, m.aimAt)) restAim(m); else takeOver(m); }
      if (m.timers.now) showNow(m);
    });
    el.addEventListener("pointerdown", function (e) { m.lastPointer = e.pointerType; });
    el.addEventListener("click", function (e) { var it = itemOf(e.target); if (it && !it.sep) activate(it, e); });
    el.addEventListener("keydown", function (e) { keys(m, e); });
    el.addEventListener("focusin", function (e) {
      var it = itemOf(e.target);
      if (!it || it.sep) return;
      clearTimeout(m.timers.hide);
      it.focused = true;
      rovingSet(it);
      setActive(it, true);
    });
    el.addEventListener("focusout", function (e) {
      var it = itemOf(e.target);
      if (it) { it.focused = false; if (!it.hovered) setActive(it, false); }
      var to = e.relatedTarget;
      if (!to || !insideMenu(m, to)) { if (m.open.length && !m.edit) armHide(m, 0); }
    });
    if (!m.docWired) {
      m.docWired = [];
    }
    var doc = el.ownerDocument;
    if (m.docWired.indexOf(doc) < 0) {
      m.docWired.push(doc);
      doc.addEventListener("pointerdown", function (e) {
        if (RT.menus[m.name] !== m || insideMenu(m, e.target)) return;
        if (m.open.length) closeAll(m, true);
        if ((m.type === 3) && m.shown && e.button !== 2) hideMenuNow(m);
      }, true);
    }
  }

  function showDelay(it) { return isVertical(it.popup) ? it.menu.delayV : it.menu.delayH; }
  function needsClick(it) {
    var m = it.menu;
    if (m.type === 4 && it.popup === m.root) return m.tabSelect === 1;
    if (m.clickBits & 4) return true;
    if (m.clickBits & 1) return !m.clickArmed;
    return false;
  }

  var hover = (function hover(it) {
    var m = it.menu;
    it.hovered = true;
    setActive(it, true);
    if (str(it.a[9])) try { W.status = str(it.a[9]); } catch (e) { /* status bar texts are not always writable */ }
    cancelShow(m);
    var p = it.popup;
    // leaving a branch: popups below this item's popup that are not its own close
    if (m.type === 4 && p === m.root) {
      if (m.tabSelect === 2 && it.child) m.timers.show = setTimeout(function () { selectTab(it); }, showDelay(it));
      return;
    }
    if (needsClick(it)) return;
    if (!aimedAt(it)) arm(it);
  });
  /* Opens the item's popup after its delay, or closes the popups of the items next to it. */
  var arm = (function arm(it) {
    var m = it.menu, p = it.popup;
    var delay = it.child ? showDelay(it) : Math.min(showDelay(it), 150);
    function show() {
      if (!it.hovered) return;
      closeFrom(m, p.level + 1, it.child);
      if (it.child) openPopup(it.child, false);
    }
    // without a delay the popup opens while the browser handles the pointer's move, once the move
    // has reached the page (its last event, mousemove): it is drawn in the same frame as the pointer
    // over its item. A move that brings no mouse events opens it before the next frame.
    if (delay <= 0) {
      m.timers.now = show;
      (W.requestAnimationFrame || setTimeout)(function () { if (m.timers.now === show) showNow(m); });
    } else m.timers.show = setTimeout(show, delay);
  });
  var showNow = (function showNow(m) { var f = m.timers.now; m.timers.now = null; if (f) f(); });
  var cancelShow = (function cancelShow(m) { clearTimeout(m.timers.show); m.timers.now = null; clearTimeout(m.timers.aim); m.aim = null; });

  /* Reaching an open popup: on its way from an item to the popup the item opened, the pointer may
     cross the items next to it. Such an item takes over (closes that popup, opens its own) only once
     the pointer rests on it or no longer heads for the open popup, and at the latest after the
     menu's hide delay, as if the pointer had left the popup. */
  var AIM_REST = 300, AIM_SLACK = 20;
  // the pointer's last positions over the menu, x and y in turn, oldest first
  var track = (function track(m, e) {
    var t = m.trail || (m.trail = []), n = t.length;
    if (n && t[n - 2] === e.clientX && t[n - 1] === e.clientY) return;
    t.push(e.clientX, e.clientY);
    if (n >= 8) t.splice(0, 2);
  });
  var aimedAt = (function aimedAt(it) {
    var m = it.menu, q = null;
    for (var i = 0; i < m.open.length; i++) { var o = m.open[i].owner; if (o && o !== it && o.popup === it.popup) q = m.open[i]; }
    if (!q || !q.el || docOf(q) !== docOf(it.popup) || !heading(m, q)) return false;
    m.aim = it;
    m.aimAt = q;
    m.aimEnd = m.hideSub ? Date.now() + m.delayHide : Infinity;
    restAim(m);
    return true;
  });
  function restAim(m) {
    clearTimeout(m.timers.aim);
    var left = m.aimEnd - Date.now();
    if (left <= 0) takeOver(m);
    else m.timers.aim = setTimeout(function () { takeOver(m); }, Math.min(AIM_REST, left));
  }
  function takeOver(m) {
    var it = m.aim;
    clearTimeout(m.timers.aim);
    m.aim = null;
    if (it && it.hovered) arm(it);
  }
  /* Whether the pointer heads into popup q: its newest position lies in the triangle between its
     oldest one and what it sees of q, the edge that faces it (a little longer) or, from beyond a
     corner, the diagonal between the two corners beside that one. */
  var heading = (function heading(m, q) {
    var t = m.trail, n = t ? t.length : 0;
    if (n < 4) return false;
    var x0 = t[0], y0 = t[1], x = t[n - 2], y = t[n - 1], r = q.el.getBoundingClientRect(), g = AIM_SLACK, ax, ay, bx, by;
    var left = x <= r.left, right = x >= r.right, above = y <= r.top, below = y >= r.bottom;
    if ((left || right) && (above || below)) {
      ax = right ? r.left : r.right; ay = above ? r.top : r.bottom;
      bx = right ? r.right : r.left; by = above ? r.bottom : r.top;
    }
    else if (left || right) { ax = bx = left ? r.left : r.right; ay = r.top - g; by = r.bottom + g; }
    else if (above || below) { ay = by = above ? r.top : r.bottom; ax = r.left - g; bx = r.right + g; }
    else return true;
    var d1 = cross(x0, y0, ax, ay, x, y), d2 = cross(ax, ay, bx, by, x, y), d3 = cross(bx, by, x0, y0, x, y);
    return d1 >= 0 && d2 >= 0 && d3 >= 0 || d1 <= 0 && d2 <= 0 && d3 <= 0;
  });
  function cross(ax, ay, bx, by, px, py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }
  var leave = (function leave(it) {
    it.hovered = false;
    if (!it.focused) setActive(it, false);
    if (str(it.a[9])) try { W.status = ""; } catch (e) { /* see above */ }
  });
  function armHide(m, delay) {
    if (m.edit) return;
    clearTimeout(m.timers.hide);
    cancelShow(m);
    if (!m.hideSub && delay === undefined) return;
    m.timers.hide = setTimeout(function () {
      closeAll(m);
      if (m.type === 3 && m.shown) hideMenuNow(m);
    }, delay === undefined ? m.delayHide : delay);
  }

  function activate(it, e) {
    var m = it.menu;
    if (m.edit && RT.hooks.editClick) { e.preventDefault(); RT.hooks.editClick(it, e); return; }
    var touch = m.lastPointer === "touch" || m.lastPointer === "pen";
    m.lastPointer = "";
    if (m.type === 4 && it.popup === m.root && it.child) {
      if (m.tab !== it) { selectTab(it); if (it.href) e.preventDefault(); return; }
      return; // a second click on the chosen tab follows its link
    }
    if (it.child && (touch || needsClick(it) || e.detail === 0 && !it.opened) && !it.opened) {
      e.preventDefault();
      m.clickArmed = true;
      cancelShow(m);
      openPopup(it.child, e.detail === 0);
      return;
    }
    if (!it.href) {
      if (it.child && !it.opened) openPopup(it.child, e.detail === 0);
      return;
    }
    // the link is followed by the browser; menus shown on demand go away
    setTimeout(function () { closeAll(m, true); if (m.type === 3) hideMenuNow(m); }, 0);
  }

  /* ---------- keyboard ---------- */

  function rovingStart(m) {
    var f = null;
    if (m.hlPath && m.hlPath.length) f = m.hlPath[m.hlPath.length - 1];
    if (!f || f.popup !== m.root) f = firstItem(m.root);
    if (f && f.el) { f.el.tabIndex = 0; m.roving = f; }
  }
  function rovingSet(it) {
    var m = it.menu;
    if (it.popup !== m.root) return;
    if (m.roving && m.roving.el) m.roving.el.tabIndex = -1;
    m.roving = it;
    it.el.tabIndex = 0;
  }
  function focusItem(it, fromKey) {
    if (!it || !it.el) return;
    try { it.el.focus({ preventScroll: true }); } catch (e) { it.el.focus(); }
    reveal(it);
  }
  function siblings(it) {
    var r = [];
    for (var i = 0; i < it.popup.items.length; i++) if (!it.popup.items[i].sep) r.push(it.popup.items[i]);
    return r;
  }
  function move(it, k) {
    var s = siblings(it), i = s.indexOf(it);
    var n = s[(i + k + s.length) % s.length];
    if (n) { leave(it); focusItem(n, true); }
    return n;
  }

  var SIDE_KEY = ["", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"];
  var BACK_KEY = { ArrowLeft: "ArrowRight", ArrowRight: "ArrowLeft", ArrowUp: "ArrowDown", ArrowDown: "ArrowUp" };
  /* The arrow key pointing from q's owner item to q, where q shows (or is to open), when that is
     across the owner's popup; else fallback. */
  function towards(q, fallback) {
    var dir = q.dir && q.menu.open.indexOf(q) >= 0 ? q.dir : openingDir(q);
    return (isVertical(q.owner.popup) ? dir <= 2 : dir >= 3) ? SIDE_KEY[dir] : fallback;
  }

  function keys(m, e) {
    var it = itemOf(e.target);
    if (!it || it.sep || m.edit && RT.hooks.editKey && RT.hooks.editKey(it, e)) return;
    var p = it.popup, vertical = isVertical(p), parent = p.owner, k = e.key, handled = true;
    // left and right as the visitor sees them: a right-to-left menu runs its rows from the right
    var fwd = m.rtl ? "ArrowLeft" : "ArrowRight", back = m.rtl ? "ArrowRight" : "ArrowLeft";
    var next = vertical ? "ArrowDown" : fwd, prev = vertical ? "ArrowUp" : back;
    // the key pointing from an item to its popup opens it, the opposite one goes back
    var into = it.child ? towards(it.child, vertical ? fwd : "ArrowDown") : "";
    var out = parent ? BACK_KEY[towards(p, isVertical(parent.popup) ? fwd : "ArrowDown")] : "";
    if (k === next) move(it, 1);
    else if (k === prev) move(it, -1);
    else if (k === "Home") focusItem(siblings(it)[0], true);
    else if (k === "End") { var s = siblings(it); focusItem(s[s.length - 1], true); }
    else if (k === into && it.child) { m.clickArmed = true; openPopup(it.child, true); }
    else if (k === "Enter" || k === " ") {
      if (it.child && !it.opened) { m.clickArmed = true; openPopup(it.child, true); }
      else if (it.el.href) it.el.click();
      else if (it.child) focusItem(firstItem(it.child), true);
    }
    else if (k === "Escape" || k === out && parent) {
      if (parent) {
        var pp = parent.popup;
        closePopup(p, k === "Escape");
        if (k === out && !isVertical(pp) && pp === m.root && k !== "Escape") {
          // from a dropdown of a horizontal bar, left and right walk along the bar
          var n2 = move(parent, -1);
          if (n2 && n2.child) openPopup(n2.child, true);
        } else focusItem(parent, true);
      } else if (k === "Escape") {
        closeAll(m, true);
        if (m.type === 3 || m.type === 2) hideMenuNow(m);
        else if (it.focused) setActive(it, true); // the focus stays on the item, and shows
      } else handled = false;
    }
    else if (vertical && parent && !isVertical(parent.popup) && parent.popup === m.root && (k === "ArrowRight" || k === "ArrowLeft")) {
      closePopup(p, true);
      var n3 = move(parent, k === fwd ? 1 : -1);
      if (n3 && n3.child) openPopup(n3.child, true);
    }
    else if (k === "Tab") { closeAll(m, true); handled = false; }
    else handled = false;
    if (handled) { e.preventDefault(); e.stopPropagation(); }
  }

  /* ---------- leaving the page, and re-running ---------- */

  function destroy(m) {
    try { closeAll(m, true); } catch (e) { /* half-built menu */ }
    for (var id in m.popups) { var p = m.popups[id]; if (p.el && p.el.parentNode && p !== m.root) p.el.parentNode.removeChild(p.el); }
    if (m.wrap && m.wrap.parentNode) m.wrap.parentNode.removeChild(m.wrap);
    var i = RT.list.indexOf(m);
    if (i >= 0) RT.list.splice(i, 1);
  }

  /* ---------- the calls ---------- */

  W.qvm_bm = function (a) { begin(a, false); };
  // a page holds thousands of these calls: they do no more than record what they are given
  function key(v) { return typeof v === "string" ? v : str(v); }
  function openPopupCall(m, id, lead, base) { m.stack.push(addPopup(m, topPopup(m), id, lead, base)); }
  W.qvm_bp = function (id, a) { if (cur) openPopupCall(cur, key(id), Array.isArray(a) ? a : [], null); };
  W.qvm_bpx = function (id, ref, lead) { if (cur) openPopupCall(cur, key(id), Array.isArray(lead) ? lead : [], popupById(cur, key(ref))); };
  W.qvm_ai = function (id, a, w, h) { if (cur) addItem(cur, topPopup(cur), key(id), -1, Array.isArray(a) ? a : [], null, w, h); };
  W.qvm_aix = function (id, ref, lead, w, h) { if (cur) addItem(cur, topPopup(cur), key(id), -1, Array.isArray(lead) ? lead : [], itemById(cur, key(ref)), w, h); };
  // an earlier call named by its id, also one of qvm_calls (a page changed by hand may mix both)
  function popupById(m, id) {
    var p = m.popups[id], n = /^p(\d+)$/.exec(id);
    return p || (n ? popupNum(m, +n[1]) : null);
  }
  function itemById(m, id) {
    var it = m.itemsById.get(id), n = /^p(\d+)i(\d+)$/.exec(id);
    return it || (n ? itemNum(m, +n[1], +n[2]) : null);
  }

  /* Many calls in one, as large menus are written: the browser reads three strings far faster than
     the same calls as script, and the argument lists are read only for what is drawn. kinds holds
     one character a call: "0" qvm_bp, "1" qvm_bpx, "2" qvm_ai, "3" qvm_aix, "4" qvm_ep, "5" qvm_mc,
     "6" and "7" qvm_ai and qvm_aix of a separator, "8" and "9" qvm_ai and qvm_aix with a size.
     numbers is a JSON array of what each call names, in order: a popup its number n (its id "pn"),
     and for "1" the number of the popup it continues; an item its place m in the open popup (id
     "pnim"), and for "3", "7" and "9" the popup number and place of the item it continues, then for
     "8" and "9" its width and height; "5" the number of its popup. lists holds each call's argument
     list as JSON, one a line (every call but "4"). */
  W.qvm_calls = function (kinds, numbers, lists) {
    var m = cur;
    if (!m) return;
    try { numbers = JSON.parse(numbers); } catch (e) { numbers = null; }
    if (!Array.isArray(numbers)) return;
    var src = { kinds: str(kinds), nums: numbers, lists: str(lists), ends: null, popupAt: Object.create(null) };
    m.sources.push(src);
    readCalls(m, src, 0, 0, 0, src.kinds.length, m.stack);
  };
  // how many numbers each kind of call names
  var CALL_NUMBERS = [1, 2, 1, 3, 0, 1, 1, 3, 3, 5];

  /* Reads the calls [i, end) of a qvm_calls text, n and line the first one's place in the numbers
     and the lists, into the popups of stack (the last one is open). A popup whose calls all lie in
     the text is only noted: its items are read when something first asks for them, and most
     popups of a large menu are never opened. */
  function readCalls(m, src, i, n, line, end, stack) {
    var kinds = src.kinds, nums = src.nums;
    for (; i < end; i++) {
      var k = kinds.charCodeAt(i) - 48, parent = stack.length ? stack[stack.length - 1] : null;
      if (k < 0 || k > 9) return;
      if (k === 4) { stack.pop(); continue; }
      if (k === 0 || k === 1) {
        var pn = nums[n], base = k === 1 ? popupNum(m, nums[n + 1]) : null, p = m.byNum[pn];
        n += CALL_NUMBERS[k];
        var later = parent ? skipPopup(src, i + 1, n, line + 1, parent.level + 1) : null;
        // a popup that a later call's list asked for before its own popup was read (see popupNum)
        if (p && p.src === src && p.line === line && !p.owner) adopt(parent, p);
        else {
          p = addPopup(m, parent, "p" + pn, null, base, src, line);
          m.byNum[pn] = p;
          if (later) pend(p, i + 1, n, line + 1, later);
        }
        line++;
        if (later) { i = later.end; n = later.n; line = later.line; } else stack.push(p);
      } else if (k === 5) {
        var q = popupNum(m, nums[n]), mc = listAt(src, line++);
        n += CALL_NUMBERS[k];
        if (q) q.mc = fill(mc, DEF_MC);
      } else {
        var ref = k === 3 || k === 7 || k === 9 ? itemNum(m, nums[n + 1], nums[n + 2]) : null;
        var w = k >= 8 ? nums[n + CALL_NUMBERS[k] - 2] : undefined, h = k >= 8 ? nums[n + CALL_NUMBERS[k] - 1] : undefined;
        addItem(m, parent, null, nums[n], null, ref, w, h, src, line, k === 6 || k === 7);
        n += CALL_NUMBERS[k];
        line++;
      }
    }
  }
  /* From the first call inside a popup of the given level: where its end call is (with the places
     in the numbers and lists after it) and how many items it holds; the popups inside are noted
     for popupNum. Null when the popup does not end in this text. */
  function skipPopup(src, i, n, line, level) {
    var kinds = src.kinds, depth = 1, count = 0;
    for (; i < kinds.length; i++) {
      var k = kinds.charCodeAt(i) - 48;
      if (k < 0 || k > 9) return null;
      if (k === 4) { if (--depth === 0) return { end: i, n: n, line: line, count: count }; continue; }
      if (k === 0 || k === 1) src.popupAt[src.nums[n]] = { i: i, n: n, line: line, level: level + depth++ };
      else if (k !== 5 && depth === 1) count++;
      n += CALL_NUMBERS[k];
      line++;
    }
    return null;
  }
  function pend(p, i, n, line, later) {
    p._items = null;
    p.pending = { i: i, n: n, line: line, end: later.end };
    p.count = later.count;
  }
  /* The items of a noted popup, read now. */
  var readPending = (function readPending(p) {
    var w = p.pending;
    p.pending = null;
    p._items = [];
    readCalls(p.menu, p.src, w.i, w.n, w.line, w.end, [p]);
    // a popup whose items never ran is no popup (as finish says)
    for (var i = 0; i < p._items.length; i++) { var c = p._items[i].child; if (c && !itemCount(c)) p._items[i].child = null; }
    return p._items;
  });
  function itemCount(p) { return p._items ? p._items.length : p.count; }
  /* The popup of qvm_calls with that number, also one inside a popup not read yet. */
  function popupNum(m, pn) {
    var p = m.byNum[pn];
    if (p || pn === undefined) return p || null;
    for (var s = m.sources.length - 1; s >= 0; s--) {
      var src = m.sources[s], at = src.popupAt[pn];
      if (!at) continue;
      var k = src.kinds.charCodeAt(at.i) - 48, n = at.n + CALL_NUMBERS[k];
      var later = skipPopup(src, at.i + 1, n, at.line + 1, at.level);
      if (!later) return null;
      p = new Popup(m, "p" + pn, null, k === 1 ? popupNum(m, src.nums[at.n + 1]) : null, null, src, at.line);
      p.level = at.level;
      m.popups[p.id] = m.byNum[pn] = p;
      pend(p, at.i + 1, n, at.line + 1, later);
      return p;
    }
    return null;
  }
  /* The item at place i of the qvm_calls popup number pn. */
  function itemNum(m, pn, i) {
    var q = popupNum(m, pn);
    if (!q) return null;
    var items = q.items, it = items[i];
    if (it && it.num === i) return it;
    for (var k = items.length - 1; k >= 0; k--) if (items[k].num === i) return items[k];
    return null;
  }
  /* Every popup and item read, for what needs the whole menu. */
  function readAll(m) {
    for (var i = 0; i < m.items.length; i++) if (m.items[i].child) void m.items[i].child.items;
  }

  W.qvm_mc = function (id, a) { if (cur && cur.popups[str(id)]) cur.popups[str(id)].mc = fill(arr(a), DEF_MC); };
  W.qvm_ep = endPopup;
  W.qvm_sc = function (d, a) { if (cur) cur.scroll[num(d) ? 1 : 0] = fill(arr(a), DEF_SC); };
  W.qvm_cf = function (a) { if (cur) cur.cf = fill(arr(a), DEF_CF); };
  W.qvm_em = function () { if (cur) finish(cur); };

  // condition code of the page that throws ends its script before qvm_em: the menu is drawn anyway
  D.addEventListener("DOMContentLoaded", function () { if (cur) finish(cur); });
  // open popups were placed for the old window size; they close rather than hang in odd places
  W.addEventListener("resize", function () {
    var size = W.innerWidth + "x" + W.innerHeight;
    for (var i = 0; i < RT.list.length; i++) {
      var m = RT.list[i];
      if (!m.edit && m.open.length && m.openSize !== size) closeAll(m, true);
    }
  });

  W.hideMenu = function (name) { var m = RT.menus[str(name)]; if (m && m.root) hideMenuNow(m); };
  W.showFloatMenuAt = function (name, x, y) { var m = RT.menus[str(name)]; if (m && m.bar) showAt(m, num(x), num(y), false); };

  /* What the edit-mode runtime, the companions and the effect preview page use. */
  RT.begin = begin;
  RT.openPopup = openPopup;
  RT.closeAll = closeAll;
  RT.closePopup = closePopup;
  RT.buildPopup = buildPopup;
  RT.place = place;
  RT.paint = paint;
  RT.refresh = refresh;
  RT.focusItem = focusItem;
  RT.selectTab = selectTab;
  RT.showAt = showAt;
  RT.util = { num: num, str: str, fill: fill, css: css, mk: mk, img: img, cssUrl: cssUrl, colour: colour, isVertical: isVertical, position: position, sw: sw, DEF_ITEM: DEF_ITEM, DEF_POPUP: DEF_POPUP };
})(window, document);
