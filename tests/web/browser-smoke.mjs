// The pages in a real browser: Debian's Chromium, headless with software WebGL, driven over the
// DevTools protocol with real input events (keys, mouse clicks, touches), as a player's hands
// give them. The running game's state is read through its console (the page's test hook, on
// this machine only).
//
//   node browser-smoke.mjs URL_OF_hadal.html OUT_DIR
//
// Fails when a page draws no frame within 20 s. Prints the first-frame times, the frame rate
// and the download sizes, keeps its screenshots in OUT_DIR, and closes on "N passed, N failed".
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { Chromium, sleep, within } from "./devtools.mjs";
import { decodePng, looksLikeTitleScreen } from "./pictures.mjs";

const [pageUrl, outDir] = process.argv.slice(2);
if (!pageUrl || !outDir) {
  console.error("usage: node browser-smoke.mjs URL OUT_DIR");
  process.exit(2);
}
const touchUrl = pageUrl.replace(/[^/]*$/, "hadal-touch.html");
const FIRST_FRAME_SECONDS = 20;

// ---- The checks --------------------------------------------------------------------------------
let passed = 0, failed = 0;
const figures = [];
function check(name, ok, detail) {
  console.log(`${ok ? "ok    " : "FAILED"} ${name}${detail ? ": " + detail : ""}`);
  ok ? ++passed : ++failed;
  return ok;
}
async function keep(page, name) {
  writeFileSync(join(outDir, name), await page.shot());
}

// The page's own pixels (CSS) of a UI element's centre, from the console's `where`.
async function placeOf(page, target) {
  const w = await page.console(`where ${target}`);
  if (w.error) throw new Error(`where ${target}: ${w.error}`);
  const [sw, sh] = w.screen;
  const [iw, ih] = await page.eval("[innerWidth, innerHeight]");
  const css = ([x, y]) => [x * iw / sw, (sh - y) * ih / sh];
  const [x0, y1] = css([w.rect[0], w.rect[1]]), [x1, y0] = css([w.rect[2], w.rect[3]]);
  const [cx, cy] = css(w.center);
  return { x: cx, y: cy, rect: [x0, y0, x1, y1], alpha: w.alpha, page: [iw, ih] };
}
const alphaIs = (v) => (x) => typeof x === "number" && Math.abs(x - v) < 1e-3;
const sceneIs = (page, name, seconds) =>
  page.waitFor(`window.hadal && JSON.parse(hadal.console("scene")).scene === ${JSON.stringify(name)}`,
               seconds);

// Waits for the first frame; true when it came in time.
async function firstFrame(page, label) {
  const ms = await page.waitFor("document.body.dataset.firstFrameMs", FIRST_FRAME_SECONDS);
  check(`${label} draws its first frame within ${FIRST_FRAME_SECONDS} s`, ms !== null,
        ms !== null ? `after ${ms} ms` : "no frame");
  if (ms !== null) figures.push(`${label}: first frame ${ms} ms`);
  return ms !== null;
}

// Frames drawn a second over a few seconds of real time.
async function frameRate(page, label, seconds = 3) {
  const a = await page.eval("[hadalFrames, performance.now()]");
  await sleep(seconds * 1000);
  const b = await page.eval("[hadalFrames, performance.now()]");
  const fps = (b[0] - a[0]) / ((b[1] - a[1]) / 1000);
  check(`${label} keeps drawing frames`, b[0] - a[0] >= 2, `${fps.toFixed(1)} frames a second`);
  figures.push(`${label}: ${fps.toFixed(1)} frames a second`);
}

// Bytes on the wire and unpacked for every response of a page, from the network events.
function downloads(page) {
  const sizes = new Map();
  for (const e of page.events) {
    if (e.method === "Network.responseReceived")
      sizes.set(e.params.requestId, { url: e.params.response.url, wire: 0, body: 0,
                                      encoding: e.params.response.headers["content-encoding"] ||
                                                e.params.response.headers["Content-Encoding"] });
    if (e.method === "Network.dataReceived" && sizes.has(e.params.requestId))
      sizes.get(e.params.requestId).body += e.params.dataLength;
    if (e.method === "Network.loadingFinished" && sizes.has(e.params.requestId))
      sizes.get(e.params.requestId).wire = e.params.encodedDataLength;
  }
  return [...sizes.values()];
}

async function downloadFigures(page, label) {
  const files = downloads(page);
  const wire = files.reduce((s, f) => s + f.wire, 0), body = files.reduce((s, f) => s + f.body, 0);
  const mb = (n) => (n / 1e6).toFixed(2);
  for (const f of files)
    figures.push(`${label}: ${f.url.replace(/.*\//, "")} ${mb(f.wire)} MB sent` +
                 ` (${mb(f.body)} MB unpacked${f.encoding ? ", " + f.encoding : ""})`);
  figures.push(`${label}: ${mb(wire)} MB sent in all, ${mb(body)} MB unpacked`);
  return { wire, body, files };
}

// A first start asks for the brightness before the title screen: confirmed as it stands, by a
// click or a tap on Confirm, as a player would.
async function pastBrightness(page, label, tap = false) {
  const confirm = await placeOf(page, "CalibrationScreen/Panel/Confirm").catch(() => null);
  if (!confirm || confirm.alpha !== 1) return;
  if (tap) await page.tap(confirm.x, confirm.y);
  else await page.click(confirm.x, confirm.y);
  check(`${label}: confirming the brightness opens the title screen`, await sceneIs(page, "Menu", 10));
}

// ---- The desktop page --------------------------------------------------------------------------
async function desktop(browser) {
  const page = await browser.open(pageUrl, { network: true });
  if (!(await firstFrame(page, "desktop page"))) return page;
  const overlay = await page.eval(`getComputedStyle(document.getElementById("overlay")).display`);
  check("the click-to-start overlay is shown", overlay === "flex", overlay);
  await keep(page, "web-start.png");
  await sleep(1500);
  const sizes = await downloadFigures(page, "desktop page");
  check("the desktop page's download is at most 2.5 MB on the wire", sizes.wire <= 2.5e6,
        `${(sizes.wire / 1e6).toFixed(2)} MB`);

  // The click on the overlay starts the sound; the title screen shows under it.
  await page.click(640, 600);
  check("a click takes the overlay away",
        await page.waitFor(`document.getElementById("overlay").classList.contains("gone")`, 5));
  await sleep(500);
  await pastBrightness(page, "desktop page");
  await frameRate(page, "desktop page, title screen");
  await sleep(300);
  const png = await page.shot();
  writeFileSync(join(outDir, "web-title.png"), png);
  const look = looksLikeTitleScreen(decodePng(png));
  check("the screenshot shows the title screen", look.ok,
        `mean ${look.mean}, bright ${look.brightShare}, levels ${look.levels}`);

  // A click on a menu button with no move before it: the click's own place counts.
  const settings = await placeOf(page, "MenuCanvas/Buttons/Settings");
  await page.click(settings.x, settings.y, { move: false });
  const opened = await page.waitForGame("SettingsCanvas", "UIGroup.alpha", alphaIs(1), 5);
  check("a click with no move before it opens the settings page", opened.ok,
        `settings alpha ${opened.value}`);
  const back = await placeOf(page, "SettingsCanvas/Panel/Back");
  await page.click(back.x, back.y, { move: false });
  const closed = await page.waitForGame("SettingsCanvas", "UIGroup.alpha", alphaIs(0), 5);
  check("and one on Back closes it", closed.ok, `settings alpha ${closed.value}`);

  // Into a dive: a click on NEW DIVE, Enter past the intro's prompt.
  const dive = await placeOf(page, "MenuCanvas/Buttons/NewDive");
  await page.click(dive.x, dive.y);
  const prompt = await page.waitForGame("ContinueCanvas", "UIGroup.alpha", alphaIs(1), 30);
  check("a click on NEW DIVE starts the intro", prompt.ok, `prompt alpha ${prompt.value}`);
  await page.key("Enter", "Enter", 13);
  check("Enter past the intro opens the dive", await sceneIs(page, "MainScene", 30));
  await page.waitForGame("PlayerEventManager", "PlayerEventScript.MyData.DoingFirstPause",
                         (v) => v === false, 30);
  await sleep(500);
  await frameRate(page, "desktop page, cabin");
  await keep(page, "web-dive.png");

  await pointerLock(page);
  await exitPromptByClick(page);
  await hiddenTab(page);
  await askBeforeLeaving(page);
  await secondTab(browser);
  return page;
}

// The cabin asks for the pointer; the browser gives it on a click (or a key), and a click
// that takes it is used for nothing else: aimed at the note, it does not open it. Losing the
// lock opens the exit prompt; the click that takes it back after No opens nothing either.
async function pointerLock(page) {
  const locked = () => page.eval("!!document.pointerLockElement");
  const note = () => page.get("PlayerUI/NotePanel", "UIGroup.alpha");
  // The pointer rests in the middle first: with the lock held a move would turn the view.
  await page.mouse("mouseMoved", 640, 360);
  await page.console("aim PlayerCabinProps/Note");
  await page.frames(2);
  if (!(await locked())) {
    await page.click(640, 360, { move: false });
    const got = await page.waitFor("!!document.pointerLockElement", 3);
    const n = await note();
    check("the click that takes the pointer lock opens nothing", !!got && n === 0,
          `locked ${!!got}, note alpha ${n}`);
  }
  await page.click(640, 360, { move: false });
  const opened = await page.waitForGame("PlayerUI/NotePanel", "UIGroup.alpha", alphaIs(1), 3);
  check("with the lock held a click uses what the crosshair is on", opened.ok,
        `note alpha ${opened.value}`);
  await page.click(640, 360, { move: false });
  await page.waitForGame("PlayerUI/NotePanel", "UIGroup.alpha", alphaIs(0), 3);

  await page.eval("document.exitPointerLock()");
  const paused = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  check("losing the pointer lock in a dive opens the exit prompt", paused.ok,
        `prompt alpha ${paused.value}`);
  const no = await placeOf(page, "PlayerUI/ExitPrompt/No");
  await page.click(no.x, no.y);
  await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(0), 3);
  await page.mouse("mouseMoved", 640, 360);
  await page.console("aim PlayerCabinProps/Note");
  await page.frames(2);
  const before = await locked();
  await page.click(640, 360, { move: false });
  const back = await page.waitFor("!!document.pointerLockElement", 3);
  const n = await note();
  check("the click that takes the lock back opens nothing", !before && !!back && n === 0,
        `locked before ${before}, after ${!!back}, note alpha ${n}`);
}

// The exit prompt's No and Yes by click; Esc opens it.
async function exitPromptByClick(page) {
  await page.key("Escape", "Escape", 27);
  let open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  if (!open.ok) {
    // Where the browser took the Esc for the pointer lock, the lost lock opens the prompt.
    await page.key("Escape", "Escape", 27);
    open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  }
  check("Esc in a dive opens the exit prompt", open.ok, `prompt alpha ${open.value}`);
  const no = await placeOf(page, "PlayerUI/ExitPrompt/No");
  await page.click(no.x, no.y);
  const closed = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(0), 3);
  check("a click on No (Esc) closes the exit prompt", closed.ok, `prompt alpha ${closed.value}`);
}

// A hidden tab pauses the dive behind its prompt and silences it.
async function hiddenTab(page) {
  const setVisibility = (state) => page.eval(`
    Object.defineProperty(document, "visibilityState", { value: "${state}", configurable: true });
    Object.defineProperty(document, "hidden", { value: ${state === "hidden"}, configurable: true });
    document.dispatchEvent(new Event("visibilitychange", { bubbles: true })); true`);
  await setVisibility("hidden");
  await sleep(300);
  const audio = await page.eval(`(() => { const s = [];
      for (const id in (window.AL && AL.contexts) || {}) {
        const c = AL.contexts[id]; if (c && c.audioCtx) s.push(c.audioCtx.state); }
      return s.join(","); })()`);
  check("a hidden tab's sound is stopped", audio !== "" && !audio.includes("running"),
        `audio ${audio || "none"}`);
  await setVisibility("visible");
  const paused = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  check("coming back to a hidden tab finds the dive paused behind the exit prompt", paused.ok,
        `prompt alpha ${paused.value}`);
  const no = await placeOf(page, "PlayerUI/ExitPrompt/No");
  await page.click(no.x, no.y);
  await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(0), 3);
}

// Leaving the page with progress since the last checkpoint asks first; staying keeps the dive.
async function askBeforeLeaving(page) {
  await page.key("w", "KeyW", 87, "down");
  await sleep(300);
  await page.key("w", "KeyW", 87, "up");
  page.events.length = 0;
  const navigation = page.send("Page.navigate", { url: "about:blank" }, 20000).catch(() => null);
  let dialog = null;
  const deadline = Date.now() + 5000;
  while (!dialog && Date.now() < deadline) {
    dialog = page.events.find((e) => e.method === "Page.javascriptDialogOpening");
    await sleep(100);
  }
  check("leaving a dive with unsaved progress asks first",
        !!dialog && dialog.params.type === "beforeunload", dialog ? dialog.params.type : "no question");
  if (dialog) await page.send("Page.handleJavaScriptDialog", { accept: false });
  await navigation;
  check("staying keeps the dive", await sceneIs(page, "MainScene", 5));

  // Yes by click: the menu again. (The question took the pointer lock away, which may have
  // paused the dive already; Esc would close the prompt then.)
  await page.frames(3);
  let open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 1);
  if (!open.ok) {
    await page.key("Escape", "Escape", 27);
    open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  }
  const yes = await placeOf(page, "PlayerUI/ExitPrompt/Yes");
  await page.click(yes.x, yes.y);
  const menu = await sceneIs(page, "Menu", 20);
  check("a click on Yes returns to the menu", menu,
        menu ? "" : `prompt alpha ${open.value}, locked ${await page.eval("!!document.pointerLockElement")}, ` +
                    `fade ${await page.get("PlayerUI/MenuFade", "active").catch((e) => e.message)}`);
}

// A second tab on the same saves is told that another copy is open, and starts nothing.
async function secondTab(browser) {
  const second = await browser.open(pageUrl);
  const told = await second.waitFor(
    `document.getElementById("elsewhere").classList.contains("shown")`, 10);
  const frames = await second.eval("window.hadalFrames || 0").catch(() => -1);
  check("a second tab on the same saves is told another copy is open", !!told && frames === 0,
        `notice ${!!told}, frames ${frames}`);
  await keep(second, "web-second-tab.png");
  await second.close();
}

// ---- The touch page ----------------------------------------------------------------------------
const phone = { touch: true, mobile: true, width: 844, height: 390 };

async function touchPage(browser) {
  const page = await browser.open(touchUrl, { ...phone, network: true });
  if (!(await firstFrame(page, "touch page"))) return page;
  await sleep(1500);
  const sizes = await downloadFigures(page, "touch page");
  check("the touch page's download is at most 2.5 MB on the wire", sizes.wire <= 2.5e6,
        `${(sizes.wire / 1e6).toFixed(2)} MB`);
  const start = await page.eval(`document.getElementById("start-text").textContent`);
  check("the touch page is worded for a finger", start === "Tap to start", start);
  await page.tap(422, 300);
  await page.waitFor(`document.getElementById("overlay").classList.contains("gone")`, 5);
  await sleep(500);
  await pastBrightness(page, "touch page", true);
  await frameRate(page, "touch page, title screen");
  await keep(page, "web-touch-title.png");

  // Into a dive by touch: NEW DIVE, then a tap past the intro's prompt.
  const dive = await placeOf(page, "MenuCanvas/Buttons/NewDive");
  await page.tap(dive.x, dive.y);
  const prompt = await page.waitForGame("ContinueCanvas", "UIGroup.alpha", alphaIs(1), 30);
  check("a tap on NEW DIVE starts the intro", prompt.ok, `prompt alpha ${prompt.value}`);
  await page.tap(422, 200);
  check("a tap past the intro opens the dive", await sceneIs(page, "MainScene", 30));
  await page.waitForGame("PlayerEventManager", "PlayerEventScript.MyData.DoingFirstPause",
                         (v) => v === false, 30);
  await sleep(500);
  await keep(page, "web-touch-dive.png");

  // The exit prompt by tap: the ESC button opens it, No closes it, Yes leaves.
  const esc = await placeOf(page, "PlayerUI/MainControlsMobile/Visuals/Esc");
  await page.tap(esc.x, esc.y);
  let open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  check("a tap on ESC opens the exit prompt", open.ok, `prompt alpha ${open.value}`);
  await keep(page, "web-touch-prompt.png");
  const no = await placeOf(page, "PlayerUI/ExitPrompt/No");
  await page.tap(no.x, no.y);
  const closed = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(0), 3);
  check("a tap on No closes the exit prompt", closed.ok, `prompt alpha ${closed.value}`);
  await page.tap(esc.x, esc.y);
  open = await page.waitForGame("PlayerUI/ExitPrompt", "UIGroup.alpha", alphaIs(1), 3);
  const yes = await placeOf(page, "PlayerUI/ExitPrompt/Yes");
  await page.tap(yes.x, yes.y);
  check("a tap on Yes returns to the menu", await sceneIs(page, "Menu", 20));

  // Held upright, the phone asks to be turned.
  await page.send("Emulation.setDeviceMetricsOverride",
                  { width: 390, height: 844, deviceScaleFactor: 1, mobile: true,
                    screenOrientation: { type: "portraitPrimary", angle: 0 } });
  const turn = await page.waitFor(
    `getComputedStyle(document.getElementById("turn")).display === "flex"`, 3);
  check("a phone held upright shows the turn-your-phone notice", !!turn);
  await keep(page, "web-touch-upright.png");
  await page.send("Emulation.setDeviceMetricsOverride",
                  { width: 844, height: 390, deviceScaleFactor: 1, mobile: true,
                    screenOrientation: { type: "landscapePrimary", angle: 90 } });
  return page;
}

// A phone opening the desktop address lands on the touch page.
async function redirect(browser) {
  const page = await browser.open(pageUrl, phone);
  const landed = await page.waitFor(`/hadal-touch\\.html$/.test(location.pathname) &&
      document.getElementById("start-text").textContent`, 20);
  check("a touch device opening the desktop page lands on the touch page", landed === "Tap to start",
        landed || "stayed");
  return page;
}

// ---- A small window ----------------------------------------------------------------------------
// The menu at 640x360, the smallest page it is made for, on both pages: every button wholly on
// the page (the touch page draws its column larger), and no text on it smaller than reads.
const small = { width: 640, height: 360 };
const SMALLEST_TEXT_PX = 9;
const menuButtons = ["Buttons/NewDive", "Buttons/Continue", "Buttons/Settings", "Buttons/Quit",
                     "Links/TwitterLink", "Links/SteamLink"];
const menuTexts = ["Title", "Subtitle", "Log", "Hint", "Buttons/NewDive/Label",
                   "Buttons/Continue/Label", "Buttons/Settings/Label", "Buttons/Quit/Label",
                   "Links/TwitterLink/Label", "Links/SteamLink/Label", "Links/LinkNotice"];

// The targets that are not wholly inside the page, each with its rectangle (CSS pixels).
async function offThePage(page, targets) {
  const off = [];
  for (const target of targets) {
    if (!(await page.get(target, "activeInHierarchy"))) continue;
    const { rect, page: [w, h] } = await placeOf(page, target);
    if (rect[0] < 0 || rect[1] < 0 || rect[2] > w || rect[3] > h)
      off.push(`${target} at [${rect.map((v) => v.toFixed(1)).join(", ")}]`);
  }
  return off;
}

async function smallWindow(browser) {
  for (const [label, url, extra, shot] of [
    ["desktop page", pageUrl, {}, "web-menu-640x360.png"],
    ["touch page", touchUrl, { touch: true, mobile: true }, "web-touch-menu-640x360.png"]]) {
    const page = await browser.open(url, { ...small, ...extra });
    const name = `${label} at 640x360`;
    if (!(await firstFrame(page, name))) {
      await page.close();
      continue;
    }
    const press = (x, y) => (extra.touch ? page.tap(x, y) : page.click(x, y));
    await press(320, 300);
    await page.waitFor(`document.getElementById("overlay").classList.contains("gone")`, 5);
    await page.waitForGame("MenuCanvas/Buttons/NewDive", "active", (v) => v === true, 10);
    await page.frames(3);
    await keep(page, shot);

    const off = await offThePage(page, menuButtons.map((b) => `MenuCanvas/${b}`));
    check(`${name}: every menu button is wholly on the page`, off.length === 0, off.join("; "));

    // Canvas units to CSS pixels, from an element of known size.
    const title = await placeOf(page, "MenuCanvas/Title");
    const [titleWidth] = await page.get("MenuCanvas/Title", "RectTransform.sizeDelta");
    const perUnit = (title.rect[2] - title.rect[0]) / titleWidth;
    const tooSmall = [];
    for (const t of menuTexts) {
      const target = `MenuCanvas/${t}`;
      if (!(await page.get(target, "activeInHierarchy"))) continue;
      const px = (await page.get(target, "TextElement.fontSize")) * perUnit;
      if (px < SMALLEST_TEXT_PX) tooSmall.push(`${t} ${px.toFixed(1)} px`);
    }
    check(`${name}: no menu text is under ${SMALLEST_TEXT_PX} pixels`, tooSmall.length === 0,
          tooSmall.length ? tooSmall.join(", ") : `${(perUnit * 100).toFixed(0)}% of the design size`);

    // The settings page's own buttons too.
    const settings = await placeOf(page, "MenuCanvas/Buttons/Settings");
    await press(settings.x, settings.y);
    const opened = await page.waitForGame("SettingsCanvas", "UIGroup.alpha", alphaIs(1), 5);
    const offSettings = await offThePage(page, ["SettingsCanvas/Panel/Back",
                                                "SettingsCanvas/Panel/Apply"]);
    check(`${name}: the settings page opens with Back and Apply on the page`,
          opened.ok && offSettings.length === 0,
          `settings alpha ${opened.value}${offSettings.length ? "; " + offSettings.join("; ") : ""}`);
    // One page at a time: a second one open on the same saves would only show its notice.
    await page.close();
  }
}

// ---- The run -----------------------------------------------------------------------------------
const browser = new Chromium();
// However the page behaves, the whole run ends: a hung page fails, it never hangs CI.
const watchdog = setTimeout(() => {
  console.log("FAILED the browser run did not finish within 8 minutes");
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, 8 * 60 * 1000);
try {
  await within(browser.send("Browser.getVersion"), 30000, "starting Chromium")
    .then((v) => console.log(`browser: ${v.product}`));
  for (const run of [desktop, touchPage, redirect, smallWindow]) {
    try {
      await run(browser);
    } catch (e) {
      check(`${run.name}: the browser session`, false, e.message);
    }
    await browser.closePages();
  }
} catch (e) {
  check("the browser session", false, `${e.message}\n${browser.stderr.slice(-1500)}`);
} finally {
  clearTimeout(watchdog);
  await browser.close();
}
for (const f of figures) console.log(`figure: ${f}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
