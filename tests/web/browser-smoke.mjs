// Browser smoke test of the page in Debian's Chromium (headless, software WebGL), driven over
// the DevTools protocol on a pipe, so no package beyond Chromium and node is needed.
//
//   node browser-smoke.mjs URL_OF_hadal.html OUT_DIR
//
// 1. The page loads and draws the title screen: the screenshot is dark with light text in it.
// 2. A console script passed through the address reaches the game scene.
// 3. A touch device is sent to the touch page, whose game is the touch flavour.
// Prints the first-frame time, and closes on "N passed, N failed".
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

const [pageUrl, outDir] = process.argv.slice(2);
if (!pageUrl || !outDir) {
  console.error("usage: node browser-smoke.mjs URL OUT_DIR");
  process.exit(2);
}

// ---- Chromium on a DevTools pipe -------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "hadal-chromium-"));
const flags = ["--headless", "--disable-gpu", "--enable-unsafe-swiftshader", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--autoplay-policy=user-gesture-required", `--user-data-dir=${profile}`,
               "--window-size=1280,720", "--remote-debugging-pipe", "about:blank"];
if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
const browser = spawn(process.env.CHROMIUM || "chromium", flags,
                      { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
const toBrowser = browser.stdio[3], fromBrowser = browser.stdio[4];

let nextId = 1, buffered = "";
const waiting = new Map();
fromBrowser.on("data", (chunk) => {
  buffered += chunk.toString("utf8");
  let end;
  while ((end = buffered.indexOf("\0")) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    const w = waiting.get(message.id);
    if (!w) continue;
    waiting.delete(message.id);
    if (message.error) w.reject(new Error(JSON.stringify(message.error)));
    else w.resolve(message.result);
  }
});
function send(method, params = {}, sessionId = undefined) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A touch device (a phone): touch input, and a coarse pointer for the page's media queries.
async function openPage(url, { touch = false } = {}) {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  if (touch) {
    await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 },
               sessionId);
    await send("Emulation.setEmitTouchEventsForMouse", { enabled: true, configuration: "mobile" },
               sessionId);
  }
  const page = {
    eval: async (expression) =>
      (await send("Runtime.evaluate", { expression, returnByValue: true }, sessionId)).result.value,
    shot: async () =>
      Buffer.from((await send("Page.captureScreenshot", { format: "png" }, sessionId)).data,
                  "base64"),
    close: () => send("Target.closeTarget", { targetId }),
  };
  await send("Page.enable", {}, sessionId);
  await send("Page.navigate", { url }, sessionId);
  return page;
}

async function waitFor(page, expression, seconds) {
  for (let t = 0; t < seconds * 10; ++t) {
    const v = await page.eval(expression);
    if (v) return v;
    await sleep(100);
  }
  return null;
}

// ---- PNG: enough of the format to read Chromium's 8-bit RGBA or RGB screenshots --------------
function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString("ascii", pos + 4, pos + 8);
    const data = png.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The title screen: a dark underwater picture (mean luminance low) with light menu text on it
// (a small share of bright pixels), and not one flat colour.
function looksLikeTitleScreen(img) {
  let sum = 0, bright = 0;
  const levels = new Set();
  const n = img.width * img.height;
  for (let i = 0; i < n; ++i) {
    const o = i * img.channels;
    const l = 0.2126 * img.pixels[o] + 0.7152 * img.pixels[o + 1] + 0.0722 * img.pixels[o + 2];
    sum += l;
    if (l > 150) ++bright;
    levels.add(Math.round(l / 8));
  }
  const mean = sum / n, brightShare = bright / n;
  return { ok: mean < 90 && brightShare > 0.001 && brightShare < 0.2 && levels.size > 6,
           mean: mean.toFixed(1), brightShare: brightShare.toFixed(4), levels: levels.size };
}

// ---- The checks --------------------------------------------------------------------------------
let passed = 0, failed = 0;
function check(name, ok, detail) {
  console.log(`${ok ? "ok    " : "FAILED"} ${name}${detail ? ": " + detail : ""}`);
  ok ? ++passed : ++failed;
}

const withScript = (text) => `${pageUrl}?script=${encodeURIComponent(text)}`;
try {
  await send("Target.setDiscoverTargets", { discover: false });

  // The page as a player opens it: the first frame under the "click to start" overlay.
  const plain = await openPage(pageUrl);
  const firstFrame = await waitFor(plain, "document.body.dataset.firstFrameMs", 60);
  check("page loads and draws", firstFrame !== null,
        firstFrame !== null ? `first frame after ${firstFrame} ms` : "no frame within 60 s");
  const overlay = await plain.eval(`getComputedStyle(document.getElementById("overlay")).display`);
  check("click-to-start overlay is shown", overlay === "flex", overlay);
  writeFileSync(join(outDir, "web-start.png"), await plain.shot());
  await plain.close();

  // The title screen itself (the script only lets the menu settle).
  const title = await openPage(withScript("step 30"));
  await waitFor(title, `document.getElementById("output").textContent.includes('"cmd":"step"')`, 60);
  await sleep(500);
  const png = await title.shot();
  writeFileSync(join(outDir, "web-title.png"), png);
  const look = looksLikeTitleScreen(decodePng(png));
  check("screenshot shows the title screen", look.ok,
        `mean ${look.mean}, bright ${look.brightShare}, levels ${look.levels}`);
  await title.close();

  // Enter on the title screen starts a dive; past the intro's prompt the script ends in the
  // game scene.
  const dive = await openPage(withScript("step 2\nphysical tap key Return\nstep 2\n" +
      "wait ContinueCanvas UIGroup.alpha == 1 900\nphysical tap key Return\nstep 5\nscene"));
  const out = await waitFor(dive, `(document.getElementById("output").textContent.match(/"cmd":"scene"[^\\n]*/g) || [""]).slice(-1)[0]`, 60);
  check("script from the address reaches the game scene", !!out && out.includes("MainScene"),
        out || "no answer");
  await sleep(500);
  writeFileSync(join(outDir, "web-dive.png"), await dive.shot());
  await dive.close();

  // A phone opening the desktop address lands on the touch page, worded for a finger.
  const phone = await openPage(pageUrl, { touch: true });
  const landed = await waitFor(phone, `/hadal-touch\\.html$/.test(location.pathname) &&
      document.getElementById("start-text").textContent`, 30);
  check("a touch device gets the touch page", landed === "Tap to start", landed || "stayed");
  await phone.close();

  // On the touch page the game draws its on-screen controls (the desktop one hides them).
  const touchUrl = pageUrl.replace(/[^/]*$/, "hadal-touch.html");
  const controls = await openPage(`${touchUrl}?script=${encodeURIComponent(
      "step 2\nload MainScene\nstep 2\n" +
      "get PlayerUI/MainControlsMobile/Visuals active")}`, { touch: true });
  const shown = await waitFor(controls, `(document.getElementById("output").textContent.match(/"cmd":"get"[^\\n]*/g) || [""]).slice(-1)[0]`, 60);
  check("the touch page shows the touch controls", !!shown && shown.includes('"value":true'),
        shown || "no answer");
  writeFileSync(join(outDir, "web-touch.png"), await controls.shot());
  await controls.close();
} catch (e) {
  check("browser session", false, e.message);
} finally {
  browser.kill();
  await sleep(300);
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
