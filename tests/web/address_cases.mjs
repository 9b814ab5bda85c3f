// The page's address: it opens the explorer in the state it names and
// follows the state, with the spin while paused; unknown words and values are
// ignored with one warning each.

import assert from 'node:assert/strict';

import { animationFrames, title } from './page_session.mjs';

// Opens the address's words at the site, keeping the console's warnings.
const opening = (words) => async (c) => {
  if (!c.warnings) {
    c.warnings = [];
    c.page.on('console', (message) => { if (message.type() === 'warn') c.warnings.push(message.text()); });
  }
  c.warnings.length = 0;
  await c.page.goto(`${c.site.url}${words}`);
};
// One warning, saying this.
const warned = (pattern) => ({ warnings }) => {
  assert.equal(warnings.length, 1, warnings.join('; '));
  assert.match(warnings[0], pattern);
};

export const cases = [
  {
    name: 'an address opens the explorer in the state it names, and follows the state; an unknown word is ignored with one warning',
    address: '?lesson=7&explore&view=stencil&paused',
    rows: [
      { title: ' [stencil buffer]', picture: { like: 'flat', keys: 's', what: 'address, stencil' } },
      // A paused spin is in the address, so that the link shows this picture.
      { keys: 's', title: ' [paused]', address: /^\?lesson=7&explore&paused&spin=\d+$/ },
      { keys: '2l', title: ' [square pass alone, lights]', address: /^\?lesson=7&explore&view=square&paused&lights&spin=\d+$/ },
      { keys: '1 ', title: ' [cube pass alone, lights]', address: '?lesson=7&explore&view=cubes&lights' },
      {
        do: opening('?explore&view=depth&notest&mask&intended'),
        title: ' [depth buffer, test off, outlines]',
        address: '?explore&view=depth&notest&mask&intended',
      },
      {
        do: opening('?explore&view=inside&paused'),
        title: ' [paused]',
        address: /^\?explore&paused&spin=\d+$/,
        then: warned(/Unknown view "inside"/),
      },
      // A switch is on bare or at 1, off at 0; any other value is warned of once.
      {
        do: opening('?explore=1&lights=0&paused=no&mask=1&notest'),
        title: ' [test off, outlines]',
        address: '?explore&notest&mask',
        then: warned(/"no" of "paused"/),
      },
      // The settings' words, a bad value among them: the program's own for it.
      {
        do: opening('?explore&squareref=0&maskop=invert&maskwritemask=2&cubemask=9'),
        title: ' [square ref 0, write mask 2]',
        address: '?explore&squareref=0&maskop=invert&maskwritemask=2',
        picture: { like: 'alike', keys: '?squareref=0&maskop=invert&maskwritemask=2', what: 'address, settings' },
        then: warned(/"9" of "cubemask" in the address, ignored \(0, 1, 2, 3 or 255\)/),
      },
      {
        do: opening('?explore=0&lights'),
        async then({ page }) {
          await animationFrames(page, 5);
          assert.equal(await page.title(), title);
          assert.equal(await page.$eval('#look-inside', (b) => b.getAttribute('aria-pressed')), 'false');
        },
      },
    ],
  },
];
