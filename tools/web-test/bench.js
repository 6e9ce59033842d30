// The web build's figures, in Debian's Chromium, headless, on the same phone-sized touch screen
// as the browser test (WebGL through SwiftShader, as this machine has no GPU):
//   web_download_bytes       what a phone downloads for the page and everything it loads,
//                            gzip-compressed as a static host sends it (brotli beside it)
//   web_first_level_ms       navigation to the end of the first frame of level 1, the splash's
//                            own 3 s taken off (median of the runs, each in a fresh profile)
//   web_busiest_frame_ms     main-thread milliseconds per frame on level 94 while its bees fly
//                            (the hint drawn with touches; median of 240 frames, p95 beside it)
// Ends with one `name: value` line per figure.
//   node tools/web-test/bench.js [runs]        (the page from build/web/, scripts/web --build)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch, phone} = require('./browser');
const {serve} = require('./serve');

const root = path.resolve(__dirname, '../..');
const pageDir = process.env.PAWLO_WEB_PAGE || path.join(root, 'build/web');
const runs = Number(process.argv[2] || 5);
const shots = path.join(root, 'build/web-test');
const splashSeconds = 3;
const busiestLevel = 94;  // the desktop's busiest level too (tests/game/play/BusiestLevel.h)

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };

const {read, whenProbe, afterFrames, drag} = require('./game-page');

async function fresh(browser, site) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.setCacheEnabled(false);
  return {context, page};
}

async function firstLevel(browser, site) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const {context, page} = await fresh(browser, site);
    await page.goto(site.url);
    const probe = await whenProbe(page, '(p) => p.firstLevelFrameMs > 0');
    times.push(probe.firstLevelFrameMs - splashSeconds * 1000);
    await context.close();
  }
  return times;
}

async function download(browser, site) {
  for (const k of Object.keys(site.served)) delete site.served[k];
  const {context, page} = await fresh(browser, site);
  await page.goto(site.url);
  await whenProbe(page, '(p) => p.firstLevelFrameMs > 0');
  await context.close();
  const gzip = Object.values(site.served).reduce((a, b) => a + b, 0);
  let brotli = 0;
  for (const name of Object.keys(site.served)) {
    brotli += zlib.brotliCompressSync(fs.readFileSync(path.join(pageDir, name)),
      {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  return {gzip, brotli, files: {...site.served}};
}

async function busiestFrames(browser, site) {
  const {context, page} = await fresh(browser, site);
  await page.goto(site.url);
  const {loads} = await whenProbe(page, '(p) => p.scene === "Game" && p.hint.length > 1');
  await read(page, `Module.pawloPlayLevel(${busiestLevel})`);
  const {hint} = await whenProbe(page, `(p) => p.loads > ${loads} && p.level === ${busiestLevel} && p.hint.length > 1`);
  await drag(page, hint);
  // The last bees leave their hives 1.8 s after the release; then the frames of the flight.
  await afterFrames(page, 2 * 60);
  fs.mkdirSync(shots, {recursive: true});
  await page.screenshot({path: path.join(shots, `level${busiestLevel}-flight.png`)});
  const endsBefore = (await read(page, 'Module.pawloProbe()')).ends;
  await afterFrames(page, 240);
  const frames = (await read(page, 'Module.pawloFrameTimes()')).slice(-240);
  const ended = (await read(page, 'Module.pawloProbe()')).ends > endsBefore;
  await context.close();
  return {frames, ended};
}

(async () => {
  if (!fs.existsSync(path.join(pageDir, 'pawlo.wasm'))) throw new Error(`no page in ${pageDir}: run scripts/web --build`);
  const site = await serve(pageDir);
  const browser = await launch();
  try {
    const bytes = await download(browser, site);
    for (const [name, n] of Object.entries(bytes.files)) console.log(`  ${name}: ${n} bytes gzip`);
    const first = await firstLevel(browser, site);
    console.log(`  first frame of level 1 after the splash, ms: ${first.map((t) => t.toFixed(0)).join(' ')}`);
    const busy = await busiestFrames(browser, site);
    if (busy.ended) console.log('  (the play ended while the frames were measured)');
    console.log(`  level ${busiestLevel} frames: median ${median(busy.frames).toFixed(2)} ms, p95 ${quantile(busy.frames, 0.95).toFixed(2)} ms, ` +
      `max ${Math.max(...busy.frames).toFixed(2)} ms over ${busy.frames.length}`);
    console.log(`web_download_bytes: ${bytes.gzip}`);
    console.log(`web_download_bytes_brotli: ${bytes.brotli}`);
    console.log(`web_first_level_ms: ${median(first).toFixed(0)}`);
    console.log(`web_busiest_frame_ms: ${median(busy.frames).toFixed(2)}`);
    console.log(`web_busiest_frame_p95_ms: ${quantile(busy.frames, 0.95).toFixed(2)}`);
  } finally {
    await browser.close();
    await site.close();
  }
})().catch((e) => {
  console.error(`bench: ${e.message}`);
  process.exit(1);
});
