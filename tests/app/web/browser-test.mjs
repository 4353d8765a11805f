// The web version in a real browser: Debian's chromium, headless on its software WebGL
// (SwiftShader), driven by puppeteer-core.
//   node tests/app/web/browser-test.mjs [--dir build-web] [--chromium /usr/bin/chromium] [--shots DIR]
// Serves the built page on a free local port, plays it as a phone player would and prints the
// figures (download size, time to the first frame, frames per second in the town). Every wait
// is bounded and fails with what it waited for. Ends with "N passed, N failed".
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../../..');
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

// The page server, with its log of every answer: { method, file, status, bytes } in served.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, 'scripts/web-serve.mjs'), '--dir', pageDir,
      '--port', '0', '--log'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => reject(new Error('the page server did not start within 30 s')), 30000);
    const served = [];
    let pending = '', started = false;
    child.stdout.on('data', (chunk) => {
      pending += chunk;
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const a = /^(GET|HEAD) \/([^ ?]*)\S* (\d+)(?: gzip)? (\d+)$/.exec(line);
        if (a) served.push({ method: a[1], file: a[2] || 'index.html', status: Number(a[3]), bytes: Number(a[4]) });
        const m = /http:\/\/localhost:(\d+)\//.exec(line);
        if (m && !started) {
          started = true;
          clearTimeout(timer);
          resolve({ child, served, base: `http://127.0.0.1:${m[1]}/` });
        }
      }
    });
    child.on('exit', (code) => reject(new Error(`the page server ended with ${code}`)));
  });
}

const sessions = new WeakMap();  // page -> its CDP session
// Runs fn(...args) in the page as the page's own script would: unlike page.evaluate, with no user
// gesture, so the page is not activated (sound allowed, for one) by anything but a player's touch.
async function inPage(page, fn, ...args) {
  const { result, exceptionDetails } = await sessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true });
  if (exceptionDetails)
    throw new Error(exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text);
  return result.value;
}

// A tab that records what the page says: console lines by type, uncaught errors, and the
// compressed bytes of every response.
async function openTab(browser, viewport = VIEW) {
  const page = await browser.newPage();
  await page.setViewport({ hasTouch: true, ...viewport });
  const tab = { page, logs: [], errors: [], bytes: 0, files: new Map() };
  page.on('console', (m) => {
    tab.logs.push(m.text());
    if (m.type() === 'error') tab.errors.push(`console.error: ${m.text()}`);
  });
  page.on('pageerror', (e) => tab.errors.push(`page error: ${e.message}`));
  const cdp = await page.createCDPSession();
  sessions.set(page, cdp);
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

const scene = (page) => inPage(page, () => Module.ccall('cc_web_scene', 'string', [], []));
async function textRect(page, label) {
  const found = await inPage(page, (l) => Module.ccall('cc_web_find_text', 'string', ['string'], [l]), label);
  if (!found) return null;
  const [x, y, w, h] = found.split(' ').map(Number);
  return { x, y, w, h };
}
const started = (page) => inPage(page, () => typeof Module !== 'undefined' && Module.ccFirstFrameMs > 0);
// The run's state as the game describes it (scene, texts, buttons, the vehicle's inputs).
const gameState = async (page) => JSON.parse(await inPage(page, () => Module.ccall('cc_web_state', 'string', [], [])));
// The state of the page's sound output (SDL's Web Audio context), or why there is none.
const soundState = (page) => inPage(page, () => {
  const sdl = typeof Module !== 'undefined' && Module.SDL2;
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
});
const centre = (r) => [r.x + r.w / 2, r.y + r.h / 2];

// Frames the page shows per second, counted with requestAnimationFrame.
const framesPerSecond = (page, seconds) => inPage(page, (s) => new Promise((resolve) => {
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
  return inPage(page, async (a, b) => {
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
// Pictures of what the page shows, to look at after a run.
const shots = option('shots', path.join(tmpdir(), 'cc-browser-shots'));
mkdirSync(shots, { recursive: true });
let server, browser;
try {
  server = await serve();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    protocolTimeout: 120000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           `--window-size=${VIEW.width},${VIEW.height}`],
  });
  let menuShot = null, report = null;
  const tab = await openTab(browser);
  const { page } = tab;

  await check('the page loads with no console error and shows the privacy panel on the menu', async () => {
    const t0 = Date.now();
    await page.goto(server.base, { waitUntil: 'load', timeout: 60000 });
    await waitFor('the first frame', 60, () => started(page));
    figures.firstFrameMs = await inPage(page, () => Module.ccFirstFrameMs);
    figures.firstFrameWallMs = Date.now() - t0;
    await waitFor('the menu with the privacy panel\'s "Agree"', 90,
      async () => (await scene(page)) === 'MainMenu' && (await textRect(page, 'Agree')));
    figures.downloadBytes = tab.bytes;
    figures.files = Object.fromEntries(tab.files);
    figures.soundBeforeTouch = await soundState(page);
    figures.activatedBeforeTouch = await inPage(page, () => navigator.userActivation.hasBeenActive);
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  await check('the manifest\'s icons are PNG images of the sizes it names', async () => {
    const icons = await inPage(page, async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all((manifest.icons || []).map(async (icon) => {
        const response = await fetch(icon.src);
        const image = response.ok ? await createImageBitmap(await response.blob()) : null;
        return { src: icon.src, sizes: icon.sizes, type: response.headers.get('Content-Type'),
                 actual: image ? `${image.width}x${image.height}` : `HTTP ${response.status}` };
      }));
    });
    for (const want of ['192x192', '512x512'])
      if (!icons.some((i) => i.sizes === want)) throw new Error(`no ${want} icon in ${JSON.stringify(icons)}`);
    for (const i of icons)
      if (i.actual !== i.sizes || i.type !== 'image/png') throw new Error(`icon ${JSON.stringify(i)}`);
  });

  await check('the first visit downloads each file once: the offline worker keeps what the page loaded', async () => {
    await waitFor('the offline worker to be installed', 60,
      () => inPage(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))));
    await sleep(500);
    const full = server.served.filter((a) => a.status === 200);
    figures.servedFirstVisit = full.reduce((n, a) => n + a.bytes, 0);
    const twice = ['index.html', 'index.js', 'index.wasm', 'index.data']
      .map((f) => [f, full.filter((a) => a.file === f).length]).filter(([, n]) => n !== 1);
    if (twice.length) throw new Error(`sent in full this many times: ${JSON.stringify(Object.fromEntries(twice))}`);
  });

  await check('everything the page loads is at most 8 MB compressed', async () => {
    if (!figures.downloadBytes) throw new Error('the page did not load');
    if (figures.downloadBytes > 8e6) throw new Error(`the page loads ${(figures.downloadBytes / 1e6).toFixed(2)} MB`);
  });

  await check('the canvas fills the window at the device pixel ratio', async () => {
    const size = await inPage(page, () => {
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
    const syncs = await inPage(page, () => Module.ccSyncs);
    await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
    await waitFor('the privacy panel to close after the tap', 30, async () => !(await textRect(page, 'Agree')));
    await waitFor('the consent to reach the browser\'s storage', 30,
      () => inPage(page, (n) => Module.ccSyncs > n && !Module.ccSyncPending, syncs));
    await waitFor('the menu\'s "Play" button', 30, () => textRect(page, 'Play'));
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  // A browser keeps a page silent until the player touches it; the game's sound must start then.
  await check('the sound starts with the first tap', async () => {
    if (figures.activatedBeforeTouch) throw new Error('the page counted as touched before the first tap');
    if (figures.soundBeforeTouch !== 'suspended')
      throw new Error(`before any touch the sound was "${figures.soundBeforeTouch}", not "suspended"`);
    await waitFor('the sound to run after the tap', 10, async () => (await soundState(page)) === 'running');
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
    const code = await waitFor('the game to end', 30,
      () => inPage(page, () => Module.ccExitCode !== undefined && String(Module.ccExitCode)));
    if (code !== '0') throw new Error(`the game ended with code ${code}: ${tab.logs.slice(-5).join(' | ')}`);
    const town = await pictureStats(page, townShot, menuShot);
    figures.town = town;
    if (town.spread < 12) throw new Error(`the town looks blank (brightness spread ${town.spread.toFixed(1)})`);
    if (town.difference < 20) throw new Error(`the town looks like the menu (difference ${town.difference.toFixed(1)})`);
    if (tab.errors.length) throw new Error(tab.errors.join('\n'));
  });

  let secondStart = null;  // what the server sent for the start after the first
  await check('the consent and the coins won survive a reload', async () => {
    if (!report) throw new Error('no level was played');
    await waitFor('the saves to reach the browser\'s storage', 30,
      () => inPage(page, () => Module.ccSyncs > 0 && !Module.ccSyncPending));
    const mark = server.served.length;
    await page.goto(server.base, { waitUntil: 'load', timeout: 60000 });
    secondStart = server.served.slice(mark);
    await waitFor('the menu', 90, async () => (await scene(page)) === 'MainMenu' && (await textRect(page, 'Play')));
    if (await textRect(page, 'Agree')) throw new Error('the privacy panel asks again');
    await waitFor(`the coin balance ${report.coins_after} on the menu`, 20,
      () => textRect(page, String(report.coins_after)));
  });

  await check('a second start online asks whether the game changed and downloads nothing else', async () => {
    if (!secondStart) throw new Error('there was no second start');
    figures.servedSecondStart = secondStart.reduce((n, a) => n + a.bytes, 0);
    const again = secondStart.filter((a) => a.status === 200 && a.bytes > 10000);
    if (again.length) throw new Error(`sent again in full: ${again.map((a) => `${a.file} (${a.bytes} bytes)`).join(', ')}`);
  });

  await check('once loaded, the page starts with no network', async () => {
    await waitFor('the offline worker to control the page', 30,
      () => inPage(page, () => navigator.serviceWorker && navigator.serviceWorker.controller !== null));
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

  // A phone: two or three pixels to a point, and one finger on the throttle while another steers.
  await check('on a high-density screen, throttle and steering held by two fingers both take effect; ' +
              'a new window size is followed', async () => {
    const course = `${server.base}?scene=MainScene&mode=Ramps&level=1&controls=touch`;
    const pedals = async (p) => (await scene(p)) === 'MainScene' && (await textRect(p, 'Throttle')) &&
      (await textRect(p, '>'));
    const pause = async (p) => (await gameState(p)).buttons.find((b) => b.text === 'II');
    await page.goto(course, { waitUntil: 'load', timeout: 60000 });
    await waitFor('the ramp course\'s pedals', 90, () => pedals(page));
    const lowDensity = await waitFor('the pause button', 10, () => pause(page));
    await page.goto('about:blank');

    const phone = await openTab(browser, { ...VIEW, deviceScaleFactor: 2, isMobile: true, isLandscape: true });
    try {
      const p = phone.page;
      await p.goto(course, { waitUntil: 'load', timeout: 60000 });
      await waitFor('the ramp course\'s pedals on the phone', 90, () => pedals(p));
      const highDensity = await waitFor('the pause button on the phone', 10, () => pause(p));
      if (Math.abs(highDensity.w - lowDensity.w) > 1 || Math.abs(highDensity.h - lowDensity.h) > 1)
        throw new Error(`the pause button is ${highDensity.w}x${highDensity.h} points at two pixels a point, ` +
                        `${lowDensity.w}x${lowDensity.h} at one`);
      const inputs = async (want) => {
        const d = (await gameState(p)).drive;
        return d && d.forward === want.forward && d.steer === want.steer && d;
      };
      const gas = await p.touchscreen.touchStart(...centre(await textRect(p, 'Throttle')));
      await waitFor('the throttle under the first finger', 10, () => inputs({ forward: 1, steer: 0 }));
      const steer = await p.touchscreen.touchStart(...centre(await textRect(p, '>')));
      await waitFor('throttle and steering together', 10, () => inputs({ forward: 1, steer: 1 }));
      await gas.end();
      await waitFor('the steering alone once the throttle finger lifts', 10, () => inputs({ forward: 0, steer: 1 }));
      await steer.end();
      await waitFor('no input once both fingers lift', 10, () => inputs({ forward: 0, steer: 0 }));

      // Another phone's screen (or the address bar folding away): the drawing follows the window
      // and the controls stay inside it.
      const other = { width: 740, height: 360 };
      await p.setViewport({ ...other, deviceScaleFactor: 2, isMobile: true, isLandscape: true, hasTouch: true });
      await waitFor(`a ${other.width * 2}x${other.height * 2} drawing buffer`, 10, () => inPage(p, (w, h) => {
        const c = document.getElementById('canvas');
        return c.width === w && c.height === h && c.clientWidth * 2 === w;
      }, other.width * 2, other.height * 2));
      await waitFor('the throttle inside the smaller window', 10, async () => {
        const r = await textRect(p, 'Throttle');
        return r && r.x + r.w <= other.width && r.y + r.h <= other.height && r;
      });
      if (phone.errors.length) throw new Error(phone.errors.join('\n'));
    } finally {
      await phone.page.close();
    }
  });

  // The first thing a player does on the play screen: "Start", then a thumb on the stick.
  await check('on a phone, a thumb pushing the stick up right after "Start" walks the rider', async () => {
    const phone = await openTab(browser, { ...VIEW, deviceScaleFactor: 2, isMobile: true, isLandscape: true });
    try {
      const p = phone.page;
      await p.goto(`${server.base}?scene=MainScene&mode=PizzaDelivery&level=1&controls=touch`,
        { waitUntil: 'load', timeout: 60000 });
      const go = await waitFor('the level\'s "Start"', 90,
        async () => (await scene(p)) === 'MainScene' && (await textRect(p, 'Start')));
      await p.touchscreen.tap(...centre(go));
      const { on_foot: before } = await gameState(p);
      if (!before || !before.stick) throw new Error(`no rider or stick on the play screen: ${JSON.stringify(before)}`);
      const [x, y] = centre(before.stick);
      const thumb = await p.touchscreen.touchStart(x, y);
      for (let k = 1; k <= 5; k++) await thumb.move(x, y - (before.stick.h / 2) * (k / 5));
      const distance = (a) => Math.hypot(a[0] - before.position[0], a[2] - before.position[2]);
      await waitFor('the rider to walk 1 m', 20, async () => {
        const { on_foot: now } = await gameState(p);
        return now && distance(now.position) > 1 && now;
      });
      await thumb.end();
      await waitFor('the stick to let go with the thumb', 10,
        async () => (await gameState(p)).on_foot.stick.value.every((v) => v === 0));
      if (phone.errors.length) throw new Error(phone.errors.join('\n'));
    } finally {
      await phone.page.close();
    }
  });

  // Software WebGL at two pixels a point is far too slow for the frame budget: the 3D view goes
  // below what a one-pixel-a-point screen may (half its pixels), while the UI keeps every pixel.
  await check('on a phone at two pixels a point, the town\'s 3D view is drawn at a density for the frame ' +
              'budget and the UI at the full density', async () => {
    const phone = await openTab(browser, { ...VIEW, deviceScaleFactor: 2, isMobile: true, isLandscape: true });
    try {
      const p = phone.page;
      await p.goto(`${server.base}?autoplay=1&mode=PizzaDelivery&level=1`, { waitUntil: 'load', timeout: 60000 });
      await waitFor('the town on the phone', 90, async () => (await scene(p)) === 'MainScene');
      await sleep(6000);  // the rider is in the street and the view has found its size
      figures.phoneTownFps = await framesPerSecond(p, 5);
      const { view_scale: viewScale } = await gameState(p);
      figures.phoneViewScale = viewScale;
      await p.screenshot({ path: path.join(shots, 'phone-town.png') });
      if (!(viewScale < 0.7071 - 1e-3)) throw new Error(`the 3D view is drawn at ${viewScale} of the pixels on each axis`);
      const canvas = await inPage(p, () => {
        const c = document.getElementById('canvas');
        return { w: c.width, cssW: c.clientWidth };
      });
      if (canvas.w !== canvas.cssW * 2) throw new Error(`the UI's canvas is ${canvas.w} pixels for ${canvas.cssW} points`);
      if (phone.errors.length) throw new Error(phone.errors.join('\n'));
    } finally {
      await phone.page.close();
    }
  });

  // A fresh profile: the privacy panel shows, and its "Exit" leaves the page, not the browser.
  await check('the privacy panel\'s "Exit" shows that the game was closed, and "Start again" starts it', async () => {
    const context = await browser.createBrowserContext();
    try {
      const fresh = await openTab(context);
      const p = fresh.page;
      await p.goto(server.base, { waitUntil: 'load', timeout: 60000 });
      const exit = await waitFor('the privacy panel\'s "Exit"', 90,
        async () => (await scene(p)) === 'MainMenu' && (await textRect(p, 'Agree')) && (await textRect(p, 'Exit')));
      await p.touchscreen.tap(...centre(exit));
      await waitFor('the game to end', 30, () => inPage(p, () => Module.ccExitCode === 0));
      const shown = await waitFor('the page saying the game was closed', 10, () => inPage(p, () => {
        const box = document.getElementById('closed');
        const text = box && getComputedStyle(box).display !== 'none' ? box.innerText : '';
        return /Crust Courier was closed/.test(text) && /Start again/.test(text) && text;
      }));
      await p.screenshot({ path: path.join(shots, 'closed.png') });
      const shot = await pictureStats(p, await p.screenshot({ encoding: 'base64' }));
      if (shot.spread < 5) throw new Error(`the closed page looks blank (${JSON.stringify(shown)})`);
      const button = await p.$('#start-again');
      const box = await button.boundingBox();
      await p.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await waitFor('the game to start again with its privacy panel', 90,
        async () => (await started(p)) && (await scene(p)) === 'MainMenu' && (await textRect(p, 'Agree')));
      if (fresh.errors.length) throw new Error(fresh.errors.join('\n'));
    } finally {
      await context.close();
    }
  });

  // Without WebGL 2 the page says so in words. Two ways to lack it: the browser offers it to no
  // canvas (the page finds out before downloading the game), or not to the game's own canvas
  // (the game finds out when it opens its window).
  for (const [how, denied] of [['the browser', 'all'], ['the game\'s canvas', 'canvas']]) {
    await check(`with no WebGL 2 for ${how}, the page says the browser lacks it and what to try`, async () => {
      const context = await browser.createBrowserContext();
      try {
        const tab = await openTab(context);
        const p = tab.page;
        await p.evaluateOnNewDocument((which) => {
          const original = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            if (/^webgl2$/i.test(kind) && (which === 'all' || this.id === which)) return null;
            return original.call(this, kind, ...rest);
          };
        }, denied);
        const mark = server.served.length;
        await p.goto(server.base, { waitUntil: 'load', timeout: 60000 });
        const said = await waitFor('the message about WebGL 2', 60, () => inPage(p, () => {
          const box = document.getElementById('no-webgl2');
          return box && getComputedStyle(box).display !== 'none' && box.innerText;
        }));
        await p.screenshot({ path: path.join(shots, `no-webgl2-${denied}.png`) });
        if (!/WebGL 2/.test(said) || !/Try /.test(said)) throw new Error(`the page says: ${said}`);
        const visible = await inPage(p, () => document.body.innerText);
        if (/xvfb|headless/i.test(visible)) throw new Error(`the page gives desktop advice: ${visible}`);
        const wasm = server.served.slice(mark).filter((a) => a.file === 'index.wasm').length;
        if (denied === 'all' && wasm) throw new Error('the game was downloaded though it cannot run');
      } finally {
        await context.close();
      }
    });
  }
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
if (figures.phoneTownFps) {
  console.log(`town at two pixels a point: ${figures.phoneTownFps.toFixed(1)} frames per second, the 3D view at ` +
    `${Number(figures.phoneViewScale).toFixed(3)} of the pixels on each axis`);
}
if (figures.servedFirstVisit !== undefined) {
  console.log(`served: ${(figures.servedFirstVisit / 1e6).toFixed(2)} MB on the first visit (the offline worker ` +
    `included), ${((figures.servedSecondStart || 0) / 1e3).toFixed(1)} kB for the second start`);
}
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
