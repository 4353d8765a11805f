// Serves the built web version (build-web/) to a browser on this machine, or with --lan to a
// phone on the same network.
//   node scripts/web-serve.mjs [--dir build-web] [--port 8080] [--lan | --host ADDRESS] [--log]
//
// Only the page's own files are served, by name: the build folder also holds the machine's
// paths and the compiler's cache, which are nobody's business. A file that is a link is served
// only if it stays inside the folder. Each file is read and compressed once (off the event
// loop, shared by every request that asks while it happens) and kept until it changes; answers
// carry an ETag and Last-Modified, so a browser's second start asks "still the same?" and gets
// an empty 304 instead of the whole game again.
import { createHash } from 'node:crypto';
import { constants as fsConstants } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const gzipAsync = promisify(gzip);

function usage(problem) {
  console.error(`web-serve: ${problem}`);
  console.error('usage: node scripts/web-serve.mjs [--dir build-web] [--port 8080] [--lan | --host ADDRESS] [--log]');
  process.exit(2);
}

const settings = { dir: 'build-web', port: '8080', host: null, lan: false, log: false };
{
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    if (a === '--lan') settings.lan = true;
    else if (a === '--log') settings.log = true;
    else if (['--dir', '--port', '--host'].includes(a)) {
      if (i + 1 >= args.length) usage(`${a} needs a value`);
      settings[a.slice(2)] = args[++i];
    } else usage(`unknown argument ${a}`);
  }
}
if (settings.lan && settings.host) usage('--lan and --host are two ways to say the same thing; give one');
const port = Number(settings.port);
if (!/^[0-9]+$/.test(settings.port) || port > 65535) usage(`--port takes a number from 0 to 65535, not ${settings.port}`);
// This machine only, unless asked: a game in development is not for the whole café's network.
const host = settings.host || (settings.lan ? '0.0.0.0' : '127.0.0.1');
const root = path.resolve(settings.dir);

// Everything the page loads, and nothing else. '/' is the page itself.
const FILES = {
  'index.html': 'text/html; charset=utf-8',
  'index.js': 'text/javascript; charset=utf-8',
  'index.wasm': 'application/wasm',
  'index.data': 'application/octet-stream',
  'sw.js': 'text/javascript; charset=utf-8',
  'manifest.webmanifest': 'application/manifest+json',
  'icon-192.png': 'image/png',
  'icon-512.png': 'image/png',
};
const compressible = (name) => !name.endsWith('.png');

function note(line) {
  if (settings.log) console.log(line);
}

// name -> { version, ready: a promise of { etag, lastModified, raw, gz } }, gz a promise of the
// compressed body (null when it would not be smaller), or null for a file never compressed;
// replaced when the file changes.
const kept = new Map();
let rootReal = null;

async function read(name, handle, info) {
  const raw = await handle.readFile();
  const hash = createHash('sha256').update(raw).digest('base64url').slice(0, 22);
  const entry = {
    etag: `"${hash}"`,
    lastModified: new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString(),
    mtimeSeconds: Math.floor(info.mtimeMs / 1000),
    raw,
    gz: null,
  };
  if (compressible(name)) {
    // On zlib's own threads; every request that comes meanwhile waits for this one.
    entry.gz = gzipAsync(raw, { level: 9 }).then((body) => {
      note(`compressed ${name}: ${raw.length} -> ${body.length} bytes`);
      return body.length < raw.length ? body : null;  // a tiny file only grows
    });
    entry.gz.catch(() => {});
  }
  return entry;
}

// The file's current contents, or null when it is missing or leads out of the folder.
async function load(name) {
  rootReal ??= await realpath(root);
  let real;
  try {
    real = await realpath(path.join(root, name));
  } catch {
    return null;
  }
  if (!real.startsWith(rootReal + path.sep)) {
    note(`refused ${name}: it leads out of the folder, to ${real}`);
    return null;
  }
  let handle;
  try {
    handle = await open(real, fsConstants.O_RDONLY | fsConstants.O_NOFOLLOW);
  } catch {
    return null;
  }
  try {
    const info = await handle.stat();
    if (!info.isFile()) return null;
    const version = `${info.dev}:${info.ino}:${info.size}:${info.mtimeMs}`;
    const had = kept.get(name);
    // Placed before the first read, so a request that comes while it is read waits for it too.
    if (had && had.version === version) return had.ready;
    const entry = { version, ready: read(name, handle, info) };
    kept.set(name, entry);
    entry.ready.catch(() => kept.get(name) === entry && kept.delete(name));
    return await entry.ready;
  } finally {
    await handle.close();
  }
}

// "gzip", "gzip;q=0.5", "*": yes; "gzip;q=0", "identity", nothing: no.
function acceptsGzip(header) {
  let answer = false;
  for (const part of (header || '').split(',')) {
    const [coding, ...params] = part.split(';').map((t) => t.trim().toLowerCase());
    const q = params.find((p) => p.startsWith('q='));
    const wanted = !q || Number(q.slice(2)) > 0;
    if (coding === 'gzip') return wanted;
    if (coding === '*') answer = wanted;
  }
  return answer;
}

// True when the browser's copy (its If-None-Match or If-Modified-Since) is the current one.
function unchanged(req, etag, entry) {
  const tags = req.headers['if-none-match'];
  if (tags !== undefined) {
    if (tags.trim() === '*') return true;
    return tags.split(',').some((t) => t.trim().replace(/^W\//, '') === etag);
  }
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return Number.isFinite(since) && entry.mtimeSeconds * 1000 <= since;
}

async function answer(req, res) {
  const method = req.method;
  let status = 200, encoding = '', sent = 0;
  let pathname = '';
  const finish = (code, headers, body) => {
    status = code;
    sent = body ? body.length : 0;
    res.writeHead(code, headers);
    res.end(method === 'HEAD' ? undefined : body);
    note(`${method} ${pathname || '-'} ${status}${encoding ? ' ' + encoding : ''} ${sent}`);
  };
  try {
    pathname = new URL(req.url, 'http://page').pathname;  // percent-encoded: safe to print
  } catch {
    finish(400, { 'Content-Length': 0 });
    return;
  }
  if (method !== 'GET' && method !== 'HEAD') {
    finish(405, { Allow: 'GET, HEAD', 'Content-Length': 0 });
    return;
  }
  const name = pathname === '/' ? 'index.html' : pathname.slice(1);
  const type = Object.hasOwn(FILES, name) ? FILES[name] : null;
  const entry = type ? await load(name) : null;
  if (!entry) {
    finish(404, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': 10 }, Buffer.from('Not found\n'));
    return;
  }
  const gz = entry.gz && acceptsGzip(req.headers['accept-encoding']) ? await entry.gz : null;
  const gzipped = gz !== null;
  const etag = gzipped ? entry.etag.replace(/"$/, '-gz"') : entry.etag;
  const headers = {
    'Content-Type': type,
    // Kept, but asked about before each use: a rebuilt game is picked up at the next start.
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': entry.lastModified,
    'X-Content-Type-Options': 'nosniff',
  };
  if (entry.gz !== null) headers.Vary = 'Accept-Encoding';
  if (unchanged(req, etag, entry)) {
    finish(304, headers);
    return;
  }
  let body = entry.raw;
  if (gzipped) {
    body = gz;
    headers['Content-Encoding'] = encoding = 'gzip';
  }
  headers['Content-Length'] = body.length;
  finish(200, headers, body);
}

const server = createServer((req, res) => {
  answer(req, res).catch((e) => {
    console.error(`web-serve: ${req.method} ${req.url}: ${e.message}`);
    if (!res.headersSent) res.writeHead(500, { 'Content-Length': 0 });
    res.end();
  });
});
server.on('error', (e) => {
  console.error(`web-serve: cannot serve on ${host}:${port}: ${e.message}`);
  process.exit(1);
});

// Everything is read and compressed before the address is given, so the first visitor does not
// wait for it.
try {
  await realpath(root);
} catch {
  console.error(`web-serve: there is no folder ${root}; build the web version first (./play --web)`);
  process.exit(1);
}
const missing = [];
await Promise.all(Object.keys(FILES).map(async (name) => {
  const entry = await load(name);
  if (!entry) missing.push(name);
  else if (entry.gz) await entry.gz;
}));
if (missing.includes('index.html') || missing.includes('index.wasm'))
  console.error(`web-serve: ${root} has no built page (${missing.join(', ')} missing); build the web version first`);

server.listen(port, host, () => {
  const actual = server.address().port;
  console.log(`Serving the game from ${root}`);
  if (host === '0.0.0.0' || host === '::') {
    console.log(`  on this machine: http://localhost:${actual}/`);
    for (const nets of Object.values(networkInterfaces())) {
      for (const n of nets || []) {
        if (n.family === 'IPv4' && !n.internal) console.log(`  on this network: http://${n.address}:${actual}/`);
      }
    }
  } else if (host === '127.0.0.1' || host === 'localhost' || host === '::1') {
    console.log(`  on this machine only: http://localhost:${actual}/  (--lan shares it with the network)`);
  } else {
    console.log(`  at http://${host.includes(':') ? `[${host}]` : host}:${actual}/`);
  }
  console.log('Stop with Ctrl+C.');
});
