'use strict';
// Starts the static server and Debian's Chromium, headless with SwiftShader's
// WebGL 2, and opens the game's page at phone sizes. Shared by the test and
// the benchmark.
const {spawn} = require('child_process');
const path = require('path');
const fs = require('fs');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');

function startServer(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve'), folder, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/\S+)/.exec(String(chunk));
      if (m) resolve({url: m[1], stop: () => server.kill()});
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

async function launch() {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--mute-audio'];
  // Chromium's sandbox needs a user namespace that root does not get.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
                           userDataDir: fs.mkdtempSync(path.join(require('os').tmpdir(), 'chomp-chromium-'))});
}

// Opens the page; every console line goes to `lines` (and to the log when CHOMP_WEB_VERBOSE is set).
// `beforeLoad(page)` runs before the page's own script (to stand in for a browser's answer).
async function open(browser, base, {width = 540, height = 960, args = '', touch = true, beforeLoad = null} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch});
  const lines = [];
  page.on('console', (msg) => {
    lines.push(msg.text());
    if (process.env.CHOMP_WEB_VERBOSE) console.log('  page: ' + msg.text());
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  if (beforeLoad) await beforeLoad(page);
  // Only the tab in front plays: a hidden one pauses the game, as on a phone.
  await page.bringToFront();
  const started = Date.now();
  await page.goto(base + (args ? '?args=' + encodeURIComponent(args) : ''), {waitUntil: 'load'});
  return {page, lines, started};
}

async function waitFor(page, fn, timeoutMs, what, ...fnArgs) {
  try {
    await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100}, ...fnArgs);
  } catch (e) {
    throw new Error('timed out waiting for ' + what);
  }
}

module.exports = {root, startServer, launch, open, waitFor};
