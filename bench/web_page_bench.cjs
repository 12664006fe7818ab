// The browser game's budgets, measured in Debian's chromium against the page served on 127.0.0.1:
// the download (each file gzip-compressed as web/serve.mjs sends it), the time from navigation to
// the first frame shown (the game's own log line against the page's time origin), and the main
// thread's busy share on a still main menu. `make web-bench`; PAGE folder as the first argument.
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

const pageFolder = path.resolve(process.argv[2] || "build-web/game/page");
const runs = 5;

function downloadSizes() {
  const files = [];
  const walk = (folder) => fs.readdirSync(folder, { withFileTypes: true }).forEach((entry) => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return walk(file);
    const bytes = fs.readFileSync(file);
    files.push([path.relative(pageFolder, file), bytes.length, file.endsWith(".ogg") ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length]);
  });
  walk(pageFolder);
  return files;
}

async function firstFrameMs(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const page = await context.newPage();
  const shown = new Promise((resolve) => page.on("console", (m) => {
    const found = /first frame shown at unix time ([0-9.]+)/.exec(m.text());
    if (found) resolve(Number(found[1]) * 1000);
  }));
  await page.goto(url);
  const at = await shown;
  const origin = await page.evaluate(() => performance.timeOrigin);
  await context.close();
  return at - origin;
}

// With the sound playing (its mixing runs on the main thread, fed by a ScriptProcessorNode) or with
// the audio context suspended, as a page is before its first touch.
async function idleShare(browser, url, sound) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun);
  await page.mouse.click(195, 422);  // past the start screen
  await page.waitForFunction(() => !Module.tessellonAwake(), null, { timeout: 10000 });
  if (!sound) await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await page.waitForTimeout(1000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy(), start = Date.now();
  await page.waitForTimeout(5000);
  const share = (await busy() - before) / ((Date.now() - start) / 1000);
  await context.close();
  return share;
}

(async () => {
  const { server, url } = await (await import("../web/serve.mjs")).serve(pageFolder, 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox"],
  });
  const files = downloadSizes();
  let total = 0;
  for (const [name, raw, sent] of files.sort((a, b) => b[2] - a[2])) {
    if (sent > 20000) console.log(`${name.padEnd(22)} ${(raw / 1e6).toFixed(3)} MB, sent ${(sent / 1e6).toFixed(3)} MB`);
    total += sent;
  }
  console.log(`download in all: ${(total / 1e6).toFixed(3)} MB (${files.length} files, gzip)`);
  await firstFrameMs(browser, url);  // the server compresses each file once, at its first request
  const frames = [];
  for (let k = 0; k < runs; ++k) frames.push(await firstFrameMs(browser, url));
  frames.sort((a, b) => a - b);
  console.log(`first frame after navigation: median ${frames[runs >> 1].toFixed(0)} ms (of ${runs}: ${frames.map((t) => t.toFixed(0)).join(", ")})`);
  for (const sound of [true, false]) {
    const share = await idleShare(browser, url, sound);
    console.log(`still main menu, ${sound ? "music playing" : "audio suspended"}: main thread busy ${(100 * share).toFixed(2)} % of the time`);
  }
  await browser.close();
  server.close();
})();
