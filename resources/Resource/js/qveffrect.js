/*
 * The rectangle effect of the menu runtime: an outline grows from the item that opens a popup to
 * the popup's place, and the popup appears inside it; hiding runs the other way.
 */
(function (W) {
  "use strict";
  var RT = W.qvmRuntime;
  if (!RT) return;
  RT.effects.rect = function (el, fx, show, ctx) {
    var doc = ctx.doc || el.ownerDocument, win = doc.defaultView || W;
    var to = el.getBoundingClientRect();
    var from = ctx.owner && ctx.owner.getBoundingClientRect ? ctx.owner.getBoundingClientRect() : { left: to.left, top: to.top, width: 0, height: 0 };
    var ghost = doc.createElement("div");
    ghost.setAttribute("aria-hidden", "true");
    ghost.style.cssText = "position:fixed;box-sizing:border-box;pointer-events:none;z-index:2147483600;" +
      (ctx.border || "border-style:solid;border-width:1px;border-color:#999999");
    (doc.body || doc.documentElement).appendChild(ghost);
    function box(r) { return { left: r.left + "px", top: r.top + "px", width: r.width + "px", height: r.height + "px" }; }
    var a = box(from), b = box(to);
    var g = ghost.animate(show ? [a, b] : [b, a], { duration: Math.max(1, fx.dur * 0.7), easing: "ease-out", fill: "forwards" });
    g.onfinish = g.oncancel = function () { if (ghost.parentNode) ghost.parentNode.removeChild(ghost); };
    void win;
    return show ? [{ opacity: 0 }, { opacity: 0, offset: 0.7 }, { opacity: 1 }] : [{ opacity: 1 }, { opacity: 0, offset: 0.2 }, { opacity: 0 }];
  };
})(window);
