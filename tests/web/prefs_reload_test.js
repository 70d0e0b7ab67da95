// A setting switched in the browser's menu survives a reload: the music switch writes the
// preferences, the page copies them to IndexedDB, and after the reload the program reads them
// back: its menu shows the music switched off.
"use strict";

const h = require("./harness");

const prefsFile = "/libsdl/Swerve/Swerve/prefs.json";
// The music switch in the 1280x800 menu (its widget record's screen rectangle: 43, 385, 64x64).
const musicSwitch = [75, 417];

async function readPrefs(page) {
  const bytes = await h.readFile(page, prefsFile);
  return bytes ? JSON.parse(bytes.toString()) : null;
}

h.run(() =>
  h.withBrowser(async (server, browser) => {
    const page = await h.touchPage(browser);
    await h.openGame(page, server.url, []);
    await h.firstTap(page);
    await h.sleep(1500);
    const before = await readPrefs(page);
    h.check(before && before.Music === "ON", `music is not on at the start: ${JSON.stringify(before)}`);
    await page.touchscreen.tap(...musicSwitch);
    await page.waitForFunction(
      (f) => {
        const text = window.swerve.readFile(f);
        return text && JSON.parse(atob(text)).Music === "OFF" && Module.swervePersistPending === 0;
      },
      { timeout: 20000, polling: 100 },
      prefsFile
    );

    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.swerve && window.swerve.frames > 0, { timeout: 60000 });
    const after = await readPrefs(page);
    h.check(after && after.Music === "OFF", `after the reload the preferences read ${JSON.stringify(after)}`);

    // And the game acts on them: the menu's music switch shows "off".
    const args = ["--trace", "/tmp/trace.txt", "--gui-at", "1.5", "--seconds", "2"];
    await page.goto(h.gameUrl(server.url, args));
    await page.waitForFunction(() => window.swerve && window.swerve.exitStatus !== null, { timeout: 60000 });
    const records = h.records((await h.readFile(page, "/tmp/trace.txt")).toString());
    const gui = records.find((r) => r.kind === "gui");
    const textures = gui.widgets.map((w) => w.texture);
    h.check(textures.includes("menu/musicOff") && !textures.includes("menu/musicOn"),
      "the music switch does not show off");
  })
);
