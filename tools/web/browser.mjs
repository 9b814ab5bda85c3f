// Debian's Chromium, headless, with WebGL on the CPU, as the web test and the
// benchmark start it, and the frame counter they put in the page.

import fs from 'node:fs';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium is not on PATH (Debian: apt-get install chromium)');
}

export async function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    defaultViewport: { width: 500, height: 500, deviceScaleFactor: 1 },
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
      ...extraArgs,
    ],
  });
}

// Counts the frames (each starts by clearing colour and depth; the mask
// rebuild clears the stencil alone) and reads frame N's picture just before
// frame N + 1 clears it: the same moment the native harness reads a frame,
// before its buffer swap. Keeps the first frame's picture too. Runs in the
// page, before the program.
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
  const frames = { count: 0, captureAt: -1, picture: null, first: null, read };
  window.demoFrames = frames;
  if (typeof WebGLRenderingContext === 'undefined') return;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & this.COLOR_BUFFER_BIT) {
      if (frames.count === 1) frames.first = read(this);
      if (frames.count === frames.captureAt) frames.picture = read(this);
      frames.count += 1;
    }
    return clear.call(this, mask);
  };
}
