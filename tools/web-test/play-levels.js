// Plays the web build's levels in Chromium as a player would, with touches: from level 1 (or the
// first one asked for), each level's hint path drawn on the canvas, the result popup's Collect
// tapped, a full-screen advert closed once it may be (Escape), on to the next level. Prints one
// line per level; exits non-zero at the first level that is not won or does not move on. Takes
// about twenty seconds a level, so it is not part of scripts/test.
//   node tools/web-test/play-levels.js [first] [count]
'use strict';
const path = require('path');
const {launch, phone} = require('./browser');
const game = require('./game-page');
const {serve} = require('./serve');

const root = path.resolve(__dirname, '../..');
const first = Number(process.argv[2] || 1);

(async () => {
  const site = await serve(process.env.PAWLO_WEB_PAGE || path.join(root, 'build/web'));
  const browser = await launch();
  let failed = false;
  try {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(site.url);
    let probe = await game.whenProbe(page, '(p) => p.scene === "Game" && p.hint.length > 1', 30000);
    const count = Number(process.argv[3] || probe.levels - first + 1);
    if (first !== 1) {
      await game.read(page, `Module.pawloPlayLevel(${first})`);
      probe = await game.whenProbe(page, `(p) => p.loads > ${probe.loads} && p.level === ${first} && p.hint.length > 1`);
    }
    for (let level = first; level < first + count; ++level) {
      const started = Date.now();
      await game.drag(page, probe.hint);
      const end = await game.whenProbe(page, `(p) => p.ends > ${probe.ends}`, 60000);
      if (end.wins === probe.wins) throw new Error(`level ${level}: the hint path lost`);
      const {collect} = await game.whenProbe(page, '(p) => p.collect', 30000);
      await game.tap(page, collect);
      // An interstitial may come between the levels; it closes once its close button is there.
      const loads = probe.loads;
      probe = await game.until(async () => {
        const p = await game.probe(page);
        if (p.advert && p.advert.closable) await page.keyboard.press('Escape');
        return p.loads > loads && p.hint.length > 1 && !p.advert && p;
      }, `the level after ${level}`, 60000);
      console.log(`level ${level}: won, ${probe.coins} coins, on to level ${probe.level} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
  } catch (e) {
    failed = true;
    console.error(`play-levels: ${e.message}`);
  } finally {
    await browser.close();
    await site.close();
  }
  process.exit(failed ? 1 : 0);
})();
