// The frame one step at a time: an address at a step with its diamond and
// spin against the native frame, the code panel's lines and marks, the
// step buttons, and the depth view at each step.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { assertLayout, assertNoViolations, click, root } from './page_session.mjs';

// The code panel's glStencilFunc lines: line number, text and marked parts.
const stencilLine = (page) => page.$$eval('#code-panel .code-line', (rows) => rows
  .filter((r) => r.textContent.trim().startsWith('glStencilFunc('))
  .map((r) => [r.dataset.line, r.textContent, [...r.querySelectorAll('ins, del')].map((e) => `${e.localName}:${e.textContent}`)]));
const funcLine = () => fs.readFileSync(path.join(root, 'scene/cubes.cpp'), 'utf8').split('\n')
  .indexOf('    glStencilFunc(GL_NOTEQUAL, 1, 1);') + 1;
const programsLine = async ({ page }) => assert.deepEqual(await stencilLine(page),
  [[String(funcLine()), '    glStencilFunc(GL_NOTEQUAL, 1, 1);', []]]);
const presses = (count, key) => Array(count).fill(key);
const heading = (text) => ({ page }) => page.waitForFunction(
  (h) => document.querySelector('#code-panel h2').textContent === h, {}, text);

export const cases = [
  {
    name: 'an address opens the frame at a step with its diamond and spin, as the native one; the code panel shows the step\'s lines, the caption names it, the buttons step',
    address: '?explore&step=4&diamond=5,3&spin=40',
    // A wide window: the code beside a 500 x 500 picture.
    viewport: { width: 820, height: 500 },
    // The spin held at 40 degrees: the native program's frame 22.
    defaults: { frame: 22, right: '5.0', up: '3.0' },
    rows: [
      // The cube pass drawn and the square pass's writes masked.
      {
        title: ' [step 4]',
        address: '?explore&step=4&diamond=5,3&spin=40',
        picture: { like: 'same', keys: '?step=4', what: 'step 4 at (5, 3), 40 degrees' },
      },
      {
        // The code panel: text in a monospace font, renderFrame as it stands in
        // its file with the cube pass's line marked, then drawCubes.
        async do({ page }) {
          const panel = await page.$eval('#code-panel', (p) => ({
            hidden: p.hidden,
            heading: p.querySelector('h2').textContent,
            file: p.querySelector('.code-file').textContent,
            captions: [...p.querySelectorAll('figcaption')].map((c) => c.textContent),
            code: [...p.querySelectorAll('code')].map((c) => c.textContent),
            marked: [...p.querySelectorAll('mark')].map((m) => `${m.dataset.line}:${m.textContent}`),
            font: getComputedStyle(p.querySelector('pre')).fontFamily,
          }));
          const lines = fs.readFileSync(path.join(root, 'scene/frame.cpp'), 'utf8').split('\n');
          const first = lines.findIndex((l) => l.startsWith('void renderFrame('));
          const last = lines.indexOf('}', first);
          const marked = lines.findIndex((l, i) => i > first && l.startsWith('    cubePass();'));
          assert.equal(panel.hidden, false);
          assert.equal(panel.heading, 'Step 4 of 5: the cube pass');
          assert.equal(panel.file, 'drawCubes in scene/cubes.cpp');
          assert.equal(panel.captions[0], `scene/frame.cpp, lines ${first + 1}\u2013${last + 1}: renderFrame`);
          assert.match(panel.captions[1], /^scene\/cubes\.cpp, lines \d+\u2013\d+: drawCubes$/);
          assert.equal(panel.code[0], `${lines.slice(first, last + 1).join('\n')}\n`);
          assert.deepEqual(panel.marked, [`${marked + 1}:${lines[marked]}`]);
          assert.match(panel.font, /monospace/);
          await assertNoViolations(page, 'the explorer with its code panel');
          // Switched to, the code holds more than it shows and says so.
          await click(page, 'Code');
          const withCode = await assertLayout(page, { what: 'the code of step 4 at 820 x 500' });
          assert.ok(withCode.code?.more, 'the code panel holds all (the test of its mark is idle)');
        },
        click: 'Controls',
        // The live region says the step's name.
        caption: 'Both passes. The cube pass draws outside the cells only (GL_NOTEQUAL). Step 4 of 5 is the cube pass.',
      },
      // The cube pass's glStencilFunc line as it runs once `c` has changed
      // its comparison: the argument marked, the program's line beside it;
      // the program's own again after eight presses.
      { then: programsLine },
      {
        keys: presses(5, 'c'),
        title: ' [cubes GL_EQUAL, step 4]',
        async then({ page }) {
          await page.waitForFunction(() => document.querySelector('#code-panel ins') !== null, { timeout: 5000 }).catch(() => {});
          assert.deepEqual(await stencilLine(page), [[String(funcLine()),
            '    glStencilFunc(GL_EQUAL, 1, 1); // the program\'s: glStencilFunc(GL_NOTEQUAL, 1, 1);',
            ['ins:GL_EQUAL', 'del:glStencilFunc(GL_NOTEQUAL, 1, 1);']]]);
        },
      },
      {
        keys: presses(3, 'c'),
        title: ' [step 4]',
        async then(c) {
          await c.page.waitForFunction(() => document.querySelector('#code-panel ins') === null, { timeout: 5000 }).catch(() => {});
          await programsLine(c);
        },
      },
      { click: 'Next step', title: ' [step 5]', address: '?explore&step=5&diamond=5,3&spin=40' },
      // (Pixel centres lie exactly on the diamond's edges at (5, 3), where
      // SwiftShader and llvmpipe round to different sides.)
      { do: heading('Step 5 of 5: the square pass'), picture: { like: 'alike', keys: '?step=5', what: 'step 5 at (5, 3), 40 degrees' } },
      { click: 'Previous step', title: ' [step 4]' },
      // Past the last step, the whole frame again, the spin going: the
      // address held it for its step alone.
      { click: 'Next step' },
      { click: 'Next step', title: '', address: '?explore&diamond=5,3', then: heading('The whole frame') },
    ],
  },
  {
    name: 'the page\'s depth view at each step: black before the cube pass, then the cubes\' depth as the native one',
    address: '?explore&view=depth&step=2&spin=30',
    defaults: { frame: 17 },
    rows: [
      {
        title: ' [depth buffer, step 2]',
        picture: { like: 'flat', keys: '?view=depth&step=2', what: 'depth, step 2' },
        then: (c, { picture }) => assert.ok(picture.rgb.every((v) => v === 0), 'the depth view draws before the cube pass'),
      },
      { keys: ['.', '.'], title: ' [depth buffer, step 4]', picture: { like: 'alike', keys: '?view=depth&step=4', what: 'depth at step 4, 30 degrees' } },
    ],
  },
];
