// Plays the web build's levels in Chromium as a player would, with touches: from level 1 (or the
// first one asked for), each level's hint path drawn on the canvas, the result popup's Collect
// tapped, a full-screen advert closed once it may be (Escape), on to the next level. Prints one
// line per level; a lost play is played again, and a level lost three times is left for the
// next; exits non-zero when a level was left or did not move on. Takes about twenty seconds a
// level, so it is not part of scripts/test.
//   node tools/web-test/play-levels.js [first] [count]
'use strict';
const fs = require('fs');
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
  const page = await browser.newPage();
  try {
    await page.setViewport(phone);
    await page.goto(site.url);
    let probe = await game.whenProbe(page, '(p) => p.scene === "Game" && p.hint.length > 1', 30000);
    const count = Number(process.argv[3] || probe.levels - first + 1);
    if (first !== 1) {
      await game.read(page, `Module.pawloPlayLevel(${first})`);
      probe = await game.whenProbe(page, `(p) => p.loads > ${probe.loads} && p.level === ${first} && p.hint.length > 1`);
    }
    // Closes full-screen adverts (once they may be closed) until none has shown for half a
    // second of frames: an interstitial may come up as a level starts, and would take the drag.
    const clearOfAdverts = async () => {
      let clearSince = (await game.probe(page)).frames;
      await game.until(async () => {
        const p = await game.probe(page);
        if (p.advert) {
          if (p.advert.closable) await page.keyboard.press('Escape');
          clearSince = p.frames;
        }
        return p.frames - clearSince >= 30 && p;
      }, 'a screen clear of adverts', 60000);
    };
    const skipped = [];
    for (let level = first; level < first + count; ++level) {
      const started = Date.now();
      let end = null;
      // An advert that comes over the drawing takes it: the play never starts, and is drawn again.
      // A lost play brings the level back, and is played again, twice at most, as a player would
      // (the bees fly on the browser's clock, and a banner that comes up during the drawing moves
      // the view under the finger); a level lost three times is left for the next one.
      let losses = 0;
      for (let attempt = 0; attempt < 5 && losses < 3 && !(end && end.wins > probe.wins); ++attempt) {
        if (end) {
          ++losses;
          console.log(`level ${level}: lost`);
          probe = await game.whenProbeClosingAdverts(page, `(p) => p.loads > ${probe.loads} && p.hint.length > 1`, 60000);
          end = null;
          if (losses === 3) break;
        }
        await clearOfAdverts();
        probe = await game.probe(page);
        await game.drag(page, probe.hint);
        end = await game.whenProbeClosingAdverts(page, `(p) => p.ends > ${probe.ends}`, 60000).catch(() => null);
      }
      if (losses === 3) {
        skipped.push(level);
        if (level + 1 >= first + count) break;
        await game.read(page, `Module.pawloPlayLevel(${level + 1})`);
        probe = await game.whenProbeClosingAdverts(page, `(p) => p.loads > ${probe.loads} && p.level === ${level + 1} && p.hint.length > 1`, 60000);
        continue;
      }
      if (!end || end.wins === probe.wins) throw new Error(`level ${level}: the hint drawn three times never ended a play`);
      const {collect} = await game.whenProbe(page, '(p) => p.collect', 30000);
      await game.tap(page, collect);
      probe = await game.whenProbeClosingAdverts(page, `(p) => p.loads > ${probe.loads} && p.hint.length > 1`, 60000);
      console.log(`level ${level}: won, ${probe.coins} coins, on to level ${probe.level} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
    if (skipped.length) throw new Error(`lost three times and left: level ${skipped.join(', ')}`);
  } catch (e) {
    failed = true;
    console.error(`play-levels: ${e.message}`);
    const shot = path.join(root, 'build/web-test/play-levels-failure.png');
    fs.mkdirSync(path.dirname(shot), {recursive: true});
    await page.screenshot({path: shot}).catch(() => {});
    console.error(`play-levels: the screen then is in ${shot}`);
  } finally {
    await browser.close();
    await site.close();
  }
  process.exit(failed ? 1 : 0);
})();
