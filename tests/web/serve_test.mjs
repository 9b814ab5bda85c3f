// The page server (scripts/serve.mjs) keeps to its folder when a link inside
// the folder leads out of it: a link to a file outside, to a folder outside
// (and a file in it), by a relative and by an absolute path. A link that
// stays inside is served as the file it names.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../../scripts/serve.mjs';

let work;
let server;

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'stencil-serve-'));
  const site = path.join(work, 'site');
  const outside = path.join(work, 'outside');
  fs.mkdirSync(site);
  fs.mkdirSync(outside);
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>inside</title>\n');
  fs.writeFileSync(path.join(site, 'inside.txt'), 'inside\n');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'outside\n');
  fs.writeFileSync(path.join(outside, 'index.html'), '<!doctype html><title>outside</title>\n');
  fs.symlinkSync('inside.txt', path.join(site, 'alias.txt'));
  fs.symlinkSync('../outside/secret.txt', path.join(site, 'secret.txt'));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'absolute.txt'));
  fs.symlinkSync('../outside', path.join(site, 'folder'));
  server = await serve(site, 0);
});

after(() => {
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

function get(requestPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port: server.address().port, path: requestPath }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
    }).on('error', reject);
  });
}

test('a link inside the site that leads out of it is not served', async () => {
  for (const leadsOut of ['/secret.txt', '/absolute.txt', '/folder/secret.txt', '/folder/', '/folder']) {
    const got = await get(leadsOut);
    assert.equal(got.status, 404, `${leadsOut} gave ${got.status}: ${got.body}`);
  }
});

test('a link that stays inside the site is served as the file it names', async () => {
  assert.deepEqual(await get('/alias.txt'), { status: 200, body: 'inside\n' });
  assert.equal((await get('/')).status, 200);
});
