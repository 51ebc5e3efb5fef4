// A static file server on 127.0.0.1 for the browser tests, and finding the browser on PATH.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { accessSync, constants } from "node:fs";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
    ".json": "application/json", ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// mounts: URL prefix -> folder. Options: cors, answer every origin (as a promotion server must); counts, a Map that
// counts the requests of each path; alter(pathname), for a test's faults: null to serve the file, { status } to
// answer with that status instead, or { cut: n } to send only the first n bytes and break the connection;
// precompressed, send the build's .br or .gz copy of a file to a browser that accepts it (as the README's server
// configuration does); bytesPerSecond and latencyMs, a slow line (each answer waits the latency, then its body is
// sent in pieces, every answer's pieces sharing the one line's rate); sent, a Map that adds up the body bytes sent
// for each path. Resolves to { url, close }.
export function serve(mounts, { cors = false, counts = null, alter = null, precompressed = false, bytesPerSecond = 0, latencyMs = 0, sent = null } = {}) {
    const entries = Object.entries(mounts).sort((a, b) => b[0].length - a[0].length);
    const sockets = new Set();
    let lineFreeAt = 0; // when the slow line has sent everything queued so far
    const server = createServer(async (request, response) => {
        const pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        counts?.set(pathname, (counts.get(pathname) || 0) + 1);
        if (latencyMs)
            await new Promise((resolve) => setTimeout(resolve, latencyMs));
        const [prefix, folder] = entries.find(([p]) => pathname.startsWith(p)) || [];
        const file = folder && path.join(folder, pathname.slice(prefix.length));
        if (!file || !file.startsWith(path.resolve(folder))) {
            response.writeHead(404).end();
            return;
        }
        const fault = alter ? alter(pathname) : null;
        if (fault && fault.status) {
            response.writeHead(fault.status).end();
            return;
        }
        try {
            if (!(await stat(file)).isFile())
                throw new Error("not a file");
            const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" };
            let body = null;
            if (precompressed) {
                const accepted = request.headers["accept-encoding"] || "";
                for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
                    if (body || !accepted.includes(encoding))
                        continue;
                    try {
                        body = await readFile(file + suffix);
                        headers["Content-Encoding"] = encoding;
                        headers["Vary"] = "Accept-Encoding";
                    } catch {}
                }
            }
            body = body || await readFile(file);
            if (cors)
                headers["Access-Control-Allow-Origin"] = "*";
            if (fault && fault.cut !== undefined) {
                // Says the whole length, sends a part, then breaks off: a download cut off on the way.
                response.writeHead(200, { ...headers, "Content-Length": body.length });
                response.write(body.subarray(0, fault.cut), () => setTimeout(() => response.socket?.destroy(), 50));
                return;
            }
            response.writeHead(200, { ...headers, "Content-Length": body.length });
            sent?.set(pathname, (sent.get(pathname) || 0) + body.length);
            if (!bytesPerSecond) {
                response.end(body);
                return;
            }
            const piece = 8192;
            for (let at = 0; at < body.length && !response.destroyed; at += piece) {
                const size = Math.min(piece, body.length - at);
                lineFreeAt = Math.max(lineFreeAt, Date.now()) + size / bytesPerSecond * 1000;
                await new Promise((resolve) => setTimeout(resolve, Math.max(0, lineFreeAt - Date.now())));
                await new Promise((resolve) => response.write(body.subarray(at, at + size), resolve));
            }
            response.end();
        } catch {
            if (!response.headersSent)
                response.writeHead(404).end();
        }
    });
    server.on("connection", (socket) => { sockets.add(socket); socket.on("close", () => sockets.delete(socket)); });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => resolve({
            url: `http://127.0.0.1:${server.address().port}`,
            close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
        }));
    });
}

export function findBrowser(name) {
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
        const candidate = path.join(dir, name);
        try {
            accessSync(candidate, constants.X_OK);
            return candidate;
        } catch {}
    }
    throw new Error(`${name} is not on PATH (Debian package ${name})`);
}
