// Serves the browser game's page on 127.0.0.1, compressed with gzip for browsers that take it.
// Usage: node web/serve.mjs PAGE_FOLDER [PORT]   (port 0: any free one; the address is printed)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".ogg": "audio/ogg",
  ".png": "image/png", ".json": "application/json",
};

// Starts the server; resolves to its address once it listens.
export function serve(folder, port = 0) {
  const zipped = new Map();  // path -> gzip bytes, made once
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
    const file = join(folder, path.endsWith("/") ? path + "index.html" : path);
    if (!file.startsWith(normalize(folder))) return response.writeHead(403).end();
    let bytes;
    try {
      bytes = await readFile(file);
    } catch {
      return response.writeHead(404).end();
    }
    const headers = { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && extname(file) !== ".ogg") {
      if (!zipped.has(file)) zipped.set(file, gzipSync(bytes, { level: 9 }));
      bytes = zipped.get(file);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = bytes.length;
    response.writeHead(200, headers).end(bytes);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => {
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  const { url } = await serve(folder || ".", Number(port || 8080));
  console.log(`Tessellon is served at ${url} (Ctrl+C stops it)`);
}
