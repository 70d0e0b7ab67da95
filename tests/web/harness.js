// Shared by the browser tests and measurements: a static server for the build's web folder,
// Debian's chromium driven by puppeteer-core, the native program for reference runs, and
// readers for what the page keeps (window.swerve).
"use strict";

const childProcess = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const webDir = required("SWERVE_WEB_DIR");
const nativeProgram = required("SWERVE_NATIVE");
const sourceDir = required("SWERVE_SOURCE_DIR");

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (run the tests through CTest: scripts/web.sh --test)`);
  return value;
}

function fail(message) {
  throw new Error(message);
}

function check(condition, message) {
  if (!condition) fail(message);
}

// Runs the test body, prints the outcome, and sets the exit status CTest reads.
function run(body) {
  const started = Date.now();
  body()
    .then(() => {
      console.log(`passed (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      process.exit(0);
    })
    .catch((error) => {
      console.error(`FAILED: ${error && error.stack ? error.stack : error}`);
      process.exit(1);
    });
}

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// Serves `dir` on a free loopback port; only the folder's own files, never a path outside it.
function serve(dir = webDir) {
  const root = fs.realpathSync(dir);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end("not found");
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, {
      "Content-Type": contentTypes[path.extname(file)] || "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-store",
    });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

function chromiumPath() {
  for (const candidate of [process.env.SWERVE_CHROMIUM, process.env.SWERVE_CHROMIUM_FOUND]) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  fail("no chromium found (set SWERVE_CHROMIUM, or run scripts/web.sh, which installs it)");
}

// A fresh headless chromium with its own profile folder, removed again by close().
async function launch({ extraArgs = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "swerve-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    // WebGL without a GPU: SwiftShader through ANGLE.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // As on a phone: sound waits for a gesture, and a hidden page is really hidden.
    "--autoplay-policy=user-gesture-required",
    `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false, // the arguments above say --headless; puppeteer adds no flag of its own
    args,
    userDataDir: profile,
    protocolTimeout: 300000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The page address that gives the program `args`, one ?arg= per word.
function gameUrl(base, args) {
  const query = args.map((a) => "arg=" + encodeURIComponent(a)).join("&");
  return base + "index.html" + (query ? "?" + query : "");
}

// Opens the game in `page`; `files` (path to text) are put in the program's file system
// before it starts. Resolves once the first frame ran (or the program ended).
async function openGame(page, base, args, { files = null, timeout = 120000 } = {}) {
  if (files) {
    await page.evaluateOnNewDocument((given) => {
      window.swerveFiles = given;
    }, files);
  }
  page.on("pageerror", (error) => console.error("page error: " + error.message));
  await page.goto(gameUrl(base, args), { waitUntil: "load" });
  await page.waitForFunction(
    () => {
      const s = window.swerve;
      return s && (s.frames > 0 || s.exitStatus !== null || s.problem);
    },
    { timeout, polling: 50 }
  );
  const { problem, stderr } = await page.evaluate(() => ({
    problem: window.swerve.problem,
    stderr: window.swerve.stderr.slice(-20).join("\n"),
  }));
  check(!problem, `the page reports: ${problem}\n${stderr}`);
}

async function waitForExit(page, timeout = 300000) {
  await page.waitForFunction(() => window.swerve.exitStatus !== null || window.swerve.problem, {
    timeout,
    polling: 100,
  });
  return page.evaluate(() => window.swerve.exitStatus);
}

// A file of the program's file system, or null.
async function readFile(page, file) {
  const base64 = await page.evaluate((f) => window.swerve.readFile(f), file);
  return base64 === null ? null : Buffer.from(base64, "base64");
}

// Waits until a log line of the program (its standard output or error) contains `text`.
async function waitForLog(page, text, timeout = 120000) {
  await page.waitForFunction(
    (t) => window.swerve.stdout.concat(window.swerve.stderr).some((line) => line.includes(t)),
    { timeout, polling: 100 },
    text
  );
}

function records(traceText) {
  return traceText
    .split("\n")
    .filter((line) => line.length > 0)
    .map((line) => JSON.parse(line));
}

// Runs the native program; SDL's offscreen and dummy drivers need no display or sound card.
function runNative(args) {
  const result = childProcess.spawnSync(nativeProgram, args, {
    env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" },
    encoding: "buffer",
    maxBuffer: 256 * 1024 * 1024,
  });
  check(result.status === 0, `${nativeProgram} ${args.join(" ")} exited ${result.status}: ${result.stderr}`);
  return result;
}

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Decodes the PNGs the program writes (8-bit RGB or RGBA, not interlaced) into RGBA pixels.
function decodePng(buffer) {
  check(buffer.readUInt32BE(0) === 0x89504e47, "not a PNG file");
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8];
      const colour = data[9];
      check(depth === 8 && (colour === 2 || colour === 6) && data[12] === 0, "unsupported PNG layout");
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + x] = value & 255;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    for (let c = 0; c < 3; c++) rgba[i * 4 + c] = rows[i * channels + c];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// How far two pictures of one size are apart: the share of pixels whose largest channel
// difference exceeds `threshold`, and the mean difference of all channels.
function compareImages(a, b, threshold = 32) {
  check(a.width === b.width && a.height === b.height,
    `sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let over = 0;
  let sum = 0;
  const pixels = a.width * a.height;
  for (let i = 0; i < pixels; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > threshold) over++;
  }
  return { overShare: over / pixels, meanDifference: sum / (pixels * 3) };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A swipe by touch events, in CSS pixels: press, `steps` moves over `ms`, release.
async function swipe(page, from, to, { ms = 200, steps = 10 } = {}) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; i++) {
    await sleep(ms / steps);
    const t = i / steps;
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
  }
  await page.touchscreen.touchEnd();
}

// The first tap on the page's overlay: it unlocks audio and lets the game take the input.
async function firstTap(page) {
  await page.waitForSelector("#tap:not(.hidden)", { timeout: 60000 });
  const box = await (await page.$("#tap")).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => window.swerve.tapped, { timeout: 10000 });
}

// Runs `body(server, browser)` with the web folder served and a fresh chromium (started with
// `extraArgs`), closing both.
async function withBrowser(body, { extraArgs = [] } = {}) {
  const server = await serve();
  const browser = await launch({ extraArgs });
  try {
    await body(server, browser);
  } finally {
    await browser.close();
    await server.close();
  }
}

// A page the size of a 1280x800 screen that takes touch input.
async function touchPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, hasTouch: true });
  return page;
}

// From an opened match to the moment it takes kicks: the page's first tap, a tap that skips
// the intro's flight, the countdown.
async function startPlaying(page) {
  await firstTap(page);
  await sleep(500);
  await page.touchscreen.tap(640, 400);
  await waitForLog(page, "Game Start", 60000);
  await sleep(1000);
}

module.exports = {
  withBrowser,
  touchPage,
  startPlaying,
  webDir,
  nativeProgram,
  sourceDir,
  fail,
  check,
  run,
  serve,
  launch,
  gameUrl,
  openGame,
  waitForExit,
  readFile,
  waitForLog,
  records,
  runNative,
  tempDir,
  decodePng,
  compareImages,
  sleep,
  swipe,
  firstTap,
};
