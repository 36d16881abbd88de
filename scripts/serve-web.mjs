// Serves the browser build on this machine only (127.0.0.1), gzip-compressed as a web host
// would send it: the page's wasm and data file shrink to well under half on the way.
//
//   node scripts/serve-web.mjs [DIR] [PORT]       (defaults: build/web/src, 8080; 0 picks one)
//
// Prints "serving http://127.0.0.1:PORT/hadal.html" once it listens. Each file is compressed
// once and kept while it stays unchanged, so a reload after a rebuild gets the new one.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const root = resolve(process.argv[2] || "build/web/src");
const port = Number(process.argv[3] ?? 8080);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve-web: the port is a whole number from 0 to 65535, not "${process.argv[3]}"`);
  process.exit(2);
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".json": "application/json", ".txt": "text/plain; charset=utf-8",
};
const compressible = new Set([".html", ".js", ".wasm", ".data", ".json", ".txt"]);
const cache = new Map();  // path -> { mtimeMs, size, raw, gz }

async function load(path) {
  const info = await stat(path);
  if (!info.isFile()) return null;
  const kept = cache.get(path);
  if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept;
  const raw = await readFile(path);
  const entry = { mtimeMs: info.mtimeMs, size: info.size, raw,
                  gz: compressible.has(extname(path)) ? gzipSync(raw, { level: 9 }) : null };
  cache.set(path, entry);
  return entry;
}

const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, "http://127.0.0.1");
    const name = decodeURIComponent(url.pathname);
    const path = normalize(join(root, name.endsWith("/") ? name + "hadal.html" : name));
    if (path !== root && !path.startsWith(root + sep)) {
      res.writeHead(403).end("outside the served folder\n");
      return;
    }
    const entry = await load(path).catch(() => null);
    if (!entry) {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = { "Content-Type": types[extname(path)] || "application/octet-stream",
                      "Cache-Control": "no-cache", "Vary": "Accept-Encoding" };
    const gzip = entry.gz && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
    const body = gzip ? entry.gz : entry.raw;
    if (gzip) headers["Content-Encoding"] = "gzip";
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  } catch (e) {
    res.writeHead(500, { "Content-Type": "text/plain" }).end(`${e.message}\n`);
  }
});
server.on("error", (e) => {
  console.error(`serve-web: cannot serve on 127.0.0.1:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/hadal.html`);
});
