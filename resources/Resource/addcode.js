/*
 * The page side of the designer's edit-mode canvas.
 *
 * Designer to page: qvGetMessage(kind, nodes) with kind SELECT_NODE, FOCUS_NODE, EDIT_NODE or
 * CLEAR_ALL and nodes a comma-separated list of node ids "<menu name>_<popup>_<item>".
 * Page to designer: navigations to OBM: addresses, which the designer catches and cancels:
 *   OBM:EDIT_NODE?<nodes>/            the user selected nodes on the canvas
 *   OBM:CLEAR_ALL                     the user cleared the selection
 *   OBM:EDIT_NODE_TEXT?<id>,&3/       the user began editing a node's text in place
 *   OBM:EDIT_NODE_TEXT?<id>,<text>/   the text the user committed (&2 for an empty text)
 *   OBM:CANVAS_START_EDITING, OBM:CANVAS_END_EDITING around in-place editing
 * Committed texts escape "&" as "&@", "," as "&1", "%" as "%@", blanks as "%20" and line breaks
 * as the four characters \r\n, so that the designer can split and restore them.
 */
(function (W, D) {
  "use strict";
  var RT = W.qvmRuntime;
  if (!RT || RT.canvas) return;
  var selected = [];
  var editing = null;
  var queue = [], sending = false;

  // A message is a navigation of a hidden frame of its own: the page itself navigating would take
  // the keyboard focus from the text being edited on the canvas.
  function navigate(url) {
    if (typeof W.qvNavigate === "function") { W.qvNavigate(url); return; }
    var host = D.body || D.documentElement;
    if (!host) { W.location.href = url; return; }
    var f = D.createElement("iframe");
    f.style.display = "none";
    f.setAttribute("aria-hidden", "true");
    host.appendChild(f);
    f.src = url;
    setTimeout(function () { if (f.parentNode) f.parentNode.removeChild(f); }, 1000);
  }

  // One message at a time: a second navigation started at once could cancel the first.
  function send(url) {
    queue.push(url);
    if (!sending) flush();
  }
  function flush() {
    var url = queue.shift();
    if (url === undefined) { sending = false; return; }
    sending = true;
    try {
      navigate(url);
    } catch (e) { /* a page that cannot navigate has no designer behind it */ }
    setTimeout(flush, 30);
  }

  function nodeId(it) {
    return it.menu.name + "_" + it.id.replace(/^p(\d+)i(\d+)$/, "$1_$2");
  }
  function findNode(id) {
    var last = id.lastIndexOf("_");
    if (last < 0) return null;
    var prev = id.lastIndexOf("_", last - 1);
    if (prev < 0) return null;
    var name = id.slice(0, prev), pn = parseInt(id.slice(prev + 1, last), 10) || 0, idx = parseInt(id.slice(last + 1), 10) || 0;
    var m = RT.menus[name];
    if (!m) return null;
    var p = m.popups["p" + pn];
    if (!p) return null;
    for (var i = 0; i < p.items.length; i++) if (p.items[i].idx === idx) return p.items[i];
    return null;
  }

  function mark(it, on) {
    it.selected = on;
    if (it.el) {
      // over the item's own look, which no page rule may change
      it.el.style.setProperty("outline", on ? "2px dashed #3060C0" : "", "important");
      it.el.style.setProperty("outline-offset", on ? "-2px" : "", "important");
      if (on) it.el.setAttribute("aria-selected", "true"); else it.el.removeAttribute("aria-selected");
    }
  }
  function setSelection(items) {
    for (var i = 0; i < selected.length; i++) if (items.indexOf(selected[i]) < 0) mark(selected[i], false);
    selected = items.slice();
    for (i = 0; i < selected.length; i++) mark(selected[i], true);
  }

  /* Opens the popups on the way to an item, so that the designer's selection can be seen. */
  function show(it) {
    var path = [], p = it.popup;
    while (p && p.owner) { path.unshift(p); p = p.owner.popup; }
    for (var i = 0; i < path.length; i++) RT.openPopup(path[i], false);
    if (it.child && !it.sep) RT.openPopup(it.child, false);
  }

  function endEditing(commit) {
    if (!editing) return;
    var e = editing;
    editing = null;
    var tx = e.it.parts && e.it.parts.tx;
    if (tx) { tx.contentEditable = "false"; tx.removeAttribute("contenteditable"); }
    if (commit) {
      var text = tx ? tx.innerText.replace(/\r?\n$/, "") : e.old;
      if (text !== e.old) {
        e.it.a[1] = text.replace(/\r?\n/g, "\r\n");
        send("OBM:EDIT_NODE_TEXT?" + nodeId(e.it) + "," + escapeText(text) + "/");
      }
    } else if (tx) {
      tx.textContent = "";
      e.old.split(/\r\n|\n/).forEach(function (line, i) { if (i) tx.appendChild(D.createElement("br")); tx.appendChild(D.createTextNode(line)); });
    }
    send("OBM:CANVAS_END_EDITING");
  }
  function escapeText(t) {
    if (t === "") return "&2";
    return t.replace(/&/g, "&@").replace(/,/g, "&1").replace(/%/g, "%@").replace(/ /g, "%20").replace(/\r?\n/g, "\\r\\n");
  }
  function beginEditing(it) {
    if (it.sep || (RT.util.num(it.a[0]) !== 0) || !it.parts || !it.parts.tx) return;
    endEditing(true);
    var tx = it.parts.tx;
    editing = { it: it, old: tx.innerText };
    setSelection([it]);
    send("OBM:EDIT_NODE_TEXT?" + nodeId(it) + ",&3/");
    send("OBM:CANVAS_START_EDITING");
    try { tx.contentEditable = "plaintext-only"; } catch (e) { tx.contentEditable = "true"; }
    if (tx.contentEditable !== "plaintext-only") tx.contentEditable = "true";
    tx.style.cursor = "text";
    tx.focus();
    var r = D.createRange();
    r.selectNodeContents(tx);
    var s = W.getSelection();
    s.removeAllRanges();
    s.addRange(r);
  }

  RT.hooks.editClick = function (it, e) {
    if (editing && editing.it === it) return;
    endEditing(true);
    var items;
    if (e.ctrlKey || e.metaKey || e.shiftKey) {
      items = selected.slice();
      var i = items.indexOf(it);
      if (i >= 0) items.splice(i, 1); else items.push(it);
    } else items = [it];
    setSelection(items);
    if (it.child) RT.openPopup(it.child, false);
    if (items.length) send("OBM:EDIT_NODE?" + items.map(nodeId).join(",") + "/");
    else send("OBM:CLEAR_ALL");
  };
  RT.hooks.editKey = function (it, e) {
    if (!editing || editing.it !== it) {
      if (e.key === "F2") { beginEditing(it); e.preventDefault(); return true; }
      return false;
    }
    if (e.key === "Enter" && !e.shiftKey) { e.preventDefault(); endEditing(true); return true; }
    if (e.key === "Escape") { e.preventDefault(); endEditing(false); return true; }
    e.stopPropagation();
    return true; // keys belong to the text being edited
  };
  var prevOpened = RT.hooks.opened;
  RT.hooks.opened = function (p) {
    for (var i = 0; i < p.items.length; i++) if (p.items[i].selected) mark(p.items[i], true);
    if (prevOpened) prevOpened(p);
  };

  function itemOf(node) {
    while (node && node.nodeType === 1) { if (node._qvItem) return node._qvItem; node = node.parentNode; }
    return null;
  }
  function onCanvas(node) {
    while (node && node.nodeType === 1) { if (node._qvMenu) return true; node = node.parentNode; }
    return false;
  }
  D.addEventListener("dblclick", function (e) {
    var it = itemOf(e.target);
    if (it && it.menu.edit) { e.preventDefault(); beginEditing(it); }
  });
  D.addEventListener("focusout", function (e) {
    if (editing && editing.it.parts && e.target === editing.it.parts.tx) endEditing(true);
  });
  D.addEventListener("pointerdown", function (e) {
    if (e.button !== 0 || onCanvas(e.target)) return;
    endEditing(true);
    if (selected.length) { setSelection([]); send("OBM:CLEAR_ALL"); }
    for (var k in RT.menus) if (RT.menus[k].edit) RT.closeAll(RT.menus[k], true);
  });

  W.qvGetMessage = function (kind, list) {
    kind = String(kind || "").toUpperCase();
    var items = [];
    String(list || "").split(",").forEach(function (id) {
      var it = id && findNode(id);
      if (it && items.indexOf(it) < 0) items.push(it);
    });
    if (kind === "CLEAR_ALL") {
      endEditing(true);
      setSelection([]);
      for (var k in RT.menus) if (RT.menus[k].edit) RT.closeAll(RT.menus[k], true);
      return true;
    }
    if (kind !== "SELECT_NODE" && kind !== "FOCUS_NODE" && kind !== "EDIT_NODE") return false;
    if (editing && items.indexOf(editing.it) < 0) endEditing(true);
    setSelection(items);
    if (items.length) {
      var last = items[items.length - 1];
      if (last.menu.type === 4 && last.popup.level === 1 && last.popup.owner) RT.selectTab(last.popup.owner);
      show(last);
      if (kind === "FOCUS_NODE" && last.el && last.el.scrollIntoView) last.el.scrollIntoView({ block: "nearest", inline: "nearest" });
    }
    return true;
  };
  RT.canvas = { send: send, findNode: findNode, nodeId: nodeId, selection: function () { return selected.slice(); } };
})(window, document);
