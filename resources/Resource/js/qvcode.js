/*
 * Cross-frame menus of the menu runtime: the top level sits in the navigation frame and its
 * popups open in the content frame, at the edge that faces the navigation frame. Loaded by
 * qvmenu.js when a menu calls qvm_cf.
 *
 * qvm_cf list: 0 direction (0 top to bottom, 1 bottom to top, 2 left to right, 3 right to left),
 * 1 and 2 x and y adjustment, 3 content frame name, 4 navigation frame name, 5 show the popups in
 * the navigation frame when the content frame is missing.
 */
(function (W) {
  "use strict";
  var RT = W.qvmRuntime;
  if (!RT) return;
  var U = RT.util;

  function frameNamed(name) {
    if (!name) return null;
    var tops = [];
    try { if (W.parent && W.parent !== W) tops.push(W.parent); } catch (e) { /* no parent */ }
    try { if (W.top && tops.indexOf(W.top) < 0 && W.top !== W) tops.push(W.top); } catch (e) { /* no top */ }
    for (var i = 0; i < tops.length; i++) {
      try {
        var f = tops[i].frames[name];
        if (f && f !== W && f.document) return f; // reading document fails for another origin
      } catch (e) { /* another origin: not usable */ }
    }
    return null;
  }

  RT.hooks.crossFrame = function (m) {
    var cf = m.cf;
    m.cfState = { dir: U.num(cf[0]), dx: U.num(cf[1]), dy: U.num(cf[2]), content: U.str(cf[3]), nav: U.str(cf[4]), inNav: U.num(cf[5]) !== 0 };
  };

  function contentWindow(m) {
    var s = m.cfState;
    if (!s) return null;
    // only the copy of the menu in the navigation frame sends its popups across
    if (s.nav && W.name && W.name !== s.nav) return null;
    if (W.parent === W) return null;
    return frameNamed(s.content);
  }

  var prevDoc = RT.hooks.popupDoc, prevPlace = RT.hooks.placePopup;
  RT.hooks.popupDoc = function (p) {
    var m = p.menu;
    if (!m.cfState) return prevDoc ? prevDoc(p) : null;
    if (p.level > 1) return p.owner.popup.doc || null;
    var cw = contentWindow(m);
    if (cw) {
      var d = cw.document;
      if (d.readyState === "loading" && !d.body) return m.cfState.inNav ? null : false;
      return d;
    }
    return m.cfState.inNav || W.parent === W ? null : false;
  };

  RT.hooks.placePopup = function (p, w, h) {
    var m = p.menu, s = m.cfState;
    if (!s || p.level !== 1 || !p.doc || p.doc === W.document) return prevPlace ? prevPlace(p, w, h) : null;
    var cw = p.doc.defaultView, o = p.owner.el.getBoundingClientRect();
    var navEl = W.frameElement, conEl = cw.frameElement, nx = 0, ny = 0;
    if (navEl && conEl) {
      var a = navEl.getBoundingClientRect(), b = conEl.getBoundingClientRect();
      nx = a.left - b.left; ny = a.top - b.top;
    }
    var vw = p.doc.documentElement.clientWidth, vh = p.doc.documentElement.clientHeight, x, y;
    if (s.dir === 0) { x = o.left + nx; y = 0; }
    else if (s.dir === 1) { x = o.left + nx; y = vh - h; }
    else if (s.dir === 2) { x = 0; y = o.top + ny; }
    else { x = vw - w; y = o.top + ny; }
    x += s.dx; y += s.dy;
    return { x: Math.max(0, Math.min(x, vw - w)), y: Math.max(0, Math.min(y, vh - h)) };
  };
})(window);
