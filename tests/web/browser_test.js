// The web build in a phone's browser, end to end: headless Chromium with a landscape phone
// (800 x 360 CSS pixels at device pixel ratio 3, so 2400 x 1080 device pixels, touch on)
// loads the site from 127.0.0.1, waits for the main scene, taps 攻击 until an enemy dies and
// the coin balance rises, reloads the page and restarts the browser and finds the balance
// kept, then opens and closes the weapon shop by touch. Every step leaves a screenshot;
// timings go to timings.json.
//
//   node tests/web/browser_test.js --site build-web/site --out build-web/test --chromium PATH
//
// Run by `bash tools/web.sh test`, which installs puppeteer-core. Exits 1 naming the step
// that failed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const SITE = path.resolve(args.site || 'build-web/site');
const OUT = path.resolve(args.out || 'build-web/test');
const CHROMIUM = args.chromium || '/usr/bin/chromium';
const ROOT = path.resolve(__dirname, '../..');
const PHONE = { width: 800, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

let step = 'start';
const timings = {};
const log = (m) => console.log('[web test] ' + m);

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
    s.on('error', reject);
  });
}

async function waitForServer(port) {
  for (let i = 0; i < 100; i++) {
    const ok = await new Promise((resolve) => {
      const c = net.connect(port, '127.0.0.1', () => { c.end(); resolve(true); });
      c.on('error', () => resolve(false));
    });
    if (ok) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the server did not start on port ' + port);
}

async function launch(profile) {
  const flags = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to start as root with its sandbox on; only then is it turned off.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: 'new', userDataDir: profile, args: flags });
}

// Frame callbacks are timed from the first one on: the game runs one frame per callback.
function timeFrames() {
  window.__frames = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const s = performance.now();
    try { cb(t); } finally { window.__frames.push([s, performance.now() - s]); }
  });
}

async function open(browser, port, consoleLines) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  await page.evaluateOnNewDocument(timeFrames);
  page.on('console', (m) => consoleLines.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
  await page.goto('http://127.0.0.1:' + port + '/', { waitUntil: 'load', timeout: 120000 });
  return page;
}

// The running game's object by name or path, as its scene dump shows it (null when absent).
async function find(page, name) {
  return page.evaluate((n) => {
    if (!window.Module || !Module.idleState || !Module.idleState.running) return null;
    const text = Module.ccall('idle_web_query', 'string', ['string'], [n]);
    return JSON.parse(text);
  }, name);
}

async function until(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error('timed out after ' + timeoutMs / 1000 + ' s waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function tap(page, name) {
  const o = await find(page, name);
  if (!o || !o.centerPx) throw new Error('no ' + name + ' on screen to touch');
  await page.touchscreen.tap(o.centerPx[0] / PHONE.deviceScaleFactor, o.centerPx[1] / PHONE.deviceScaleFactor);
}

async function mainScene(page) {
  return until('the main scene', async () => {
    const hit = await find(page, 'Hit');
    // The loading screen stays in the tree, faded out.
    const cover = await find(page, 'UILoadScrren');
    const covered = cover && cover.color && cover.color[3] > 0;
    return hit && hit.scene === 'Game' && !covered && hit.centerPx ? hit : null;
  }, 120000);
}

async function balance(page) {
  const o = await find(page, 'UI_Coin');
  if (!o || typeof o.text !== 'string' || !/^\d+$/.test(o.text)) throw new Error('no coin balance on screen: ' + JSON.stringify(o));
  return Number(o.text);
}

// Every commit has reached IndexedDB: no save running or waiting.
async function saved(page) {
  return until('the save to reach IndexedDB', () => page.evaluate(() => {
    const s = Module.idleState;
    return s.storage && s.saves > 0 && !s.saving && !s.timer && !s.again;
  }), 20000);
}

async function shot(page, name) {
  fs.mkdirSync(OUT, { recursive: true });
  await page.screenshot({ path: path.join(OUT, name + '.png') });
  await page.screenshot({ path: path.join(OUT, name + '.jpg'), type: 'jpeg', quality: 70 });
}

function stats(list) {
  const v = list.slice().sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return { frames: v.length, median_ms: +at(0.5).toFixed(2), p95_ms: +at(0.95).toFixed(2), max_ms: +v[v.length - 1].toFixed(2) };
}

async function main() {
  const started = Date.now();
  const port = await freePort();
  const server = spawn('python3', [path.join(ROOT, 'web/serve.py'), '--directory', SITE, '--bind', '127.0.0.1', '--port', String(port)],
    { stdio: ['ignore', 'ignore', 'pipe'], env: Object.assign({}, process.env, { IDLE_SERVE_QUIET: '1' }) });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'idle-web-profile-'));
  const consoleLines = [];
  let browser;
  try {
    await waitForServer(port);
    browser = await launch(profile);

    step = 'load';
    let page = await open(browser, port, consoleLines);
    const hit = await mainScene(page);
    const f = await page.evaluate(() => window.__frames);
    timings.first_frame_ms = +(f[0][0] + f[0][1]).toFixed(0);
    timings.main_scene_ms = +(await page.evaluate(() => performance.now())).toFixed(0);
    const gl = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    if (gl.width !== 2400 || gl.height !== 1080) throw new Error('canvas is ' + gl.width + 'x' + gl.height + ', not 2400x1080');
    log('main scene after ' + timings.main_scene_ms + ' ms (first frame at ' + timings.first_frame_ms + ' ms)');
    await shot(page, 'web_1_main');

    step = 'touch 攻击 until an enemy dies';
    const label = await find(page, 'Hit/Text');
    if (!label || label.text !== '攻击') throw new Error('the attack control reads ' + JSON.stringify(label && label.text));
    const before = await balance(page);
    const fightStart = await page.evaluate(() => window.__frames.length);
    let after = before;
    let taps = 0;
    await until('a kill to raise the balance', async () => {
      await tap(page, 'Hit');
      taps++;
      after = await balance(page);
      return after > before;
    }, 180000);
    log('balance ' + before + ' -> ' + after + ' after ' + taps + ' taps');
    timings.battle = stats((await page.evaluate((n) => window.__frames.slice(n).map((x) => x[1]), fightStart)));
    const gaps = await page.evaluate((n) => window.__frames.slice(n).map((x, i, a) => (i ? x[0] - a[i - 1][0] : 0)).slice(1), fightStart);
    timings.battle_interval = stats(gaps);
    await shot(page, 'web_2_kill');

    step = 'reload keeps the balance';
    await saved(page);
    const kept = await balance(page);
    await page.reload({ waitUntil: 'load' });
    await mainScene(page);
    const reloaded = await balance(page);
    if (reloaded < kept) throw new Error('balance after reload ' + reloaded + ' < ' + kept + ' before');
    log('after reload: ' + reloaded + ' (was ' + kept + ')');
    await shot(page, 'web_3_reload');

    step = 'browser restart keeps the balance';
    await saved(page);
    const keptAgain = await balance(page);
    await browser.close();
    browser = await launch(profile);
    page = await open(browser, port, consoleLines);
    await mainScene(page);
    const restarted = await balance(page);
    if (restarted < keptAgain) throw new Error('balance after restart ' + restarted + ' < ' + keptAgain);
    log('after browser restart: ' + restarted + ' (was ' + keptAgain + ')');

    step = 'a damaged save is restored from its backup';
    // The last open backed the file up; now the file itself is garbage when the page opens.
    await saved(page);
    await page.evaluateOnNewDocument(() => {
      window.idleTestAfterMount = (FS, dir) => {
        FS.writeFile(dir + '/prefs.sqlite', 'this is not a database '.repeat(200));
      };
    });
    consoleLines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await mainScene(page);
    const repaired = await balance(page);
    const report = consoleLines.find((l) => /restored from .*prefs\.sqlite\.bak1/.test(l));
    if (!report) throw new Error('no restore from the backup was reported: ' + consoleLines.join(' | '));
    if (repaired !== restarted) throw new Error('balance after the repair ' + repaired + ', not ' + restarted);
    log('damaged save: ' + report.replace(/^\w+: /, ''));
    await page.close();
    page = await open(browser, port, consoleLines);
    await mainScene(page);

    step = 'open the weapon shop by touch';
    await tap(page, 'OpenUIWeaponPanel');
    await until('the weapon shop to open', () => find(page, 'UIWeaponPanel'), 10000);
    await new Promise((r) => setTimeout(r, 600)); // its opening animation
    await shot(page, 'web_4_weapon_shop');

    step = 'close the weapon shop by touch';
    await tap(page, 'CloseUIWeaponPanel');
    await until('the weapon shop to close', async () => !(await find(page, 'UIWeaponPanel')), 10000);
    await shot(page, 'web_5_shop_closed');

    step = 'storage refused: the game plays and says so';
    {
      const ctx = await browser.createBrowserContext();
      const priv = await ctx.newPage();
      await priv.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
      await priv.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      });
      await priv.goto('http://127.0.0.1:' + port + '/', { waitUntil: 'load', timeout: 120000 });
      await mainScene(priv);
      const notice = await priv.evaluate(() => {
        const n = document.getElementById('notice');
        return getComputedStyle(n).display !== 'none' ? n.textContent : '';
      });
      if (!/不会保留/.test(notice)) throw new Error('no notice that progress is not kept: ' + JSON.stringify(notice));
      await tap(priv, 'Hit');
      await shot(priv, 'web_6_no_storage');
      log('storage refused: "' + notice + '"');
      await ctx.close();
    }

    step = 'no page errors';
    const errors = consoleLines.filter((l) => l.startsWith('pageerror'));
    if (errors.length) throw new Error(errors.join('\n'));
    timings.total_s = +((Date.now() - started) / 1000).toFixed(1);
    fs.writeFileSync(path.join(OUT, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
    log('timings: ' + JSON.stringify(timings));
    log('passed in ' + timings.total_s + ' s; screenshots in ' + OUT);
  } catch (e) {
    console.error('[web test] FAILED at "' + step + '": ' + e.message);
    fs.mkdirSync(OUT, { recursive: true });
    fs.writeFileSync(path.join(OUT, 'console.log'), consoleLines.join('\n') + '\n');
    console.error('[web test] the page\'s console is in ' + path.join(OUT, 'console.log'));
    process.exitCode = 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    if (!process.exitCode) fs.writeFileSync(path.join(OUT, 'console.log'), consoleLines.join('\n') + '\n');
  }
}

main();
