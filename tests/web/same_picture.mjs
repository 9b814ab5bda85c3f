// The page's pictures against the native program's: the cells' flat yellow
// exactly, the lit diamond and cubes within a step of rounding, and the
// pixels on the cubes' edges.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { writePicture } from '../../support/web/pictures.mjs';

// Lit colours may differ by one step of 255 per channel: both GL stacks
// light the vertices and interpolate the colours in single precision, with
// their operations in different orders, and round to 8 bits. Beyond it lie
// only pixels on the cubes' edges whose centres the two rasterisers (Mesa's
// llvmpipe, SwiftShader) round to different sides of the edge: each such
// pixel shows the colour of a neighbour across the edge. Slanted edges give a
// few of them; the cubes' vertical edges stay vertical in this projection, and
// one that runs through a column of pixel centres can flip the whole column
// along it, up to a third of the window's height. The bound allows three such
// columns: the spinning cube shows at most three vertical edges.
const cubeTolerance = 1;
const edgePixelsPerRow = 1.0;

// 1 where the pixel's centre lies in a mask cell: the even tenths of the
// window across and up.
function inCell(x, y, width, height) {
  const column = Math.floor(((x + 0.5) * 10) / width);
  const row = Math.floor(((y + 0.5) * 10) / height);
  return column % 2 === 0 && row % 2 === 0;
}

const isYellow = (r, g, b) => r === 255 && g === 255 && b === 0;
const isDiamond = (r, g, b) => r <= 2 && b <= 2 && g >= 32;

// Whether the web pixel has the colour of one of the native pixel's
// neighbours: the two put an edge on different sides of its centre. The
// neighbour's centre is a pixel away along the edge, where the shading has
// moved on by up to a step, so it may differ by that step beside the rounding.
const neighbourTolerance = 2 * cubeTolerance;
function neighbourMatches(web, native, x, y) {
  const i = 3 * (y * web.width + x);
  for (let dy = -1; dy <= 1; ++dy) {
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx;
      const ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= web.width || ny >= web.height) continue;
      const j = 3 * (ny * web.width + nx);
      if ([0, 1, 2].every((c) => Math.abs(web.rgb[i + c] - native.rgb[j + c]) <= neighbourTolerance)) {
        return true;
      }
    }
  }
  return false;
}

function compare(web, native) {
  assert.equal(web.width, native.width, 'picture width');
  assert.equal(web.height, native.height, 'picture height');
  const result = { cellPixels: 0, cellMismatches: 0, firstCellMismatch: '', diamondPixels: 0,
    cubePixels: 0, beyondTolerance: 0, offEdge: 0, firstOffEdge: '', largestDifference: 0 };
  const { width, height } = web;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = 3 * (y * width + x);
      const [r, g, b] = native.rgb.subarray(i, i + 3);
      const difference = Math.max(...[0, 1, 2].map((c) => Math.abs(web.rgb[i + c] - native.rgb[i + c])));
      if (inCell(x, y, width, height)) {
        result.cellPixels += 1;
        assert.ok(isYellow(r, g, b) || isDiamond(r, g, b),
          `native cell pixel (${x}, ${y}) is ${r} ${g} ${b}, neither yellow nor the diamond`);
        const lit = isDiamond(r, g, b);
        result.diamondPixels += lit ? 1 : 0;
        // The yellow is flat, exactly; the diamond is lit, within the step.
        const off = lit ? difference > cubeTolerance || !isDiamond(...web.rgb.subarray(i, i + 3))
          : difference !== 0;
        if (off && result.cellMismatches++ === 0) {
          result.firstCellMismatch = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[r, g, b]}`;
        }
      } else if (!isYellow(r, g, b) || !isYellow(...web.rgb.subarray(i, i + 3))) {
        result.cubePixels += 1;
        result.largestDifference = Math.max(result.largestDifference, difference);
        if (difference > cubeTolerance) {
          result.beyondTolerance += 1;
          if (!neighbourMatches(web, native, x, y) && result.offEdge++ === 0) {
            result.firstOffEdge = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[r, g, b]}`;
          }
        }
      }
    }
  }
  return result;
}

export function assertSamePicture(t, web, native, what) {
  const r = compare(web, native);
  t.diagnostic(`${what}: ${r.cellPixels} cell pixels (${r.diamondPixels} diamond), ` +
    `${r.cellMismatches} differ; ${r.cubePixels} cube pixels, ${r.beyondTolerance} beyond ` +
    `${cubeTolerance}/255 (largest difference ${r.largestDifference})`);
  const bound = Math.ceil(edgePixelsPerRow * web.height);
  if (r.cellMismatches > 0 || r.offEdge > 0 || r.beyondTolerance > bound) {
    const name = what.replace(/[^a-z0-9]+/gi, '-');
    savePicture(web, `failed-${name}-web`);
    savePicture(native, `failed-${name}-native`);
  }
  assert.equal(r.cellMismatches, 0,
    `cell pixels differ (yellow at all, the diamond by more than ${cubeTolerance}/255), first at ${r.firstCellMismatch}`);
  assert.ok(r.cubePixels > 0.04 * web.height * web.height, `only ${r.cubePixels} cube pixels`);
  assert.equal(r.offEdge, 0, `a cube pixel differs away from any edge, first at ${r.firstOffEdge}`);
  assert.ok(r.beyondTolerance <= bound,
    `${r.beyondTolerance} cube pixels differ by more than ${cubeTolerance}/255 (bound ${bound})`);
  return r;
}


// Where a failing comparison leaves its two pictures.
let pictureDir = '';
export function keepPicturesIn(dir) {
  pictureDir = dir;
}

export function savePicture(picture, name) {
  fs.mkdirSync(pictureDir, { recursive: true });
  writePicture(picture, path.join(pictureDir, `${name}.png`));
}

// Flat pictures (the explorer's stencil view and square pass) exactly.
export function assertSameFlatPicture(web, native, what) {
  if (!web.rgb.equals(native.rgb)) {
    const name = what.replace(/[^a-z0-9]+/gi, '-');
    savePicture(web, `failed-${name}-web`);
    savePicture(native, `failed-${name}-native`);
  }
  assert.ok(web.rgb.equals(native.rgb), `${what}: the pictures differ`);
}

// Any two pictures alike: each pixel within a step of rounding, or, on an edge
// the two rasterisers put on different sides of a pixel's centre, the colour
// of a neighbour across it (as the cube pixels above).
export function assertAlike(t, web, native, what) {
  assert.equal(web.width, native.width, 'picture width');
  assert.equal(web.height, native.height, 'picture height');
  let beyond = 0;
  let offEdge = 0;
  let first = '';
  for (let y = 0; y < web.height; ++y) {
    for (let x = 0; x < web.width; ++x) {
      const i = 3 * (y * web.width + x);
      if ([0, 1, 2].every((c) => Math.abs(web.rgb[i + c] - native.rgb[i + c]) <= cubeTolerance)) continue;
      beyond += 1;
      if (!neighbourMatches(web, native, x, y) && offEdge++ === 0) {
        first = `(${x}, ${y}): web ${[...web.rgb.subarray(i, i + 3)]}, native ${[...native.rgb.subarray(i, i + 3)]}`;
      }
    }
  }
  t.diagnostic(`${what}: ${beyond} pixels beyond ${cubeTolerance}/255, ${offEdge} off any edge`);
  const bound = Math.ceil(3 * edgePixelsPerRow * web.height);
  if (offEdge > 0 || beyond > bound) {
    const name = what.replace(/[^a-z0-9]+/gi, '-');
    savePicture(web, `failed-${name}-web`);
    savePicture(native, `failed-${name}-native`);
  }
  assert.equal(offEdge, 0, `${what}: a pixel differs away from any edge, first at ${first}`);
  assert.ok(beyond <= bound, `${what}: ${beyond} pixels differ (bound ${bound})`);
}
