// The page around the game: a phone held upright is asked to turn (and held sideways is not),
// the canvas takes the device's pixels, and a browser without WebGL 2 gets a message saying
// so instead of a broken game.
"use strict";

const h = require("./harness");

const shown = (page, id) =>
  page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== "none", id);

h.run(async () => {
  await h.withBrowser(async (server, browser) => {
    const page = await browser.newPage();
    const phone = { deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
    await page.setViewport({ width: 412, height: 915, ...phone });
    await h.openGame(page, server.url, []);
    h.check(await shown(page, "turn"), "no hint to turn a phone held upright");
    await page.setViewport({ width: 915, height: 412, ...phone });
    h.check(!(await shown(page, "turn")), "the hint to turn stays on a phone held sideways");
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    h.check(size[0] === Math.floor(915 * 2.625) && size[1] === Math.floor(412 * 2.625),
      `the canvas has ${size.join("x")} pixels at 915x412 and ratio 2.625`);
  });

  await h.withBrowser(
    async (server, browser) => {
      const page = await browser.newPage();
      await page.goto(h.gameUrl(server.url, []), { waitUntil: "load" });
      h.check(await shown(page, "message"), "no message without WebGL 2");
      const text = await page.evaluate(() => document.getElementById("message-text").textContent);
      h.check(/WebGL 2/.test(text), `the message does not name WebGL 2: ${text}`);
      h.check(await page.evaluate(() => typeof Module === "undefined"), "the program loaded anyway");
    },
    { extraArgs: ["--disable-webgl"] }
  );
});
