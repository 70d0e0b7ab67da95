// The menu's first frame in the browser (WebGL 2 in headless chromium, SwiftShader) against
// the native build's offscreen frame (Mesa): at most 0.1% of the pixels may differ by more than
// 32 levels in a channel, and the mean difference must stay under half a level (measured:
// 0.007% and 0.017). Both render with the same shaders from the same assets; what remains is
// rasteriser rounding and edge antialiasing.
"use strict";

const path = require("path");
const h = require("./harness");

h.run(async () => {
  const dir = h.tempDir("swerve-menu-");
  const nativeShot = path.join(dir, "native.png");
  h.runNative(["--offscreen", "--size", "1280x800", "--prefs", path.join(dir, "prefs"),
    "--screenshot", `0:${nativeShot}`, "--seconds", "0.05"]);
  const native = h.decodePng(require("fs").readFileSync(nativeShot));

  await h.withBrowser(async (server, browser) => {
    const page = await h.touchPage(browser);
    await h.openGame(page, server.url, ["--screenshot", "0:/tmp/menu.png"]);
    await page.waitForFunction(() => window.swerve.readFile("/tmp/menu.png") !== null, { timeout: 60000 });
    const web = h.decodePng(await h.readFile(page, "/tmp/menu.png"));
    const { overShare, meanDifference } = h.compareImages(native, web);
    const share = (overShare * 100).toFixed(3);
    console.log(`pixels off by more than 32: ${share}%, mean difference ${meanDifference.toFixed(3)}`);
    h.check(overShare <= 0.001, `${(overShare * 100).toFixed(3)}% of the pixels differ by more than 32`);
    h.check(meanDifference < 0.5, `mean difference ${meanDifference.toFixed(3)} levels`);
  });
});
