// The browser game in a real browser: Debian's chromium, headless, driven by playwright-core,
// against the page served on 127.0.0.1. TESSELLON_PAGE is the built page's folder,
// TESSELLON_DESKTOP the desktop game (for its screenshot of the same state), CHROMIUM the browser.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { readPng } = require("./png.cjs");

const pageFolder = process.env.TESSELLON_PAGE || path.join(__dirname, "../../build-web/game/page");
const desktopGame = process.env.TESSELLON_DESKTOP || path.join(__dirname, "../../build/tessellon");
const desktopView = { viewport: { width: 1280, height: 800 }, colorScheme: "dark" };
const phoneView = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, colorScheme: "dark" };

let server, url, browser;

before(async () => {
  ({ server, url } = await (await import("../serve.mjs")).serve(pageFolder, 0));
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox", "--autoplay-policy=user-gesture-required"],
  });
});

after(async () => {
  await browser.close();
  server.close();
});

// A page of its own storage; every console error and uncaught exception is kept in `errors`.
async function openGame(view, context = null) {
  context = context || (await browser.newContext(view));
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun);
  return { context, page, errors };
}

const dump = (page) => page.evaluate(() => JSON.parse(Module.ccall("tessellon_probe_dump", "string", [], [])));
const objectAt = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("tessellon_probe_object", "string", ["string"], [n])), name);
const slotAt = (page, i, j) =>
  page.evaluate(([a, b]) => JSON.parse(Module.ccall("tessellon_probe_slot", "string", ["number", "number"], [a, b])), [i, j]);

async function until(page, what, predicate, ms = 10000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not reached in ${ms} ms; the state was ${JSON.stringify(last).slice(0, 400)}`);
}

// A tap by pointer (a mouse click) or by touch, at a point in CSS pixels.
async function press(page, how, point) {
  assert.ok(point, "nothing to press there");
  const [x, y] = point;
  if (how === "touch") await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

const pressObject = async (page, how, name) => press(page, how, await objectAt(page, name));
const still = (d) => !d.isMoving && !d.isSpawning && !d.isCombining;
const hasCell = (d, cell) => d.cells.some((c) => c.join() === cell.join());

// The start screen gives way to the main menu at a tap.
async function toMainMenu(page, how) {
  const view = page.viewportSize();
  await press(page, how, [view.width / 2, view.height / 2]);
  const menu = await until(page, "the main menu", (d) => d.state === "MAIN_MENU");
  await page.waitForTimeout(500);  // the start screen's cover fading out
  return menu;
}

// The first game's board on the Hexagon field, and its first move: the ringed cell to the slot that
// makes four 1s merge into a 2.
async function openFirstGame(page, how) {
  await pressObject(page, how, "Mode_Hexagon");
  return until(page, "the first game", (d) => ["IN_GAME", "TUTORIAL"].includes(d.state) && d.cells.length > 0 && still(d));
}

async function playFirstMove(page, how) {
  await press(page, how, await slotAt(page, 1, 1));
  await until(page, "the cell selected", (d) => d.selected && d.selected.join() === "1,1");
  await press(page, how, await slotAt(page, 1, 4));
  // Seen as it travels: once the merge is done, the first batch may land a new 1 on its old slot.
  await until(page, "the moved cell off its slot", (d) => !hasCell(d, [1, 1, 1]));
  return until(page, "the move and its merge", (d) => hasCell(d, [1, 4, 2]) && d.score === 1 && still(d));
}

test("the page starts, shows the main menu after the start screen and logs no console error", async () => {
  const { context, page, errors } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await page.waitForTimeout(1000);
  assert.deepEqual(errors, []);
  await context.close();
});

test("every sound arrives decoded, as long as the game's own WAV file", async () => {
  const { context, page } = await openGame(desktopView);
  const sizes = await page.evaluate(() => Object.fromEntries(Module.FS.readdir("/data/sounds")
    .filter((name) => name.endsWith(".wav")).map((name) => [name, Module.FS.stat("/data/sounds/" + name).size])));
  const folder = path.join(__dirname, "../../data/sounds");
  const expected = Object.fromEntries(fs.readdirSync(folder).filter((name) => name.endsWith(".wav"))
    .map((name) => [name, fs.statSync(path.join(folder, name)).size]));
  assert.deepEqual(sizes, expected);
  await context.close();
});

test("the first game's move by pointer", async () => {
  const { context, page, errors } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await openFirstGame(page, "pointer");
  await playFirstMove(page, "pointer");
  assert.deepEqual(errors, []);
  await context.close();
});

for (const [name, view] of [["a phone (390 x 844, pixel ratio 3)", phoneView], ["a desktop", { ...desktopView, hasTouch: true }]]) {
  test(`a move by touch on ${name}`, async () => {
    const { context, page, errors } = await openGame(view);
    // The canvas fills the viewport at the device's pixel ratio.
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
    assert.deepEqual(canvas, [view.viewport.width * (view.deviceScaleFactor || 1), view.viewport.height * (view.deviceScaleFactor || 1), view.deviceScaleFactor || 1]);
    await toMainMenu(page, "touch");
    await openFirstGame(page, "touch");
    await playFirstMove(page, "touch");
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("the sound starts with the first touch", async () => {
  const { context, page } = await openGame(phoneView);
  await toMainMenu(page, "touch");
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running");
  await context.close();
});

test("the keyboard moves the focus and presses the focused button", async () => {
  const { context, page } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await page.keyboard.press("Tab");
  const focused = await until(page, "a focused button", (d) => d.focus !== null);
  assert.match(focused.focus, /^Mode_/);
  await page.keyboard.press("Enter");
  await until(page, "the game of the focused field", (d) => ["IN_GAME", "TUTORIAL"].includes(d.state));
  await context.close();
});

test("a game and a setting survive a reload, and a failed store is logged and tried again", async () => {
  const { context, page, errors } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await pressObject(page, "pointer", "ShowSettings");
  await until(page, "the settings", (d) => d.windows.includes("settingsMenu"));
  await page.waitForTimeout(800);  // its slide in
  // The browser's storage refuses the first file it is handed.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    let refusals = 1;
    IDBObjectStore.prototype.put = function (...args) {
      if (refusals-- > 0) throw new DOMException("the disk is full", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  await pressObject(page, "pointer", "AnimationSpeed");
  await page.waitForTimeout(500);
  await pressObject(page, "pointer", "HideSettings");
  await until(page, "the settings closed", (d) => d.windows.length === 0);
  await page.waitForTimeout(500);
  await openFirstGame(page, "pointer");
  const played = await playFirstMove(page, "pointer");
  await page.waitForTimeout(1500);  // the settings' write-behind and the store's retry
  assert.ok(errors.some((e) => e.includes("cannot keep /tessellon/settings.json")), errors.join("\n"));
  const stored = () => page.evaluate(() => JSON.parse(Module.FS.readFile("/tessellon/settings.json", { encoding: "utf8" })));
  const speed = (await stored()).animationSpeed;
  assert.ok(speed > 0, `the animation speed was changed: ${JSON.stringify(await stored())}`);

  await page.reload();
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun);
  assert.equal((await stored()).animationSpeed, speed);
  await toMainMenu(page, "pointer");
  const back = await openFirstGame(page, "pointer");
  assert.equal(back.score, played.score);
  assert.ok(hasCell(back, [1, 4, 2]), JSON.stringify(back.cells));
  await context.close();
});

// The pause menu's share of a game just played.
async function shareFromPause(page) {
  await toMainMenu(page, "pointer");
  await openFirstGame(page, "pointer");
  await playFirstMove(page, "pointer");
  await pressObject(page, "pointer", "Pause");
  await until(page, "the pause menu", (d) => d.windows.length > 0);
  await page.waitForTimeout(800);  // its slide in
  return pressObject(page, "pointer", "SetScreen");
}

const shareMessage = /^I've scored \d+ points in Tessellon! Can you beat it\?/;

test("the share card is downloaded where the browser cannot share files, its message on the clipboard", async () => {
  const context = await browser.newContext({ ...desktopView, acceptDownloads: true });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  const { page } = await openGame(null, context);
  const [download] = await Promise.all([page.waitForEvent("download"), shareFromPause(page)]);
  assert.equal(download.suggestedFilename(), "Screenshot.png");
  const card = readPng(fs.readFileSync(await download.path()));
  assert.deepEqual([card.width, card.height], [1080, 1080]);
  assert.match(await page.evaluate(() => navigator.clipboard.readText()), shareMessage);
  await context.close();
});

test("the share card goes to the Web Share API where the browser has one that takes files", async () => {
  const context = await browser.newContext(phoneView);
  // This browser has none; the page gets one that keeps what it is handed.
  await context.addInitScript(() => {
    navigator.canShare = (data) => Array.isArray(data.files);
    navigator.share = (data) => {
      window.shared = { names: data.files.map((f) => f.name), type: data.files[0].type, size: data.files[0].size, text: data.text };
      return Promise.resolve();
    };
  });
  const { page, errors } = await openGame(null, context);
  await shareFromPause(page);
  await page.waitForFunction(() => window.shared, null, { timeout: 5000 });
  const shared = await page.evaluate(() => window.shared);
  assert.deepEqual(shared.names, ["Screenshot.png"]);
  assert.equal(shared.type, "image/png");
  assert.ok(shared.size > 10000, `a card of ${shared.size} bytes`);
  assert.match(shared.text, shareMessage);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a link opens in a new tab", async () => {
  const { context, page } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await pressObject(page, "pointer", "ShowSettings");
  await until(page, "the settings", (d) => d.windows.includes("settingsMenu"));
  await page.waitForTimeout(800);
  const [tab] = await Promise.all([context.waitForEvent("page"), pressObject(page, "pointer", "WriteMail")]);
  assert.ok(tab !== page);
  await context.close();
});

test("quitting starts the game again at its start screen, its game kept", async () => {
  const { context, page, errors } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await openFirstGame(page, "pointer");
  const played = await playFirstMove(page, "pointer");
  await page.keyboard.press("Control+q");
  await page.waitForEvent("load");
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun);
  await toMainMenu(page, "pointer");
  const back = await openFirstGame(page, "pointer");
  assert.equal(back.score, played.score);
  assert.ok(hasCell(back, [1, 4, 2]), JSON.stringify(back.cells));
  assert.deepEqual(errors, []);
  await context.close();
});

test("a still page asks for no frames", async () => {
  const { context, page } = await openGame(desktopView);
  await toMainMenu(page, "pointer");
  await page.waitForFunction(() => !Module.tessellonAwake(), null, { timeout: 5000 });
  for (let k = 0; k < 20; ++k) {
    assert.equal(await page.evaluate(() => Module.tessellonAwake()), false, `awake after ${k * 100} ms`);
    await page.waitForTimeout(100);
  }
  await context.close();
});

// The page follows the browser's prefers-color-scheme; the desktop game is given the same look in
// its settings (headless, it asks no desktop).
for (const [scheme, look] of [["dark", 1], ["light", 2]])
test(`the canvas shows the colours of the desktop's screenshot of the same board, ${scheme}`, async () => {
  // The first game's board is the same on every machine; 360 x 640 at pixel ratio 2 is the
  // desktop's canvas of 720 x 1280 pixels.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tessellon-web-"));
  const shot = path.join(folder, "desktop.png");
  fs.writeFileSync(path.join(folder, "settings.json"), JSON.stringify({ look }));
  execFileSync(desktopGame, ["--headless", "--data-dir", folder, "--script", "-"],
    { input: `field Hexagon\nsettle\nwait 1\nscreenshot ${shot}\n`, stdio: ["pipe", "ignore", "ignore"] });
  const desktop = readPng(fs.readFileSync(shot));

  const { context, page } = await openGame({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, colorScheme: scheme });
  const state = await dump(page);
  assert.deepEqual([state.look, state.lookShown], ["desktop", scheme]);
  await toMainMenu(page, "pointer");
  const board = await openFirstGame(page, "pointer");
  await page.waitForTimeout(1000);
  const web = readPng(await page.screenshot());
  assert.deepEqual([web.width, web.height], [desktop.width, desktop.height]);

  // Above each cell's number, on an empty slot, and on the background.
  const points = [];
  for (const [i, j] of board.cells) {
    const [x, y] = await slotAt(page, i, j);
    points.push([`cell ${i},${j}`, 2 * x, 2 * y - 24]);
  }
  const [ex, ey] = await slotAt(page, 4, 4);
  points.push(["empty slot 4,4", 2 * ex, 2 * ey], ["background", 40, 400], ["background", 680, 1000]);
  for (const [what, x, y] of points) {
    const a = web.pixel(x, y), b = desktop.pixel(x, y);
    const off = Math.max(...a.map((v, k) => Math.abs(v - b[k])));
    assert.ok(off <= 24, `${what} at ${x},${y}: browser ${a}, desktop ${b}`);
  }
  await context.close();
  fs.rmSync(folder, { recursive: true, force: true });
});
