// A match played by touch in the browser: the first tap unlocks the page, a tap skips the
// intro, and an upward swipe sent as touch events (not mouse events) kicks the ball. The trace,
// read back from the page, shows the kick with the swipe's direction and then its outcome.
"use strict";

const h = require("./harness");

h.run(() =>
  h.withBrowser(async (server, browser) => {
    const page = await h.touchPage(browser);
    const args = ["--mode", "TargetMode", "--trace", "/tmp/trace.txt", "--seconds", "25"];
    await h.openGame(page, server.url, args);
    await h.startPlaying(page);
    // Straight up from below the ball: no sideways part, full rise.
    await h.swipe(page, [640, 680], [640, 280], { ms: 200, steps: 10 });
    const status = await h.waitForExit(page);
    h.check(status === 0, `the run exited ${status}`);
    const records = h.records((await h.readFile(page, "/tmp/trace.txt")).toString());

    const kick = records.findIndex((r) => r.kind === "audio" && r.clip === "sfx/kick");
    h.check(kick >= 0, "no kick in the trace");
    const line = records.slice(0, kick + 2).reverse().find((r) => r.kind === "log" && /^\(/.test(r.text));
    h.check(line, "the kick wrote no swipe line");
    const [sideways, rise] = line.text.match(/^\(([-\d.]+), ([-\d.]+)\)/).slice(1).map(Number);
    console.log(`kick at ${records[kick].t.toFixed(2)} s: swipe (${sideways}, ${rise})`);
    h.check(Math.abs(sideways) < 1 && rise > 100, `the swipe was read as (${sideways}, ${rise})`);
    const outcome = records.slice(kick).find((r) => r.kind === "trigger" && r.object === "Ball");
    h.check(outcome, "the kick had no outcome in the trace");
    console.log(`outcome: ${outcome.other} at ${outcome.t.toFixed(2)} s`);
    h.check(outcome.t - records[kick].t < 6, "the outcome came more than 6 s after the kick");
  })
);
