// The page's GL 1.1 layer alone (build-web/tests/gl_layer.html, its calls
// exported), in one tab of each browser: what it refuses and how it reports
// it, what GL accepts that it keeps, its turns and the stencil's operations,
// write masks, references and value masks against Mesa's. Every row
// is a subtest of one case, a list of calls made in that tab and read back
// through GL's own getters, glGetError and the pixels.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { watch } from '../../support/web/browser.mjs';
import { buildDir, referenceHelper } from './page_session.mjs';

const layerPage = pathToFileURL(path.join(buildDir, 'tests/gl_layer.html')).href;

// GL's numbers, as GL/gl.h gives them.
const GL = {
  NO_ERROR: 0, INVALID_ENUM: 0x0500, INVALID_VALUE: 0x0501, INVALID_OPERATION: 0x0502, STACK_OVERFLOW: 0x0503,
  STACK_UNDERFLOW: 0x0504,
  TRIANGLES: 0x0004, QUADS: 0x0007, QUAD_STRIP: 0x0008, POLYGON: 0x0009,
  FRONT: 0x0404, BACK: 0x0405, FRONT_AND_BACK: 0x0408,
  LESS: 0x0201, EQUAL: 0x0202, GREATER: 0x0204, ALWAYS: 0x0207,
  CULL_FACE: 0x0B44, CULL_FACE_MODE: 0x0B45, LIGHTING: 0x0B50, LIGHT_MODEL_TWO_SIDE: 0x0B52,
  COLOR_MATERIAL: 0x0B57, DEPTH_TEST: 0x0B71, DEPTH_FUNC: 0x0B74, STENCIL_TEST: 0x0B90,
  STENCIL_FUNC: 0x0B92, STENCIL_REF: 0x0B97, VIEWPORT: 0x0BA2, MODELVIEW_MATRIX: 0x0BA6,
  PROJECTION_MATRIX: 0x0BA7, SCISSOR_BOX: 0x0C10, SCISSOR_TEST: 0x0C11,
  COLOR_CLEAR_VALUE: 0x0C22, COLOR_BUFFER_BIT: 0x4000, DEPTH_BUFFER_BIT: 0x0100,
  AMBIENT: 0x1200, DIFFUSE: 0x1201, SPECULAR: 0x1202, POSITION: 0x1203, SPOT_DIRECTION: 0x1204,
  SPOT_CUTOFF: 0x1206, EMISSION: 0x1600, SHININESS: 0x1601, AMBIENT_AND_DIFFUSE: 0x1602,
  MODELVIEW: 0x1700, PROJECTION: 0x1701, TEXTURE: 0x1702, FLAT: 0x1D00, SMOOTH: 0x1D01,
  LIGHT0: 0x4000, ALL_ATTRIB_BITS: 0xFFFFFFFF,
  CW: 0x0900, DEPTH_RANGE: 0x0B70, DEPTH_WRITEMASK: 0x0B72, DEPTH_CLEAR_VALUE: 0x0B73,
  FRONT_FACE: 0x0B46, STENCIL_CLEAR_VALUE: 0x0B91, STENCIL_VALUE_MASK: 0x0B93,
  STENCIL_FAIL: 0x0B94, STENCIL_PASS_DEPTH_FAIL: 0x0B95, STENCIL_PASS_DEPTH_PASS: 0x0B96,
  STENCIL_WRITEMASK: 0x0B98, DITHER: 0x0BD0, BLEND: 0x0BE2, COLOR_WRITEMASK: 0x0C23,
  ZERO: 0, INVERT: 0x150A, REPLACE: 0x1E01, INCR: 0x1E02, DECR: 0x1E03,
  POLYGON_OFFSET_FILL: 0x8037, INCR_WRAP: 0x8507,
  NEVER: 0x0200, LEQUAL: 0x0203, NOTEQUAL: 0x0205, GEQUAL: 0x0206, KEEP: 0x1E00,
  STENCIL_BUFFER_BIT: 0x0400,
};
const light = (n) => GL.LIGHT0 + n;
const identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];

// Runs in the page: each call [name, ...arguments] in turn, the layer's by its
// name, WebGL's own as ['webgl', method, ...arguments], a pixel of the canvas
// as ['pixel', x, y]. An array argument is written where the layer reads
// arrays; { out: n } takes the n numbers a call writes there, { ints: n } the
// n integers. Gives back what each call gave.
function inPage(calls) {
  const gl = document.getElementById('canvas').getContext('webgl');
  const module = window.Module;
  const values = module._layerValues();
  return calls.map(([name, ...args]) => {
    if (name === 'webgl') {
      const [method, ...rest] = args;
      const result = gl[method](...rest);
      return typeof result === 'object' && result !== null ? Array.from(result) : result ?? null;
    }
    if (name === 'pixel') {
      const pixel = new Uint8Array(4);
      gl.readPixels(args[0], args[1], 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      return Array.from(pixel);
    }
    let out = 0;
    let ints = 0;
    const given = args.map((a) => {
      if (Array.isArray(a)) {
        a.forEach((v, i) => module._setLayerValue(i, v));
        return values;
      }
      if (typeof a === 'object' && a.ints) {
        ints = a.ints;
        return module._layerInts();
      }
      if (typeof a === 'object') {
        out = a.out;
        return values;
      }
      return a;
    });
    // WebGL's own calls as the scene makes them, through Emscripten.
    const call = module[`_${name}`] ?? module[`_scene_${name}`];
    const result = call(...given);
    if (ints) return Array.from({ length: ints }, (_, i) => module._layerInt(i));
    return out ? Array.from({ length: out }, (_, i) => module._layerValue(i)) : result ?? null;
  });
}

// Every refusal: a call that makes it, and the error GL records for it. The
// error must be the one read first even when a later refusal follows, and
// the next read must find none. `after` puts back what the calls left.
const refusals = [
  { what: 'a primitive but quads', calls: [['glBegin', GL.TRIANGLES]], error: GL.INVALID_ENUM },
  { what: 'a quad strip', calls: [['glBegin', GL.QUAD_STRIP]], error: GL.INVALID_ENUM },
  { what: 'a polygon', calls: [['glBegin', GL.POLYGON]], error: GL.INVALID_ENUM },
  { what: 'glBegin inside glBegin', calls: [['glBegin', GL.QUADS], ['glBegin', GL.QUADS]],
    error: GL.INVALID_OPERATION, after: [['glEnd']] },
  { what: 'glEnd outside glBegin', calls: [['glEnd']], error: GL.INVALID_OPERATION },
  { what: 'glRectf inside glBegin', calls: [['glBegin', GL.QUADS], ['glRectf', 0, 0, 1, 1]],
    error: GL.INVALID_OPERATION, after: [['glEnd']] },
  { what: 'flat shading', calls: [['glShadeModel', GL.FLAT]], error: GL.INVALID_ENUM },
  { what: 'the texture matrix', calls: [['glMatrixMode', GL.TEXTURE]], error: GL.INVALID_ENUM },
  { what: 'a push past the modelview stack\'s 32',
    calls: Array(32).fill(['glPushMatrix']), error: GL.STACK_OVERFLOW,
    after: Array(31).fill(['glPopMatrix']) },
  { what: 'a pop of the modelview stack\'s last', calls: [['glPopMatrix']],
    error: GL.STACK_UNDERFLOW },
  { what: 'a push past the attribute stack\'s 16',
    calls: Array(17).fill(['glPushAttrib', GL.ALL_ATTRIB_BITS]), error: GL.STACK_OVERFLOW,
    after: Array(16).fill(['glPopAttrib']) },
  { what: 'a pop of an empty attribute stack', calls: [['glPopAttrib']],
    error: GL.STACK_UNDERFLOW },
  { what: 'a back material', calls: [['glMaterialfv', GL.BACK, GL.DIFFUSE, [1, 0, 0, 1]]],
    error: GL.INVALID_ENUM },
  { what: 'an emissive material', calls: [['glMaterialfv', GL.FRONT, GL.EMISSION, [1, 0, 0, 1]]],
    error: GL.INVALID_ENUM },
  { what: 'colour material on the diffuse alone',
    calls: [['glColorMaterial', GL.FRONT, GL.DIFFUSE]], error: GL.INVALID_ENUM },
  { what: 'a two-sided light model', calls: [['glLightModelfv', GL.LIGHT_MODEL_TWO_SIDE, [1]]],
    error: GL.INVALID_ENUM },
  { what: 'a spot light', calls: [['glLightfv', light(3), GL.SPOT_CUTOFF, [45]]],
    error: GL.INVALID_ENUM },
  { what: 'a spot light\'s direction read',
    calls: [['glGetLightfv', light(0), GL.SPOT_DIRECTION, { out: 4 }]], error: GL.INVALID_ENUM },
  { what: 'a light past GL\'s eight', calls: [['glLightfv', light(8), GL.DIFFUSE, [1, 1, 1, 1]]],
    error: GL.INVALID_ENUM },
];

// A refusal of another kind than `error`'s, whatever the state.
const laterRefusal = (error) =>
  (error === GL.INVALID_ENUM ? ['glEnd'] : ['glShadeModel', GL.FLAT]);

// The canvas (64 x 64) as the square 0..4 by 0..4, and cleared to black.
const onTheSquare = [['webgl', 'viewport', 0, 0, 64, 64], ['glMatrixMode', GL.PROJECTION],
  ['glLoadIdentity'], ['gluOrtho2D', 0, 4, 0, 4], ['glMatrixMode', GL.MODELVIEW],
  ['glLoadIdentity'], ['webgl', 'clearColor', 0, 0, 0, 0], ['webgl', 'clear', GL.COLOR_BUFFER_BIT]];
// The centre of a unit cell of the square, in canvas pixels.
const cell = (x, y) => ['pixel', 16 * x + 8, 16 * y + 8];
const red = [255, 0, 0, 255];
const black = [0, 0, 0, 0];
// A pixel within one step of `rgba` in each channel (the shader's
// arithmetic rounds either way).
const near = (rgba) => ({ near: rgba });

// Lit by light n alone, diffuse (1, 0.5, 0) head on: the default material's
// 0.2 ambient under the default 0.2 of the scene, plus its 0.8 diffuse.
const litByOne = (n) => [...onTheSquare, ['glEnable', GL.LIGHTING], ['glEnable', light(n)],
  ['glLightfv', light(n), GL.DIFFUSE, [1, 0.5, 0, 1]], ['glNormal3f', 0, 0, 1],
  ['glRectf', 0, 0, 4, 4]];
const unlit = (n) => [['glDisable', light(n)], ['glDisable', GL.LIGHTING],
  ['glLightfv', light(n), GL.DIFFUSE, n === 0 ? [1, 1, 1, 1] : [0, 0, 0, 1]]];

// Calls made among the reads, with nothing to read.
const between = (calls) => calls.map((call) => [call, undefined]);

// What GL accepts that the layer keeps: calls, then reads and what each must
// give, then what puts the state back. Every one without an error.
const kept = [
  {
    what: 'the layer\'s error is read before WebGL\'s, and WebGL\'s then',
    calls: [['glShadeModel', GL.FLAT], ['webgl', 'viewport', 0, 0, -1, -1]],
    reads: [[['glGetError'], GL.INVALID_ENUM], [['glGetError'], GL.INVALID_VALUE]],
  },
  {
    what: 'glRectf inside glBegin adds nothing and leaves the caller\'s quad as it was',
    calls: [...onTheSquare, ['glColor3f', 1, 0, 0], ['glBegin', GL.QUADS], ['glVertex2f', 0, 0],
      ['glVertex2f', 2, 0], ['glRectf', 2, 2, 4, 4], ['glVertex2f', 2, 4], ['glVertex2f', 0, 4],
      ['glEnd']],
    reads: [[['glGetError'], GL.INVALID_OPERATION], [cell(0, 0), red], [cell(1, 3), red],
      [cell(3, 3), black], [cell(3, 1), black]],
  },
  ...[0, 1, 2, 3, 4, 5, 6, 7].map((n) => {
    const white = n === 0 ? [1, 1, 1, 1] : [0, 0, 0, 1];
    return {
      what: `GL_LIGHT${n}: GL's defaults, and it lights`,
      reads: [[['glIsEnabled', light(n)], 0],
        [['glGetLightfv', light(n), GL.AMBIENT, { out: 4 }], [0, 0, 0, 1]],
        [['glGetLightfv', light(n), GL.DIFFUSE, { out: 4 }], white],
        [['glGetLightfv', light(n), GL.SPECULAR, { out: 4 }], white],
        [['glGetLightfv', light(n), GL.POSITION, { out: 4 }], [0, 0, 1, 0]],
        ...between(litByOne(n)),
        [['glIsEnabled', light(n)], 1],
        [cell(1, 1), near([214, 112, 10, 255])]],
      after: unlit(n),
    };
  }),
  {
    what: 'GL_ALL_ATTRIB_BITS gives back the current colour and the matrix mode',
    calls: [...onTheSquare, ['glColor3f', 1, 0, 0], ['glPushAttrib', GL.ALL_ATTRIB_BITS],
      ['glColor3f', 0, 0, 1], ['glMatrixMode', GL.PROJECTION], ['glPopAttrib']],
    reads: [
      // The colour given back, unlit.
      ...between([['glRectf', 0, 0, 4, 4]]), [cell(2, 2), red],
      // The matrix mode given back: a move goes onto the modelview.
      ...between([['glTranslatef', 1, 2, 3]]),
      [['glGetFloatv', GL.MODELVIEW_MATRIX, { out: 16 }], [...identity.slice(0, 12), 1, 2, 3, 1]],
      [['glGetFloatv', GL.PROJECTION_MATRIX, { out: 16 }], [0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, -1, 0,
        -1, -1, 0, 1]]],
    after: [['glLoadIdentity']],
  },
];

// What the attribute groups save of the layer's state and WebGL's: each a
// change, the reads that show it, and the groups that save it (a switch is
// GL_ENABLE_BIT's too). `setup` gives first what a group must tell apart.
const webglValue = (name) => ['webgl', 'getParameter', name];
const webglSwitch = (cap) => ['webgl', 'isEnabled', cap];
const BIT = {
  GL_LIGHTING_BIT: 0x0040, GL_DEPTH_BUFFER_BIT: 0x0100, GL_STENCIL_BUFFER_BIT: 0x0400,
  GL_VIEWPORT_BIT: 0x0800, GL_ENABLE_BIT: 0x2000, GL_COLOR_BUFFER_BIT: 0x4000,
  GL_POLYGON_BIT: 0x0008, GL_SCISSOR_BIT: 0x80000,
};
const { GL_LIGHTING_BIT: LIGHTING, GL_DEPTH_BUFFER_BIT: DEPTH, GL_STENCIL_BUFFER_BIT: STENCIL,
  GL_VIEWPORT_BIT: VIEWPORT, GL_ENABLE_BIT: ENABLE, GL_COLOR_BUFFER_BIT: COLOUR,
  GL_POLYGON_BIT: POLYGON, GL_SCISSOR_BIT: SCISSOR } = BIT;
const setup = [['webgl', 'stencilOp', GL.INVERT, GL.INCR_WRAP, GL.ZERO]];
const saved = [
  [[ENABLE, LIGHTING], ['glEnable', GL.LIGHTING], ['glIsEnabled', GL.LIGHTING]],
  [[ENABLE, LIGHTING], ['glEnable', light(4)], ['glIsEnabled', light(4)]],
  [[ENABLE, LIGHTING], ['glEnable', GL.COLOR_MATERIAL], ['glIsEnabled', GL.COLOR_MATERIAL]],
  [[LIGHTING], ['glLightfv', light(4), GL.DIFFUSE, [1, 1, 1, 1]],
    ['glGetLightfv', light(4), GL.DIFFUSE, { out: 4 }]],
  [[LIGHTING], ['glLightfv', light(6), GL.POSITION, [1, 2, 3, 1]],
    ['glGetLightfv', light(6), GL.POSITION, { out: 4 }]],
  [[ENABLE, DEPTH], ['webgl', 'enable', GL.DEPTH_TEST], webglSwitch(GL.DEPTH_TEST)],
  [[DEPTH], ['webgl', 'depthFunc', GL.GREATER], webglValue(GL.DEPTH_FUNC)],
  [[DEPTH], ['webgl', 'depthMask', false], webglValue(GL.DEPTH_WRITEMASK)],
  [[DEPTH], ['webgl', 'clearDepth', 0.25], webglValue(GL.DEPTH_CLEAR_VALUE)],
  [[ENABLE, STENCIL], ['webgl', 'enable', GL.STENCIL_TEST], webglSwitch(GL.STENCIL_TEST)],
  [[STENCIL], ['webgl', 'stencilFunc', GL.EQUAL, 3, 0x0f], webglValue(GL.STENCIL_FUNC),
    webglValue(GL.STENCIL_REF), webglValue(GL.STENCIL_VALUE_MASK)],
  [[STENCIL], ['webgl', 'stencilOp', GL.REPLACE, GL.INCR, GL.DECR], webglValue(GL.STENCIL_FAIL),
    webglValue(GL.STENCIL_PASS_DEPTH_FAIL), webglValue(GL.STENCIL_PASS_DEPTH_PASS)],
  [[STENCIL], ['webgl', 'stencilMask', 0x0f], webglValue(GL.STENCIL_WRITEMASK)],
  [[STENCIL], ['webgl', 'clearStencil', 5], webglValue(GL.STENCIL_CLEAR_VALUE)],
  [[COLOUR], ['webgl', 'clearColor', 0.5, 0.25, 0.75, 1], webglValue(GL.COLOR_CLEAR_VALUE)],
  [[COLOUR], ['webgl', 'colorMask', false, true, false, true], webglValue(GL.COLOR_WRITEMASK)],
  [[ENABLE, COLOUR], ['webgl', 'enable', GL.BLEND], webglSwitch(GL.BLEND)],
  [[ENABLE, COLOUR], ['webgl', 'disable', GL.DITHER], webglSwitch(GL.DITHER)],
  [[VIEWPORT], ['webgl', 'viewport', 0, 0, 8, 8], webglValue(GL.VIEWPORT)],
  [[VIEWPORT], ['webgl', 'depthRange', 0.25, 0.75], webglValue(GL.DEPTH_RANGE)],
  [[ENABLE, SCISSOR], ['webgl', 'enable', GL.SCISSOR_TEST], webglSwitch(GL.SCISSOR_TEST)],
  [[SCISSOR], ['webgl', 'scissor', 1, 2, 3, 4], webglValue(GL.SCISSOR_BOX)],
  [[ENABLE, POLYGON], ['webgl', 'enable', GL.CULL_FACE], webglSwitch(GL.CULL_FACE)],
  [[POLYGON], ['webgl', 'cullFace', GL.FRONT], webglValue(GL.CULL_FACE_MODE)],
  [[POLYGON], ['webgl', 'frontFace', GL.CW], webglValue(GL.FRONT_FACE)],
  [[ENABLE, POLYGON], ['webgl', 'enable', GL.POLYGON_OFFSET_FILL],
    webglSwitch(GL.POLYGON_OFFSET_FILL)],
];
// Each group alone, and all of them.
const groups = [...Object.entries(BIT), ['GL_ALL_ATTRIB_BITS', GL.ALL_ATTRIB_BITS]];

// Turns about axes of any length and direction, one after another from the
// identity ("ANGLE X Y Z", as web-reference --turns reads them), every
// number exact in single precision, so that both sides start from the same
// floats.
const turns = [
  ['37.5 1 2 3'],
  ['-123.25 -0.5 0.75 2.25'],
  ['40 0 1 0', '-123.25 -0.5 0.75 2.25'],
  ['200.75 3 -4 12', '-15.5 0.25 0.25 -1', '90 1 1 0'],
  ['1000.125 -7 0.125 -0.0625'],
  // About the axes themselves, either way (the scene's own turns), onto a turned matrix.
  ['33.5 0 0 -2', '-71.25 0 3 0', '12.5 -4 0 0', '-200.5 1 0 0'],
  // Shorter than Mesa's 1e-4: no turn at all.
  ['10 0.00005 0 0.00005'],
];

// Mesa's modelview for each row of turns, read from a real GL context once.
let mesa;
function readMesaMatrices() {
  const file = path.join(os.tmpdir(), `web-reference-turns-${process.pid}.txt`);
  execFileSync(referenceHelper, ['--turns', file, turns.map((t) => t.join(',')).join('\n')],
    { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
  const lines = fs.readFileSync(file, 'utf8').trim().split('\n');
  fs.rmSync(file);
  return lines.map((line) => line.split(' ').map(Number));
}
const mesaMatrices = () => {
  mesa ??= readMesaMatrices();
  return mesa;
};

// The stencil calls the scene and the explorer make through Emscripten
// (WebGL's own), against Mesa's: the same calls made in the page and by
// web-reference --calls in a native window of the same size, and every
// reading the same. Each case writes values into the cells of the 4 x 4
// grid (the canvas as onTheSquare lays it out) with GL_REPLACE, then its own
// calls; then the cells' values are read one bit at a time (white where
// GL_EQUAL finds the bit under a mask of that bit alone), and what the
// case reads besides.
const stencilGrid = [['glViewport', 0, 0, 64, 64], ['glMatrixMode', GL.PROJECTION],
  ['glLoadIdentity'], ['gluOrtho2D', 0, 4, 0, 4], ['glMatrixMode', GL.MODELVIEW],
  ['glLoadIdentity'], ['glDisable', GL.CULL_FACE], ['glDisable', GL.DEPTH_TEST],
  ['glEnable', GL.STENCIL_TEST], ['glStencilMask', 255], ['glClearStencil', 0],
  ['glClear', GL.STENCIL_BUFFER_BIT]];
const cells = [...Array(16).keys()].map((i) => [i % 4, Math.floor(i / 4)]);
// The values the cells start with: the mask's 0 and 1, what GL_REPLACE and
// GL_INCR make of it, both ends of eight bits, and a few between.
const startValues = [0, 1, 2, 3, 254, 255, 4, 7, 8, 15, 16, 31, 85, 128, 170, 253];
const written = (values) => values.flatMap((value, i) => [
  ['glStencilFunc', GL.ALWAYS, value, 255], ['glStencilOp', GL.REPLACE, GL.REPLACE, GL.REPLACE],
  ['glRectf', cells[i][0], cells[i][1], cells[i][0] + 1, cells[i][1] + 1]]);
const throughTheTest = (func, ref, mask) => [['glClearColor', 0, 0, 0, 1],
  ['glClear', GL.COLOR_BUFFER_BIT], ['glStencilOp', GL.KEEP, GL.KEEP, GL.KEEP],
  ['glStencilFunc', func, ref, mask], ['glColor3f', 1, 1, 1], ['glRectf', 0, 0, 4, 4],
  ...cells.map(([x, y]) => ['pixel', 16 * x + 8, 16 * y + 8])];
const bitsRead = [0, 1, 2, 3, 4, 5, 6, 7].flatMap((bit) => throughTheTest(GL.EQUAL, 255, 1 << bit));
const inForce = [GL.STENCIL_FUNC, GL.STENCIL_REF, GL.STENCIL_VALUE_MASK, GL.STENCIL_FAIL,
  GL.STENCIL_PASS_DEPTH_FAIL, GL.STENCIL_PASS_DEPTH_PASS, GL.STENCIL_WRITEMASK]
  .map((name) => ['glGetIntegerv', name, { ints: 1 }]);
const ops = ['KEEP', 'ZERO', 'REPLACE', 'INCR', 'DECR', 'INVERT'];
const stencilCases = [
  // Each operation on a passing fragment, through the explorer's write masks
  // (all ones, the low bit, the next, both, none), from each start value,
  // with the explorer's references.
  ...ops.flatMap((op) => [[255, 3], [1, 2], [2, 1], [3, 0], [0, 3]].map(([writeMask, ref]) => ({
    what: `GL_${op} on every cell through the write mask ${writeMask}, reference ${ref}`,
    calls: [['glStencilMask', writeMask], ['glStencilFunc', GL.ALWAYS, ref, 1],
      ['glStencilOp', GL[op], GL[op], GL[op]], ['glRectf', 0, 0, 4, 4], ...inForce,
      ['glStencilMask', 255]],
  }))),
  // Drawn twice and three times over, as the mask pass may draw its cells.
  ...['INCR', 'DECR', 'INVERT'].map((op) => ({
    what: `GL_${op} three times`,
    calls: [['glStencilFunc', GL.ALWAYS, 1, 1], ['glStencilOp', GL[op], GL[op], GL[op]],
      ['glRectf', 0, 0, 4, 4], ['glRectf', 0, 0, 4, 4], ['glRectf', 0, 0, 4, 4]],
  })),
  // Each operation where the stencil test fails, and where the depth test
  // fails after it passes.
  ...ops.map((op) => ({
    what: `GL_${op} where the stencil test fails`,
    calls: [['glStencilFunc', GL.NEVER, 2, 255], ['glStencilOp', GL[op], GL.KEEP, GL.KEEP],
      ['glRectf', 0, 0, 4, 4], ...inForce],
  })),
  ...ops.map((op) => ({
    what: `GL_${op} where the depth test fails`,
    calls: [['glEnable', GL.DEPTH_TEST], ['glClearDepth', 0], ['glClear', GL.DEPTH_BUFFER_BIT],
      ['glDepthFunc', GL.LESS], ['glStencilFunc', GL.ALWAYS, 2, 255],
      ['glStencilOp', GL.KEEP, GL[op], GL.KEEP], ['glRectf', 0, 0, 4, 4], ['glClearDepth', 1],
      ['glDisable', GL.DEPTH_TEST], ...inForce],
  })),
  // Each comparison with the passes' references and masks: where
  // (ref & mask) OP (value & mask) holds.
  ...['NEVER', 'LESS', 'EQUAL', 'LEQUAL', 'GREATER', 'NOTEQUAL', 'GEQUAL', 'ALWAYS'].flatMap((func) =>
    [[1, 1], [0, 1], [2, 2], [3, 255], [1, 3], [2, 0]].map(([ref, mask]) => ({
      what: `GL_${func} with reference ${ref} and mask ${mask}`,
      calls: [...throughTheTest(GL[func], ref, mask), ...inForce],
    }))),
];
const stencilCalls = (c) => [...stencilGrid, ...written(startValues), ...c.calls, ...bitsRead];

// Mesa's readings of each stencil case, from a real GL context once.
let mesaStencil;
function readMesaStencil() {
  const file = path.join(os.tmpdir(), `web-reference-calls-${process.pid}.txt`);
  const given = `${file}.in`;
  const lines = stencilCases.map((c) => stencilCalls(c).map(([name, ...args]) =>
    [name, ...args.filter((a) => typeof a === 'number')].join(' ')).join(';'));
  fs.writeFileSync(given, `${lines.join('\n')}\n`);
  try {
    execFileSync(referenceHelper, ['--calls', file, given],
      { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
  } finally {
    fs.rmSync(given);
  }
  const read = fs.readFileSync(file, 'utf8').trim().split('\n');
  fs.rmSync(file);
  return read.map((line) => line.split(' ').map(Number));
}
const mesaReadings = () => {
  mesaStencil ??= readMesaStencil();
  return mesaStencil;
};

// Equal as GL's floats: -0 and 0 alike, as matrix arithmetic that adds a
// zero or not gives either.
const asFloats = (numbers) => numbers.map((n) => Math.fround(n) + 0);

function assertRead(given, wanted, what) {
  if (wanted === undefined) return;
  if (wanted?.near) {
    assert.ok(given.every((v, i) => Math.abs(v - wanted.near[i]) <= 1),
      `${what}: ${given} is not within one step of ${wanted.near}`);
    return;
  }
  const plain = (v) => (Array.isArray(v) ? v.map((n) => n + 0) : v);
  assert.deepEqual(plain(given), plain(wanted), what);
}

export const cases = [
  {
    name: 'the GL layer alone: each refusal with its error, what GL accepts kept, turns and the stencil as Mesa\'s',
    own: true,
    async run(t, { browser }) {
      const page = await browser.newPage();
      const problems = watch(page);
      try {
        await page.goto(layerPage);
        await Promise.race([
          page.waitForFunction(() => window.Module?.calledRun === true, { timeout: 30000 }),
          problems.first.then((problem) => { throw new Error(`the page did not start: ${problem}`); }),
        ]);
        const run = (calls) => page.evaluate(inPage, calls);

        for (const { what, calls, error, after: restore = [] } of refusals) {
          await t.test(`refuses ${what} with 0x${error.toString(16)}, kept before a later error`, async () => {
            const results = await run([...calls, laterRefusal(error), ['glGetError'], ['glGetError'],
              ...restore, ['glGetError']]);
            assert.deepEqual(results.slice(-3 - restore.length, -1 - restore.length),
              [error, GL.NO_ERROR], 'the first error, then none');
            assert.equal(results.at(-1), GL.NO_ERROR, 'after the state was put back');
          });
        }

        for (const { what, calls = [], reads, after: restore = [] } of kept) {
          await t.test(what, async () => {
            const results = await run([...calls, ...reads.map(([call]) => call), ['glGetError'],
              ...restore, ['glGetError']]);
            const read = results.slice(calls.length, calls.length + reads.length);
            reads.forEach(([call, wanted], i) => assertRead(read[i], wanted, JSON.stringify(call)));
            assert.equal(results[calls.length + reads.length], GL.NO_ERROR, 'no error');
            assert.equal(results.at(-1), GL.NO_ERROR, 'after the state was put back');
          });
        }

        // Inside a push of every group, so that each row starts as the last did.
        const reads = saved.flatMap(([, , ...shown]) => shown);
        const savedBy = saved.flatMap(([by, , ...shown]) => shown.map(() => by));
        const changes = saved.map(([, change]) => change);
        for (const [name, group] of groups) {
          await t.test(`${name} gives back what it saves, and only that`, async () => {
            const results = await run([['glPushAttrib', GL.ALL_ATTRIB_BITS], ...setup, ...reads,
              ['glPushAttrib', group], ...changes, ...reads, ['glPopAttrib'], ...reads,
              ['glPopAttrib'], ['glGetError']]);
            const at = (n) => results.slice(n, n + reads.length);
            const before = at(1 + setup.length);
            const changed = at(1 + setup.length + reads.length + 1 + changes.length);
            const back = at(1 + setup.length + 2 * reads.length + 2 + changes.length);
            reads.forEach((read, i) => {
              const what = JSON.stringify(read);
              assert.notDeepEqual(changed[i], before[i], `${what} is not changed`);
              const kept = group === GL.ALL_ATTRIB_BITS || savedBy[i].includes(group);
              assert.deepEqual(back[i], kept ? before[i] : changed[i],
                `${what} is ${kept ? 'not given back' : 'given back'}`);
            });
            assert.equal(results.at(-1), GL.NO_ERROR);
          });
        }

        for (const [i, c] of stencilCases.entries()) {
          await t.test(`stencil: ${c.what}, as Mesa does`, async () => {
            const calls = stencilCalls(c);
            const results = await run([...calls, ['glGetError']]);
            // The pixels' red, green and blue, and the integers read.
            const readings = results.slice(0, -1).flatMap((result, k) => {
              if (calls[k][0] === 'pixel') return result.slice(0, 3);
              return calls[k][0] === 'glGetIntegerv' ? result : [];
            });
            assert.deepEqual(readings, mesaReadings()[i]);
            assert.equal(results.at(-1), GL.NO_ERROR);
          });
        }

        for (const [i, row] of turns.entries()) {
          await t.test(`turns ${row.join(', then ')} as Mesa does`, async () => {
            const results = await run([['glMatrixMode', GL.MODELVIEW], ['glLoadIdentity'],
              ...row.map((turn) => ['glRotatef', ...turn.split(' ').map(Number)]),
              ['glGetFloatv', GL.MODELVIEW_MATRIX, { out: 16 }], ['glGetError'], ['glLoadIdentity']]);
            assert.deepEqual(asFloats(results.at(-3)), asFloats(mesaMatrices()[i]));
            assert.equal(results.at(-2), GL.NO_ERROR);
          });
        }
        assert.deepEqual([...problems], []);
      } finally {
        await page.close();
      }
    },
  },
];
