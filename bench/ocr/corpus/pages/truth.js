// Loaded last by every corpus page. Opened with "#truth", the page replaces itself with the
// text it shows: what innerText gives (it follows the layout and leaves out what is not
// rendered), with the placeholder or value of each text field in place of the field. Text
// that lies outside the window, or outside a box that clips it, is reported instead, since
// a screenshot would not show it. Pages never split a word between two elements.
(function () {
  if (location.hash !== '#truth')
    return;
  const problems = [];
  const view = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  const inside = (r, box) => r.left >= box.left - 1 && r.top >= box.top - 1 &&
                             r.right <= box.right + 1 && r.bottom <= box.bottom + 1;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (!node.textContent.trim() || node.parentElement.closest('script, style'))
      continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    for (const r of range.getClientRects()) {
      if (r.width === 0 || r.height === 0)
        continue;
      let ok = inside(r, view);
      for (let e = node.parentElement; ok && e && e !== document.body; e = e.parentElement) {
        const style = getComputedStyle(e);
        if (style.overflowX !== 'visible' || style.overflowY !== 'visible')
          ok = inside(r, e.getBoundingClientRect());
      }
      if (!ok)
        problems.push('clipped: ' + node.textContent.trim().slice(0, 60));
    }
  }
  for (const field of document.querySelectorAll('input, textarea')) {
    const type = (field.getAttribute('type') || 'text').toLowerCase();
    if (['checkbox', 'radio', 'hidden', 'range', 'color'].includes(type)) {
      field.remove();
      continue;
    }
    const span = document.createElement('span');
    span.textContent = ' ' + (field.value || field.placeholder || '') + ' ';
    field.replaceWith(span);
  }
  // Elements that sit side by side (a name and its time, a label and its value, a tab and
  // the next) show as separate words even where innerText would run them together. The
  // spaces go outside each element: inside an inline block they would be dropped.
  for (const element of document.body.querySelectorAll('*')) {
    element.before(' ');
    element.after(' ');
  }
  const text = problems.length ? 'PROBLEMS\n' + problems.join('\n') : document.body.innerText;
  const pre = document.createElement('pre');
  pre.id = 'truth';
  pre.textContent = text;
  document.body.replaceChildren(pre);
})();
