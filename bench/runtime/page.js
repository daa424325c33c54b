'use strict';
// The benchmark's menu page, written from a tree of {text, href, items}.
const M = require('../../tests/browser/lib/menu');

function toMenu(items) {
  return items.map(it => Object.assign({ text: it.text, href: it.href }, it.items ? { popup: { items: toMenu(it.items) } } : {}));
}
function benchPage(items, runtime) {
  return M.page({ menu: { name: 'bench' }, runtime, root: { vertical: 0, items: toMenu(items) } });
}
module.exports = { benchPage };
