/*
 * Transition effects of the menu runtime: the designer's effect list names old browser filters
 * ("progid:DXImageTransform.Microsoft.Iris(...)", "revealTrans(Transition=n)"); each is drawn here
 * as a clip-path, transform or filter animation of today's browsers. Loaded by qvmenu.js when a
 * menu uses one of them.
 */
(function (W) {
  "use strict";
  var RT = W.qvmRuntime;
  if (!RT) return;

  function P(x, y) { return x.toFixed(2) + "% " + y.toFixed(2) + "%"; }
  function poly(points, evenodd) { return "polygon(" + (evenodd ? "evenodd, " : "") + points.join(", ") + ")"; }
  var FRAME = [P(0, 0), P(100, 0), P(100, 100), P(0, 100), P(0, 0)];

  /* Unit shapes around the centre (radius 1). */
  function regular(n, r1, r2, rot) {
    var pts = [];
    for (var i = 0; i < n * 2; i++) {
      var ang = rot + Math.PI * i / n, r = i % 2 ? r2 : r1;
      pts.push([Math.cos(ang) * r, Math.sin(ang) * r]);
    }
    return pts;
  }
  var SHAPES = {
    square: [[-1, -1], [1, -1], [1, 1], [-1, 1]],
    diamond: [[0, -1], [1, 0], [0, 1], [-1, 0]],
    circle: regular(16, 1, 1, 0),
    star: regular(5, 1, 0.45, -Math.PI / 2),
    cross: [[-1, -0.3], [-0.3, -0.3], [-0.3, -1], [0.3, -1], [0.3, -0.3], [1, -0.3], [1, 0.3], [0.3, 0.3], [0.3, 1], [-0.3, 1], [-0.3, 0.3], [-1, 0.3]],
    plus: [[-1, -0.3], [-0.3, -0.3], [-0.3, -1], [0.3, -1], [0.3, -0.3], [1, -0.3], [1, 0.3], [0.3, 0.3], [0.3, 1], [-0.3, 1], [-0.3, 0.3], [-1, 0.3]]
  };
  var COVER = { square: 1, diamond: 2, circle: 1.5, star: 3.4, cross: 3.4, plus: 3.4 };
  function scaled(shape, s, rotate) {
    return shape.map(function (p) {
      var x = p[0], y = p[1];
      if (rotate) { var c = Math.SQRT1_2; var nx = (x - y) * c, ny = (x + y) * c; x = nx; y = ny; }
      return P(50 + x * s * 50, 50 + y * s * 50);
    });
  }
  function iris(style, motion) {
    var shape = SHAPES[style] || SHAPES.square, cover = COVER[style] || 1, rot = style === "cross";
    if (motion === "in") return [
      { clipPath: poly(FRAME.concat(scaled(shape, cover, rot)), true) },
      { clipPath: poly(FRAME.concat(scaled(shape, 0, rot)), true) }];
    return [{ clipPath: poly(scaled(shape, 0, rot)) }, { clipPath: poly(scaled(shape, cover, rot)) }];
  }
  function wipe(horizontal, reverse) {
    var from = horizontal ? (reverse ? "inset(0 0 0 100%)" : "inset(0 100% 0 0)") : (reverse ? "inset(100% 0 0 0)" : "inset(0 0 100% 0)");
    return [{ clipPath: from }, { clipPath: "inset(0 0 0 0)" }];
  }
  /* Bands that grow together, traced as one polygon joined along an edge. */
  function bands(n, dir, t, offset) {
    var pts = [], i, size = 100 / n;
    for (i = 0; i < n; i++) {
      var a = i * size, grow = size * t, s = offset && i % 2 ? size / 2 : 0;
      var b0 = a, b1 = Math.min(100, a + Math.min(size, grow + s));
      if (dir === "up") { b1 = a + size; b0 = Math.max(a, b1 - grow - s); }
      if (dir === "down" || dir === "up") pts.push(P(0, b0), P(100, b0), P(100, b1), P(0, b1));
      else if (dir === "left") { b1 = a + size; b0 = Math.max(a, b1 - grow - s); pts.push(P(b0, 0), P(b0, 100), P(b1, 100), P(b1, 0)); }
      else pts.push(P(b0, 0), P(b0, 100), P(b1, 100), P(b1, 0));
    }
    return pts;
  }
  function blinds(n, dir, offset) {
    n = Math.max(2, Math.min(32, n || 8));
    return [{ clipPath: poly(bands(n, dir, 0, offset)) }, { clipPath: poly(bands(n, dir, 1, offset)) }];
  }
  function barn(vertical, motion) {
    if (motion === "in") {
      var full = vertical ? [P(0, 0), P(0, 100), P(100, 100), P(100, 0)] : [P(0, 0), P(100, 0), P(100, 100), P(0, 100)];
      var none = vertical ? [P(50, 0), P(50, 100), P(50, 100), P(50, 0)] : [P(0, 50), P(100, 50), P(100, 50), P(0, 50)];
      return [{ clipPath: poly(FRAME.concat(full), true) }, { clipPath: poly(FRAME.concat(none), true) }];
    }
    return [{ clipPath: vertical ? "inset(0 50% 0 50%)" : "inset(50% 0 50% 0)" }, { clipPath: "inset(0 0 0 0)" }];
  }
  function strips(motion) {
    // the strip edge moves toward the named corner, so it starts at the opposite one
    var c = { leftdown: [100, 0, -1, 1], leftup: [100, 100, -1, -1], rightdown: [0, 0, 1, 1], rightup: [0, 100, 1, -1] }[motion] || [0, 0, 1, 1];
    function tri(s) { return poly([P(c[0], c[1]), P(c[0] + c[2] * 200 * s, c[1]), P(c[0], c[1] + c[3] * 200 * s)]); }
    return [{ clipPath: tri(0) }, { clipPath: tri(1) }];
  }
  function randomBars(horizontal) {
    var n = 24, order = [], i, frames = [];
    for (i = 0; i < n; i++) order.push(i);
    for (i = n - 1; i > 0; i--) { var j = Math.floor(Math.random() * (i + 1)), t = order[i]; order[i] = order[j]; order[j] = t; }
    for (var k = 0; k <= 6; k++) {
      var shown = {}, pts = [];
      for (i = 0; i < Math.round(n * k / 6); i++) shown[order[i]] = 1;
      for (i = 0; i < n; i++) {
        var a = i * 100 / n, b = shown[i] ? a + 100 / n : a;
        if (horizontal) pts.push(P(0, a), P(100, a), P(100, b), P(0, b));
        else pts.push(P(a, 0), P(a, 100), P(b, 100), P(b, 0));
      }
      frames.push({ clipPath: poly(pts), offset: k / 6 });
    }
    return frames;
  }
  /* A sweep around the centre: clockwise from twelve, or both ways at once (wedge). */
  function radial(style, spokes) {
    var frames = [], steps = 12;
    for (var k = 0; k <= steps; k++) {
      var t = k / steps, pts = [P(50, 50)], n = 24;
      for (var i = 0; i <= n; i++) {
        var f = i / n, ang;
        if (style === "wedge") ang = -Math.PI / 2 + (f * 2 - 1) * Math.PI * t;
        else if (spokes) ang = -Math.PI / 2 + Math.floor(f * spokes) * 2 * Math.PI / spokes + (f * spokes % 1) * 2 * Math.PI / spokes * t;
        else ang = -Math.PI / 2 + f * 2 * Math.PI * t;
        pts.push(P(50 + Math.cos(ang) * 75, 50 + Math.sin(ang) * 75));
      }
      frames.push({ clipPath: poly(pts), offset: t });
    }
    return frames;
  }

  var impl = {
    iris: function (p) { return iris(p.irisstyle || "square", p.motion || "out"); },
    wipe: function (p) { return wipe(p.wipestyle !== "1", p.motion === "reverse"); },
    blinds: function (p) { return blinds(parseInt(p.bands, 10), p.direction || "down"); },
    checkerboard: function (p) { return blinds(parseInt(p.squaresy || p.squaresx, 10) || 12, p.direction === "across" ? "right" : p.direction || "down", true); },
    randomdissolve: function () { return [{ opacity: 0, filter: "contrast(4) blur(2px)" }, { opacity: 1, filter: "none" }]; },
    barn: function (p) { return barn(p.orientation !== "horizontal", p.motion || "out"); },
    strips: function (p) { return strips(p.motion || "rightdown"); },
    randombars: function (p) { return randomBars(p.orientation !== "vertical"); },
    wheel: function (p) { return radial("clock", Math.max(2, Math.min(20, parseInt(p.spokes, 10) || 4))); },
    radialwipe: function (p) { return radial(p.wipestyle || "clock"); },
    slide: function (p) { return p.slidestyle === "swap" ? [{ transform: "translateY(-100%)", clipPath: "inset(100% 0 0 0)" }, { transform: "none", clipPath: "inset(0 0 0 0)" }] : [{ clipPath: "inset(0 0 100% 0)", transform: "translateY(-30%)" }, { clipPath: "inset(0 0 0 0)", transform: "none" }]; },
    inset: function () { return [{ clipPath: "inset(0 100% 100% 0)" }, { clipPath: "inset(0 0 0 0)" }]; },
    pixelate: function () { return [{ filter: "blur(6px)", opacity: 0.2 }, { filter: "blur(0px)", opacity: 1 }]; },
    stretch: function (p) { return [{ transform: "scaleX(0)", transformOrigin: p.stretchstyle === "spin" ? "50% 50%" : "0 50%" }, { transform: "scaleX(1)", transformOrigin: p.stretchstyle === "spin" ? "50% 50%" : "0 50%" }]; },
    spiral: function () { return iris("square", "out").concat([]).map(function (f, i) { f.transform = i ? "rotate(0deg)" : "rotate(-90deg)"; return f; }); },
    zigzag: function () { return blinds(8, "right"); }
  };
  /* The old numbered transitions; 23 picks one at random each time. */
  var REVEAL = [
    ["iris", { irisstyle: "square", motion: "in" }], ["iris", { irisstyle: "square", motion: "out" }],
    ["iris", { irisstyle: "circle", motion: "in" }], ["iris", { irisstyle: "circle", motion: "out" }],
    ["wipe", { wipestyle: "1", motion: "reverse" }], ["wipe", { wipestyle: "1", motion: "forward" }],
    ["wipe", { wipestyle: "0", motion: "forward" }], ["wipe", { wipestyle: "0", motion: "reverse" }],
    ["blinds", { direction: "right" }], ["blinds", { direction: "down" }],
    ["checkerboard", { direction: "right" }], ["checkerboard", { direction: "down" }],
    ["randomdissolve", {}], ["barn", { orientation: "vertical", motion: "in" }],
    ["barn", { orientation: "vertical", motion: "out" }], ["barn", { orientation: "horizontal", motion: "in" }],
    ["barn", { orientation: "horizontal", motion: "out" }], ["strips", { motion: "leftdown" }],
    ["strips", { motion: "leftup" }], ["strips", { motion: "rightdown" }], ["strips", { motion: "rightup" }],
    ["randombars", { orientation: "horizontal" }], ["randombars", { orientation: "vertical" }]
  ];
  impl.reveal = function (p) {
    var n = parseInt(p.transition, 10);
    if (!(n >= 0 && n < REVEAL.length)) n = Math.floor(Math.random() * REVEAL.length);
    return impl[REVEAL[n][0]](REVEAL[n][1]);
  };

  Object.keys(impl).forEach(function (name) {
    RT.effects[name] = function (el, fx, show) {
      var frames = impl[name](fx.params || {});
      if (!frames) return null;
      frames = frames.map(function (f) { var c = {}; for (var k in f) c[k] = f[k]; return c; });
      if (!show) {
        frames.reverse();
        frames.forEach(function (f) { if (f.offset !== undefined) f.offset = 1 - f.offset; });
      }
      return frames;
    };
  });
})(window);
