// Measures the browser build (not a test: numbers for the benchmark table, see
// docs/architecture.md): the bytes a player downloads, page load to the menu's first frame,
// the headless match's speed in wasm under node against the native program, frames per second
// in headless chromium, and screenshots at 1280x800 and at a 915x412 phone viewport.
//
//   scripts/web.sh --measure          (or: node tests/web/measure.js OUT_DIR with the web tests'
//                                      environment, as CTest gives it)
"use strict";

const childProcess = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("./harness");

const out = path.resolve(process.argv[2] || path.join(h.webDir, "..", "measure"));
fs.mkdirSync(out, { recursive: true });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];
const row = (what, value) => {
  rows.push([what, value]);
  console.log(`${what}: ${value}`);
};

function downloadSizes() {
  let total = 0;
  for (const name of ["swerve.wasm", "swerve.js", "swerve.data"]) {
    const bytes = fs.readFileSync(path.join(h.webDir, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    row(`${name} (bytes, gzip -9)`, `${bytes.length} (${packed})`);
  }
  row("download, gzip -9 of .wasm + .js + .data", `${(total / 1e6).toFixed(2)} MB`);
}

// Simulated seconds per wall second of one scripted headless match, native and under node,
// each the median of `runs`; the start-up (a run of no frames) is taken off both.
function matchSpeed(runs = 5) {
  const script = path.join(h.sourceDir, "scripts", "matches", "time_attack_mode.txt");
  const prefs = h.tempDir("swerve-measure-prefs-");
  const seconds = 150;
  const args = (s) => ["--headless", "--scene", "Game Play", "--mode", "TimeAttackMode", "--dt",
    String(1 / 60), "--seconds", String(s), "--prefs", prefs, "--script", script, "--trace", "/dev/null"];
  const time = (command, commandArgs) => {
    const started = process.hrtime.bigint();
    const r = childProcess.spawnSync(command, commandArgs, { cwd: h.webDir, stdio: "ignore" });
    if (r.status !== 0) h.fail(`${command} exited ${r.status}`);
    return Number(process.hrtime.bigint() - started) / 1e9;
  };
  const node = ["--no-experimental-fetch", path.join(h.webDir, "swerve.js")];
  const measure = (command, prefix) => {
    const startup = median(Array.from({ length: runs }, () => time(command, [...prefix, ...args(0)])));
    const whole = median(Array.from({ length: runs }, () => time(command, [...prefix, ...args(seconds)])));
    return { startup, match: whole - startup };
  };
  // The frames' own work (--frame-times, every frame but the first, which loads the scene):
  // no start-up, no compilation of the wasm, but a clock read around each step.
  const frameWork = (command, prefix) => {
    const file = path.join(prefs, "frames.txt");
    time(command, [...prefix, ...args(seconds), "--frame-times", file]);
    return fs.readFileSync(file, "utf8").split("\n").filter((l) => /^\d/.test(l) && !l.startsWith("0 "))
      .reduce((sum, l) => sum + Number(l.trim().split(/\s+/)[7]), 0) / 1000;
  };
  const nativeFrames = median(Array.from({ length: runs }, () => frameWork(h.nativeProgram, [])));
  const wasmFrames = median(Array.from({ length: runs }, () => frameWork(process.execPath, node)));
  const native = measure(h.nativeProgram, []);
  const wasm = measure(process.execPath, node);
  const speed = (r) => `${(seconds / r.match).toFixed(0)} (start-up ${(r.startup * 1000).toFixed(0)} ms)`;
  row("headless match (150 s, dt 1/60): native, s of play per wall s", speed(native));
  row("the same under node (wasm), s of play per wall s", speed(wasm));
  row("wasm speed / native speed, whole run less start-up", (native.match / wasm.match).toFixed(2));
  row("frames' own work: native ms, wasm ms, wasm speed / native",
    [nativeFrames * 1000, wasmFrames * 1000].map((ms) => ms.toFixed(0)).join(", ") +
      `, ${(nativeFrames / wasmFrames).toFixed(2)}`);
}

async function pageLoad(browser, url, loads = 3) {
  const times = [];
  for (let i = 0; i < loads; i++) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
    await h.openGame(page, url, []);
    // performance.now() counts from the navigation's start.
    times.push(await page.evaluate(() => window.swerve.firstFrameAt));
    await page.close();
  }
  const seconds = (median(times) / 1000).toFixed(2);
  row("page load to the menu's first frame (loopback, median of 3)", `${seconds} s`);
}

// Frames per second over `ms` of a page in `viewport`, in the menu or in play; saves a
// screenshot of the page as it looks then.
async function framesPerSecond(browser, url, viewport, scene, shot) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const args = scene === "play" ? ["--mode", "TargetMode"] : [];
  await h.openGame(page, url, args);
  await h.firstTap(page);
  if (scene === "play") {
    await h.sleep(300);
    await page.touchscreen.tap(viewport.width / 2, viewport.height / 2); // skips the intro
    await h.waitForLog(page, "Game Start", 60000);
  }
  await h.sleep(1500);
  const fps = await page.evaluate(async () => {
    const from = window.swerve.frames;
    const started = performance.now();
    await new Promise((r) => setTimeout(r, 5000));
    return ((window.swerve.frames - from) * 1000) / (performance.now() - started);
  });
  const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height].join("x"));
  await page.screenshot({ path: path.join(out, shot) });
  await page.close();
  const size = `${viewport.width}x${viewport.height} at ratio ${viewport.deviceScaleFactor}`;
  row(`frames/s, ${scene}, ${size} (${pixels} px)`, fps.toFixed(1));
}

h.run(async () => {
  downloadSizes();
  matchSpeed();
  const server = await h.serve();
  const browser = await h.launch();
  try {
    await pageLoad(browser, server.url);
    const desktop = { width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true };
    const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
    await framesPerSecond(browser, server.url, desktop, "menu", "menu-1280x800.png");
    await framesPerSecond(browser, server.url, desktop, "play", "play-1280x800.png");
    await framesPerSecond(browser, server.url, phone, "menu", "menu-915x412.png");
    await framesPerSecond(browser, server.url, phone, "play", "play-915x412.png");
  } finally {
    await browser.close();
    await server.close();
  }
  const table = ["| measure | value |", "|---|---|", ...rows.map(([a, b]) => `| ${a} | ${b} |`)].join("\n");
  fs.writeFileSync(path.join(out, "table.md"), table + "\n");
  console.log(`\n${table}\n\nscreenshots and table in ${out}`);
});
