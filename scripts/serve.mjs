// Serves the web page on the loopback interface: node serve.mjs DIR PORT.
// Every file under DIR, as it is when asked for, with the types a browser
// needs (text as UTF-8 plain text), to GET and HEAD; nothing outside DIR,
// whatever the path says.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.md': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.zip': 'application/zip',
};

// The file a request's path names under ROOT (a folder's index.html), or
// undefined: a path that is not well encoded, that climbs (`..`, however
// encoded), or whose real path (links followed) leaves ROOT.
function fileFor(root, requestUrl) {
  let name;
  try {
    name = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch {
    return undefined;
  }
  if (name.includes('\0') || name.includes('\\')) return undefined;
  const parts = name.split('/').filter((part) => part !== '');
  if (parts.includes('..')) return undefined;
  let file = path.join(root, ...parts);
  try {
    if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    file = fs.realpathSync(file);
    if (!fs.statSync(file).isFile()) return undefined;
  } catch {
    return undefined;
  }
  const inside = path.relative(root, file);
  return inside && !inside.startsWith('..') && !path.isAbsolute(inside) ? file : undefined;
}

// Resolves with the listening server; rejects with the listen error (a port
// in use, say).
export function serve(folder, port, host = '127.0.0.1') {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { allow: 'GET, HEAD', 'content-type': 'text/plain' })
        .end('only GET and HEAD\n');
      return;
    }
    const file = fileFor(root, request.url);
    if (file === undefined) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(500, { 'content-type': 'text/plain' }).end('unreadable\n');
        return;
      }
      response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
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
