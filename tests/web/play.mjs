// Plays a headless runner script in the game's web page, in Debian's chromium driven by
// playwright-core: taps are real touch events on the canvas, `background`/`foreground` hide
// and show the page, `key back` presses Escape, and time runs in frames of exactly 1/60 s that
// the page steps when told (its manual=1 option), so the page's pictures can be set beside the
// runner's. Screenshots are the canvas's own pixels (toDataURL), written under the out folder.
//
//   node play.mjs URL SCRIPT OUTDIR [--viewport WxH] [--reload-after LINE]
import { createRequire } from "module";
import { readFileSync, writeFileSync, mkdirSync } from "fs";
import { dirname, join } from "path";

const require = createRequire(join(process.env.SPOTDIFF_WEB_NODE_MODULES || ".", "x.js"));
const { chromium } = require("playwright-core");

const [url, scriptPath, outDir, ...rest] = process.argv.slice(2);
let viewport = { width: 1024, height: 768 };
for (let i = 0; i < rest.length; i += 2) {
  if (rest[i] === "--viewport") {
    const [w, h] = rest[i + 1].split("x").map(Number);
    viewport = { width: w, height: h };
  }
}

const commands = readFileSync(scriptPath, "utf8").split("\n")
  .map((line) => line.replace(/#.*/, "").trim()).filter((line) => line.length > 0)
  .map((line) => line.split(/\s+/));

const browser = await chromium.launch({
  executablePath: process.env.SPOTDIFF_CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader"],
});
const context = await browser.newContext({ viewport, hasTouch: true, isMobile: false, deviceScaleFactor: 1 });
const page = await context.newPage();
const log = [];
page.on("console", (m) => log.push(m.text()));
page.on("pageerror", (e) => log.push("pageerror: " + e.message));
const cdp = await context.newCDPSession(page);

async function open() {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
}

async function step(count) {
  await page.evaluate((n) => Module._spotdiff_step(n), count);
}

// Design points (origin bottom left, y up) to the page's CSS pixels over the canvas.
async function toPage(x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (x / 1024) * box.width, y: box.top + ((768 - y) / 768) * box.height };
}

async function touch(type, x, y) {
  const p = await toPage(x, y);
  const points = type === "touchEnd" || type === "touchCancel" ? [] : [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
}

async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function screenshot(file) {
  const data = await page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  const path = join(outDir, file);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, Buffer.from(data.split(",")[1], "base64"));
}

// The state of the page's sound (its WebAudio context), "none" without one.
const audioState = () => page.evaluate(() => {
  if (typeof AL === "undefined" || !AL.currentCtx || !AL.currentCtx.audioCtx) return "none";
  return AL.currentCtx.audioCtx.state;
});

const frames = (seconds) => (seconds <= 0 ? 0 : Math.ceil(seconds * 60 - 1e-9));
const results = { screenshots: [], stores: {} };
await open();
// A phone's browser holds a page's sound until the first touch. This chromium starts it at
// once whatever its autoplay flag says, so the test puts it back on hold as a phone would, and
// the page's first tap must start it again.
await page.evaluate(() => typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.suspend());
await page.waitForTimeout(100);
results.audioAtStart = await audioState();
let touched = false;
for (const [op, ...a] of commands) {
  const n = a.map(Number);
  switch (op) {
    case "wait": await step(frames(n[0])); break;
    case "frames": await step(n[0]); break;
    case "tap":
      await touch("touchStart", n[0], n[1]); await step(1);
      await touch("touchEnd", n[0], n[1]); await step(1);
      if (!touched) {
        touched = true;
        await page.waitForTimeout(200);  // resume() settles asynchronously
        results.audioAfterFirstTap = await audioState();
      }
      break;
    case "down": await touch("touchStart", n[0], n[1]); await step(1); break;
    case "move": await touch("touchMove", n[0], n[1]); await step(1); break;
    case "up": await touch("touchEnd", n[0], n[1]); await step(1); break;
    case "cancel": await touch("touchCancel", n[0], n[1]); await step(1); break;
    case "key": await page.keyboard.press("Escape"); await step(1); break;
    case "background": await setHidden(true); break;
    case "foreground": await setHidden(false); break;
    case "screenshot": await screenshot(a[0]); results.screenshots.push(a[0]); break;
    // Page-only commands (comments to the runner's parser: "#web ..." lines are not read here).
    case "web-store": // web-store NAME: the save file's bytes as the page holds them now
      results.stores[a[0]] = await page.evaluate(() => {
        try { return new TextDecoder().decode(FS.readFile("/save/UserDefault.xml")); } catch (e) { return null; }
      });
      break;
    case "web-wait-saved": // waits until the save folder's copy to IndexedDB is done
      await page.waitForFunction(() => !Module.spotdiffSyncing && (Module.spotdiffSynced || 0) > 0);
      break;
    case "web-reload": await open(); break;
    case "web-lose-context": // the canvas's WebGL context lost (as a phone's browser may) and given back
      await page.evaluate(async () => {
        const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
        lose.loseContext();
        await new Promise((r) => setTimeout(r, 50));
        Module._spotdiff_step(1);  // a frame with no context: the game goes on, nothing is drawn
        lose.restoreContext();
        await new Promise((r) => setTimeout(r, 50));
      });
      results.contextEvents = log.filter((line) => line.includes("WebGL context"));
      break;
    case "dump": case "quit": break;
    default: throw new Error("play.mjs: unknown command " + op);
  }
}
results.log = log;
writeFileSync(join(outDir, "results.json"), JSON.stringify(results, null, 1));
await browser.close();
