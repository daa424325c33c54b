/*
 * Edit-mode runtime of the designer's preview canvas. The edit-mode preview page includes this
 * file in place of qvmenu.js and writes its menu with the qvem_ calls; they draw the menu with the
 * normal runtime (loaded from the folder above) in edit mode: no effects, popups that stay open
 * until the user or the designer closes them, and clicks that select items instead of following
 * their links. The canvas protocol itself (qvGetMessage, the OBM: messages) is in addcode.js.
 */
(function (W, D) {
  "use strict";
  if (!W.qvmRuntime) {
    var me = (D.currentScript && D.currentScript.src) || "";
    var base = me.replace(/[?#].*$/, "").replace(/[^\/]*$/, "");
    var src = base + "../qvmenu.js";
    // written, not appended: the runtime must run before the menu code that follows this include
    D.write('<script type="text/javascript" src="' + src.replace(/&/g, "&amp;").replace(/"/g, "&quot;") + '"><\/script>');
  }
  function rt() { return W.qvmRuntime; }

  W.qvem_bm = function (a) { if (rt()) rt().begin(a, true); };
  W.qvem_bp = function (id, a) { if (W.qvm_bp) W.qvm_bp(id, a); };
  W.qvem_bpx = function (id, ref, lead) { if (W.qvm_bpx) W.qvm_bpx(id, ref, lead); };
  W.qvem_ai = function (id, a, w, h) { if (W.qvm_ai) W.qvm_ai(id, a, w, h); };
  W.qvem_aix = function (id, ref, lead, w, h) { if (W.qvm_aix) W.qvm_aix(id, ref, lead, w, h); };
  W.qvem_ep = function () { if (W.qvm_ep) W.qvm_ep(); };
  W.qvem_em = function () { if (W.qvm_em) W.qvm_em(); };
})(window, document);
