'use strict';
// make bench-web: the browser build's figures, each beside the native game's
// measured in the same run on the same machine.
// Usage: node bench-web.js BUILD_DIR NATIVE_BINARY
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const b = require('./browser.js');

const folder = path.resolve(process.argv[2] || path.join(b.root, 'build-web/bin'));
const native = path.resolve(process.argv[3] || path.join(b.root, 'build-release/bin/chompcity'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => xs.slice().sort((a, c) => a - c)[Math.floor(xs.length / 2)];
const mb = (bytes) => bytes / (1024 * 1024);

// The seeded match both sides play for the frame rate: frames A to B of it
// are timed (the title and the match's first seconds are left out).
const kMatch = '--autoplay --seed 7 --stage 1';
const kFrom = 150, kTo = 450;
// Rounds of the two frame rates (CHOMP_BENCH_ROUNDS sets another count).
const kRounds = Math.max(1, parseInt(process.env.CHOMP_BENCH_ROUNDS || '3', 10) || 3);

function tempDir() { return fs.mkdtempSync(path.join(os.tmpdir(), 'chomp-bench-')); }

// The native window under a virtual display: the wall time of a run to frame
// N, twice, so start-up cancels out of the frames between.
function nativeFps() {
  const run = (frames) => {
    const data = tempDir();
    const t0 = process.hrtime.bigint();
    const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', native, ...kMatch.split(' '),
                                     '--frames', String(frames), '--data-dir', data], {stdio: 'ignore'});
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    fs.rmSync(data, {recursive: true, force: true});
    if (r.status !== 0) throw new Error('the native game failed (status ' + r.status + ')');
    return seconds;
  };
  return (kTo - kFrom) / (run(kTo) - run(kFrom));
}

async function webFps(browser, url) {
  const {page} = await b.open(browser, url, {args: kMatch + ' --data-dir /tmp/bench'});
  await b.waitFor(page, (n) => Module.frames >= n, 300000, 'frame ' + kFrom, kFrom);
  const t0 = await page.evaluate(() => performance.now());
  await b.waitFor(page, (n) => Module.frames >= n, 300000, 'frame ' + kTo, kTo);
  const t1 = await page.evaluate(() => performance.now());
  await page.close();
  return (kTo - kFrom) / ((t1 - t0) / 1000);
}

async function firstFrameMs(url) {
  // A fresh browser each time: nothing compiled or stored from an earlier load.
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const browser = await b.launch();
    try {
      const {page} = await b.open(browser, url);
      await b.waitFor(page, () => Module.frames > 0, 60000, 'the first frame');
      times.push(await page.evaluate(() => Module.firstFrameMs));
    } finally {
      await browser.close();
    }
  }
  return median(times);
}

// A seeded headless match in the page (the same game code, no drawing); its
// report line.
async function webReport(browser, url) {
  const run = await b.open(browser, url, {args: '--headless --matches 1 --seed 7 --stage 1 --report json --data-dir /tmp/bench'});
  const line = () => run.lines.find((l) => l.startsWith('{"match"'));
  for (let t = 0; !line() && t < 600; ++t) await sleep(250);
  await run.page.close();
  if (!line()) throw new Error('the web run printed no report');
  return line();
}

function nativeReport() {
  const data = tempDir();
  const out = execFileSync(native, ['--headless', '--matches', '1', '--seed', '7', '--stage', '1', '--report', 'json',
                                    '--data-dir', data], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  fs.rmSync(data, {recursive: true, force: true});
  return out.split('\n').find((l) => l.startsWith('{"match"'));
}

async function main() {
  const wasm = fs.readFileSync(path.join(folder, 'chompcity.wasm'));
  const gzip = zlib.gzipSync(wasm, {level: 9}).length;
  const data = fs.statSync(path.join(folder, 'chompcity.data')).size;
  const server = await b.startServer(folder);
  const browser = await b.launch();
  const figures = {};
  try {
    figures.wasm_MB = mb(wasm.length);
    figures.wasm_gzip_MB = mb(gzip);
    figures.data_MB = mb(data);
    figures.first_frame_ms = await firstFrameMs(server.url);
    // The two frame rates in turn, so a change in the machine's load falls on
    // both; their medians are compared.
    const nativeRuns = [], webRuns = [];
    for (let i = 0; i < kRounds; ++i) {
      nativeRuns.push(nativeFps());
      webRuns.push(await webFps(browser, server.url));
    }
    figures.native_fps = median(nativeRuns);
    figures.web_fps = median(webRuns);
    figures.fps_runs = {native: nativeRuns.map((x) => +x.toFixed(1)), web: webRuns.map((x) => +x.toFixed(1))};
    figures.fps_ratio = figures.web_fps / figures.native_fps;
    const first = await webReport(browser, server.url);
    const second = await webReport(browser, server.url);
    figures.web_repeats = first === second;
    figures.web_report = JSON.parse(first);
    figures.native_report = JSON.parse(nativeReport());
  } finally {
    await browser.close();
    server.stop();
  }
  const f = (x, d = 2) => x.toFixed(d);
  console.log(`wasm                     ${f(figures.wasm_MB)} MB, ${f(figures.wasm_gzip_MB)} MB gzip (goal <= 4)`);
  console.log(`data package             ${f(figures.data_MB)} MB (assets and fonts)`);
  console.log(`first frame after load   ${f(figures.first_frame_ms, 0)} ms (goal <= 1500; median of 3 fresh loads)`);
  console.log(`match at 540x960, 30 fps cap: web ${f(figures.web_fps, 1)} fps, native window ${f(figures.native_fps, 1)} fps, ` +
              `ratio ${f(figures.fps_ratio)} (goal >= 0.8; medians of ${kRounds} rounds in turn: ` +
              `web ${figures.fps_runs.web.join(', ')}; native ${figures.fps_runs.native.join(', ')})`);
  console.log(`seeded web run twice     ${figures.web_repeats ? 'the same report' : 'DIFFERENT reports'} ` +
              `(eatCount ${figures.web_report.eatCount}; native ${figures.native_report.eatCount})`);
  console.log(JSON.stringify({wasm_gzip_MB: +f(figures.wasm_gzip_MB), data_MB: +f(figures.data_MB),
                              first_frame_ms: Math.round(figures.first_frame_ms), web_fps: +f(figures.web_fps, 1),
                              native_fps: +f(figures.native_fps, 1), fps_ratio: +f(figures.fps_ratio),
                              fps_runs: figures.fps_runs, load: os.loadavg().map((x) => +x.toFixed(2)),
                              web_repeats: figures.web_repeats}));
  if (!figures.web_repeats) process.exit(1);
}

main().catch((e) => {
  console.error('bench-web: ' + e.message);
  process.exit(1);
});
