// html-validate's settings for page/shell.html (scripts/check).
export default {
  extends: ['html-validate:recommended'],
  rules: {
    // The standard's own spelling, <!doctype html>, is as valid as the
    // upper-case one.
    'doctype-style': 'off',
  },
};
