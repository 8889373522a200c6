'use strict';
// make test-web: the browser build played in headless Chromium by touch.
// Usage: node test-web.js BUILD_DIR SHOTS_DIR
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');

const folder = path.resolve(process.argv[2] || path.join(b.root, 'build-web/bin'));
const shots = path.resolve(process.argv[3] || path.join(b.root, 'build-web/shots'));
fs.mkdirSync(shots, {recursive: true});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._chomp_probe())));

// Where START sits on a 540 x 960 portrait screen (the title's layout scales
// with the screen's width from its reference size).
const kStart = {x: 270, y: 810};
const kNameField = {x: 270, y: 715};
// A Thai name of 14 characters (the field's limit): drawn by the Thai fallback font.
const kThaiName = 'สมชายใจดีมากๆน';

// Steps build on each other (a match needs the title), so the first failure ends the run.
let passed = 0;
async function step(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
  } catch (e) {
    console.log(`FAIL ${name}`);
    console.log(`test-web: ${passed} passed, 1 failed`);
    throw e;
  }
  passed += 1;
  console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
}

// Drags with the first finger from `from` by `by` and holds there; the
// dinosaur keeps the drag's heading after the finger lifts.
async function drag(page, from, by, {secondFinger = false} = {}) {
  const before = (await probe(page)).player;
  const finger = await page.touchscreen.touchStart(from.x, from.y);
  let other = null;
  for (let i = 1; i <= 10; ++i) {
    await finger.move(from.x + (by.x * i) / 10, from.y + (by.y * i) / 10);
    if (secondFinger && i === 3) other = await page.touchscreen.touchStart(from.x - 150, from.y + 100);
    if (other && i > 3) await other.move(from.x - 150 - 8 * i, from.y + 100 + 6 * i);
    await sleep(60);
  }
  await sleep(900);
  if (other) await other.end();
  await finger.end();
  await sleep(300);
  const after = (await probe(page)).player;
  return {dx: after.x - before.x, dz: after.z - before.z};
}

// A live match is not seeded: a rival may bump the player in the middle of a
// drag. A steering fault fails every try; a bump spoils only one.
async function steers(page, from, by, ok, options) {
  let moved = null;
  for (let tries = 0; tries < 3; ++tries) {
    moved = await drag(page, from, by, options);
    if (ok(moved)) return moved;
  }
  return moved;
}

async function main() {
  const server = await b.startServer(folder);
  const browser = await b.launch();
  let coins = null;
  try {
    // One browser profile for the whole run, so its IndexedDB starts empty and
    // carries the saves from one page load to the next.
    let session;
    await step('the title draws its first frame', async () => {
      session = await b.open(browser, server.url);
      await b.waitFor(session.page, () => Module.frames > 0, 60000, 'the first frame');
      await b.waitFor(session.page, () => Module.frames > 10, 60000, 'ten frames');
      const state = await probe(session.page);
      assert.ok(state.game && !state.started, 'the title shows, no match yet: ' + JSON.stringify(state));
      await session.page.screenshot({path: path.join(shots, 'web-title-540x960.png')});
    });
    const {page} = session;
    await step('a touch tap on START starts a match', async () => {
      await page.touchscreen.tap(kStart.x, kStart.y);
      await b.waitFor(page, () => JSON.parse(UTF8ToString(Module._chomp_probe())).started, 20000, 'the match to start');
      await sleep(1500);
    });
    await step('a touch drag steers the player the way it goes', async () => {
      const forward = (m) => m.dz > 0.5 && m.dz > Math.abs(m.dx);
      const up = await steers(page, {x: 270, y: 620}, {x: 0, y: -160}, forward);
      assert.ok(forward(up), 'an upward drag runs forward (+z): ' + JSON.stringify(up));
      const rightwards = (m) => m.dx > 0.5 && m.dx > Math.abs(m.dz);
      const right = await steers(page, {x: 190, y: 600}, {x: 160, y: 0}, rightwards);
      assert.ok(rightwards(right), 'a drag to the right runs right (+x): ' + JSON.stringify(right));
      await page.screenshot({path: path.join(shots, 'web-match-steered-540x960.png')});
    });
    await step('a second finger does no harm: the first still steers', async () => {
      const leftwards = (m) => m.dx < -0.5 && -m.dx > Math.abs(m.dz);
      const left = await steers(page, {x: 350, y: 600}, {x: -160, y: 0}, leftwards, {secondFinger: true});
      assert.ok(leftwards(left), 'the first finger steers left: ' + JSON.stringify(left));
      assert.ok(!session.lines.some((l) => l.startsWith('pageerror')), 'no page error');
    });
    await page.close();

    await step('a seeded scripted match ends with its report line', async () => {
      const run = await b.open(browser, server.url, {args: '--autoplay --seed 7 --stage 1 --matches 1 --report json'});
      const reported = () => run.lines.find((l) => l.startsWith('{"match"'));
      await b.waitFor(run.page, () => JSON.parse(UTF8ToString(Module._chomp_probe())).finished, 300000, 'the match to end');
      await sleep(2500);
      await run.page.screenshot({path: path.join(shots, 'web-end-panel-540x960.png')});
      for (let t = 0; !reported() && t < 120; ++t) await sleep(500);
      assert.ok(reported(), 'a report line once the match is over');
      const report = JSON.parse(reported());
      assert.strictEqual(report.seed, 7);
      assert.ok(report.coinBalance > 0, 'the match paid coins: ' + reported());
      coins = report.coinBalance;
      // The saves reach IndexedDB as they happen; the reload below reads them.
      await b.waitFor(run.page, () => Module.frames > 0 && !document.hidden, 5000, 'the page');
      await sleep(1500);
      await run.page.close();
    });
    await step('a reload reads the saved coins back', async () => {
      const again = await b.open(browser, server.url);
      await b.waitFor(again.page, () => Module.frames > 5, 60000, 'the title after the reload');
      const state = await probe(again.page);
      assert.strictEqual(state.coins, coins, 'the coins after the reload: ' + JSON.stringify(state));
      session = again;
    });
    await step('the name field brings up the keyboard; a Thai name typed there is kept', async () => {
      const {page: title} = session;
      await title.touchscreen.tap(kNameField.x, kNameField.y);
      await b.waitFor(title, () => document.activeElement.id === 'keyboard', 10000, 'the keyboard box to take focus');
      const {field} = await probe(title);
      assert.ok(field.focused, 'the field is being edited');
      for (let i = Array.from(field.text).length; i > 0; --i) await title.keyboard.press('Backspace');
      await b.waitFor(title, () => JSON.parse(UTF8ToString(Module._chomp_probe())).field.text === '', 5000, 'the old name to go');
      await title.keyboard.type(kThaiName + 'xyz');  // three past the field's 14 characters
      await b.waitFor(title, () => JSON.parse(UTF8ToString(Module._chomp_probe())).field.text !== '', 10000, 'the typed text');
      await sleep(300);
      assert.strictEqual((await probe(title)).field.text, kThaiName, 'the field holds what was typed, to its limit');
      await title.screenshot({path: path.join(shots, 'web-name-keyboard-540x960.png')});
      await title.keyboard.press('Enter');
      await b.waitFor(title, () => !JSON.parse(UTF8ToString(Module._chomp_probe())).field.focused, 5000, 'the edit to end');
      const state = await probe(title);
      assert.strictEqual(state.name, kThaiName, 'the name is kept: ' + JSON.stringify(state));
      assert.notStrictEqual(await title.evaluate(() => document.activeElement.id), 'keyboard', 'the keyboard is put away');
      await sleep(500);
      await title.screenshot({path: path.join(shots, 'web-thai-name-540x960.png')});
    });
    await step('a hidden tab pauses the game and its sound; shown again it plays on', async () => {
      const {page: title} = session;
      const audio = () => title.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
      await b.waitFor(title, () => Module.SDL2 && Module.SDL2.audioContext.state === 'running', 10000, 'the sound');
      const before = await probe(title);
      const wallBefore = Date.now();
      const other = await browser.newPage();
      await other.bringToFront();
      await b.waitFor(title, () => document.hidden, 5000, 'the tab to be hidden');
      const hiddenAt = await probe(title);
      await sleep(4000);
      const still = await probe(title);
      assert.ok(still.frame - hiddenAt.frame <= 1, 'no frames while hidden: ' + JSON.stringify([hiddenAt, still]));
      assert.strictEqual(await audio(), 'suspended', 'the sound is paused');
      await title.bringToFront();
      await other.close();
      await b.waitFor(title, (n) => Module.frames > n + 10, 20000, 'the game to play on', await title.evaluate(() => Module.frames));
      const after = await probe(title);
      const wall = (Date.now() - wallBefore) / 1000;
      assert.ok(after.time - before.time < wall - 3, `the game's clock stood still while hidden: ${after.time - before.time} s of ${wall} s`);
      await b.waitFor(title, () => Module.SDL2.audioContext.state === 'running', 5000, 'the sound to play on');
    });
    await step('the back key asks to quit in the game\'s own panel; back again (NO) plays on', async () => {
      const {page: title} = session;
      await title.keyboard.press('Escape');
      await b.waitFor(title, () => JSON.parse(UTF8ToString(Module._chomp_probe())).asking === true, 10000, 'the quit panel');
      await title.screenshot({path: path.join(shots, 'web-quit-panel-540x960.png')});
      assert.ok(await title.evaluate(() => document.getElementById('dialog').hidden), 'the page\'s own dialog stays hidden');
      await title.keyboard.press('Escape');
      await b.waitFor(title, () => JSON.parse(UTF8ToString(Module._chomp_probe())).asking === false, 5000, 'the panel to close');
      const frames = await title.evaluate(() => Module.frames);
      await b.waitFor(title, (n) => Module.frames > n + 5, 20000, 'the game to play on', frames);
      await title.close();
    });
    await step('notifications are asked for at a tap, never at load; a refusal is one log line', async () => {
      const note = await b.open(browser, server.url, {beforeLoad: (p) => p.evaluateOnNewDocument(() => {
        // A browser that has not asked yet, and the player's answer: no.
        window.chompAsks = 0;
        let answer = 'default';
        Object.defineProperty(Notification, 'permission', {get: () => answer});
        Notification.requestPermission = (callback) => {
          window.chompAsks += 1;
          answer = 'denied';
          if (callback) callback(answer);
          return Promise.resolve(answer);
        };
      })});
      await b.waitFor(note.page, () => Module.frames > 10 && Module.chompNotices.wanted, 60000, 'the game to want notifications');
      await sleep(1000);
      assert.strictEqual(await note.page.evaluate(() => window.chompAsks), 0, 'nothing is asked before a gesture');
      for (let i = 0; i < 2; ++i) {
        await note.page.touchscreen.tap(270, 300);
        await sleep(300);
      }
      assert.strictEqual(await note.page.evaluate(() => window.chompAsks), 1, 'asked once, at the first tap');
      const off = note.lines.filter((l) => l.startsWith('Notifications stay off'));
      assert.strictEqual(off.length, 1, 'one line for the refusal: ' + JSON.stringify(off));
      await note.page.close();
    });
    await step('landscape 960 x 540 fills the screen', async () => {
      const wide = await b.open(browser, server.url, {width: 960, height: 540});
      await b.waitFor(wide.page, () => Module.frames > 10, 60000, 'frames in landscape');
      const size = await wide.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepStrictEqual(size, [960, 540], 'the canvas takes the whole screen');
      await wide.page.screenshot({path: path.join(shots, 'web-title-960x540.png')});
      // Turning the phone back lays the game out again.
      await wide.page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true});
      await sleep(1500);
      const turned = await wide.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepStrictEqual(turned, [540, 960], 'the canvas follows the rotation');
      await wide.page.screenshot({path: path.join(shots, 'web-rotated-540x960.png')});
      await wide.page.close();
    });
    await step('without WebGL 2 the page says so, whether the browser lacks it or cannot make one', async () => {
      const cases = {
        'lacks it': () => { delete window.WebGL2RenderingContext; },
        'cannot make one': () => {
          const real = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (type, attributes) {
            return type === 'webgl2' ? null : real.call(this, type, attributes);
          };
        },
      };
      for (const [what, take] of Object.entries(cases)) {
        const bare = await b.open(browser, server.url, {beforeLoad: (p) => p.evaluateOnNewDocument(take)});
        await b.waitFor(bare.page, () => !document.getElementById('message').hidden, 60000, 'the message (' + what + ')');
        const text = await bare.page.evaluate(() => document.getElementById('message').textContent);
        assert.match(text, /needs WebGL 2/, what + ': ' + text);
        await bare.page.close();
      }
    });
    console.log('screenshots in ' + shots);
    console.log(`test-web: ${passed} passed, 0 failed`);
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((e) => {
  console.error('FAIL ' + e.message);
  process.exit(1);
});
