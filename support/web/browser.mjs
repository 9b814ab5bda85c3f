// Debian's Chromium and Firefox, headless, with WebGL on the CPU, as the web
// tests, the benchmark and the figures start them, and the frame counter they
// put in the page.

import fs from 'node:fs';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

export const browsers = ['chromium', 'firefox'];

const executables = {
  chromium: { variable: 'CHROMIUM', names: ['chromium', 'chromium-browser'], debian: 'chromium' },
  firefox: { variable: 'FIREFOX', names: ['firefox-esr', 'firefox'], debian: 'firefox-esr' },
};

function find(which) {
  const { variable, names, debian } = executables[which];
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`${names[0]} is not on PATH (Debian: apt-get install ${debian})`);
}

// options.webgl false starts the browser with WebGL turned off.
export async function launch(which = 'chromium', { webgl = true } = {}) {
  const viewport = { width: 500, height: 500, deviceScaleFactor: 1 };
  if (which === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: find('firefox'),
      headless: true,
      defaultViewport: viewport,
      // Headless Firefox offers WebGL (Mesa's llvmpipe through EGL, no X
      // server) only with both of these.
      env: { ...process.env, MOZ_WEBGL_FORCE_EGL: '1' },
      extraPrefsFirefox: webgl
        ? { 'webgl.force-enabled': true }
        : { 'webgl.disabled': true },
    });
  }
  return puppeteer.launch({
    executablePath: find('chromium'),
    headless: true,
    defaultViewport: viewport,
    args: [
      // WebGL on the CPU, as the native side draws with Mesa's llvmpipe.
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      // Nothing but the page: this machine reaches no other host.
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
      // Chromium's sandbox refuses to start as root; users are not.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      ...(webgl ? [] : ['--disable-webgl', '--disable-3d-apis']),
    ],
  });
}

// Counts the frames (each starts by clearing colour and depth; the mask
// rebuild clears the stencil alone) and reads frame N's picture just before
// frame N + 1 clears it: the same moment the native harness reads a frame,
// before its buffer swap, with the GL error the program's GL has recorded by
// then (glGetError's; GL keeps the first until it is read, and nothing else
// reads it). Keeps the first frame's picture too, and the time (from
// navigation) when the first frame was drawn and finished. Counts the page's
// animation frames beside them. Runs in the page, before the program.
export function frameCounter() {
  // The drawing buffer, bottom row first as GL reads it, in base64 RGB.
  const read = (gl) => {
    const width = gl.drawingBufferWidth;
    const height = gl.drawingBufferHeight;
    const rgba = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
    let rgb = '';
    for (let i = 0; i < rgba.length; i += 4) {
      rgb += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return { width, height, rgb: btoa(rgb) };
  };
  const frames = {
    count: 0, captureAt: -1, picture: null, glError: 0, first: null, firstDrawnAt: 0,
    animationFrames: 0, read,
  };
  window.demoFrames = frames;
  const tick = () => { frames.animationFrames += 1; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  if (typeof WebGLRenderingContext === 'undefined') return;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & this.COLOR_BUFFER_BIT) {
      if (frames.count === 0) {
        // Once the first frame's drawing has returned, read one pixel back:
        // the frame is then drawn, not only handed to the GPU.
        queueMicrotask(() => {
          this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, new Uint8Array(4));
          frames.firstDrawnAt = performance.now();
        });
      }
      if (frames.count === 1) frames.first = read(this);
      if (frames.count === frames.captureAt) {
        frames.picture = read(this);
        // The page's GL layer's; a page without it (a raw WebGL one) has none.
        frames.glError = window.Module?._glGetError() ?? 0;
      }
      frames.count += 1;
    }
    return clear.call(this, mask);
  };
}

// Everything that goes wrong on a page, as the browser reports it: uncaught
// errors, console errors, and requests that fail or are refused.
// problems.first settles when the first one comes, so that a page that
// fails to start fails its test at once rather than at a timeout.
export function watch(page) {
  const problems = [];
  let report;
  problems.first = new Promise((resolve) => { report = resolve; });
  const add = (problem) => {
    problems.push(problem);
    report(problem);
  };
  page.on('pageerror', (error) => add(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') add(`console: ${message.text()}`);
  });
  page.on('requestfailed', (request) => add(`failed: ${request.url()}`));
  page.on('response', (response) => {
    if (response.status() >= 400) add(`${response.status()}: ${response.url()}`);
  });
  return problems;
}
