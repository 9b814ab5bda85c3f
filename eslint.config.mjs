// ESLint's settings for every .js and .mjs of the project. ESLint and its
// rule sets are installed in support/web/ with the browser tests' packages
// (npm ci there), so they are loaded from that folder; scripts/check runs
// support/web/node_modules/.bin/eslint from the project's root.
import { createRequire } from 'node:module';

const installed = createRequire(new URL('./support/web/package.json', import.meta.url));
const js = installed('@eslint/js');
const globals = installed('globals');

export default [
  {
    ignores: [
      // Emscripten's JavaScript library for the page: a template whose
      // {{{ ... }}} macros Emscripten fills in at build time, so no
      // JavaScript parser reads it as it stands.
      'page/glut_page.js',
      '**/node_modules/', 'build*/', '.cache/', 'dist/',
    ],
  },
  js.configs.recommended,
  {
    // The page's scripts, which Emscripten puts into index.html beside its
    // runtime: the browser's globals, and the runtime's Module.
    files: ['page/**/*.js'],
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: 'script',
      // Emscripten's runtime shares their script: ABORT (the program has
      // ended), UTF8ToString and ccall are its names too.
      // tr and fill are the page's texts in its language (page/language_page.js).
      globals: { ...globals.browser, Module: 'readonly', ABORT: 'readonly', UTF8ToString: 'readonly', ccall: 'readonly',
        tr: 'readonly', fill: 'readonly' },
    },
  },
  {
    // Node's scripts: the tests, tools and benchmark that drive the browsers,
    // and the static server. Functions they hand to page.evaluate run in the
    // page, so the browser's globals are known too, with what the page and
    // these scripts put on its window: the page's key buttons (pageKeys),
    // and the frame, key and time records the tests and benchmark install.
    files: ['**/*.mjs'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      globals: {
        ...globals.node, ...globals.browser,
        pageKeys: 'readonly', demoFrames: 'readonly', keyLog: 'readonly', pageTimes: 'readonly',
      },
    },
  },
];
