// Pictures of the page and of the native program, shared by the web tests and
// the tool that makes the README's browser pair: frames read in the page by
// the frame counter (browser.mjs), the native program's frames from the
// reference helper, and picture files through ImageMagick. Every picture is
// { width, height, rgb }, bottom row first, as GL reads it.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function decode({ width, height, rgb }) {
  return { width, height, rgb: Buffer.from(rgb, 'base64') };
}

// Waits for the picture asked for in the page (demoFrames.captureAt); fails at
// once if the page has drawn past that frame without it, or if any frame up
// to it left a GL error, which the page's GL layer records for what it does
// not draw.
async function capturedPicture(page) {
  await page.waitForFunction(
    () => demoFrames.picture !== null || demoFrames.count > demoFrames.captureAt + 1,
    { timeout: 30000 });
  const { picture, glError } = await page.evaluate(
    () => ({ picture: demoFrames.picture, glError: demoFrames.glError }));
  if (picture === null) throw new Error('the page drew past the frame asked for before it was asked');
  if (glError !== 0) {
    throw new Error(`a frame up to ${await page.evaluate(() => demoFrames.captureAt)} left GL error 0x${glError.toString(16)}`);
  }
  return decode(picture);
}

// The picture of a frame at least `ahead` frames after the one now drawn, and
// its number: far enough that whatever was sent before has been handled and
// has reached the lights, which follow the diamond one frame late, even when
// a round trip to the browser takes a dozen frames. With a spin angle, the
// first such frame that shows the cube turned so (2 degrees a frame, from 0),
// or, with a period, turned so plus a whole number of periods (a quarter turn
// shows the same cube). Without one, the frame, and so the spin it shows,
// depends on how long the test took to get there.
// The frame is chosen and asked for in one step in the page, so that no
// round trip can let the page draw past it first.
export async function captureAhead(page, ahead = 40, angle = undefined, period = 360) {
  const frame = await page.evaluate((n, turn, every) => {
    let next = demoFrames.count + n;
    while (turn !== undefined && (2 * (next - 1)) % every !== turn % every) next += 1;
    demoFrames.picture = null;
    demoFrames.captureAt = next;
    return next;
  }, ahead, angle, period);
  return { frame, picture: await capturedPicture(page) };
}

// The canvas as it is now.
export async function readCanvas(page) {
  return decode(await page.evaluate(
    () => demoFrames.read(document.getElementById('canvas').getContext('webgl'))));
}

// The native program's frame from the reference helper (web-reference);
// with `keys`, the explorer's frame after those keys, and after the pointer's
// strokes (web-reference's POINTER) when given.
export function nativeFrame(helper, width, height, frame, right, up, keys = undefined,
  pointer = undefined) {
  const file = path.join(os.tmpdir(), `web-reference-${process.pid}.ppm`);
  const view = keys === undefined ? [] : pointer === undefined ? [keys] : [keys, pointer];
  execFileSync(helper, [width, height, frame, right, up, file, ...view].map(String),
    { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
  const picture = fromPpm(fs.readFileSync(file));
  fs.rmSync(file);
  return picture;
}

function fromPpm(data) {
  const header = data.toString('latin1', 0, 32).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rows = data.subarray(header[0].length);
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    rows.copy(rgb, y * width * 3, (height - 1 - y) * width * 3, (height - y) * width * 3);
  }
  return { width, height, rgb };
}

// A picture as a binary PPM, top row first.
export function toPpm({ width, height, rgb }) {
  const rows = Buffer.alloc(rgb.length);
  for (let y = 0; y < height; ++y) {
    rgb.copy(rows, (height - 1 - y) * width * 3, y * width * 3, (y + 1) * width * 3);
  }
  return Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rows]);
}

// A picture file (PNG) read through ImageMagick.
export function readPicture(file) {
  return fromPpm(execFileSync('convert', [file, '-depth', '8', 'ppm:-'],
    { maxBuffer: 1 << 26 }));
}

// Writes FILE (a .png, through ImageMagick, without the time stamps that would
// make each run's file differ).
export function writePicture(picture, file) {
  execFileSync('convert', ['ppm:-', '-define', 'png:exclude-chunks=date,time', file],
    { input: toPpm(picture) });
}
