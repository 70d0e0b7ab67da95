// A hidden page is the game in the background: during a match, hiding the page (another tab
// in front) pauses the match as leaving the app does on a phone, and the sound stops; coming
// back shows the pause popup.
"use strict";

const h = require("./harness");

const visibility = (page) => page.evaluate(() => document.visibilityState);

h.run(() =>
  h.withBrowser(async (server, browser) => {
    const page = await h.touchPage(browser);
    const args = ["--mode", "TargetMode", "--trace", "/tmp/trace.txt", "--seconds", "16"];
    await h.openGame(page, server.url, args);
    await h.startPlaying(page);
    h.check((await visibility(page)) === "visible", "the game's page is not visible");

    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 10000 });
    await h.sleep(1500);
    const sound = await page.evaluate(() => window.swerve.audioContext().state);
    h.check(sound !== "running", "the sound went on in the background");
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === "visible", { timeout: 10000 });
    await other.close();

    const status = await h.waitForExit(page);
    h.check(status === 0, `the run exited ${status}`);
    const records = h.records((await h.readFile(page, "/tmp/trace.txt")).toString());
    const start = records.findIndex((r) => r.kind === "log" && r.text === "Game Start");
    const pauses = records.slice(start).filter((r) => r.kind === "app");
    console.log(`app records after the start: ${JSON.stringify(pauses.map((r) => r.paused))}`);
    h.check(pauses.length >= 2 && pauses[0].paused === true && pauses[pauses.length - 1].paused === false,
      "hiding and showing the page did not pause and resume the app");
    const last = records[records.length - 1];
    h.check(last.kind === "state" && last["ModeController.isGamePaused"] === true,
      "the match is not paused after coming back");
    const playing = await page.evaluate(() => window.swerve.audioContext().state);
    h.check(playing === "running", `the sound did not come back (${playing})`);
  })
);
