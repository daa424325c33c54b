'use strict';
// Reads the pixels of what the browser drew: a screenshot (8-bit PNG, as Chromium writes them)
// decoded here, so that a test can say which colour a point of the page shows.
const zlib = require('node:zlib');

function decode(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < png.length) {
    const len = png.readUInt32BE(at), kind = png.toString('latin1', at + 4, at + 8), body = png.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('only 8-bit RGB(A) PNGs without interlace');
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp, raw = zlib.inflateSync(Buffer.concat(data));
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? px[y * stride + i - bpp] : 0, b = y ? px[(y - 1) * stride + i] : 0;
      const c = i >= bpp && y ? px[(y - 1) * stride + i - bpp] : 0;
      let v = line[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      px[y * stride + i] = v & 255;
    }
  }
  return { width, height, at: (x, y) => { const o = Math.floor(y) * stride + Math.floor(x) * bpp; return [px[o], px[o + 1], px[o + 2]]; } };
}

// The page as drawn now; at(x, y) gives [r, g, b] at viewport coordinates.
async function pixels(page) { return decode(await page.screenshot({ type: 'png' })); }

// '#F4E2C8' -> [244, 226, 200]
function rgb(hex) { const n = parseInt(hex.replace('#', ''), 16); return [n >> 16 & 255, n >> 8 & 255, n & 255]; }
// Whether two colours are the same but for rounding in the drawing.
function near(a, b, tolerance = 6) { return a.every((v, i) => Math.abs(v - b[i]) <= tolerance); }

module.exports = { pixels, rgb, near, decode };
