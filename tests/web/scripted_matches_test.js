// The three scripted matches (scripts/matches) played headless in the browser, with the fixed
// frame time, give traces byte-identical to the native build's: the same logic, physics and
// number formatting in wasm as natively.
"use strict";

const fs = require("fs");
const path = require("path");
const h = require("./harness");

const matches = [
  { mode: "TargetMode", script: "target_mode.txt", seconds: "60", dt: "0.016666666666666666" },
  { mode: "RandomMode", script: "random_mode.txt", seconds: "150", dt: "0.1" },
  { mode: "TimeAttackMode", script: "time_attack_mode.txt", seconds: "150", dt: "0.1" },
];

h.run(async () => {
  await h.withBrowser(async (server, browser) => {
    for (const m of matches) {
      const script = fs.readFileSync(path.join(h.sourceDir, "scripts", "matches", m.script), "utf8");
      const common = ["--headless", "--scene", "Game Play", "--mode", m.mode,
        "--seconds", m.seconds, "--dt", m.dt];
      const dir = h.tempDir("swerve-match-");
      fs.writeFileSync(path.join(dir, "script.txt"), script);
      const native = h.runNative([...common, "--prefs", path.join(dir, "prefs"), "--script",
        path.join(dir, "script.txt"), "--trace", path.join(dir, "trace.txt")]);
      const nativeTrace = fs.readFileSync(path.join(dir, "trace.txt"));

      const page = await browser.newPage();
      await h.openGame(page, server.url, [...common, "--prefs", "/tmp/prefs", "--script", "/tmp/script.txt",
        "--trace", "/tmp/trace.txt"], { files: { "/tmp/script.txt": script } });
      const status = await h.waitForExit(page);
      h.check(status === 0, `${m.mode}: the browser run exited ${status}`);
      const webTrace = await h.readFile(page, "/tmp/trace.txt");
      await page.close();

      const records = h.records(nativeTrace.toString());
      const last = records[records.length - 1];
      h.check(last.kind === "state" && last["ModeController.isGameOver"] === true,
        `${m.mode}: the native run did not play its match to the game over`);
      if (!webTrace.equals(nativeTrace)) {
        const a = nativeTrace.toString().split("\n");
        const b = webTrace.toString().split("\n");
        const line = a.findIndex((l, i) => l !== b[i]);
        h.fail(`${m.mode}: traces differ at line ${line + 1}:\n native: ${a[line]}\n browser: ${b[line]}`);
      }
      console.log(`${m.mode}: ${nativeTrace.length} bytes, ${records.length} records, identical`);
    }
  });
});
