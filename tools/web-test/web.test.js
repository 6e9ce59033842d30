// The web build played in Debian's Chromium, headless, on a 390 x 844 touch screen, against the
// development session server: the page loads and passes the splash; the services' answers
// arrive without threads; level 1 is won by drawing its hint with touches; the result popup's
// Collect brings level 2; sound runs after the first touch; a hidden page pauses the game and a
// shown one resumes it; the play events reach the server's record; a reload comes back on level
// 2 with the coins, and the canvas is not blank. Then what a player can meet instead of the
// game: a storage that refuses, an unsupported browser, a failed download. Every wait is for an
// event (a console line, the game's probe, the server's record), with a limit.
//   node --test tools/web-test/web.test.js        (the page from build/web/, scripts/web --build)
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const {launch, phone} = require('./browser');
const game = require('./game-page');
const {serve} = require('./serve');

const {read, until} = game;

const root = path.resolve(__dirname, '../..');
const pageDir = process.env.PAWLO_WEB_PAGE || path.join(root, 'build/web');
const shots = path.join(root, 'build/web-test');

let site, browser, session, page;
const consoleLines = [];

// The session server on a free port; resolves once it says which.
function startSessionServer() {
  const record = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pawlo-web-session-')), 'records.jsonl');
  const child = spawn(process.execPath, [path.join(root, 'tools/session-server/server.js'), '--port', '0', '--record', record],
    {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`the session server ended (${code})`)));
    readline.createInterface({input: child.stdout}).on('line', (line) => {
      const m = /listening on port (\d+)/.exec(line);
      if (m) resolve({url: `http://127.0.0.1:${m[1]}`, stop: () => child.kill()});
    });
  });
}

async function records(event) {
  const all = await (await fetch(`${session.url}/control/records`)).json();
  return all.filter((r) => r.event === event);
}

const probe = (p = page) => game.probe(p);
const whenProbe = (condition, limitMs = 20000, p = page) => game.whenProbe(p, condition, limitMs);
const audioState = (p = page) =>
  read(p, 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
const whenAudio = (state) => until(async () => (await audioState()) === state, `sound ${state}`, 5000);

// A screenshot's colours, counted in the page itself (the browser decodes the PNG).
async function colourSpread(png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    const total = [...counts.values()].reduce((a, b) => a + b, 0);
    return {colours: counts.size, largestShare: most / total};
  }, png.toString('base64'));
}

async function openPage(context, query = '') {
  const p = await context.newPage();
  await p.setViewport(phone);
  p.on('console', (m) => consoleLines.push({page: p, type: m.type(), text: m.text()}));
  await p.goto(site.url + query);
  return p;
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'pawlo.wasm')), `no page in ${pageDir}: run scripts/web --build`);
  fs.mkdirSync(shots, {recursive: true});
  [site, session, browser] = await Promise.all([serve(pageDir), startSessionServer(), launch()]);
});

after(async () => {
  if (browser) await browser.close();
  if (site) await site.close();
  if (session) session.stop();
});

test('the page loads and passes the splash into level 1', async () => {
  page = await openPage(browser.defaultBrowserContext(), `?server=${encodeURIComponent(session.url + '/socket.io/')}`);
  await whenProbe('(p) => p.scene === "Splash"', 20000);
  await whenProbe('(p) => p.scene === "Game" && p.level === 1 && p.hint.length > 1', 20000);
  const layout = await read(page, `(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {width: r.width, height: r.height, left: r.left, top: r.top, scrollable: document.scrollingElement.scrollHeight > innerHeight};
  })()`);
  // 9:16 at the full width of the phone, centred, at the screen's density.
  assert.equal(layout.width, 390);
  assert.ok(Math.abs(layout.height - 390 * 16 / 9) < 1, `height ${layout.height}`);
  assert.ok(Math.abs(layout.top - (844 - layout.height) / 2) < 1, `top ${layout.top}`);
  assert.equal(layout.scrollable, false);
  assert.deepEqual((await probe()).drawable, [390 * 3, Math.floor(layout.height) * 3]);
});

test('the services answer from browser callbacks: remote config fetched, adverts loaded', async () => {
  // On the desktop these come from worker threads; here from the page's own callbacks.
  for (const line of [/LoadRemoteConfig Complete/, /Admob: Interstitial loaded/, /Admob: Rewarded loaded/]) {
    await until(() => consoleLines.some((l) => l.page === page && line.test(l.text)), `console line ${line}`);
  }
});

test('sound waits for the first touch', async () => {
  assert.equal(await audioState(), 'suspended');
});

test('level 1 is won by drawing its hint with touches, and Collect brings level 2', async () => {
  const before = await probe();
  assert.equal(before.coins, 0);
  await game.drag(page, before.hint);
  await whenAudio('running');
  await whenProbe('(p) => p.ends >= 1', 30000);
  assert.equal((await probe()).wins, 1, 'the hint path lost');
  const {collect} = await whenProbe('(p) => p.collect');
  const copies = await read(page, 'Module.pawloStorage.copies');
  await game.tap(page, collect);
  await game.whenProbeClosingAdverts(page, '(p) => p.level === 2 && p.hint.length > 1', 60000);
  const after = await probe();
  assert.ok(after.coins > 0, 'no coins were paid');
  // The progress is in IndexedDB once the copies after the collect have finished.
  await until(() => read(page, `Module.pawloStorage.copies > ${copies} && !Module.pawloStorage.busy`), 'copy to IndexedDB', 10000);
});

test('the play events reach the session server', async () => {
  const plays = await until(async () => {
    const logs = await records('log');
    return logs.some((r) => JSON.stringify(r.payload).includes('WIN')) && logs;
  }, 'winning play event in the record');
  assert.ok(plays.some((r) => /log_play/.test(JSON.stringify(r.payload))), JSON.stringify(plays.slice(0, 3)));
  const connection = (await records('connection'))[0];
  assert.ok(connection, 'no connection recorded');
});

test('a hidden page pauses the game and a shown one resumes it', async () => {
  const sessionsBefore = (await records('game_session')).length;
  const show = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  assert.equal((await probe()).paused, true);
  await whenAudio('suspended');
  // The pause sends the play session, as a phone's game does when it goes to the background.
  await until(async () => (await records('game_session')).length > sessionsBefore, 'game session sent at the pause');
  await show(false);
  assert.equal((await probe()).paused, false);
  await whenAudio('running');
  const {frames} = await probe();
  await whenProbe(`(p) => p.frames > ${frames + 5}`, 5000);
});

test('a reload comes back on level 2 with the coins, and draws the level', async () => {
  const {coins} = await probe();
  await page.reload();
  await whenProbe(`(p) => p.scene === "Game" && p.level === 2 && p.coins === ${coins} && p.hint.length > 1`, 30000);
  const {frames} = await probe();
  await whenProbe(`(p) => p.frames > ${frames + 30}`, 5000);  // the level's entrance has played
  const png = await page.screenshot({path: path.join(shots, 'level2.png')});
  const spread = await colourSpread(png);
  assert.ok(spread.colours >= 12 && spread.largestShare < 0.85, `a blank-looking canvas: ${JSON.stringify(spread)}`);
});

test('a storage that refuses gets one console line, and the game plays on', async () => {
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    await p.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', {
        get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
      });
    });
    await p.setViewport(phone);
    p.on('console', (m) => consoleLines.push({page: p, type: m.type(), text: m.text()}));
    await p.goto(site.url);
    await whenProbe('(p) => p.scene === "Game" && p.level === 1 && p.hint.length > 1', 30000, p);
    const refusals = consoleLines.filter((l) => l.page === p && /refused to keep the progress/.test(l.text));
    assert.equal(refusals.length, 1, refusals.map((l) => l.text).join('\n'));
    assert.equal(await read(p, "document.getElementById('message').hidden"), true);
  } finally {
    await context.close();
  }
});

// What the page says instead of the game, each in a page of its own.
for (const [what, prepare, expected] of [
  ['an unsupported browser (no WebAssembly)', (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }), /cannot play Pawlo/],
  ['a failed download of the game', () => site.refuse('pawlo.wasm'), /could not be downloaded/],
  ['a missing data file', () => site.refuse('pawlo.data'), /could not be downloaded/],
]) {
  test(`the page tells the player of ${what}`, async () => {
    const context = await browser.createBrowserContext();
    try {
      const p = await context.newPage();
      await prepare(p);
      await p.setViewport(phone);
      await p.goto(site.url);
      const text = await until(() => read(p, "!document.getElementById('message').hidden && document.getElementById('message').textContent"),
        'message in the page');
      assert.match(text, expected);
    } finally {
      site.allow('pawlo.wasm');
      site.allow('pawlo.data');
      await context.close();
    }
  });
}
