// The page server (scripts/web-serve.mjs) against a small build folder: the page's files next to
// what a CMake build folder also holds, a link that leads out of it and one that stays inside.
// Raw requests go in over a socket, so nothing on the client side tidies them first.
//   node tests/app/web/serve-test.mjs
// Ends with "N passed, N failed".
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { networkInterfaces, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const serverScript = path.resolve(here, '../../../scripts/web-serve.mjs');

// ---------------------------------------------------------------------------------------------
// The fixture: <tmp>/build-web with the page and build clutter, <tmp>/secret.txt beside it.

const top = mkdtempSync(path.join(tmpdir(), 'cc-serve-'));
const dir = path.join(top, 'build-web');
const SECRET = 'the secret next to the build folder';
const files = {
  'index.html': '<!doctype html><title>page</title>' + 'x'.repeat(2000),
  'index.js': 'var Module = {};\n'.repeat(500),
  'sw.js': 'self.addEventListener("fetch", () => {});\n',
  'manifest.webmanifest': '{"name": "page"}\n',
  'CMakeCache.txt': 'CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/src\n',
  'compile_commands.json': '[{"directory": "/home/someone/src"}]\n',
  'build.ninja': 'rule cc\n',
  '.ninja_log': '# ninja log v5\n',
  'app/CMakeFiles/x.js': 'not the page\n',
};
// Compressible but not trivially: a few megabytes, so compressing it takes a noticeable while.
const wasm = (seed) => {
  const words = Array.from({ length: 4096 }, () => randomBytes(6).toString('hex'));
  let text = `${seed}\n`;
  while (text.length < 6e6) text += words[Math.floor(Math.random() * words.length)] + ' ';
  return Buffer.from(text);
};
let wasmBody = wasm('first');
const icon = randomBytes(3000);
mkdirSync(path.join(dir, 'app/CMakeFiles'), { recursive: true });
mkdirSync(path.join(dir, 'data'));
for (const [name, body] of Object.entries(files)) writeFileSync(path.join(dir, name), body);
writeFileSync(path.join(dir, 'index.wasm'), wasmBody);
writeFileSync(path.join(dir, 'icon-192.png'), icon);
writeFileSync(path.join(dir, 'data/game.data'), 'the game data\n');
writeFileSync(path.join(top, 'secret.txt'), SECRET);
symlinkSync('data/game.data', path.join(dir, 'index.data'));       // stays inside: served
symlinkSync('../secret.txt', path.join(dir, 'icon-512.png'));      // leads out: never
symlinkSync('/etc/passwd', path.join(dir, 'manifest-link.webmanifest'));

// ---------------------------------------------------------------------------------------------
// Helpers

function startServer(extra = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [serverScript, '--dir', dir, '--port', '0', '--log', ...extra],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const server = { child, out: '', err: '', port: 0 };
    const timer = setTimeout(() => reject(new Error(`no address within 20 s: ${server.out} ${server.err}`)), 20000);
    child.stdout.on('data', (c) => {
      server.out += c;
      const m = /http:\/\/localhost:(\d+)\/[^]*Stop with Ctrl\+C/.exec(server.out);
      if (m && !server.port) {
        server.port = Number(m[1]);
        clearTimeout(timer);
        resolve(server);
      }
    });
    child.stderr.on('data', (c) => { server.err += c; });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code}: ${server.err}`)));
  });
}

// Runs the server with arguments that must be refused; its exit code and what it said.
function refused(args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [serverScript, '--dir', dir, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    child.stdout.on('data', (c) => { said += c; });
    child.stderr.on('data', (c) => { said += c; });
    const timer = setTimeout(() => child.kill(), 10000);
    child.on('exit', (code) => {
      clearTimeout(timer);
      resolve({ code, said });
    });
  });
}

// Sends bytes as they are and reads the whole answer: status, headers (lower-case), body.
function raw(port, text, host = '127.0.0.1') {
  return new Promise((resolve, reject) => {
    const socket = connect(port, host);
    const chunks = [];
    socket.on('connect', () => socket.write(text));
    socket.on('data', (c) => chunks.push(c));
    socket.on('error', reject);
    socket.on('end', () => {
      const all = Buffer.concat(chunks);
      const split = all.indexOf('\r\n\r\n');
      const head = all.subarray(0, split < 0 ? all.length : split).toString('latin1').split('\r\n');
      const status = Number((/^HTTP\/1\.1 (\d+)/.exec(head[0]) || [])[1]);
      const headers = {};
      for (const line of head.slice(1)) {
        const i = line.indexOf(':');
        if (i > 0) headers[line.slice(0, i).trim().toLowerCase()] = line.slice(i + 1).trim();
      }
      resolve({ status, headers, body: split < 0 ? Buffer.alloc(0) : all.subarray(split + 4) });
    });
    socket.setTimeout(20000, () => socket.destroy(new Error('no answer within 20 s')));
  });
}
const get = (port, target, headers = {}, method = 'GET') => raw(port, `${method} ${target} HTTP/1.1\r\nHost: x\r\n` +
  Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('') + 'Connection: close\r\n\r\n');

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}
const expect = (ok, what) => {
  if (!ok) throw new Error(what);
};

// ---------------------------------------------------------------------------------------------

let server;
try {
  server = await startServer();
  const port = server.port;

  await check('only the page\'s own files are served, and never through a link out of the folder', async () => {
    const cases = [
      // target, status, the body it must be (a file's name) or null
      ['/', 200, 'index.html'],
      ['/index.html?autoplay=1&level=1', 200, 'index.html'],
      ['/index.js', 200, 'index.js'],
      ['/sw.js', 200, 'sw.js'],
      ['/manifest.webmanifest', 200, 'manifest.webmanifest'],
      ['/index.data', 200, 'data/game.data'],  // a link that stays inside
      ['/icon-512.png', 404, null],            // a link to a file beside the folder
      ['/manifest-link.webmanifest', 404, null],
      ['/CMakeCache.txt', 404, null],
      ['/compile_commands.json', 404, null],
      ['/build.ninja', 404, null],
      ['/.ninja_log', 404, null],
      ['/app/CMakeFiles/x.js', 404, null],
      ['/index.html/', 404, null],
      ['/../secret.txt', 404, null],
      ['/%2e%2e/secret.txt', 404, null],
      ['/%2E%2E%2Fsecret.txt', 404, null],
      ['/..%2fsecret.txt', 404, null],
      ['/data%2fgame.data', 404, null],
      ['/%2e%2e%2f%2e%2e%2fetc%2fpasswd', 404, null],
      ['//etc/passwd', 404, null],
      ['/..\\secret.txt', 404, null],
      ['/index.html%00', 404, null],
      ['/index.html%00.png', 404, null],
      ['/%69ndex.html', 404, null],
      ['http://elsewhere/index.js', 200, 'index.js'],
      ['*', 404, null],
    ];
    const wrong = [];
    for (const [target, status, want] of cases) {
      const r = await get(port, target);
      const body = r.body.toString('latin1');
      if (r.status !== status) wrong.push(`${target}: ${r.status}, not ${status}`);
      else if (want && body !== files[want] && body !== (want === 'data/game.data' ? 'the game data\n' : undefined))
        wrong.push(`${target}: not the body of ${want}`);
      if (body.includes(SECRET) || body.includes('root:') || body.includes('/home/someone'))
        wrong.push(`${target}: leaked what it must not`);
    }
    expect(wrong.length === 0, wrong.join('; '));
  });

  await check('requests that are not plain GET or HEAD get clear refusals', async () => {
    const cases = [
      ['POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc', 405],
      ['PUT /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n', 405],
      ['DELETE /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 405],
      ['OPTIONS * HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 405],
      ['TRACE / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 405],
      ['GET /index.html\0 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', 400],
      ['GET /index.html HTTP/1.1\r\nHost: x\r\nX-Big: ' + 'a'.repeat(40000) + '\r\nConnection: close\r\n\r\n', 431],
      ['NONSENSE\r\n\r\n', 400],
    ];
    const wrong = [];
    for (const [text, status] of cases) {
      const r = await raw(port, text);
      if (r.status !== status) wrong.push(`${JSON.stringify(text.slice(0, 30))}: ${r.status}, not ${status}`);
      if (status === 405 && r.headers.allow !== 'GET, HEAD') wrong.push(`405 with Allow "${r.headers.allow}"`);
    }
    expect(wrong.length === 0, wrong.join('; '));
    // The server is still there after all that.
    expect((await get(port, '/')).status === 200, 'the page is gone after the refusals');
  });

  await check('HEAD, ranges and compression', async () => {
    const head = await get(port, '/index.wasm', { 'Accept-Encoding': 'gzip' }, 'HEAD');
    expect(head.status === 200 && head.body.length === 0, `HEAD: ${head.status} with ${head.body.length} bytes`);
    expect(head.headers['content-type'] === 'application/wasm', `HEAD type ${head.headers['content-type']}`);
    const full = await get(port, '/index.wasm', { 'Accept-Encoding': 'gzip, deflate, br' });
    expect(full.headers['content-encoding'] === 'gzip', 'the wasm is not compressed');
    expect(gunzipSync(full.body).equals(wasmBody), 'the compressed wasm is not the file');
    expect(Number(head.headers['content-length']) === full.body.length, 'HEAD and GET differ in length');
    expect(full.body.length < wasmBody.length / 2, `compressed to ${full.body.length} of ${wasmBody.length}`);
    expect(/accept-encoding/i.test(full.headers.vary || ''), 'no Vary: Accept-Encoding');
    for (const enc of ['', 'identity', 'gzip;q=0', 'br']) {
      const r = await get(port, '/index.js', enc ? { 'Accept-Encoding': enc } : {});
      expect(!r.headers['content-encoding'] && r.body.toString() === files['index.js'], `"${enc}" got it compressed`);
    }
    const icon192 = await get(port, '/icon-192.png', { 'Accept-Encoding': 'gzip' });
    expect(!icon192.headers['content-encoding'] && icon192.body.equals(icon), 'the PNG is not sent as it is');
    // A range is not offered: the whole file comes back, which a client must accept.
    const ranged = await get(port, '/index.js', { Range: 'bytes=0-9' });
    expect(ranged.status === 200 && ranged.body.toString() === files['index.js'], `a range: ${ranged.status}`);
  });

  await check('a browser\'s second visit is answered 304, with nothing in the body', async () => {
    const first = await get(port, '/index.wasm', { 'Accept-Encoding': 'gzip' });
    const plain = await get(port, '/index.wasm');
    const { etag } = first.headers;
    const modified = first.headers['last-modified'];
    expect(etag && modified, `ETag "${etag}", Last-Modified "${modified}"`);
    expect(etag !== plain.headers.etag, 'the compressed and the plain file share an ETag');
    const older = new Date(Date.parse(modified) - 3600e3).toUTCString();
    const cases = [
      [{ 'If-None-Match': etag, 'Accept-Encoding': 'gzip' }, 304],
      [{ 'If-None-Match': `W/${etag}`, 'Accept-Encoding': 'gzip' }, 304],
      [{ 'If-None-Match': `"other", ${etag}`, 'Accept-Encoding': 'gzip' }, 304],
      [{ 'If-None-Match': '*' }, 304],
      [{ 'If-None-Match': etag }, 200],  // the plain file is another version of it
      [{ 'If-None-Match': plain.headers.etag }, 304],
      [{ 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],  // the ETag decides
      [{ 'If-Modified-Since': modified }, 304],
      [{ 'If-Modified-Since': older }, 200],
      [{ 'If-Modified-Since': 'yesterday' }, 200],
    ];
    const wrong = [];
    for (const [headers, status] of cases) {
      const r = await get(port, '/index.wasm', headers);
      if (r.status !== status) wrong.push(`${JSON.stringify(headers)}: ${r.status}, not ${status}`);
      if (status === 304 && (r.body.length || !r.headers.etag || r.headers['cache-control'] !== 'no-cache'))
        wrong.push(`${JSON.stringify(headers)}: a 304 with a body or without its ETag and Cache-Control`);
    }
    expect(wrong.length === 0, wrong.join('; '));
    // A rebuilt file is a new version: the old ETag no longer matches.
    writeFileSync(path.join(dir, 'index.js'), files['index.js'] + '// rebuilt\n');
    const rebuilt = await get(port, '/index.js', { 'If-None-Match': (await get(port, '/index.js')).headers.etag });
    expect(rebuilt.status === 304, 'the same file twice is not the same version');
    writeFileSync(path.join(dir, 'index.js'), files['index.js'] + '// rebuilt again\n');
    const changed = await get(port, '/index.js', { 'If-None-Match': rebuilt.headers.etag });
    expect(changed.status === 200 && changed.body.toString().endsWith('again\n'), `a changed file: ${changed.status}`);
  });

  await check('fifty requests for a rebuilt wasm share one compression and do not hold up the page', async () => {
    wasmBody = wasm('second');
    writeFileSync(path.join(dir, 'index.wasm'), wasmBody);
    const logged = server.out.length;
    const order = [];
    const fetchOne = (target) => new Promise((resolve, reject) => {
      const req = request({ host: '127.0.0.1', port, path: target, agent: false,
                            headers: { 'Accept-Encoding': 'gzip' } }, (res) => {
        const chunks = [];
        res.on('data', (c) => chunks.push(c));
        res.on('end', () => {
          order.push(target);
          resolve({ status: res.statusCode, body: Buffer.concat(chunks) });
        });
      });
      req.on('error', reject);
      req.end();
    });
    const wasms = Array.from({ length: 50 }, () => fetchOne('/index.wasm'));
    await new Promise((r) => setTimeout(r, 20));  // the fifty are on their way first
    const page = fetchOne('/index.html');
    const answers = await Promise.all(wasms);
    await page;
    expect(answers.every((a) => a.status === 200), 'not every wasm request was answered 200');
    expect(gunzipSync(answers[0].body).equals(wasmBody), 'the answer is not the rebuilt wasm');
    expect(answers.every((a) => a.body.equals(answers[0].body)), 'the fifty answers differ');
    expect(order[0] === '/index.html', `the page came after ${order.indexOf('/index.html')} wasm answers`);
    await new Promise((r) => setTimeout(r, 200));  // the log line may follow the last answer
    const compressions = server.out.slice(logged).match(/compressed index\.wasm/g) || [];
    expect(compressions.length === 1, `the wasm was compressed ${compressions.length} times`);
  });

  await check('it listens on this machine only unless told --lan, and then says where', async () => {
    const other = Object.values(networkInterfaces()).flat()
      .find((n) => n && n.family === 'IPv4' && !n.internal);
    expect(/this machine only/.test(server.out) && !/on this network/.test(server.out), server.out);
    if (other) {
      const fromNetwork = await get(port, '/').catch((e) => e);
      expect(!(fromNetwork instanceof Error), 'the loopback address does not answer');
      const outside = await raw(port, 'GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', other.address)
        .catch((e) => e);
      expect(outside instanceof Error && outside.code === 'ECONNREFUSED',
             `${other.address} answered (${outside.status || outside.message})`);
    }
    const lan = await startServer(['--lan']);
    try {
      if (other) {
        expect(lan.out.includes(`http://${other.address}:${lan.port}/`), `--lan printed: ${lan.out}`);
        const r = await raw(lan.port, 'GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', other.address);
        expect(r.status === 200, `--lan on ${other.address}: ${r.status}`);
      }
    } finally {
      lan.child.kill();
    }
  });

  await check('bad arguments are refused with what is wrong', async () => {
    const cases = [[['--port', 'eighty'], /--port takes a number/], [['--port', '70000'], /--port takes a number/],
                   [['--bogus'], /unknown argument --bogus/], [['--lan', '--host', '0.0.0.0'], /give one/],
                   [['--port'], /--port needs a value/]];
    for (const [args, said] of cases) {
      const r = await refused(args);
      expect(r.code === 2 && said.test(r.said), `${args.join(' ')}: exit ${r.code}, "${r.said.trim()}"`);
    }
  });
} catch (e) {
  results.push(false);
  console.log(`FAIL  starting the server: ${e.message}`);
} finally {
  if (server) server.child.kill();
  rmSync(top, { recursive: true, force: true });
}

const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
