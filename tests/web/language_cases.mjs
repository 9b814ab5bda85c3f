// The page in the learner's language: at ?lang=pt-BR, and with the browser's
// languages set to Brazilian Portuguese, every control's label and accessible
// name, the caption, the title's words and <html lang> are Portuguese;
// ?lang=en wins over the browser's languages; the switch changes the language
// and keeps the state and the address, writing lang= into it; an unknown
// lang= gives English and one warning.

import assert from 'node:assert/strict';

import { animationFrames, assertLayout, click, search, title } from './page_session.mjs';

// The browser's languages, as a Brazilian browser gives them (run in the
// page before it loads; a case's beforeLoad is a function of the browser).
function brazilianBrowser() {
  Object.defineProperty(navigator, 'languages', { get: () => ['pt-BR', 'pt', 'en-US', 'en'] });
  Object.defineProperty(navigator, 'language', { get: () => 'pt-BR' });
}

// An English word in a text the page shows (the program's title, GL's names
// and the language switch's own name aside).
const englishWord = /\b(the|and|with|of|where|pass(es)?|cells?|stencil|depth|diamond|cubes?|step|lights?|paused|mask|every|frame|drawn|none|keeping|look|inside|leave|explorer|licences|close|code|controls|up|down|left|right|move|keys?|both|next|previous|pause|spin|restore|clear|test|picture|draws)\b/i;

// Everything the page says to a learner once the program runs: each
// control's label and accessible name, the groups' names, the canvas's
// description, the caption, the title's words, and <html lang>.
const shown = (page) => page.evaluate((programTitle) => {
  const named = (e) => e.getAttribute('aria-label') || e.textContent.trim();
  const controls = [...document.querySelectorAll('button, a[href]')]
    .filter((e) => e.id !== 'language')
    .map((e) => ({ label: e.textContent.trim(), name: named(e), title: e.title }));
  return {
    lang: document.documentElement.lang,
    controls,
    groups: [...document.querySelectorAll('[role="group"], section[aria-label]')].map(named),
    description: document.getElementById('about').textContent.trim(),
    caption: document.getElementById('caption').textContent,
    titleWords: document.title.slice(programTitle.length),
    switcher: { text: document.getElementById('language').textContent,
      lang: document.getElementById('language').lang },
    search: window.location.search,
  };
}, title);

// The page once its texts are in the language it chose.
async function chosen(page) {
  await page.waitForFunction(() => document.getElementById('language')?.textContent !== '' &&
    document.getElementById('caption').textContent !== '', { timeout: 10000 });
  return shown(page);
}

function assertPortuguese(words, what) {
  assert.equal(words.lang, 'pt-BR', `${what}: <html lang>`);
  assert.deepEqual(words.switcher, { text: 'English', lang: 'en' }, `${what}: the switch`);
  const texts = [...words.controls.flatMap((c) => [c.label, c.name, c.title]), ...words.groups,
    words.description, words.caption, words.titleWords].filter((text) => text !== '');
  for (const text of texts) {
    assert.doesNotMatch(text.replace(/GL_[A-Z]+/g, ''), englishWord, `${what}: English in "${text}"`);
  }
  assert.ok(words.controls.some((c) => c.label === 'Buffer de estêncil'), `${what}: no "Buffer de estêncil" button`);
  assert.ok(words.controls.some((c) => c.label === 'Sair do explorador'), `${what}: no "Sair do explorador" control`);
}

function assertEnglish(words, what) {
  assert.equal(words.lang, 'en', `${what}: <html lang>`);
  assert.deepEqual(words.switcher, { text: 'Português', lang: 'pt-BR' }, `${what}: the switch`);
  assert.ok(words.controls.some((c) => c.label === 'Stencil buffer'), `${what}: no "Stencil buffer" button`);
  assert.ok(words.controls.some((c) => c.label === 'Leave the explorer'), `${what}: no "Leave the explorer" control`);
  assert.match(words.caption, englishWord, `${what}: the caption`);
}

// An address's words, in no order.
const wordsOf = (search) => search.slice(1).split('&').sort();

// The ways a page is asked for Portuguese, each a row.
const asked = [
  { how: 'its address asks for it', address: '?explore&view=stencil&lang=pt-BR' },
  { how: 'the browser\'s languages are Brazilian Portuguese', address: '?explore&view=stencil',
    beforeLoad: () => brazilianBrowser },
];

export const cases = [
  ...asked.map(({ how, address, beforeLoad }) => ({
    name: `the page is in Brazilian Portuguese where ${how}: every label, accessible name, the caption, the title's words and html lang`,
    address,
    beforeLoad,
    async run(t, { page }) {
      const words = await chosen(page);
      assertPortuguese(words, how);
      assert.equal(words.titleWords, ' [buffer de estêncil]');
      await assertLayout(page, { corner: false, what: `${how}, in Portuguese` });
    },
  })),
  {
    name: 'lang=en in the address wins over the browser\'s languages',
    address: '?explore&lang=en',
    beforeLoad: () => brazilianBrowser,
    async run(t, { page }) {
      assertEnglish(await chosen(page), 'lang=en');
    },
  },
  {
    name: 'the switch changes the language and keeps the state, the cells flipped and the address, writing lang= into it',
    address: '?lesson=7&explore&view=stencil&diamond=5,3',
    async run(t, { page }) {
      assertEnglish(await chosen(page), 'at the start');
      // A cell flipped by hand (in the picture's top-left cell, closed in
      // the program's mask) and a paused spin: state that no address holds.
      await page.mouse.click(75, 75);
      await page.keyboard.press(' ');
      await page.waitForFunction(() => /[?&]paused(&|$)/.test(window.location.search), { timeout: 5000 });
      // (A frame for the flipped cell, and its word in the title.)
      await animationFrames(page, 3);
      const englishTitle = await page.title();
      assert.notEqual(englishTitle, title, 'no state in the title');
      const before = await search(page);
      const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
      await click(page, 'Português');
      await page.waitForFunction(() => document.documentElement.lang === 'pt-BR', { timeout: 5000 });
      await animationFrames(page, 3);
      const portuguese = await shown(page);
      assertPortuguese(portuguese, 'after the switch');
      assert.notEqual(portuguese.titleWords, englishTitle.slice(title.length), 'the title\'s words');
      assert.deepEqual(wordsOf(portuguese.search), [...wordsOf(before), 'lang=pt-BR'].sort());
      assert.deepEqual(await page.$eval('#canvas', (c) => [c.width, c.height]), size,
        'the switch reshaped the canvas (and wrote the mask again)');
      // Back, and the address says so.
      await click(page, 'English');
      await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: 5000 });
      await animationFrames(page, 3);
      const english = await shown(page);
      assertEnglish(english, 'switched back');
      assert.equal(title + english.titleWords, englishTitle, 'the title\'s words');
      assert.deepEqual(wordsOf(english.search), [...wordsOf(before), 'lang=en'].sort());
    },
  },
  {
    name: 'an unknown lang= gives English and one warning on the console',
    beforeLoad: () => brazilianBrowser,
    async run(t, { page, site }) {
      const warnings = [];
      page.on('console', (message) => { if (message.type() === 'warn') warnings.push(message.text()); });
      await page.goto(`${site.url}?explore&lang=tlh`);
      await page.waitForFunction(() => window.demoFrames?.count > 2, { timeout: 30000 });
      assertEnglish(await chosen(page), 'lang=tlh');
      await animationFrames(page, 5);
      assert.equal(warnings.length, 1, warnings.join('; '));
      assert.match(warnings[0], /Unknown lang "tlh"/);
    },
  },
];
