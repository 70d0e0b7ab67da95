// Sound in the browser: the audio context waits for a gesture (as on a phone), runs after the
// page's first tap, and the menu's music is heard: a Web Audio tap (an analyser on SDL's output
// node) measures its level. Switched off in the menu, the music falls silent.
"use strict";

const h = require("./harness");

// The loudest RMS level of SDL's output over `ms`, sampled every 50 ms.
async function loudest(page, ms) {
  return page.evaluate(async (duration) => {
    const context = window.swerve.audioContext();
    const source = Module.SDL2.audio.scriptProcessorNode;
    const analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    source.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let peak = 0;
    for (let t = 0; t < duration; t += 50) {
      await new Promise((r) => setTimeout(r, 50));
      analyser.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const s of samples) sum += s * s;
      peak = Math.max(peak, Math.sqrt(sum / samples.length));
    }
    source.disconnect(analyser);
    return peak;
  }, ms);
}

h.run(() =>
  h.withBrowser(async (server, browser) => {
    const page = await h.touchPage(browser);
    await h.openGame(page, server.url, []);
    await page.waitForFunction(() => window.swerve.audioContext() !== null, { timeout: 30000 });
    const before = await page.evaluate(() => window.swerve.audioContext().state);
    h.check(before !== "running", "the audio context ran before any gesture");

    await h.firstTap(page);
    await page.waitForFunction(() => window.swerve.audioContext().state === "running", { timeout: 10000 });
    const music = await loudest(page, 1500);
    console.log(`audio context ${before} before the tap, running after; music level ${music.toFixed(4)} RMS`);
    h.check(music > 0.01, `the music is not heard (level ${music})`);

    await h.sleep(1000);
    await page.touchscreen.tap(75, 417); // the menu's music switch
    await h.sleep(800); // the switch's click fades
    const silent = await loudest(page, 1000);
    console.log(`music switched off: level ${silent.toFixed(4)} RMS`);
    h.check(silent < music / 20, `the music still plays when switched off (level ${silent})`);
  })
);
