// Chromium on a DevTools pipe, for the page's browser tests: no package beyond Chromium and
// node. Every call has a timeout, so a page whose main thread hangs fails the test instead of
// hanging it.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits for `promise` at most `ms`; rejects with `what` named otherwise.
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

export class Chromium {
  // Flags kept to what a test needs: no network of its own, a fresh profile, software drawing.
  // The sandbox cannot start as root; anybody else keeps it.
  constructor({ width = 1280, height = 720, binary = process.env.CHROMIUM || "chromium" } = {}) {
    this.profile = mkdtempSync(join(tmpdir(), "hadal-chromium-"));
    const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--enable-unsafe-swiftshader",
                   "--autoplay-policy=user-gesture-required", `--user-data-dir=${this.profile}`,
                   `--window-size=${width},${height}`, "--remote-debugging-pipe", "about:blank"];
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    this.process = spawn(binary, flags, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.stderr = "";
    this.process.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    this.toBrowser = this.process.stdio[3];
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.pages = new Set();
    let buffered = "";
    this.process.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (message.id === undefined) {
          for (const l of this.listeners) l(message);
          continue;
        }
        const w = this.waiting.get(message.id);
        if (!w) continue;
        this.waiting.delete(message.id);
        if (message.error) w.reject(new Error(`${w.method}: ${JSON.stringify(message.error)}`));
        else w.resolve(message.result);
      }
    });
    this.process.on("exit", (code, signal) => {
      for (const w of this.waiting.values())
        w.reject(new Error(`the browser ended (${signal || code}) during ${w.method}`));
      this.waiting.clear();
    });
  }

  send(method, params = {}, sessionId = undefined, ms = 15000) {
    const id = this.nextId++;
    const answer = new Promise((resolve, reject) =>
      this.waiting.set(id, { resolve, reject, method }));
    this.toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return within(answer, ms, `DevTools ${method}`).finally(() => this.waiting.delete(id));
  }

  on(listener) { this.listeners.push(listener); }

  // Closes every tab still open (a failed check can leave one behind).
  async closePages() {
    for (const page of [...this.pages]) await page.close().catch(() => {});
  }

  // Waits for the browser to be gone before its profile is removed: on a busy machine it still
  // writes there for a while after the signal, and removing under it fails.
  async close() {
    const gone = this.process.exitCode !== null || this.process.signalCode !== null
      ? Promise.resolve()
      : new Promise((resolve) => this.process.once("exit", resolve));
    this.process.kill();
    await within(gone, 10000, "closing Chromium").catch(() => this.process.kill("SIGKILL"));
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }

  // A new tab. touch: a phone's touch screen and coarse pointer; width/height: its viewport.
  async open(url, { touch = false, width = 0, height = 0, mobile = false, network = false } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    this.pages.add(page);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    if (network) await page.send("Network.enable");
    if (width && height)
      await page.send("Emulation.setDeviceMetricsOverride",
                      { width, height, deviceScaleFactor: 1, mobile });
    if (touch)
      await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    await page.send("Page.navigate", { url });
    return page;
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.events = [];
    browser.on((m) => { if (m.sessionId === sessionId) this.events.push(m); });
  }

  send(method, params = {}, ms = 15000) {
    return this.browser.send(method, params, this.sessionId, ms);
  }

  // The value of an expression in the page (a promise is awaited).
  async eval(expression, ms = 5000) {
    const r = await this.send("Runtime.evaluate",
                              { expression, returnByValue: true, awaitPromise: true }, ms);
    if (r.exceptionDetails)
      throw new Error(`in the page: ${r.exceptionDetails.exception?.description ||
                                      r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls an expression until it is truthy, for at most `seconds` in all; null if it never is.
  async waitFor(expression, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      const left = deadline - Date.now();
      const v = await this.eval(expression, Math.max(200, Math.min(5000, left))).catch(() => null);
      if (v) return v;
      await sleep(100);
    }
    return null;
  }

  // One console line on the running game, its JSON answer parsed (the page's test hook).
  async console(line) {
    const text = await this.eval(`window.hadal ? hadal.console(${JSON.stringify(line)}) : ""`);
    if (!text) throw new Error(`the page has no console yet (${line})`);
    return JSON.parse(text.trim().split("\n").pop());
  }
  async get(target, path) {
    const a = await this.console(`get ${target} ${path}`);
    if (a.error) throw new Error(`get ${target} ${path}: ${a.error}`);
    return a.value;
  }
  // Polls a game field until `test(value)` holds, for at most `seconds`; the last value else.
  async waitForGame(target, path, test, seconds) {
    const deadline = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < deadline) {
      last = await this.get(target, path).catch((e) => `(${e.message})`);
      if (test(last)) return { ok: true, value: last };
      await sleep(100);
    }
    return { ok: false, value: last };
  }

  async shot() {
    const r = await this.send("Page.captureScreenshot", { format: "png" }, 30000);
    return Buffer.from(r.data, "base64");
  }
  close() {
    this.browser.pages.delete(this);
    return this.browser.send("Target.closeTarget", { targetId: this.targetId });
  }

  // ---- Real input events, as a player's hands give them -----------------------------------
  async key(key, code, keyCode, type = "both") {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    if (type !== "up") await this.send("Input.dispatchKeyEvent", { type: "keyDown", ...base });
    if (type === "both") await this.frames(2);
    if (type !== "down") await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...base });
  }
  async mouse(type, x, y, extra = {}) {
    await this.send("Input.dispatchMouseEvent",
                    { type, x, y, button: type === "mouseMoved" ? "none" : "left",
                      buttons: type === "mousePressed" ? 1 : 0, clickCount: 1, ...extra });
  }
  // Waits until the page has drawn `n` more frames (at most `seconds`): a press held that long
  // is seen by the game however slowly the machine draws.
  async frames(n, seconds = 10) {
    const from = await this.eval("window.hadalFrames || 0");
    await this.waitFor(`(window.hadalFrames || 0) >= ${from + n}`, seconds);
  }
  // A click; `move` first moves the pointer there, as a hand on a mouse would. The button is
  // held for two of the game's frames.
  async click(x, y, { move = true } = {}) {
    if (move) await this.mouse("mouseMoved", x, y);
    await this.mouse("mousePressed", x, y);
    await this.frames(2);
    await this.mouse("mouseReleased", x, y);
  }
  async touch(type, points) {
    await this.send("Input.dispatchTouchEvent",
                    { type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i })) });
  }
  async tap(x, y) {
    await this.touch("touchStart", [[x, y]]);
    await this.frames(2);
    await this.touch("touchEnd", []);
  }
}
