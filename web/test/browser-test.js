// The web build in a real browser: Debian's Chromium, headless, driven through puppeteer-core.
//
//   node browser-test.js URL OUTPUT_FOLDER SAVE
//
// URL serves build/web with the check page and its programs (scripts/test-web.sh lays them out and
// starts the server); SAVE is a save file of the native game. Checks, each printed as it ends: the
// page draws the logo and then the title (screenshots in OUTPUT_FOLDER); a setting changed in the
// page, SAVE loaded into it and a sector flown in it (its replay, played with F5) survive a
// reload; a page without WebAssembly, and one whose pack is missing, say why instead of showing a
// blank canvas; the console shows no error; every golden replay played in the page dumps what the
// native build dumps and writes the same saves (check.html runs the replay program there). Prints
// the time from page load to the first picture and to the title, and the frame intervals on the
// title screen and in the heaviest battle.
// The exit code is the number of failed checks.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const base = process.argv[2];
const out = process.argv[3];
const nativeSave = process.argv[4];
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
let failures = 0;

function check(ok, what, detail) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what + (detail ? ' (' + detail + ')' : ''));
  if (!ok) failures++;
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.floor(p * (sorted.length - 1))] : NaN;
}

async function launch(profile) {
  fs.rmSync(profile, { recursive: true, force: true });
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // No GPU here: WebGL runs on Chromium's software renderer.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--window-size=1000,1040', '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page of the game with its console watched: what it says wrong is kept in errors.
async function openGame(browser, errors) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 1040 });
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => errors.push('page: ' + error.message));
  return page;
}

// The share of the picture's pixels that are lit, read from a screenshot in a helper page.
async function litShare(helper, png) {
  return helper.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 120) lit++;
    return lit / (pixels.length / 4);
  }, png);
}

// The share of strongly red pixels (the REPLAY badge) in the top tenth of a screenshot.
async function redShareAtTop(helper, png) {
  return helper.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = Math.ceil(image.height / 10);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let red = 0;
    for (let i = 0; i < pixels.length; i += 4)
      if (pixels[i] > 180 && pixels[i + 1] < 110 && pixels[i + 2] < 110) red++;
    return red / (pixels.length / 4);
  }, png);
}

async function canvasShot(page, file) {
  const box = await (await page.$('#canvas')).boundingBox();
  const clip = { x: box.x, y: box.y, width: box.width, height: box.height };
  if (file) await page.screenshot({ path: file, clip });
  return page.screenshot({ encoding: 'base64', clip });
}

// The logo shows first, fades out and gives way to the title: the title is the first picture
// lit again after the logo went dark.
async function titleCheck(browser, helper) {
  const errors = [];
  const page = await openGame(browser, errors);
  await page.goto(base + '?measure', { waitUntil: 'load' });
  let first = null, title = null, dark = false, logoShot = false;
  const started = Date.now();
  while (Date.now() - started < 30000 && title === null) {
    await sleep(100);
    const pictures = await page.evaluate(() => window.kosmarPictures || []);
    if (pictures.length === 0) continue;
    if (first === null) first = pictures[0];
    const share = await litShare(helper, await canvasShot(page));
    if (!logoShot && share > 0.002) {
      await canvasShot(page, path.join(out, 'logo.png'));
      logoShot = true;
    }
    if (share < 0.001) dark = true;
    if (dark && share > 0.005) {
      title = await page.evaluate(() => performance.now());
      await sleep(1000);  // the title's own fade-in
      await canvasShot(page, path.join(out, 'title.png'));
    }
  }
  check(first !== null, 'the page draws a picture', first !== null ? 'first after ' +
        Math.round(first) + ' ms' : 'none in 30 s');
  check(title !== null, 'the title follows the logo', title !== null ? 'seen after ' +
        Math.round(title) + ' ms; screenshot title.png' : 'not in 30 s');
  // Ten seconds of the title screen: how evenly the pictures come.
  const before = await page.evaluate(() => window.kosmarPictures.length);
  await sleep(10000);
  const pictures = await page.evaluate((from) => window.kosmarPictures.slice(from), before);
  const intervals = pictures.slice(1).map((t, i) => t - pictures[i]).sort((a, b) => a - b);
  console.log('measured: page load to first picture ' + Math.round(first) + ' ms, to title ' +
              Math.round(title) + ' ms; title screen: ' + intervals.length +
              ' frame intervals, median ' + percentile(intervals, 0.5).toFixed(2) + ' ms, p99 ' +
              percentile(intervals, 0.99).toFixed(2) + ' ms, worst ' +
              percentile(intervals, 1).toFixed(2) + ' ms');
  check(errors.length === 0, 'the console shows no error', errors.join('; '));
  await page.close();
}

// Once the page's game has started, its file system can be read.
function gameRunning(page) {
  return page.waitForFunction(() => typeof FS !== 'undefined' && Module.calledRun,
                              { timeout: 30000 });
}

// A text file of the page's file system, or null when it is not there.
function readText(page, name) {
  return page.evaluate((file) => {
    try { return FS.readFile(file, { encoding: 'utf8' }); } catch (e) { return null; }
  }, name);
}

// F7 lowers the volume, which the game keeps in its settings folder; after a reload the file
// is read back from the browser's storage.
async function settingsSurviveReload(browser) {
  const errors = [];
  const page = await openGame(browser, errors);
  const file = '/libsdl/kosmar/settings.txt';
  await page.goto(base, { waitUntil: 'load' });
  await gameRunning(page);
  await sleep(1500);
  await page.click('#canvas');
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('F7');
    await sleep(200);
  }
  const written = await readText(page, file);
  check(written !== null && /^volume 70$/m.test(written), 'F7 in the page writes the settings',
        written === null ? 'no ' + file : 'volume line: ' +
        (written.split('\n').find((line) => /volume/i.test(line)) || '?'));
  await sleep(1500);  // the page writes to IndexedDB shortly after the file changes
  await page.reload({ waitUntil: 'load' });
  await gameRunning(page);
  const again = await readText(page, file);
  check(written !== null && again === written, 'the settings survive a reload',
        again === null ? 'no ' + file + ' after the reload' : '');
  check(errors.length === 0, 'the console shows no error', errors.join('; '));
  await page.close();
}

// "Load save" puts a save made by the native game into the page, which starts again with it;
// after a further reload it is still there, byte for byte.
async function saveSurvivesReload(browser) {
  const errors = [];
  const page = await openGame(browser, errors);
  const file = '/libsdl/kosmar/Kosmar.sav';
  const readSave = () => page.evaluate((name) => {
    try { return Array.from(FS.readFile(name)).join(','); } catch (e) { return null; }
  }, file);
  const native = Array.from(fs.readFileSync(nativeSave)).join(',');
  await page.goto(base, { waitUntil: 'load' });
  await gameRunning(page);
  const input = await page.$('#load-save');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: 30000 }),
                     input.uploadFile(nativeSave)]);
  await gameRunning(page);
  const loaded = await readSave();
  await page.reload({ waitUntil: 'load' });
  await gameRunning(page);
  const again = await readSave();
  check(loaded === native && again === native, 'a save loaded into the page survives a reload',
        loaded === null ? 'no ' + file : again === null ? 'gone after the reload' : '');
  check(errors.length === 0, 'the console shows no error', errors.join('; '));
  await page.close();
}

// A sector flown in the page (New, Start, Go, a few seconds of flight and fire, Escape, Yes) is
// recorded into the player's folder; after a reload it is still there and F5 on the title plays
// it (the REPLAY badge shows). Clicks go to the game's own places in its 960 x 960 picture.
async function replaySurvivesReload(browser, helper) {
  const errors = [];
  const page = await openGame(browser, errors);
  const at = async (x, y) => {
    const box = await (await page.$('#canvas')).boundingBox();
    const px = box.x + (x * box.width) / 960, py = box.y + (y * box.height) / 960;
    await page.mouse.move(px, py);
    await sleep(300);
    await page.mouse.click(px, py);
  };
  const replays = () => page.evaluate(() => {
    const found = [];
    const walk = (folder) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const full = folder + '/' + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else if (/\.kreplay$/.test(name)) found.push(full);
      }
    };
    try { walk('/libsdl/kosmar/replays'); } catch (e) { }
    return found;
  });
  await page.goto(base, { waitUntil: 'load' });
  await gameRunning(page);
  const before = (await replays()).length;
  await sleep(2000);
  await at(480, 480);  // past the logo
  await sleep(2500);
  await at(480, 379);  // New
  await sleep(1500);
  await at(480, 408);  // Start
  await sleep(3000);
  await at(480, 389);  // Go
  await sleep(1000);
  await page.keyboard.down('ArrowLeft');
  await page.keyboard.down('Control');
  await sleep(3000);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('Control');
  await page.keyboard.press('Escape');
  await sleep(1000);
  await at(480, 241);  // Yes
  await sleep(2500);
  const recorded = await replays();
  await page.reload({ waitUntil: 'load' });
  await gameRunning(page);
  const kept = await replays();
  await sleep(2000);
  await at(480, 480);
  await sleep(2500);
  await page.keyboard.press('F5');
  await sleep(3000);
  const badge = await redShareAtTop(helper, await canvasShot(page, path.join(out, 'replay.png')));
  check(recorded.length === before + 1 && kept.length === recorded.length,
        'a sector flown in the page is recorded and survives a reload',
        recorded.length + ' replays before the reload, ' + kept.length + ' after');
  check(badge > 0.001, 'F5 on the title plays it after the reload',
        'screenshot replay.png, badge share ' + badge.toFixed(4));
  check(errors.length === 0, 'the console shows no error', errors.join('; '));
  await page.close();
}

// A page that cannot start says why, on the page.
async function saysWhy(browser, what, prepare, expected) {
  const page = await browser.newPage();
  await prepare(page);
  await page.goto(base, { waitUntil: 'load' });
  await sleep(3000);
  const text = await page.$eval('#why', (e) => (e.offsetParent !== null ? e.textContent : ''));
  check(expected.test(text), what, text.replace(/\s+/g, ' ').trim() || 'nothing said');
  await page.close();
}

// Runs one of the check page's programs and gives back what it printed and its exit code.
async function runCheck(browser, query, timeout) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push('page: ' + error.message));
  await page.goto(base + 'check.html?' + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.kosmarCheck.done, { timeout, polling: 200 });
  const result = await page.evaluate(() => {
    let actual = null;
    try { actual = FS.readFile('/check/actual.txt', { encoding: 'utf8' }); } catch (e) { }
    // The saves the run left in its kept folder, each as its bytes in hexadecimal.
    const saves = {};
    const kept = window.kosmarCheck.output.map((line) => /replay folder kept: (.*)$/.exec(line))
      .find(Boolean);
    const walk = (folder, prefix) => {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const full = folder + '/' + name;
        const stat = FS.lstat(full);
        if (FS.isDir(stat.mode)) walk(full, prefix + name + '/');
        else if (FS.isFile(stat.mode) && /\.(sav|prv)$/.test(name))
          saves[prefix + name] = Array.from(FS.readFile(full),
                                            (b) => b.toString(16).padStart(2, '0')).join('');
      }
    };
    if (kept) walk(kept[1], './');
    return { code: window.kosmarCheck.code, output: window.kosmarCheck.output, actual, saves };
  });
  result.errors = errors;
  await page.close();
  return result;
}

// The page's maths library may round a sine or cosine one bit differently from the desktop's:
// a printed position can then differ by one in its last digit, and no more. Lines where every
// word matches but numbers differing by at most 0.01 are counted apart, never hidden.
function lastDigitOnly(expected, actual) {
  const a = expected.split(/([-0-9.]+)/), b = actual.split(/([-0-9.]+)/);
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    if (a[i] === b[i]) continue;
    if (i % 2 === 0 || !/\./.test(a[i]) || Math.abs(Number(a[i]) - Number(b[i])) > 0.0101)
      return false;
  }
  return true;
}

async function goldenReplays(browser) {
  const names = (await (await fetch(base + 'replays/list.txt')).text()).split('\n').filter(Boolean);
  for (const name of names) {
    const lines = (text) => text.split('\n').filter((line, i, all) => i < all.length - 1 || line);
    const expected = lines(await (await fetch(base + 'replays/' + name + '.txt')).text());
    let result;
    try {
      result = await runCheck(browser, 'program=replay&script=' + name, 300000);
    } catch (error) {
      check(false, 'golden replay ' + name + ' in the page', error.message);
      continue;
    }
    const actual = lines(result.actual || '');
    let same = 0;
    const wrong = [], lastDigit = [];
    for (let i = 0; i < Math.max(expected.length, actual.length); i++) {
      const e = expected[i], a = actual[i];
      if (e === a) same++;
      else if (e !== undefined && a !== undefined && lastDigitOnly(e, a)) lastDigit.push(i + 1);
      else wrong.push('line ' + (i + 1) + ': ' + (a || '(none)').slice(0, 160));
    }
    // The harness's own failures other than the dump's difference: the script's comparisons.
    const failed = result.output.filter((line) => line.startsWith(name + ': ') &&
                                                  !/the dump differs/.test(line));
    // The saves the run wrote: byte for byte the native run's (their SHA-256 in NAME.saves,
    // one "HASH  ./PATH" line each, as sha256sum prints them).
    const nativeSaves = (await (await fetch(base + 'replays/' + name + '.saves')).text())
      .split('\n').filter(Boolean).map((line) => line.split(/\s+/));
    const pageSaves = Object.keys(result.saves).sort();
    const savesSame = nativeSaves.length === pageSaves.length && nativeSaves.every(([hash, file]) =>
      result.saves[file] !== undefined &&
      crypto.createHash('sha256').update(Buffer.from(result.saves[file], 'hex')).digest('hex') ===
        hash);
    check(savesSame, 'golden replay ' + name + ' writes the native saves in the page',
          nativeSaves.length + ' native, ' + pageSaves.length + ' in the page (' +
          (pageSaves.join(', ') || 'none') + ')');
    check(result.actual !== null && wrong.length === 0 && failed.length === 0 &&
          result.errors.length === 0, 'golden replay ' + name + ' in the page',
          expected.length + ' frames dumped, ' + same + ' the same' +
          (lastDigit.length ? ', ' + lastDigit.length + ' in a last printed digit (line ' +
           lastDigit.join(', ') + ')' : '') +
          (wrong.length ? '; differs at ' + wrong.slice(0, 3).join('; ') : '') +
          (failed.length ? '; ' + failed.join('; ') : '') +
          (result.errors.length ? '; ' + result.errors.join('; ') : ''));
  }
}

// The heaviest battle (sector 99's revenge, 300 missiles) in the page's frame loop.
async function heavyBattlePacing(browser) {
  const result = await runCheck(browser, 'program=pacing', 120000);
  const line = result.output.find((text) => text.startsWith('pacing:')) || '';
  check(result.code === 0 && line !== '', 'the heaviest battle runs in the page',
        line || result.output.slice(-3).join('; '));
  if (line) console.log('measured: in the page, ' + line.replace(/^pacing: /, ''));
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const profile = path.join(out, 'profile');
  const browser = await launch(profile);
  try {
    const helper = await browser.newPage();
    await titleCheck(browser, helper);
    await settingsSurviveReload(browser);
    await saveSurvivesReload(browser);
    await replaySurvivesReload(browser, helper);
    await saysWhy(browser, 'a browser without WebAssembly is told so', async (page) => {
      await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    }, /WebAssembly/);
    await saysWhy(browser, 'a missing pack is named', async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('/Sound.paq')) request.respond({ status: 404, body: '' });
        else request.continue();
      });
    }, /sound pack/);
    await goldenReplays(browser);
    await heavyBattlePacing(browser);
  } catch (error) {
    check(false, 'the browser test ran to its end', error.message);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'browser test: all checks passed' :
              'browser test: ' + failures + ' checks failed');
  process.exit(failures);
})();
