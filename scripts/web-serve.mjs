// Serves the built web version (build-web/) over HTTP, for a browser on this machine or a phone
// on the same network.
//   node scripts/web-serve.mjs [--dir build-web] [--port 8080] [--host 0.0.0.0]
// Only files inside the folder are served; compressible files go out gzip-compressed when the
// browser accepts it (compressed once, then kept in memory).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = path.resolve(option('dir', 'build-web'));
const port = Number(option('port', '8080'));
const host = option('host', '0.0.0.0');
if (!Number.isInteger(port) || port < 0 || port > 65535) {  // 0: any free port
  console.error(`--port takes a number from 0 to 65535, not ${option('port')}`);
  process.exit(2);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png',
};
const compressed = new Map();  // file -> { mtimeMs, body }

async function answer(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(root, '.' + rel);
  const type = types[path.extname(file)];
  if (!file.startsWith(root + path.sep) || !type) {
    res.writeHead(404).end();
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    res.writeHead(404).end();
    return;
  }
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
  let body;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && type !== 'image/png') {
    let kept = compressed.get(file);
    if (!kept || kept.mtimeMs !== info.mtimeMs) {
      kept = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(file), { level: 9 }) };
      compressed.set(file, kept);
    }
    body = kept.body;
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  } else {
    body = await readFile(file);
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

const server = createServer((req, res) => {
  answer(req, res).catch((e) => {
    console.error(e);
    if (!res.headersSent) res.writeHead(500);
    res.end();
  });
});
server.on('error', (e) => {
  console.error(`cannot serve on ${host}:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`Serving ${root} on http://localhost:${actual}/`);
  if (host === '0.0.0.0') {
    for (const nets of Object.values(networkInterfaces())) {
      for (const n of nets || []) {
        if (n.family === 'IPv4' && !n.internal) console.log(`  on this network: http://${n.address}:${actual}/`);
      }
    }
  }
  console.log('Stop with Ctrl+C.');
});
