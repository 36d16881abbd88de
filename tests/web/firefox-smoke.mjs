// The pages in Firefox ESR (Debian's), driven over WebDriver BiDi on a websocket of 127.0.0.1
// with real input actions: both pages must draw their first frame within 20 s, and the desktop
// page must take a click on a menu button and the keys into a dive.
//
// Firefox runs on a virtual display (xvfb-run), not with --headless: its headless mode finds
// no WebGL 2 on Mesa's software drivers (eglCreateContext fails with EGL_BAD_MATCH), while on
// an X display it draws through GLX with the same drivers.
//
//   xvfb-run -a node --experimental-websocket firefox-smoke.mjs URL_OF_hadal.html OUT_DIR
//
// Closes on "N passed, N failed".
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { decodePng, looksLikeTitleScreen } from "./pictures.mjs";

const [pageUrl, outDir] = process.argv.slice(2);
if (!pageUrl || !outDir) {
  console.error("usage: node --experimental-websocket firefox-smoke.mjs URL OUT_DIR");
  process.exit(2);
}
if (typeof WebSocket === "undefined") {
  console.error("firefox-smoke: this node has no WebSocket (run it with --experimental-websocket)");
  process.exit(2);
}
const touchUrl = pageUrl.replace(/[^/]*$/, "hadal-touch.html");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

let passed = 0, failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? "ok    " : "FAILED"} ${name}${detail ? ": " + detail : ""}`);
  ok ? ++passed : ++failed;
  return ok;
}

// ---- Firefox with WebDriver BiDi --------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "hadal-firefox-"));
// No updates, telemetry or first-run pages: the test must not reach any network.
writeFileSync(join(profile, "user.js"), [
  'user_pref("app.update.enabled", false);',
  'user_pref("browser.shell.checkDefaultBrowser", false);',
  'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
  'user_pref("toolkit.telemetry.enabled", false);',
  'user_pref("browser.startup.homepage_override.mstone", "ignore");',
  'user_pref("network.captive-portal-service.enabled", false);',
  'user_pref("media.autoplay.default", 1);',
  'user_pref("webgl.force-enabled", true);',
].join("\n") + "\n");
const firefox = spawn(process.env.FIREFOX || "firefox-esr",
                      ["--no-remote", "--profile", profile,
                       "--remote-debugging-port", "0", "--width", "1280", "--height", "720",
                       "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe"] });
let stderr = "";
const listening = new Promise((resolve) => {
  firefox.stderr.on("data", (d) => {
    stderr = (stderr + d).slice(-4000);
    const m = /WebDriver BiDi listening on (ws:\/\/[^\s]+)/.exec(stderr);
    if (m) resolve(m[1]);
  });
});

let socket, nextId = 1;
const waiting = new Map();
function send(method, params = {}, ms = 15000) {
  const id = nextId++;
  const answer = new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
  socket.send(JSON.stringify({ id, method, params }));
  return within(answer, ms, `BiDi ${method}`).finally(() => waiting.delete(id));
}

async function open(url, width, height) {
  const { context } = await send("browsingContext.create", { type: "tab" });
  await send("browsingContext.setViewport", { context, viewport: { width, height } });
  await send("browsingContext.navigate", { context, url, wait: "none" });
  const page = {
    // The value of an expression, through JSON (BiDi hands arrays back as remote values).
    async eval(expression, ms = 5000) {
      const r = await send("script.evaluate",
                           { expression: `JSON.stringify(${expression}) ?? "null"`,
                             target: { context }, awaitPromise: false }, ms);
      if (r.type === "exception") throw new Error(r.exceptionDetails?.text || "exception");
      return JSON.parse(r.result?.value ?? "null");
    },
    async waitFor(expression, seconds) {
      const deadline = Date.now() + seconds * 1000;
      while (Date.now() < deadline) {
        const v = await page.eval(expression).catch(() => null);
        if (v) return v;
        await sleep(100);
      }
      return null;
    },
    async game(line) {
      const text = await page.eval(`window.hadal ? hadal.console(${JSON.stringify(line)}) : ""`);
      return text ? JSON.parse(text.trim().split("\n").pop()) : {};
    },
    async shot() {
      const r = await send("browsingContext.captureScreenshot", { context }, 30000);
      return Buffer.from(r.data, "base64");
    },
    async click(x, y) {
      const steps = [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) },
                     { type: "pointerDown", button: 0 }, { type: "pause", duration: 80 },
                     { type: "pointerUp", button: 0 }];
      await send("input.performActions", { context, actions: [
        { type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: steps }] });
    },
    async key(value) {
      await send("input.performActions", { context, actions: [
        { type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "pause", duration: 60 },
                                                 { type: "keyUp", value }] }] });
    },
    close: () => send("browsingContext.close", { context }),
  };
  return page;
}

async function firstFrame(page, label) {
  const ms = await page.waitFor("document.body.dataset.firstFrameMs", 20);
  check(`Firefox: ${label} draws its first frame within 20 s`, ms !== null,
        ms !== null ? `after ${ms} ms` : "no frame");
  return ms !== null;
}

const watchdog = setTimeout(() => {
  console.log("FAILED the Firefox run did not finish within 4 minutes");
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, 4 * 60 * 1000);
try {
  const url = await within(listening, 30000, "starting Firefox");
  socket = new WebSocket(`${url}/session`);
  await within(new Promise((resolve, reject) => {
    socket.onopen = resolve;
    socket.onerror = () => reject(new Error("cannot reach Firefox's BiDi socket"));
  }), 10000, "Firefox's BiDi socket");
  socket.onmessage = (e) => {
    const m = JSON.parse(e.data);
    const w = m.id !== undefined && waiting.get(m.id);
    if (!w) return;
    if (m.type === "error") w.reject(new Error(`${w.method}: ${m.error} ${m.message}`));
    else w.resolve(m.result);
  };
  const session = await send("session.new", { capabilities: {} });
  console.log(`browser: Firefox ${session.capabilities.browserVersion}`);

  const desktop = await open(pageUrl, 1280, 720);
  if (await firstFrame(desktop, "desktop page")) {
    await desktop.click(640, 600);
    await desktop.waitFor(`document.getElementById("overlay").classList.contains("gone")`, 5);
    await sleep(1500);
    // A first start asks for the brightness before the title screen: confirmed as it stands.
    const confirm = await desktop.game("where CalibrationScreen/Panel/Confirm");
    if (confirm.center && confirm.alpha === 1) {
      const [iw, ih] = await desktop.eval("[innerWidth, innerHeight]");
      await desktop.click(confirm.center[0] * iw / confirm.screen[0],
                          (confirm.screen[1] - confirm.center[1]) * ih / confirm.screen[1]);
      await sleep(1500);
    }
    const png = await desktop.shot();
    writeFileSync(join(outDir, "firefox-title.png"), png);
    const look = looksLikeTitleScreen(decodePng(png));
    check("Firefox: the screenshot shows the title screen", look.ok,
          `mean ${look.mean}, bright ${look.brightShare}, levels ${look.levels}`);
    const w = await desktop.game("where MenuCanvas/Buttons/Settings");
    if (w.center) {
      const [iw, ih] = await desktop.eval("[innerWidth, innerHeight]");
      await desktop.click(w.center[0] * iw / w.screen[0], (w.screen[1] - w.center[1]) * ih / w.screen[1]);
      await sleep(1000);
      const a = await desktop.game("get SettingsCanvas UIGroup.alpha");
      check("Firefox: a click on Settings opens the settings page", a.value === 1, `alpha ${a.value}`);
      await desktop.key("\uE00C");  // Escape: back to the title
      await sleep(500);
    } else {
      check("Firefox: the page's console answers", false, JSON.stringify(w));
    }
    const a = await desktop.game("get SettingsCanvas UIGroup.alpha");
    if (a.value !== 0) {
      const back = await desktop.game("where SettingsCanvas/Panel/Back");
      const [iw, ih] = await desktop.eval("[innerWidth, innerHeight]");
      if (back.center)
        await desktop.click(back.center[0] * iw / back.screen[0],
                            (back.screen[1] - back.center[1]) * ih / back.screen[1]);
      await sleep(500);
    }
    // The click selected Settings: NEW DIVE by click, then Enter past the intro.
    const newDive = await desktop.game("where MenuCanvas/Buttons/NewDive");
    const [iw, ih] = await desktop.eval("[innerWidth, innerHeight]");
    if (newDive.center)
      await desktop.click(newDive.center[0] * iw / newDive.screen[0],
                          (newDive.screen[1] - newDive.center[1]) * ih / newDive.screen[1]);
    const intro = await desktop.waitFor(
      `window.hadal && JSON.parse(hadal.console("get ContinueCanvas UIGroup.alpha")).value === 1`, 30);
    check("Firefox: a click on NEW DIVE starts the intro", !!intro);
    await desktop.key("\uE007");
    const dive = await desktop.waitFor(
      `window.hadal && JSON.parse(hadal.console("scene")).scene === "MainScene"`, 30);
    check("Firefox: Enter past the intro opens the dive", !!dive);
    await sleep(3000);
    writeFileSync(join(outDir, "firefox-dive.png"), await desktop.shot());
  }
  await desktop.close();

  const touch = await open(touchUrl, 844, 390);
  if (await firstFrame(touch, "touch page"))
    writeFileSync(join(outDir, "firefox-touch.png"), await touch.shot());
  await touch.close();
} catch (e) {
  check("Firefox: the browser session", false, `${e.message}\n${stderr.slice(-1500)}`);
} finally {
  clearTimeout(watchdog);
  try { socket?.close(); } catch {}
  firefox.kill();
  await sleep(500);
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
