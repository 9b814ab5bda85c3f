// Serves the web page on the loopback interface: node serve.mjs DIR PORT.
// Only the files of DIR itself, with the types a browser needs, to GET and
// HEAD.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Resolves with the listening server; rejects with the listen error (a port
// in use, say).
export function serve(root, port, host = '127.0.0.1') {
  const files = new Map(
    fs.readdirSync(root, { withFileTypes: true })
      .filter((entry) => entry.isFile() && types[path.extname(entry.name)])
      .map((entry) => [`/${entry.name}`, path.join(root, entry.name)]),
  );
  files.set('/', path.join(root, 'index.html'));
  const server = http.createServer((request, response) => {
    const file = files.get(new URL(request.url, 'http://localhost').pathname);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { allow: 'GET, HEAD', 'content-type': 'text/plain' })
        .end('only GET and HEAD\n');
      return;
    }
    if (file === undefined) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(500, { 'content-type': 'text/plain' }).end('unreadable\n');
        return;
      }
      response.writeHead(200, { 'content-type': types[path.extname(file)] || types['.html'],
        'content-length': body.length, 'cache-control': 'no-store' });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port] = process.argv.slice(2);
  serve(root, Number(port)).then(
    (server) => console.log(`Serving the demo at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`),
    (error) => {
      console.error(error.code === 'EADDRINUSE'
        ? `Port ${port} on 127.0.0.1 is in use: give another, e.g. scripts/web ${Number(port) + 1}`
        : `Cannot serve on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    });
}
