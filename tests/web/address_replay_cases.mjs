// The explorer's address replays what it names: the address the page writes
// for a state, opened afresh, gives the same state, writes itself again, and
// goes on as the state it came from when the learner goes on (the spin
// paused or let go when the steps end, or when Pause is pressed). A value of
// the diamond or the spin that is no number is said once on the console.

import assert from 'node:assert/strict';

import { watch } from '../../support/web/browser.mjs';

// Each: an address, the keys pressed there (as the explorer's buttons press
// them), and the keys that go on from the state they give.
const replays = [
  { name: 'a step from a link with the diamond, the spin held', address: '?explore&step=4&diamond=5,3', keys: '', then: '0' },
  { name: 'two steps from the whole frame', address: '?explore', keys: '..', then: '0' },
  { name: 'the spin let go at a step', address: '?explore', keys: '. ', then: '.'.repeat(5) },
  { name: 'the spin paused over the stencil view', address: '?explore&view=stencil&diamond=2,1&spin=30', keys: '', then: ' ' },
  { name: 'the spin paused by hand, with the markers and the lights as intended', address: '?explore', keys: ' lp', then: ' 0' },
];

// Opens ADDRESS in the tab and waits until the explorer runs and its
// address has been written.
async function openAt(page, url, address) {
  await page.goto(url + address);
  await page.waitForFunction(() => window.Module?.calledRun === true &&
    document.getElementById('caption').textContent !== '' && window.location.search.includes('explore'),
  { timeout: 30000 });
}

const said = (page) => page.evaluate(() => ({ title: document.title, address: window.location.search,
  caption: document.getElementById('caption').textContent }));

// The titles after each key of `then`, pressed one at a time.
async function goOn(page, then) {
  const titles = [];
  for (const key of then) {
    await page.evaluate((k) => window.pageKeys.tap(k), key);
    titles.push(await page.evaluate(() => document.title));
  }
  return titles;
}

export const cases = [
  {
    name: 'an address the page writes opens the state it was written in, writes itself again, and goes on as that state does',
    own: true,
    async run(t, { browser, site }) {
      const page = await browser.newPage();
      const problems = watch(page);
      try {
        for (const replay of replays) {
          await openAt(page, site.url, replay.address);
          await page.evaluate((keys) => { for (const k of keys) window.pageKeys.tap(k); }, [...replay.keys]);
          const before = await said(page);
          const went = await goOn(page, [...replay.then]);
          await openAt(page, site.url, before.address);
          const again = await said(page);
          assert.deepEqual(again, before, `${replay.name}: ${before.address} opened afresh`);
          assert.deepEqual(await goOn(page, [...replay.then]), went,
            `${replay.name}: ${before.address}, then ${JSON.stringify(replay.then)}, as from ${replay.address}`);
        }
        assert.deepEqual([...problems], []);
      } finally {
        await page.close();
      }
    },
  },
  {
    name: 'a diamond or a spin in the address that is no number is said once on the console, and ignored',
    own: true,
    async run(t, { browser, site }) {
      const page = await browser.newPage();
      const problems = watch(page);
      const warnings = [];
      page.on('console', (message) => {
        if (message.type() === 'warn' || message.type() === 'warning') warnings.push(message.text());
      });
      try {
        for (const [address, words] of [['?explore&diamond=5,3&spin=40', []],
          ['?explore&diamond=five,3&spin=40', ['diamond']], ['?explore&diamond=5,3&spin=', ['spin']],
          ['?explore&diamond=1&spin=4,0', ['diamond', 'spin']]]) {
          warnings.length = 0;
          await openAt(page, site.url, address);
          const { address: written } = await said(page);
          assert.deepEqual(warnings.map((w) => w.match(/ of "(\w+)" in the address/)?.[1]), words,
            `${address}: the warnings ${JSON.stringify(warnings)}`);
          for (const word of ['diamond', 'spin']) {
            assert.equal(written.includes(`${word}=`), !words.includes(word),
              `${address}: ${word} in the written address ${written}`);
          }
        }
        assert.deepEqual([...problems], []);
      } finally {
        await page.close();
      }
    },
  },
];
