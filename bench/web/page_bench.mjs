// The web page's figures, in Debian's chromium (WebGL on SwiftShader: the CPU stands in for a
// GPU, so the frame times show how the page behaves, not how fast a phone draws):
//   - the first frame after navigation (ms from the navigation's start; median of runs),
//   - the play scene's frame: the engine's step and its drawing, until a pixel reads back,
//     p50 / p90 / p99 over 600 frames of level 2 (the page's manual mode steps one at a time),
//   - screenshots of the page in a phone's viewport, landscape and portrait.
//   node page_bench.mjs URL OUT.json SHOTS_DIR
import { createRequire } from "module";
import { writeFileSync, mkdirSync } from "fs";
import { join } from "path";

const require = createRequire(join(process.env.SPOTDIFF_WEB_NODE_MODULES || ".", "x.js"));
const { chromium } = require("playwright-core");
const [url, outJson, shots] = process.argv.slice(2);

const browser = await chromium.launch({
  executablePath: process.env.SPOTDIFF_CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});

async function newPage(viewport, scale, mobile) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: mobile, isMobile: mobile });
  return [context, await context.newPage()];
}

const quantile = (values, q) => {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

const figures = {};
// First frame: a fresh context each run (no cache, no saves).
const firsts = [];
for (let run = 0; run < 7; ++run) {
  const [context, page] = await newPage({ width: 1024, height: 768 }, 1, false);
  await page.goto(url + "?language=en");
  await page.waitForFunction(() => window.Module && Module.spotdiffFirstFrame !== undefined, null, { timeout: 120000 });
  firsts.push(await page.evaluate(() => Module.spotdiffFirstFrame));
  await context.close();
}
figures.firstFrameMs = quantile(firsts, 0.5);
figures.firstFrameRunsMs = firsts;

// Play: level 2, 1024 x 768, frames stepped and finished one at a time.
{
  const [context, page] = await newPage({ width: 1024, height: 768 }, 1, false);
  await page.goto(url + "?language=en&manual=1&seed=1&level=2");
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
  const times = await page.evaluate(() => {
    const gl = document.getElementById("canvas").getContext("webgl");
    const pixel = new Uint8Array(4);
    // Reading a pixel back waits for every draw before it: the frame is done, not only sent.
    const done = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    Module._spotdiff_step(240);  // the scene built and settled
    done();
    const out = [];
    for (let i = 0; i < 600; ++i) {
      const t = performance.now();
      Module._spotdiff_step(1);
      done();
      out.push(performance.now() - t);
    }
    // The read-back alone, nothing drawn before it: what a frame's figure holds besides drawing.
    const alone = [];
    for (let i = 0; i < 200; ++i) {
      const t = performance.now();
      done();
      alone.push(performance.now() - t);
    }
    return { out, alone };
  });
  figures.playFrameMs = { p50: quantile(times.out, 0.5), p90: quantile(times.out, 0.9), p99: quantile(times.out, 0.99) };
  figures.readBackAloneMs = { p50: quantile(times.alone, 0.5), p99: quantile(times.alone, 0.99) };
  await context.close();
}

// A phone's viewport (390 x 844 CSS pixels at 3 device pixels each), turned both ways.
mkdirSync(shots, { recursive: true });
for (const [name, viewport] of [["landscape", { width: 844, height: 390 }], ["portrait", { width: 390, height: 844 }]]) {
  const [context, page] = await newPage(viewport, 3, true);
  await page.goto(url + "?language=en&manual=1&seed=1&level=2");
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
  await page.evaluate(() => Module._spotdiff_step(240));
  await page.screenshot({ path: join(shots, `web-phone-${name}.png`) });
  figures[`canvas_${name}`] = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  await context.close();
}
await browser.close();
writeFileSync(outJson, JSON.stringify(figures, null, 1));
