// The browser build's journey, in the system's headless Chromium driven over the DevTools
// protocol: the splash, the main menu, the world and level selections, level 1 with its
// tutorial, the ball pulled with a finger and the level cleared, all with touch events; then a
// reload, after which the stars stored for level 1 are read back from the browser's storage.
// Run at a phone's size (640 × 360 at two device pixels a point: the game's 1280 × 720) and at a
// desktop's (1280 × 720), each with screenshots in SHOTS (default build/web-shots).
//
// WEB_SITE names the built page's folder (default build/web), CHROMIUM the browser (default the
// chromium on PATH).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.WEB_SITE || path.join(root, "build/web");
const shots = process.env.SHOTS || path.join(root, "build/web-shots");
const browserPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
// The probe's flags: no network but loopback, no first-run or background work.
const browserFlags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) browserFlags.push("--no-sandbox");

// The journey in the game's own 1280 × 720 pixels, from the bottom left as the game's screen
// coordinates go (tests/recordings/journey.txt), timed from the page's start with room for a
// slower software-drawn browser.
const kGameHeight = 720;
const kPlay = [640, 300];
const kForest = [230, 350];
const kLevel1 = [340, 462.5];
const kTutorialDone = [640, 110];
const kMenuCloseAd = [1225, 665];
// From the page's first frame to level 1's tutorial done: each step waits `after` ms, then taps
// or takes a screenshot.
const kToLevel1 = [
  { after: 1300, shot: "splash" },
  { after: 4500, tap: kMenuCloseAd },
  { after: 400, shot: "main_menu" },
  { after: 0, tap: kPlay },
  { after: 900, tap: kForest },
  { after: 900, tap: kLevel1 },
  { after: 2700, shot: "tutorial" },
  { after: 0, tap: kTutorialDone },
];
// Level 1's clearing pull: grab the ball, drag it back and a little down, let go.
const kPullFrom = [269, 240];
const kPullTo = [184, 255];

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/web_server.py"), site, "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    server.stdout.once("data", (line) => {
      const m = /serving (http:\S+)/.exec(line.toString());
      m ? resolve({ server, address: m[1] }) : reject(new Error("the server said: " + line));
    });
    server.once("exit", (code) => reject(new Error("the server stopped with " + code)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One finger, in the game's pixels; the page's points are those over the device pixel ratio.
class Finger {
  constructor(cdp, ratio) { this.cdp = cdp; this.ratio = ratio; }
  point([x, y]) { return [{ x: x / this.ratio, y: (kGameHeight - y) / this.ratio, id: 1, radiusX: 4, radiusY: 4, force: 1 }]; }
  async send(type, at) { await this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : this.point(at) }); }
  async tap(at) { await this.send("touchStart", at); await sleep(60); await this.send("touchEnd", at); }
  async drag(from, to, steps) {
    await this.send("touchStart", from);
    for (let i = 1; i <= steps; ++i) {
      await sleep(17);
      await this.send("touchMove", [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]);
    }
  }
  async lift(at) { await this.send("touchEnd", at); }
}

// The saved progress as the browser keeps it: IndexedDB's copy of the store's files, read by
// sqlite3 from a folder of their own.
async function storedStars(page, key) {
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/progress");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const found = [];
      const walk = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      walk.onerror = () => reject(walk.error);
      walk.onsuccess = () => {
        const at = walk.result;
        if (!at) return resolve(found);
        if (at.value.contents) found.push([at.key, Array.from(at.value.contents)]);
        at.continue();
      };
    };
  }));
  const dir = mkdtempSync(path.join(tmpdir(), "pelloran-store-"));
  try {
    for (const [name, bytes] of files)
      writeFileSync(path.join(dir, path.basename(name)), Buffer.from(bytes));
    const out = execFileSync("sqlite3", [path.join(dir, "prefs.sqlite3"), `SELECT value FROM prefs WHERE key = '${key}'`]);
    return out.toString().trim();
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A fresh browser with a profile of its own, touch on; close() ends it and removes the profile.
async function openBrowser(viewport, ratio) {
  const profile = mkdtempSync(path.join(tmpdir(), "pelloran-browser-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath, headless: true, args: browserFlags,
    viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: ratio > 1,
  });
  const page = context.pages()[0] || await context.newPage();
  const close = async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); };
  return { context, page, close };
}

async function playJourney(t, { name, viewport, ratio }) {
  const { context, page, close } = await openBrowser(viewport, ratio);
  t.after(close);
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  const shot = (what) => page.screenshot({ path: path.join(shots, `${name}_${what}.png`) });
  const cdp = await context.newCDPSession(page);
  const finger = new Finger(cdp, ratio);

  // The engine prints the moment of its first frame; measured here from the page's start.
  const loaded = Date.now();
  const firstFrameShown = new Promise((resolve) => page.on("console", (m) => /^first frame/.test(m.text()) && resolve(Date.now())));
  await page.goto(t.address + "?arg=--print-first-frame-time");
  const firstFrame = (await firstFrameShown) - loaded;

  for (const step of kToLevel1) {
    await sleep(step.after);
    if (step.tap) await finger.tap(step.tap);
    if (step.shot) await shot(step.shot);
  }
  await sleep(1400);
  await finger.drag(kPullFrom, kPullTo, 16);
  await sleep(200);
  await shot("aiming");
  const framesPerSecond = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (++frames === 120 ? resolve(120000 / (performance.now() - start)) : requestAnimationFrame(count));
    requestAnimationFrame(count);
  }));
  await finger.lift(kPullTo);
  await sleep(6000);
  await shot("cleared");
  const stars = Number(await storedStars(page, "level1"));
  assert.ok(stars >= 1 && stars <= 3, `level 1 cleared with 1 to 3 stars stored, got '${stars}'\n${log.join("\n")}`);

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 20000 });
  await sleep(1500);
  assert.equal(Number(await storedStars(page, "level1")), stars, "the stars are still stored after a reload");
  assert.ok(!log.some((l) => /^ERROR/.test(l)), "no errors in the game's log:\n" + log.filter((l) => /^ERROR/.test(l)).join("\n"));
  return { firstFrame, framesPerSecond, stars };
}

// A phone held upright sees the request to turn it, over the game; held sideways, the game.
async function turnRequestShown(address, viewport) {
  const { page, close } = await openBrowser(viewport, 2);
  try {
    await page.goto(address);
    await sleep(1500);
    const portrait = viewport.height > viewport.width;
    if (portrait) await page.screenshot({ path: path.join(shots, "phone_portrait.png") });
    return await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
  } finally {
    await close();
  }
}

// A level of each world and the workshop, started straight from the page's address: each draws
// its first frame with nothing wrong in the game's log.
const kScenesOfEachWorld = ["LEVEL36", "LEVEL150", "LEVEL224", "Workshop"];

async function sceneLog(address, scene) {
  const { page, close } = await openBrowser({ width: 1280, height: 720 }, 1);
  try {
    const log = [];
    page.on("console", (m) => log.push(m.text()));
    const shown = new Promise((resolve) => page.on("console", (m) => /^first frame/.test(m.text()) && resolve()));
    await page.goto(`${address}?arg=--print-first-frame-time&arg=--scene&arg=${scene}`);
    await Promise.race([shown, sleep(20000)]);
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, `scene_${scene}.png`) });
    return log;
  } finally {
    await close();
  }
}

// Two fingers on a level move apart: the camera zooms in. Seen as how much of the picture
// changes, against how much changes in the same time with no touch (clouds drift, bottles
// glint).
// ImageMagick's count of differing pixels (it exits 1 when there are any, 2 on an error).
function changedPixels(a, b) {
  const run = spawnSync("compare", ["-metric", "AE", "-fuzz", "8%", a, b, "null:"]);
  assert.ok(run.status === 0 || run.status === 1, `compare failed: ${run.stderr}`);
  return Number(run.stderr.toString().trim());
}

async function pinchChanges(address) {
  const { context, page, close } = await openBrowser({ width: 1280, height: 720 }, 1);
  try {
    const cdp = await context.newCDPSession(page);
    const shown = new Promise((resolve) => page.on("console", (m) => /^first frame/.test(m.text()) && resolve()));
    await page.goto(`${address}?arg=--print-first-frame-time&arg=--scene&arg=LEVEL36`);
    await shown;
    await sleep(6000);
    const shotAt = async (name) => {
      const file = path.join(shots, `pinch_${name}.png`);
      await page.screenshot({ path: file });
      return file;
    };
    const before = await shotAt("before");
    await sleep(600);
    const still = await shotAt("still");
    const fingers = (spread) => [{ x: 640 - spread, y: 360, id: 1 }, { x: 640 + spread, y: 360, id: 2 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(60) });
    for (let spread = 80; spread <= 300; spread += 20) {
      await sleep(17);
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(spread) });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(400);
    const pinched = await shotAt("pinched");
    return { untouched: changedPixels(before, still), pinched: changedPixels(still, pinched) };
  } finally {
    await close();
  }
}

test("the browser journey", async (t) => {
  mkdirSync(shots, { recursive: true });
  const { server, address } = await startServer();
  t.after(() => server.kill());
  t.address = address;
  for (const size of [{ name: "phone", viewport: { width: 640, height: 360 }, ratio: 2 },
    { name: "desktop", viewport: { width: 1280, height: 720 }, ratio: 1 }]) {
    await t.test(size.name, async (st) => {
      st.address = address;
      const figures = await playJourney(st, size);
      st.diagnostic(`${size.name}: first frame ${figures.firstFrame} ms after the page's start; ` +
        `${figures.framesPerSecond.toFixed(1)} frames a second while aiming in level 1; ${figures.stars} stars`);
    });
  }
  await t.test("a portrait phone is asked to turn", async () => {
    assert.equal(await turnRequestShown(address, { width: 360, height: 640 }), true);
    assert.equal(await turnRequestShown(address, { width: 640, height: 360 }), false);
  });
  await t.test("a level of each world and the workshop start cleanly", async () => {
    for (const scene of kScenesOfEachWorld) {
      const log = await sceneLog(address, scene);
      assert.ok(log.some((l) => /^first frame/.test(l)), `${scene} drew its first frame:\n${log.join("\n")}`);
      assert.deepEqual(log.filter((l) => /^ERROR/.test(l)), [], `${scene} logged no error`);
    }
  });
  await t.test("two fingers pinch a level's zoom", async (st) => {
    const changed = await pinchChanges(address);
    st.diagnostic(`pixels changed: ${changed.untouched} untouched, ${changed.pinched} pinched`);
    assert.ok(changed.pinched > 4 * changed.untouched + 20000, JSON.stringify(changed));
  });
});
