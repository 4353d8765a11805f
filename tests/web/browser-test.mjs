// The web version in a real browser: Debian's chromium, headless on its software WebGL
// (SwiftShader), driven by puppeteer-core.
//   node tests/web/browser-test.mjs [--dir build-web] [--chromium /usr/bin/chromium]
// Serves the built page on a free local port, plays it as a phone player would and prints the
// figures (download size, time to the first frame, frames per second in the town). Every wait
// is bounded and fails with what it waited for. Ends with "N passed, N failed".
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const pageDir = path.resolve(option('dir', path.join(repo, 'build-web')));
const chromium = option('chromium', process.env.CC_CHROMIUM || '/usr/bin/chromium');
// A phone held sideways, in CSS pixels.
const VIEW = { width: 854, height: 480 };

// ---------------------------------------------------------------------------------------------
// Helpers

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls probe() until it gives a truthy value; fails after seconds with what it waited for.
async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    try {
      last = await probe();
      if (last) return last;
    } catch (e) {
      last = e.message;
    }
    await sleep(200);
  }
  throw new Error(`waited ${seconds} s for ${what}; last seen: ${JSON.stringify(last)}`);
}

function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, 'scripts/web-serve.mjs'), '--dir', pageDir,
      '--port', '0', '--host', '127.0.0.1'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => reject(new Error('the page server did not start within 10 s')), 10000);
    child.stdout.on('data', (chunk) => {
      const m = /http:\/\/localhost:(\d+)\//.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve({ child, base: `http://127.0.0.1:${m[1]}/` });
      }
    });
    child.on('exit', (code) => reject(new Error(`the page server ended with ${code}`)));
  });
}

// A tab that records what the page says: console lines by type, uncaught errors, and the
// compressed bytes of every response.
async function openTab(browser, viewport = VIEW) {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, hasTouch: true });
  const tab = { page, logs: [], errors: [], bytes: 0, files: new Map() };
  page.on('console', (m) => {
    tab.logs.push(m.text());
    if (m.type() === 'error') tab.errors.push(`console.error: ${m.text()}`);
  });
  page.on('pageerror', (e) => tab.errors.push(`page error: ${e.message}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const urls = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => {
    tab.bytes += e.encodedDataLength;
    const url = urls.get(e.requestId);
    if (url) tab.files.set(path.basename(new URL(url).pathname) || 'index.html', e.encodedDataLength);
  });
  return tab;
}

const scene = (page) => page.evaluate(() => Module.ccall('cc_web_scene', 'string', [], []));
async function textRect(page, label) {
  const found = await page.evaluate((l) => Module.ccall('cc_web_find_text', 'string', ['string'], [l]), label);
  if (!found) return null;
  const [x, y, w, h] = found.split(' ').map(Number);
  return { x, y, w, h };
}
const started = (page) => page.evaluate(() => typeof Module !== 'undefined' && Module.ccFirstFrameMs > 0);

// Frames the page shows per second, counted with requestAnimationFrame.
const framesPerSecond = (page, seconds) => page.evaluate((s) => new Promise((resolve) => {
  let n = 0;
  const t0 = performance.now();
  const tick = () => {
    n++;
    if (performance.now() - t0 < s * 1000) requestAnimationFrame(tick);
    else resolve(n / ((performance.now() - t0) / 1000));
  };
  requestAnimationFrame(tick);
}), seconds);

// Mean and spread of a screenshot's brightness, and its mean difference from another one,
// measured in the page (it has the image decoder).
async function pictureStats(page, png, otherPng) {
  return page.evaluate(async (a, b) => {
    const pixels = async (b64) => {
      const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
      const c = new OffscreenCanvas(160, 90);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, 160, 90);
      return g.getImageData(0, 0, 160, 90).data;
    };
    const p = await pixels(a);
    const q = b ? await pixels(b) : null;
    let sum = 0, sq = 0, diff = 0;
    const n = p.length / 4;
    for (let i = 0; i < p.length; i += 4) {
      const v = (p[i] + p[i + 1] + p[i + 2]) / 3;
      sum += v;
      sq += v * v;
      if (q) diff += (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2])) / 3;
    }
    const mean = sum / n;
    return { mean, spread: Math.sqrt(Math.max(0, sq / n - mean * mean)), difference: q ? diff / n : null };
  }, png, otherPng || null);
}

// ---------------------------------------------------------------------------------------------
// The suite: one browser profile from first visit to reload, so saved data carries over.

const results = [];
const figures = {};
async function check(name, body) {
  const t0 = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok    ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}

const profile = mkdtempSync(path.join(tmpdir(), 'cc-browser-'));
let server, browser;
try {
  server = await serve();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    protocolTimeout: 120000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required', `--window-size=${VIEW.width},${VIEW.height}`],
  });
  let menuShot = null, report = null;
  const tab = await openTab(browser);
  const { page } = tab;

  await check('the page loads with no console error and shows the privacy panel on the menu', async () => {
    const t0 = Date.now();
    await page.goto(server.base, { waitUntil: 'load', timeout: 60000 });
    await waitFor('the first frame', 60, () => started(page));
    figures.firstFrameMs = await page.evaluate(() => Module.ccFirstFrameMs);
    figures.firstFrameWallMs = Date.now() - t0;
    await waitFor('the menu with the privacy panel\'s "Agree"', 90,
      async () => (await scene(page)) === 'MainMenu' && (await textRect(page, 'Agree')));
    figures.downloadBytes = tab.bytes;
    figures.files = Object.fromEntries(tab.files);
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  await check('everything the page loads is at most 8 MB compressed', async () => {
    if (!figures.downloadBytes) throw new Error('the page did not load');
    if (figures.downloadBytes > 8e6) throw new Error(`the page loads ${(figures.downloadBytes / 1e6).toFixed(2)} MB`);
  });

  await check('the canvas fills the window at the device pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: devicePixelRatio,
               innerW: innerWidth, innerH: innerHeight };
    });
    if (size.cssW !== size.innerW || size.cssH !== size.innerH)
      throw new Error(`the canvas is ${size.cssW}x${size.cssH} in a ${size.innerW}x${size.innerH} window`);
    if (size.w !== Math.round(size.cssW * size.dpr) || size.h !== Math.round(size.cssH * size.dpr))
      throw new Error(`the drawing buffer is ${size.w}x${size.h}, not the window at ratio ${size.dpr}`);
  });

  await check('a tap on "Agree" where it is drawn closes the privacy panel', async () => {
    const r = await textRect(page, 'Agree');
    if (!r) throw new Error('"Agree" is not on the screen');
    menuShot = await page.screenshot({ encoding: 'base64' });
    const syncs = await page.evaluate(() => Module.ccSyncs);
    await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
    await waitFor('the privacy panel to close after the tap', 30, async () => !(await textRect(page, 'Agree')));
    await waitFor('the consent to reach the browser\'s storage', 30,
      () => page.evaluate((n) => Module.ccSyncs > n && !Module.ccSyncPending, syncs));
    await waitFor('the menu\'s "Play" button', 30, () => textRect(page, 'Play'));
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  await check('a level plays by itself in the page, is won and prints the same report as the desktop', async () => {
    tab.logs.length = 0;
    await page.goto(`${server.base}?autoplay=1&mode=PizzaDelivery&level=1`, { waitUntil: 'load', timeout: 60000 });
    await waitFor('the town', 90, async () => (await scene(page)) === 'MainScene');
    await sleep(3000);  // the rider is in the street and the camera has settled
    const townShot = await page.screenshot({ encoding: 'base64' });
    figures.townFps = await framesPerSecond(page, 5);
    const line = await waitFor('the autoplay report on the console', 400,
      () => tab.logs.find((l) => l.startsWith('{"mode":')));
    report = JSON.parse(line);
    for (const key of ['mode', 'level', 'result', 'customers', 'time_allowed', 'time_left', 'coins_before',
                       'coins_after', 'stars', 'frames', 'sim_seconds', 'wall_seconds']) {
      if (!(key in report)) throw new Error(`the report has no "${key}": ${line}`);
    }
    if (report.mode !== 'PizzaDelivery' || report.level !== 1 || report.result !== 'won')
      throw new Error(`the level was not won: ${line}`);
    const code = await waitFor('the game to end', 30, () => page.evaluate(() => Module.ccExitCode !== undefined && String(Module.ccExitCode)));
    if (code !== '0') throw new Error(`the game ended with code ${code}: ${tab.logs.slice(-5).join(' | ')}`);
    const town = await pictureStats(page, townShot, menuShot);
    figures.town = town;
    if (town.spread < 12) throw new Error(`the town looks blank (brightness spread ${town.spread.toFixed(1)})`);
    if (town.difference < 20) throw new Error(`the town looks like the menu (difference ${town.difference.toFixed(1)})`);
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  await check('the consent and the coins won survive a reload', async () => {
    if (!report) throw new Error('no level was played');
    await waitFor('the saves to reach the browser\'s storage', 30,
      () => page.evaluate(() => Module.ccSyncs > 0 && !Module.ccSyncPending));
    await page.goto(server.base, { waitUntil: 'load', timeout: 60000 });
    await waitFor('the menu', 90, async () => (await scene(page)) === 'MainMenu' && (await textRect(page, 'Play')));
    if (await textRect(page, 'Agree')) throw new Error('the privacy panel asks again');
    await waitFor(`the coin balance ${report.coins_after} on the menu`, 20,
      () => textRect(page, String(report.coins_after)));
  });

  await check('once loaded, the page starts with no network', async () => {
    await waitFor('the offline worker to control the page', 30,
      () => page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null));
    await page.setOfflineMode(true);
    tab.errors.length = 0;
    try {
      await page.reload({ waitUntil: 'load', timeout: 60000 });
      await waitFor('the first frame with no network', 60, async () => {
        if (tab.errors.length) throw new Error(tab.errors.join('\n'));
        return started(page);
      });
      await waitFor('the menu with no network', 90, async () => (await scene(page)) === 'MainMenu');
    } finally {
      await page.setOfflineMode(false);
    }
  });
} catch (e) {
  results.push({ name: 'setting up the browser', ok: false });
  console.log(`FAIL  setting up the browser: ${e.message}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.child.kill();
  rmSync(profile, { recursive: true, force: true });
}

if (figures.downloadBytes) {
  const mb = (b) => (b / 1e6).toFixed(2);
  console.log(`download: ${mb(figures.downloadBytes)} MB compressed, all the page loads ` +
    `(${Object.entries(figures.files).map(([f, b]) => `${f} ${mb(b)}`).join(', ')})`);
}
if (figures.firstFrameMs) console.log(`first frame: ${Math.round(figures.firstFrameMs)} ms after navigation`);
if (figures.townFps) console.log(`town: ${figures.townFps.toFixed(1)} frames per second (software WebGL, ${VIEW.width}x${VIEW.height})`);
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
