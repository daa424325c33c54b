'use strict';
// Serves the runtime and the test pages from 127.0.0.1 and drives Debian's Chromium.
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../../..');
const RUNTIME = path.join(ROOT, 'resources/Resource');
const PAGES = path.join(__dirname, '../pages');
const OUTPUT = process.env.OB_TEST_OUTPUT ? path.join(process.env.OB_TEST_OUTPUT, 'browser')
  : path.join(__dirname, '../test-output');
const TYPES = { '.html': 'text/html; charset=utf-8', '.htm': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.gif': 'image/gif', '.png': 'image/png', '.svg': 'image/svg+xml', '.lst': 'text/plain', '.css': 'text/css' };

// statics: more folders served like the runtime, { '/prefix/': folder } ('/' serves a folder as
// the site's root).
function serve(dynamic, statics) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const p = decodeURIComponent(url.pathname);
    if (dynamic && dynamic.has(p)) {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
      return res.end(dynamic.get(p));
    }
    let file = null, within = ROOT, cached = p.startsWith('/runtime/');
    for (const [prefix, dir] of Object.entries(statics || {})) {
      if (p.startsWith(prefix)) { within = path.resolve(dir); file = path.join(within, p.slice(prefix.length)); cached = true; }
    }
    if (!file) {
      if (p.startsWith('/runtime/')) file = path.join(RUNTIME, p.slice(9));
      else if (p.startsWith('/pages/')) file = path.join(PAGES, p.slice(7));
      else if (p.startsWith('/repo/')) file = path.join(ROOT, p.slice(6)); // pages that name the runtime by its place in the tree
    }
    if (!file || !file.startsWith(within + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); return res.end('not found');
    }
    // the runtime is a static file that sites serve cacheable; each run starts with an empty profile
    const cache = cached ? 'max-age=600' : 'no-store';
    res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream', 'cache-control': cache });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function start(opts) {
  const pages = new Map();
  const server = await serve(pages, opts && opts.statics);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ob-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.OB_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      // nothing leaves the machine: every host name but the local server's fails to resolve
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
    viewport: { width: 900, height: 600 },
    hasTouch: true
  });
  fs.mkdirSync(OUTPUT, { recursive: true });
  return {
    base, context,
    // Registers a generated page under /gen/<name>.html and opens it in a fresh tab.
    async open(name, html, opts) {
      pages.set('/gen/' + name + '.html', html);
      const page = await context.newPage();
      if (opts && opts.viewport) await page.setViewportSize(opts.viewport);
      if (opts && opts.init) await page.addInitScript(opts.init);
      page.errors = [];
      page.on('pageerror', e => page.errors.push(String(e)));
      await page.goto(base + '/gen/' + name + '.html');
      return page;
    },
    async openUrl(url, opts) {
      const page = await context.newPage();
      if (opts && opts.viewport) await page.setViewportSize(opts.viewport);
      if (opts && opts.init) await page.addInitScript(opts.init);
      page.errors = [];
      page.on('pageerror', e => page.errors.push(String(e)));
      await page.goto(url.startsWith('http') || url.startsWith('file:') ? url : base + url);
      return page;
    },
    async shot(page, name) { await page.screenshot({ path: path.join(OUTPUT, name + '.png') }); },
    async stop() {
      await context.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
}

module.exports = { start, ROOT, RUNTIME, PAGES, OUTPUT };
