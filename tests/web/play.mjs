// Plays the browser build in Debian's Chromium by touch: boots the page, taps free bottles
// where the game says they are until the level is won, checks the saved level survives a
// reload and that the next level starts, and that the canvas shows the board. A second,
// idle tab of the same game flips the sound after the win and the win is kept; a full
// storage is said on screen and saving resumes once there is room; a damaged entry too
// large to put aside is replaced; a blocked download and a browser without WebGL 2 say so
// with a retry; after one visit the page is installable and plays offline. The server sends
// the build's compressed copies and answers current ones with 304; a first visit at 390x844
// and pixel ratio 3 draws its first frame within 1.5 s; a lost and restored WebGL context
// holds the game and then draws as before; half a minute of sound has no gap longer than a
// render quantum; without vibration the menu's row closes up. Prints the page's own frame
// times, the start times, the sound's gaps and the download's sizes.
//
//   node play.mjs BUILD_DIR   (BUILD_DIR holds index.html, bottlelift.{js,wasm,data} and
//                              their .br and .gz copies)
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, "../../build/web"));
const pictures = path.join(process.env.TMPDIR || os.tmpdir(), "bottlelift-web-pictures");
const viewport = { width: 360, height: 640 };
let failures = 0;

function check(ok, what, detail = "") {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? " (" + detail + ")" : ""}`);
  if (!ok) failures++;
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, seconds, fn) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last && last.ok) return last;
    await sleep(100);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last: ${JSON.stringify(last)}`);
}

// The last of fn's answers within the time, the first with ok if one came.
async function settled(seconds, fn) {
  const end = Date.now() + seconds * 1000;
  let last;
  do {
    last = await fn();
    if (last.ok) break;
    await sleep(100);
  } while (Date.now() < end);
  return last;
}

function serve() {
  const server = spawn("python3", [path.join(here, "../../scripts/serve-web"), buildDir, "--port", "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`serve-web exited with ${code}`)));
    server.stdout.on("data", (chunk) => {
      const m = String(chunk).match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ server, url: m[0] });
    });
  });
}

const probe = (page) => page.evaluate(() =>
  window.Module && Module.calledRun ? JSON.parse(Module.ccall("bl_probe", "string")) : {});

// The board is drawn when its middle holds many colours, not one flat fill.
async function boardPicture(page, name) {
  const file = path.join(pictures, name);
  const png = await page.locator("#canvas").screenshot({ path: file });
  const stats = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const x0 = Math.round(img.width * 0.2), y0 = Math.round(img.height * 0.15);
    const d = g.getImageData(x0, y0, Math.round(img.width * 0.6), Math.round(img.height * 0.5)).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0;
    for (let i = 0; i < d.length; i += 4) {
      colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
      const y = 0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2];
      sum += y;
      sum2 += y * y;
      n++;
    }
    const mean = sum / n;
    return { width: img.width, height: img.height, colours: colours.size,
             deviation: Math.sqrt(Math.max(sum2 / n - mean * mean, 0)) };
  }, png.toString("base64"));
  check(stats.colours >= 16 && stats.deviation >= 8, `${name} shows the board`,
        `${stats.width}x${stats.height}, ${stats.colours} colours, luminance deviation ` +
        `${stats.deviation.toFixed(1)}, saved as ${file}`);
}

// A screen's control, once it has settled (it fades and slides in); tapped again should the
// screen stay.
async function tapControl(page, state) {
  for (let attempt = 0; attempt < 4; attempt++) {
    const ready = async () => {
      const p = await probe(page);
      return { ok: p.ui === state && p.control, ...p };
    };
    await waitFor(`the ${state} control`, 30, ready);
    await sleep(1000);
    const p = await waitFor(`the ${state} control`, 30, ready);
    await page.touchscreen.tap(p.control.x, p.control.y);
    const end = Date.now() + 4000;
    while (Date.now() < end) {
      if ((await probe(page)).ui !== state) return attempt + 1;
      await sleep(100);
    }
  }
  throw new Error(`the ${state} control does nothing when tapped`);
}

// The page as a browser makes it when its tab goes to the background and back.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => hidden ? "hidden" : "visible" });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function checkPause(page) {
  const audioState = () => page.evaluate(() => Module.bottleliftAudio.context.state);
  await setHidden(page, true);
  await sleep(300);
  const before = (await probe(page)).frame;
  await sleep(1000);
  const after = (await probe(page)).frame;
  check(after === before, "a hidden page steps no frames", `frame ${before} -> ${after}`);
  const hiddenAudio = await audioState();
  check(hiddenAudio === "suspended", "a hidden page's sound is suspended", hiddenAudio);
  await setHidden(page, false);
  await sleep(1000);
  const shown = (await probe(page)).frame;
  check(shown > after, "a shown page plays on", `frame ${after} -> ${shown}`);
  const shownAudio = await audioState();
  check(shownAudio === "running", "a shown page's sound runs again", shownAudio);
}

const turnShown = (page) => page.evaluate(() => {
  const t = document.querySelector("#turn");
  return !!t && t.offsetHeight > 0 && /upright/.test(t.textContent);
});

// A phone held sideways gets the overlay asking for it upright, and the game and its sound
// wait under it; held upright again, the overlay goes and play goes on.
async function checkTurn(page) {
  const upright = page.viewportSize();
  const audioState = () => page.evaluate(() => Module.bottleliftAudio.context.state);
  check(!(await turnShown(page)), "an upright phone has no turn overlay");
  await page.setViewportSize({ width: upright.height, height: upright.width });
  await sleep(300);
  const before = (await probe(page)).frame;
  await sleep(1000);
  const after = (await probe(page)).frame;
  check(await turnShown(page), "a sideways phone is asked to turn upright",
        `${upright.height}x${upright.width}`);
  check(after === before, "a sideways phone steps no frames", `frame ${before} -> ${after}`);
  const sidewaysAudio = await audioState();
  check(sidewaysAudio === "suspended", "a sideways phone's sound is suspended", sidewaysAudio);
  await page.screenshot({ path: path.join(pictures, "turn-upright.png") });
  await page.setViewportSize(upright);
  await sleep(1000);
  const shown = (await probe(page)).frame;
  check(!(await turnShown(page)) && shown > after, "turned upright, the overlay goes and play goes on",
        `frame ${after} -> ${shown}`);
  const uprightAudio = await audioState();
  check(uprightAudio === "running", "turned upright, the sound runs again", uprightAudio);
}

const bootToLevel = (page) => waitFor("the game scene", 90, async () => {
  const p = await probe(page);
  return { ok: p.ui === "ActionPhase" && p.levelActive && p.next, ...p };
});

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("bottlelift.prefs")));

// Every write of the saved values the page makes, as the text it wrote.
function recordWrites() {
  window.prefsWrites = [];
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === "bottlelift.prefs") window.prefsWrites.push(String(value));
    return set.call(this, key, value);
  };
}

// The writes a win made: the level and the completed count move in one write.
function checkWinWrites(before, writes) {
  let levelWrites = 0, together = true, previous = before;
  for (const text of writes) {
    const next = JSON.parse(text);
    if (next.Level !== previous.Level) {
      levelWrites++;
      together = together && next.CompleteLevelsCount !== previous.CompleteLevelsCount;
    }
    previous = next;
  }
  check(levelWrites === 1 && together, "the win was one write of local storage",
        `${writes.length} writes during the level, ${levelWrites} moved the level`);
}

async function playLevel(page) {
  const start = await probe(page);
  let taps = 0;
  await waitFor(`level ${start.level} to be won`, 180, async () => {
    const p = await probe(page);
    if (p.completed > start.completed) return { ok: true };
    if (p.ui === "Lose") throw new Error(`level ${start.level} lost after ${taps} taps`);
    if (p.tutorial) {
      // A lesson first wants its own press (its hand's target, its OK or skip area).
      await page.touchscreen.tap(p.tutorial.x, p.tutorial.y);
      await sleep(400);
    } else if (p.ui === "ActionPhase" && p.controlsActive && p.cellFree && p.next) {
      await page.touchscreen.tap(p.next.x, p.next.y);
      taps++;
      await sleep(250);
    }
    return { ok: false, ...p };
  });
  return taps;
}

const phone = { viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// Fills the origin's local storage until not one more character fits; returns how many
// characters the fillers took.
const fillStorage = (page) => page.evaluate(() => {
  let taken = 0, n = 0;
  for (let size = 1 << 20; size >= 1; size >>= 2) {
    const chunk = "f".repeat(size);
    for (;;) {
      try {
        localStorage.setItem(`filler-${n}`, chunk);
      } catch (e) {
        break;
      }
      n++;
      taken += size;
    }
  }
  return taken;
});

const noticeText = (page) => page.evaluate(() => {
  const n = document.querySelector("#notice");
  return n && !n.hidden && n.offsetHeight > 0 ? n.textContent : null;
});

// Runs `fn` with a fresh browser context made with `options`, closed however `fn` ends.
async function withContext(browser, options, fn) {
  const context = await browser.newContext(options);
  try {
    return await fn(context);
  } finally {
    await context.close();
  }
}

// A storage with no room left: the write fails, the page says so, and once room is made
// the retry saves it and the notice goes. Then a damaged entry that leaves no room to keep
// a copy of it is replaced, and saving goes on.
async function checkFullStorage(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    await page.goto(url);
    await bootToLevel(page);
    const before = (await stored(page)) || {};
    check(before.SoundEnabled === undefined, "a fresh game has no sound key saved",
          JSON.stringify(before));
    const taken = await fillStorage(page);
    await page.evaluate(() => Module.ccall("bl_set_sound", null, ["number"], [0]));
    const said = await waitFor("the save notice", 5, async () => {
      const text = await noticeText(page);
      return { ok: !!text, text };
    });
    check(((await stored(page)) || {}).SoundEnabled === undefined && !!said.text,
          "a write the full storage refused is said on screen", said.text);
    await page.screenshot({ path: path.join(pictures, "storage-full.png") });
    await page.evaluate(() => {
      for (const key of Object.keys(localStorage)) if (key.startsWith("filler-")) localStorage.removeItem(key);
    });
    await waitFor("the notice to go once the retry saved", 10, async () => {
      const text = await noticeText(page);
      return { ok: text === null, text };
    });
    check((await stored(page)).SoundEnabled === 0, "the retry saved the change once there was room");

    // Damaged text larger than the room left beside it.
    await page.evaluate((size) => {
      localStorage.clear();
      localStorage.setItem("bottlelift.prefs", "{damaged" + "#".repeat(size));
    }, Math.round(taken * 0.6));
    await page.reload();
    await bootToLevel(page);
    await page.evaluate(() => Module.ccall("bl_set_sound", null, ["number"], [0]));
    const after = await page.evaluate(() => ({
      text: localStorage.getItem("bottlelift.prefs"),
      aside: Object.keys(localStorage).filter((k) => k.includes("damaged")),
    }));
    let parsed = null;
    try {
      parsed = JSON.parse(after.text);
    } catch (e) {}
    check(parsed && parsed.SoundEnabled === 0 && after.aside.length === 0,
          "a damaged entry too large to put aside is replaced and saving goes on",
          `${(after.text || "").slice(0, 80)}; put aside: ${after.aside.join(",") || "none"}`);
  });
}

// A blocked download, then a browser with no WebGL 2: each says so with a retry.
async function checkLoadFailures(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    const block = (route) => route.abort();
    await page.route("**/bottlelift.wasm", block);
    await page.goto(url);
    const failed = await waitFor("the download failure", 30, async () => {
      const f = await page.evaluate(() => {
        const r = document.querySelector("#failure");
        return { shown: r && r.offsetHeight > 0,
                 text: document.querySelector("#reason").textContent,
                 retry: !!document.querySelector("#retry") && document.querySelector("#retry").offsetHeight > 0 };
      });
      return { ok: f.shown, ...f };
    });
    check(/bottlelift\.wasm could not be downloaded/.test(failed.text) && failed.retry,
          "a blocked .wasm download says so, with a retry", failed.text);
    await page.screenshot({ path: path.join(pictures, "download-failed.png") });
    await page.unroute("**/bottlelift.wasm", block);
    await Promise.all([page.waitForEvent("load"), page.tap("#retry")]);
    const booted = await bootToLevel(page);
    check(booted.levelActive && !(await page.$("#loading")),
          `the retry started the game (level ${booted.level})`);

    const bare = await context.newPage();
    await bare.addInitScript(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    });
    await bare.goto(url);
    const noGl = await waitFor("the WebGL 2 message", 15, async () => {
      const text = await bare.evaluate(() => {
        const r = document.querySelector("#failure");
        return r && r.offsetHeight > 0 ? document.querySelector("#reason").textContent : null;
      });
      return { ok: !!text, text };
    });
    check(/no WebGL 2/.test(noGl.text), "a browser without WebGL 2 says so", noGl.text);
    await bare.screenshot({ path: path.join(pictures, "no-webgl2.png") });
  });
}

// The first visit's bar follows the bytes from the network. After it the page is
// installable and starts with the network off: a reload offline boots and plays the first
// lesson to its win.
async function checkOffline(browser, url) {
  await withContext(browser, phone, async (context) => {
    await context.addInitScript(() => {
      window.barWidths = [];
      addEventListener("DOMContentLoaded", () => {
        const bar = document.querySelector("#bar > div");
        new MutationObserver(() => barWidths.push(parseFloat(bar.style.width)))
            .observe(bar, { attributes: true });
      });
    });
    const page = await context.newPage();
    await page.goto(url);
    await bootToLevel(page);
    const widths = await page.evaluate(() => barWidths);
    const between = new Set(widths.filter((w) => w > 0 && w < 100));
    check(between.size >= 3 && widths.at(-1) === 100, "the loading bar moved with the bytes",
          `${widths.length} steps, ${between.size} between empty and full`);
    await waitFor("the service worker to take the page", 60, async () =>
      ({ ok: await page.evaluate(() => !!navigator.serviceWorker.controller) }));
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    // A test browser's profile is always a private one, which no browser installs from.
    const errors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== "in-incognito");
    check(manifest.errors.length === 0 && errors.length === 0, "the page is installable",
          `manifest errors: ${JSON.stringify(manifest.errors)}; installability: ` +
          JSON.stringify(installabilityErrors.map((e) => e.errorId)));
    await context.setOffline(true);
    await page.reload();
    const start = await bootToLevel(page);
    const taps = await playLevel(page);
    const won = await probe(page);
    check(won.completed > start.completed,
          `offline, the reloaded page played ${start.level} to its win in ${taps} taps`);
  });
}

// A phone of pixel ratio 3: the canvas is drawn at no more than twice the CSS size, which
// software GL fills at a steady rate. Prints the page's frame times there.
async function checkPixelRatio(browser, url) {
  const size = { width: 390, height: 844 };
  const options = { ...phone, viewport: size, deviceScaleFactor: 3 };
  await withContext(browser, options, async (context) => {
    const page = await context.newPage();
    await page.goto(url);
    const start = await bootToLevel(page);
    await page.evaluate(() => Module.ccall("bl_frame_times_start", null, ["number"], [150]));
    const times = await waitFor("150 measured frames", 120, async () => {
      const t = await page.evaluate(() => JSON.parse(Module.ccall("bl_frame_times", "string")));
      return { ok: t.left === 0, ...t };
    });
    const canvas = await page.evaluate(() => ({ width: Module.canvas.width,
                                                height: Module.canvas.height }));
    console.log(`frame times at ${size.width}x${size.height}, pixel ratio 3, over ` +
                `${times.frames} frames of level ${start.level}: median work ` +
                `${times.medianWorkMs.toFixed(2)} ms, median interval ` +
                `${times.medianIntervalMs.toFixed(2)} ms, canvas ${canvas.width}x${canvas.height}`);
    check(canvas.width === size.width * 2 && canvas.height === size.height * 2,
          "a pixel ratio of 3 draws the canvas at twice the CSS size",
          `${canvas.width}x${canvas.height}, ${(canvas.width * canvas.height / 1e6).toFixed(2)} ` +
          "million pixels");
    await boardPicture(page, "pixel-ratio-3.png");
  });
}

// The game speaks the first of the browser's preferred languages that it ships: the
// browser's own locale, or further down its list.
async function checkLanguages(browser, url) {
  const cases = [
    { locale: "pt-BR", expected: "pt-BR" },
    { locale: "en-US", languages: ["zh-CN", "ko-KR", "en-US"], expected: "ko" },
  ];
  for (const c of cases) {
    await withContext(browser, { ...phone, locale: c.locale }, async (context) => {
      const page = await context.newPage();
      if (c.languages) {
        await page.addInitScript((list) => {
          Object.defineProperty(Navigator.prototype, "languages", { get: () => list });
        }, c.languages);
      }
      await page.goto(url);
      const p = await bootToLevel(page);
      const asked = c.languages ? c.languages.join(", ") : c.locale;
      check(p.language === c.expected, `a browser asking for ${asked} is shown ${c.expected}`,
            `shown ${p.language}`);
    });
  }
}

// A browser with navigator.vibrate buzzes on a tap of a bottle; one without it is offered
// no haptics switch.
async function checkHaptics(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => {
        vibrations.push(pattern);
        return true;
      };
    });
    await page.goto(url);
    check((await bootToLevel(page)).hapticsOffered, "a browser that vibrates offers the switch");
    // Taps the lesson's or the next free bottle until something buzzes.
    let vibrations = [];
    for (let tap = 0; tap < 20 && vibrations.length === 0; tap++) {
      const p = await probe(page);
      if (p.tutorial) await page.touchscreen.tap(p.tutorial.x, p.tutorial.y);
      else if (p.next && p.cellFree) await page.touchscreen.tap(p.next.x, p.next.y);
      await sleep(300);
      vibrations = await page.evaluate(() => vibrations);
    }
    check(vibrations.length > 0 && vibrations.every((ms) => ms > 0 && ms <= 400),
          "a tapped bottle buzzes through navigator.vibrate",
          `vibrate(${vibrations.join("), vibrate(")})`);

    const bare = await context.newPage();
    await bare.addInitScript(() => delete Navigator.prototype.vibrate);
    await bare.goto(url);
    const p = await bootToLevel(bare);
    check(p.hapticsOffered === false && (await bare.evaluate(() => !("vibrate" in navigator))),
          "a browser without navigator.vibrate is offered no haptics switch");
    // Past the lessons the main menu shows first: its top row has no haptic button and no
    // hole where it was.
    await bare.evaluate(() => localStorage.setItem("bottlelift.prefs",
                                                   JSON.stringify({ Level: 3, CompleteLevelsCount: 3 })));
    await bare.reload();
    const menu = await waitFor("the main menu", 90, async () => {
      const q = await probe(bare);
      return { ok: q.ui === "Start" && !!q.control && q.menuRow.length > 0, ...q };
    });
    await sleep(1500);
    const row = (await probe(bare)).menuRow;
    await bare.screenshot({ path: path.join(pictures, "menu-no-vibrate.png") });
    const gaps = row.slice(1).map((b, i) => b.left - row[i].right);
    check(row.map((b) => b.name).join(",") === "Settings Button,Skin Button" &&
          gaps.every((g) => g > 0 && g < (row[0].right - row[0].left) / 2),
          "without vibration the main menu's row closes up without the haptic button",
          JSON.stringify(row) + ` (menu at level ${menu.levelIndex})`);
  });
}

// A first visit on a phone of 390x844 CSS pixels at pixel ratio 3: the time from the
// navigation to the game's first frame, and to the first frame that takes a tap (the
// lesson's hand or a free bottle), measured in the page at each animation frame. The files
// came compressed.
async function checkFirstInteractive(browser, url) {
  const options = { ...phone, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 };
  await withContext(browser, options, async (context) => {
    const page = await context.newPage();
    const encodings = {};
    page.on("response", (r) => {
      const name = new URL(r.url()).pathname.split("/").pop();
      if (name.startsWith("bottlelift.")) encodings[name] = r.headers()["content-encoding"];
    });
    await page.goto(url);
    const interactive = await page.waitForFunction(() => {
      if (!window.Module || !Module.calledRun) return false;
      const p = JSON.parse(Module.ccall("bl_probe", "string"));
      return (p.tutorial || (p.ui === "ActionPhase" && p.controlsActive && p.next)) &&
             performance.now();
    }, null, { polling: "raf", timeout: 90000 }).then((h) => h.jsonValue());
    const firstFrame = await page.evaluate(() => Module.firstFrameMs);
    console.log(`first visit at 390x844, pixel ratio 3: first frame ${firstFrame.toFixed(0)} ms, ` +
                `first interactive frame ${interactive.toFixed(0)} ms after navigation`);
    // The page is the game's from its first frame on; the boot's own panel, bar and cover
    // come after it, by their set durations.
    check(firstFrame <= 1500, "the game's first frame comes within 1.5 s of navigation",
          `${firstFrame.toFixed(0)} ms`);
    check(["bottlelift.wasm", "bottlelift.data", "bottlelift.js"].every((n) => encodings[n] === "br"),
          "the game's files came brotli-compressed", JSON.stringify(encodings));
  });
}

// Half a minute of play with the sound on: the worklet's queue never runs dry for longer
// than one render quantum (128 frames) once it was first fed.
async function checkSoundGaps(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    // Where the page's thread was held up: the gaps between animation frames over 100 ms.
    await page.addInitScript(() => {
      window.longFrames = [];
      let last = performance.now();
      const tick = (t) => {
        if (t - last > 100) longFrames.push(`${Math.round(t - last)} ms at ${Math.round(last)}`);
        last = t;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    await page.goto(url);
    await bootToLevel(page);
    await page.keyboard.press("Shift");  // a gesture for the sound that taps nothing
    const stats = () => page.evaluate(() => ({ state: Module.bottleliftAudio.context.state,
                                               worklet: Module.bottleliftAudio.node instanceof AudioWorkletNode,
                                               ...Module.bottleliftAudio.stats }));
    const started = await waitFor("the sound to play", 10, async () => {
      const s = await stats();
      return { ok: s.state === "running" && s.played > 0, ...s };
    });
    // Counted from here: the boot's own first blocks are not play.
    await page.evaluate(() => Module.bottleliftAudio.node.port.postMessage("reset"));
    const end = Date.now() + 30000;
    const heard = [];
    let gaps = 0;
    await page.evaluate(() => { longFrames.length = 0; });
    while (Date.now() < end) {
      const p = await probe(page);
      const now = await stats();
      if (now.gaps !== gaps) {
        heard.push(`gap ${now.gaps} by ${await page.evaluate(() => Math.round(performance.now()))} ms ` +
                   `(${p.ui}, ${p.level})`);
        gaps = now.gaps;
      }
      if (p.tutorial) await page.touchscreen.tap(p.tutorial.x, p.tutorial.y);
      else if (p.ui === "ActionPhase" && p.controlsActive && p.cellFree && p.next)
        await page.touchscreen.tap(p.next.x, p.next.y);
      await sleep(300);
    }
    const s = await stats();
    const seconds = (s.played - started.played) / 44100;
    console.log(`sound over ${seconds.toFixed(1)} s played (worklet ${s.worklet}): ${s.gaps} gaps, ` +
                `${s.gapFrames} frames of silence in all, the longest ${s.longestGap} frames ` +
                `(${(s.longestGap / 44.1).toFixed(1)} ms; a render quantum is ${s.quantum} frames)`);
    console.log(`  ${heard.join("; ") || "no gaps"}; page held up: ` +
                `${(await page.evaluate(() => longFrames)).join(", ") || "never over 100 ms"}`);
    check(s.worklet && seconds >= 25, "the sound plays through an audio worklet",
          `${seconds.toFixed(1)} s played`);
    check(s.longestGap <= s.quantum, "no gap in the sound longer than one audio block",
          `longest ${s.longestGap} frames, ${s.gaps} gaps`);
  });
}

// Two canvas pictures' share of pixels that differ by more than a few levels in a channel,
// and the mean difference.
const pictureDifference = (page, a, b) => page.evaluate(async ([a, b]) => {
  const pixels = async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return g.getImageData(0, 0, img.width, img.height).data;
  };
  const [p, q] = [await pixels(a), await pixels(b)];
  if (p.length !== q.length) return { share: 1, mean: 255 };
  let differ = 0, sum = 0;
  for (let i = 0; i < p.length; i += 4) {
    const d = Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2]));
    sum += d;
    if (d > 24) differ++;
  }
  return { share: differ / (p.length / 4), mean: sum / (p.length / 4) };
}, [a.toString("base64"), b.toString("base64")]);

// The browser takes the WebGL context away and gives it back: while it is gone the game
// and its sound wait; once back the GPU side is built again and the frame drawn matches
// the one before the loss.
async function checkContextRestore(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    await bootToLevel(page);
    await page.keyboard.press("Shift");
    // The tapes settle on the belt; what still moves then (the hand, the hint) moves as much
    // across a second with no loss, which is the measure the restored frame is held to.
    await sleep(5000);
    const settled = await page.locator("#canvas").screenshot();
    await sleep(1000);
    const before = await page.locator("#canvas").screenshot({ path: path.join(pictures, "before-loss.png") });
    const control = await pictureDifference(page, settled, before);
    await page.evaluate(() => {
      window.loseContext = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
      loseContext.loseContext();
    });
    await sleep(500);
    const heldAt = (await probe(page)).frame;
    await sleep(1000);
    const lost = { frame: (await probe(page)).frame,
                   audio: await page.evaluate(() => Module.bottleliftAudio.context.state),
                   gl: await page.evaluate(() => Module.canvas.getContext("webgl2").isContextLost()) };
    check(lost.gl && lost.frame === heldAt && lost.audio === "suspended",
          "a lost WebGL context holds the game and its sound",
          `context lost ${lost.gl}, frame ${heldAt} -> ${lost.frame}, sound ${lost.audio}`);
    await page.evaluate(() => loseContext.restoreContext());
    await waitFor("frames after the restore", 10, async () =>
      ({ ok: (await probe(page)).frame > lost.frame + 10 }));
    const after = await page.locator("#canvas").screenshot({ path: path.join(pictures, "after-restore.png") });
    const diff = await pictureDifference(page, before, after);
    const audio = await page.evaluate(() => Module.bottleliftAudio.context.state);
    check(diff.share <= control.share + 0.005 && audio === "running",
          "after the restore the game draws as before the loss, and sounds again",
          `${(diff.share * 100).toFixed(2)} % of pixels differ (mean ${diff.mean.toFixed(2)} levels); ` +
          `a second of play without a loss: ${(control.share * 100).toFixed(2)} % ` +
          `(mean ${control.mean.toFixed(2)}); sound ${audio}`);
    await boardPicture(page, "after-restore-board.png");
    check(errors.length === 0, "the restore raised no page errors", errors.join(" | "));
  });
}

// A stand-in for the browser's screen wake lock, which lets go of its locks when the page
// is hidden, as browsers do.
function stubWakeLock() {
  window.wakeLocks = [];
  const wakeLock = {
    request: async (type) => {
      const sentinel = new EventTarget();
      sentinel.type = type;
      sentinel.released = false;
      sentinel.release = async () => {
        if (sentinel.released) return;
        sentinel.released = true;
        sentinel.dispatchEvent(new Event("release"));
      };
      wakeLocks.push(sentinel);
      return sentinel;
    },
  };
  Object.defineProperty(Navigator.prototype, "wakeLock", { configurable: true, get: () => wakeLock });
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState !== "visible") for (const s of wakeLocks) s.release();
  });
}

// The screen stays on while a level is played, again after the page was hidden, and is let
// go once the level is won.
async function checkWakeLock(browser, url) {
  await withContext(browser, phone, async (context) => {
    const page = await context.newPage();
    await page.addInitScript(stubWakeLock);
    await page.goto(url);
    await bootToLevel(page);
    const locks = () => page.evaluate(() => ({
      asked: wakeLocks.length, held: wakeLocks.filter((s) => !s.released && s.type === "screen").length,
    }));
    const held = await settled(5, async () => {
      const l = await locks();
      return { ok: l.held === 1, ...l };
    });
    check(held.ok, "a played level holds one screen wake lock", JSON.stringify(held));
    await setHidden(page, true);
    await sleep(300);
    await setHidden(page, false);
    const again = await settled(5, async () => {
      const l = await locks();
      return { ok: l.held === 1 && l.asked === 2, ...l };
    });
    check(again.ok, "shown again, the level asks for the lock again", JSON.stringify(again));
    await playLevel(page);
    const after = await settled(10, async () => {
      const l = await locks();
      return { ok: l.held === 0, ...l };
    });
    check(after.ok, "a won level lets the screen sleep", JSON.stringify(after));
  });
}

// The download as the build stores it: each file raw and as its brotli and gzip copies, the
// fonts packed in bottlelift.data counted apart.
function sizes() {
  const mb = (n) => (n / 1e6).toFixed(2);
  const total = { raw: 0, br: 0, gz: 0 };
  const parts = [];
  for (const name of ["index.html", "bottlelift.js", "bottlelift.wasm", "bottlelift.data", "sw.js"]) {
    const raw = fs.statSync(path.join(buildDir, name)).size;
    const br = fs.statSync(path.join(buildDir, name + ".br")).size;
    const gz = fs.statSync(path.join(buildDir, name + ".gz")).size;
    total.raw += raw;
    total.br += br;
    total.gz += gz;
    parts.push(`${name} ${mb(raw)} MB (${mb(br)} MB brotli, ${mb(gz)} MB gzip)`);
  }
  console.log(`download: ${parts.join(", ")}`);
  console.log(`download total: ${mb(total.raw)} MB, ${mb(total.br)} MB brotli, ${mb(total.gz)} MB gzip`);
  // The packed files' places in bottlelift.data are listed in bottlelift.js.
  const js = fs.readFileSync(path.join(buildDir, "bottlelift.js"), "utf8");
  const data = fs.readFileSync(path.join(buildDir, "bottlelift.data"));
  let fontRaw = 0, fontBr = 0, levelRaw = 0;
  for (const m of js.matchAll(/"filename":\s*"([^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g)) {
    const [file, start, end] = [m[1], Number(m[2]), Number(m[3])];
    if (file.startsWith("/content/Fonts/")) {
      fontRaw += end - start;
      fontBr += zlib.brotliCompressSync(data.subarray(start, end)).length;
    }
    if (file.startsWith("/levels/") || file.startsWith("/content/Levels/")) levelRaw += end - start;
  }
  console.log(`fonts in bottlelift.data: ${mb(fontRaw)} MB (${mb(fontBr)} MB brotli alone); ` +
              `levels ${mb(levelRaw)} MB; without the fonts the download is ` +
              `${mb(total.raw - fontRaw)} MB, about ${mb(total.br - fontBr)} MB brotli`);
  return total;
}

// The server sends each file as the build's brotli copy to a browser that takes it, gzip to
// one that takes only that, the file itself otherwise, and answers a current copy with 304.
async function checkServing(url) {
  const data = fs.readFileSync(path.join(buildDir, "bottlelift.data"));
  const get = (headers) => new Promise((resolve, reject) => {
    http.get(url + "bottlelift.data", { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br", unpack: zlib.brotliDecompressSync },
    { accept: "gzip", encoding: "gzip", unpack: zlib.gunzipSync },
    { accept: "identity", encoding: undefined, unpack: (b) => b },
  ];
  for (const c of cases) {
    const r = await get({ "Accept-Encoding": c.accept });
    check(r.status === 200 && r.headers["content-encoding"] === c.encoding &&
          c.unpack(r.body).equals(data) && /no-cache/.test(r.headers["cache-control"]) &&
          !!r.headers.etag && /Accept-Encoding/.test(r.headers.vary),
          `bottlelift.data asked with "${c.accept}" comes ${c.encoding || "as it is"}`,
          `${r.status}, ${r.body.length} bytes, ${r.headers["content-encoding"] || "no encoding"}, ` +
          `cache-control ${r.headers["cache-control"]}, etag ${r.headers.etag}`);
    const again = await get({ "Accept-Encoding": c.accept, "If-None-Match": r.headers.etag });
    check(again.status === 304 && again.body.length === 0, `a current "${c.accept}" copy is answered 304`,
          `${again.status}`);
  }
}

async function main() {
  fs.mkdirSync(pictures, { recursive: true });
  sizes();
  const { server, url } = await serve();
  await checkServing(url);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    // Software GL: headless Chromium has no GPU here.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-sandbox"],
  });
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true,
                                               isMobile: true });
    await context.addInitScript(recordWrites);
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const consoleLines = [];
    page.on("console", (m) => {
      consoleLines.push({ type: m.type(), text: m.text() });
      if (/Aborted|exception|bottlelift:/.test(m.text())) errors.push(m.text());
    });
    await page.goto(url);

    // First boot: the tutorial level comes straight after the loading screen.
    const first = await bootToLevel(page);
    check(true, `boot reached level ${first.level} (saved index ${first.levelIndex})`);
    await boardPicture(page, "board.png");
    check(await page.evaluate(() => !document.querySelector("#loading")),
          "the loading bar is gone once the game draws");

    // Two more tabs of the game, left idle in the background while the first one wins; the
    // deaf one hears no storage events, so only its merge before writing keeps the win.
    const idle = await context.newPage();
    const deaf = await context.newPage();
    await deaf.addInitScript(() => {
      const add = window.addEventListener;
      window.addEventListener = function (type, ...rest) {
        if (type !== "storage") return add.call(this, type, ...rest);
      };
    });
    for (const tab of [idle, deaf]) {
      tab.on("pageerror", (e) => errors.push("idle tab: " + e.message));
      await tab.goto(url);
    }
    for (const tab of [idle, deaf]) {
      await bootToLevel(tab);
      await setHidden(tab, true);
    }

    await page.evaluate(() => Module.ccall("bl_frame_times_start", null, ["number"], [300]));
    const beforeWin = (await stored(page)) || {};
    const writesBefore = await page.evaluate(() => prefsWrites.length);
    const taps = await playLevel(page);
    const won = await probe(page);
    check(won.levelIndex > first.levelIndex, `level ${first.level} won by ${taps} taps`,
          `saved index ${first.levelIndex} -> ${won.levelIndex}`);
    checkWinWrites(beforeWin, await page.evaluate((n) => prefsWrites.slice(n), writesBefore));

    // The idle tab heard of the win, and its sound switch keeps it.
    const heard = await waitFor("the idle tab to read the win", 10, async () => {
      const p = await probe(idle);
      return { ok: p.levelIndex === won.levelIndex, ...p };
    });
    check(heard.completed === won.completed, "the idle tab's game sees the other tab's win",
          `saved index ${heard.levelIndex}, ${heard.completed} completed`);
    const setSound = (tab, on) => tab.evaluate((on) =>
      Module.ccall("bl_set_sound", null, ["number"], [on]), on);
    const keptWin = (text, sound) => {
      const merged = JSON.parse(text);
      return merged.Level === won.levelIndex && merged.CompleteLevelsCount === won.completed &&
             merged.SoundEnabled === sound;
    };
    await setSound(idle, 0);
    const afterIdle = await idle.evaluate(() => prefsWrites.at(-1));
    check(keptWin(afterIdle, 0), "the idle tab's sound switch kept the win", afterIdle);
    const unheard = await probe(deaf);
    await setSound(deaf, 1);
    await setSound(deaf, 0);
    const deafWrites = await deaf.evaluate(() => prefsWrites.slice(-2));
    check(unheard.levelIndex === first.levelIndex && deafWrites.length === 2 &&
          keptWin(deafWrites[0], 1) && keptWin(deafWrites[1], 0),
          "a tab that heard nothing of the win keeps it when it writes",
          `it reads saved index ${unheard.levelIndex}; wrote ${deafWrites.join(" then ")}`);
    await idle.close();
    await deaf.close();
    const audio = await page.evaluate(() => Module.bottleliftAudio &&
                                            Module.bottleliftAudio.context.state);
    check(audio === "running", "sound started with the first touch", `context ${audio}`);
    const saved = await stored(page);
    check(saved && saved.Level === won.levelIndex, "local storage holds the level",
          JSON.stringify(saved));
    const times = await waitFor("300 measured frames", 120, async () => {
      const t = await page.evaluate(() => JSON.parse(Module.ccall("bl_frame_times", "string")));
      return { ok: t.left === 0, ...t };
    });
    console.log(`frame times over ${times.frames} frames of level ${first.level}: median work ` +
                `${times.medianWorkMs.toFixed(2)} ms, median interval ` +
                `${times.medianIntervalMs.toFixed(2)} ms`);

    await checkPause(page);
    await checkTurn(page);
    // The game's log lines are information in the console, not warnings.
    const warnings = consoleLines.filter((l) => l.type === "warning" || l.type === "error");
    const paused = consoleLines.filter((l) => /page (hidden|turned sideways): paused/.test(l.text));
    check(warnings.length === 0 && paused.length === 2 && paused.every((l) => l.type === "log"),
          "the game's log lines reach the console as information",
          `${consoleLines.length} lines; pause lines as ${paused.map((l) => l.type).join(",")}; ` +
          `warnings: ${warnings.map((l) => l.text).join(" | ") || "none"}`);
    await tapControl(page, "Finish");
    // After the win: the main menu, or straight into the next lesson while lessons are due.
    await waitFor("the screen after the win", 60, async () => {
      const p = await probe(page);
      return { ok: (p.ui === "Start" && p.control) ||
                   (p.ui === "ActionPhase" && p.levelActive && p.controlsActive && p.next),
               ...p };
    });
    await sleep(800);  // the cover's fade
    await page.screenshot({ path: path.join(pictures, "after-win.png") });
    await page.reload();
    // After a lesson the next one may be due and start at once; else the main menu shows.
    const back = await waitFor("the main menu or the next lesson after the reload", 90,
                               async () => {
      const p = await probe(page);
      return { ok: (p.ui === "Start" && p.control) || (p.ui === "ActionPhase" && p.levelActive),
               ...p };
    });
    check(back.levelIndex === won.levelIndex && back.completed === won.completed,
          "the reload kept the progress",
          `saved index ${back.levelIndex}, ${back.completed} completed`);
    check(back.sound === false, "the reload kept the other tab's sound switch too");
    // The menu's Play is pressed while it shows; a due lesson may start on its own first.
    const next = await waitFor("the next level", 60, async () => {
      const p = await probe(page);
      if (p.ui === "Start" && p.control) await page.touchscreen.tap(p.control.x, p.control.y);
      return { ok: p.ui === "ActionPhase" && p.levelActive && p.next, ...p };
    });
    check(next.level !== first.level, `Play started the next level, ${next.level}`);
    await boardPicture(page, "next-level.png");
    check(errors.length === 0, "the page reported no faults", errors.join(" | "));
    await context.close();

    await checkFirstInteractive(browser, url);
    await checkContextRestore(browser, url);
    await checkSoundGaps(browser, url);
    await checkPixelRatio(browser, url);
    await checkHaptics(browser, url);
    await checkLanguages(browser, url);
    await checkWakeLock(browser, url);
    await checkFullStorage(browser, url);
    await checkLoadFailures(browser, url);
    await checkOffline(browser, url);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => {
  console.log(failures ? `${failures} check(s) failed` : "every check passed");
  process.exit(failures ? 1 : 0);
}, (e) => {
  console.log(`FAILED: ${e.message}`);
  process.exit(1);
});
