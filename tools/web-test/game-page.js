// Talking to the game in a page, for the browser test and the benchmarks: reading its probe
// (app/browser/PageProbe.h) without counting as the player's gesture, waiting for a condition on
// it, and touching the canvas where the game's own coordinates are.
'use strict';

// Runs `expression` in the page. Puppeteer's own evaluate counts as a user gesture, which would
// let the page's sound start by itself; this one does not.
const sessions = new WeakMap();
async function read(page, expression) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  const r = await sessions.get(page).send('Runtime.evaluate',
    {expression, returnByValue: true, awaitPromise: true, userGesture: false});
  if (r.exceptionDetails) {
    const d = r.exceptionDetails;
    throw new Error(`${expression}: ${(d.exception && d.exception.description) || d.text}`);
  }
  return r.result.value;
}

// Asks `check` until it answers something truthy, at most `limitMs`; answers that.
async function until(check, what, limitMs = 20000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`no ${what} within ${limitMs / 1000} s`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const probe = (page) => read(page, 'Module.pawloProbe()');
// Waits until `condition`, the source of a function of the probe run in the page, holds;
// answers the probe then.
function whenProbe(page, condition, limitMs = 20000) {
  return until(() => read(page, `Module.pawloProbe && (${condition})(Module.pawloProbe()) && Module.pawloProbe()`),
    `probe answering ${condition}`, limitMs);
}

async function afterFrames(page, n) {
  const {frames} = await probe(page);
  await whenProbe(page, `(p) => p.frames >= ${frames + n}`, 10000 + n * 100);
}

// Canvas pixels (from the top-left) to the page's CSS pixels, where touches land.
async function toPage(page, points) {
  const {drawable} = await probe(page);
  const box = await read(page, `(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  })()`);
  return points.map(([x, y]) => ({x: box.left + (x * box.width) / drawable[0], y: box.top + (y * box.height) / drawable[1]}));
}

// A finger along a path given in canvas pixels, as a player draws: down, then a little further
// each frame (0.12 of the view's 16 world units, as the game's own autoplay moves), then up.
async function drag(page, canvasPath) {
  const {drawable} = await probe(page);
  const points = await toPage(page, canvasPath);
  const [step] = await toPage(page, [[0, (0.12 * drawable[1]) / 16]]);
  const [origin] = await toPage(page, [[0, 0]]);
  const stepPx = Math.max(1, step.y - origin.y);
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  await afterFrames(page, 1);
  for (let i = 1; i < points.length; ++i) {
    const a = points[i - 1], b = points[i];
    const steps = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / stepPx));
    for (let s = 1; s <= steps; ++s) {
      await page.touchscreen.touchMove(a.x + ((b.x - a.x) * s) / steps, a.y + ((b.y - a.y) * s) / steps);
      await afterFrames(page, 1);
    }
  }
  await page.touchscreen.touchEnd();
  await afterFrames(page, 1);
}

// Waits until `condition` holds as whenProbe does, closing a full-screen advert (Escape, as a
// player may) whenever one may be closed: an interstitial can come between two levels.
function whenProbeClosingAdverts(page, condition, limitMs = 20000) {
  return until(async () => {
    const seen = await read(page, `(() => {
      const p = Module.pawloProbe && Module.pawloProbe();
      return p && {probe: p, holds: !!(${condition})(p)};
    })()`);
    if (!seen) return null;
    if (seen.probe.advert && seen.probe.advert.closable) await page.keyboard.press('Escape');
    return seen.holds && seen.probe;
  }, `probe answering ${condition}`, limitMs);
}

async function tap(page, canvasPoint) {
  const [point] = await toPage(page, [canvasPoint]);
  await page.touchscreen.tap(point.x, point.y);
  await afterFrames(page, 1);
}

module.exports = {read, until, probe, whenProbe, whenProbeClosingAdverts, afterFrames, toPage, drag, tap};
