// Debian's Chromium, headless, found on PATH (or CHROMIUM), driven by puppeteer-core: what the
// browser test and the benchmarks start. A new empty profile each time; no sandbox only for
// root, which Chromium refuses to run as otherwise; no background networking, which this
// machine's closed network would refuse. WebGL comes from SwiftShader, as there is no GPU.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pawlo-chromium-'));
  const args = [
    '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`,
    // A phone's rule for sound: none before the player's first gesture (headless allows it).
    '--autoplay-policy=document-user-activation-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args, userDataDir: profile});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A phone's screen: 390 x 844 CSS pixels at three device pixels each, touch.
const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

module.exports = {launch, phone};
