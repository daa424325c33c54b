/*
 * The slip effect of the menu runtime: a popup slides out from under the edge of the item that
 * opens it, in the direction it opens, and slides back in when it hides.
 */
(function (W) {
  "use strict";
  var RT = W.qvmRuntime;
  if (!RT) return;
  // direction: 1 left, 2 right, 3 up, 4 down
  var FROM = {
    1: ["translateX(100%)", "inset(0 0 0 100%)"],
    2: ["translateX(-100%)", "inset(0 100% 0 0)"],
    3: ["translateY(100%)", "inset(0 0 100% 0)"],
    4: ["translateY(-100%)", "inset(100% 0 0 0)"]
  };
  RT.effects.slip = function (el, fx, show, ctx) {
    var f = FROM[ctx.dir] || FROM[4];
    var hidden = { transform: f[0], clipPath: f[1] }, shown = { transform: "translate(0,0)", clipPath: "inset(0 0 0 0)" };
    return show ? [hidden, shown] : [shown, hidden];
  };
})(window);
