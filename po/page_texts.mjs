// The page's shell's texts for the translators (po/update): each element
// marked data-tr="CONTEXT" (its text, spaces run together, as the page reads
// it: page/language_page.js) or data-tr-label="CONTEXT" (its aria-label), and
// each tr('CONTEXT', 'text') of its scripts, as messages of a .pot on
// standard output.
// Usage: node po/page_texts.mjs page/shell.html

import fs from 'node:fs';

const file = process.argv[2];
const html = fs.readFileSync(file, 'utf8');
const seen = new Set();
const quoted = (text) => text.replace(/\\/g, '\\\\').replace(/"/g, '\\"');
const decoded = (text) => text.replace(/&#(\d+);/g, (_, n) => String.fromCodePoint(Number(n)))
  .replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
function message(at, context, text) {
  const key = `${context}\u0004${text}`;
  if (seen.has(key)) return;
  seen.add(key);
  const line = html.slice(0, at).split('\n').length;
  process.stdout.write(`#: ${file}:${line}\nmsgctxt "${quoted(context)}"\nmsgid "${quoted(text)}"\nmsgstr ""\n\n`);
}

for (const element of html.matchAll(/<(\w+)\b([^>]*)\bdata-tr="([^"]+)"[^>]*>([^<]*)<\/\1>/g)) {
  message(element.index, element[3], decoded(element[4].trim().replace(/\s+/g, ' ')));
}
for (const element of html.matchAll(/<\w+\b[^>]*>/g)) {
  const context = element[0].match(/\bdata-tr-label="([^"]+)"/);
  const label = element[0].match(/\baria-label="([^"]+)"/);
  if (context && label) message(element.index, context[1], decoded(label[1]));
}
for (const call of html.matchAll(/\btr\('([^']+)', '((?:[^'\\]|\\.)*)'\)/g)) {
  message(call.index, call[1], call[2].replace(/\\'/g, "'"));
}
