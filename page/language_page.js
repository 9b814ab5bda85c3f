// The page's language: English or Brazilian Portuguese, the program's texts
// and the page's own alike, from the one catalogue compiled into the program
// (po/*.po, platform/text.h). The address's lang= word comes first, so that a
// course frame can force it (?lang=pt-BR, ?lang=en), then the browser's
// languages, then English. A switch in the corner group changes it, keeping
// the state and the address, where it writes lang=; <html lang> follows.
//
//   tr(context, english)       a text of the page's in the page's language (its
//                              English until the program runs)
//   fill(sentence, values)     its {name} placeholders filled from values
//   'pagelanguage' on window   fired once the program runs and after each
//                              switch: whoever wrote a text writes it again
(() => {
  // Each language the switch offers, by its own name.
  const languages = [['en', 'English'], ['pt-BR', 'Português']];
  const params = new URLSearchParams(window.location.search);
  const asked = params.get('lang');
  // An unknown lang= gives English, not the browser's choice: a link that
  // forced a language did not mean the browser's.
  window.pageLanguages = asked !== null ? [asked] : Array.from(navigator.languages || []);

  let running = false;
  window.tr = (context, english) => (running
    ? ccall('pageText', 'string', ['string', 'string'], [context, english]) : english);
  window.fill = (sentence, values) => sentence.replace(/\{([a-z]+)\}/g,
    (placeholder, name) => (name in values ? String(values[name]) : placeholder));

  const page = document.documentElement;
  const switcher = document.createElement('button');
  switcher.type = 'button';
  switcher.id = 'language';

  // The shell's own texts, marked in it with their contexts: an element's
  // text (data-tr) or its accessible name (data-tr-label), the English kept
  // as the shell has it.
  function translateShell() {
    for (const element of document.querySelectorAll('[data-tr]')) {
      if (!element.dataset.english) element.dataset.english = element.textContent.trim().replace(/\s+/g, ' ');
      element.textContent = window.tr(element.dataset.tr, element.dataset.english);
    }
    for (const element of document.querySelectorAll('[data-tr-label]')) {
      if (!element.dataset.englishLabel) element.dataset.englishLabel = element.getAttribute('aria-label');
      element.setAttribute('aria-label', window.tr(element.dataset.trLabel, element.dataset.englishLabel));
    }
  }

  // The switch names the language a press gives, in that language.
  function showLanguage() {
    const now = UTF8ToString(Module._textLanguageName());
    page.lang = now;
    const at = languages.findIndex(([code]) => code === now);
    const [next, name] = languages[(at + 1) % languages.length];
    switcher.textContent = name;
    switcher.lang = next;
    switcher.dataset.language = next;
    translateShell();
    window.dispatchEvent(new Event('pagelanguage'));
  }

  switcher.addEventListener('click', () => {
    if (!running) return;
    const next = switcher.dataset.language;
    ccall('chooseTextLanguage', 'number', ['string'], [next]);
    const now = new URLSearchParams(window.location.search);
    now.set('lang', next);
    // (URLSearchParams would write a bare word as "explore=".)
    const words = window.location.search.slice(1).split('&')
      .filter((word) => word && decodeURIComponent(word.split('=')[0]) !== 'lang');
    window.history.replaceState(window.history.state, '',
      `?${[...words, `lang=${next}`].join('&')}${window.location.hash}`);
    showLanguage();
  });

  Module.onRuntimeInitialized = () => {
    running = true;
    if (asked !== null && ccall('chooseTextLanguage', 'number', ['string'], [asked]) !== 1) {
      const known = languages.map(([code]) => code).join(', ');
      console.warn(`Unknown lang "${asked}" in the address, English instead (${known})`);
    }
    showLanguage();
  };

  // Last in the corner group; where the side is too low for a fourth control
  // in the strip (a 500 x 500 course frame), last in the explorer's panel,
  // after its buttons, where the panel scrolls to it. A page without WebGL is
  // one sentence, in the browser's language: no switch.
  const corner = document.getElementById('corner');
  const panel = document.getElementById('panel');
  function place() {
    const home = page.dataset.layout === 'beside' && 'low' in page.dataset ? panel : corner;
    if (switcher.parentElement !== home) home.append(switcher);
  }
  if (corner) {
    // In the panel, a row of its own after the buttons' rows, so that the
    // panel's scroll still comes to rest on a row's edge.
    const style = document.createElement('style');
    style.textContent = '#panel > #language { display: block; width: 100%; height: 44px; margin-top: 4px; }';
    document.head.append(style);
    place();
    new MutationObserver(place).observe(page,
      { attributes: true, attributeFilter: ['data-low', 'data-layout'] });
  }
})();
