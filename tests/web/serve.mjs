// A static file server on 127.0.0.1 for the browser tests, and finding the browser on PATH.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { accessSync, constants } from "node:fs";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
    ".json": "application/json", ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// mounts: URL prefix -> folder; cors: answer every origin (as a promotion server must). Resolves to { url, close }.
export function serve(mounts, { cors = false } = {}) {
    const entries = Object.entries(mounts).sort((a, b) => b[0].length - a[0].length);
    const server = createServer(async (request, response) => {
        const pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        const [prefix, folder] = entries.find(([p]) => pathname.startsWith(p)) || [];
        const file = folder && path.join(folder, pathname.slice(prefix.length));
        if (!file || !file.startsWith(path.resolve(folder))) {
            response.writeHead(404).end();
            return;
        }
        try {
            if (!(await stat(file)).isFile())
                throw new Error("not a file");
            const body = await readFile(file);
            const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" };
            if (cors)
                headers["Access-Control-Allow-Origin"] = "*";
            response.writeHead(200, headers);
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => resolve({
            url: `http://127.0.0.1:${server.address().port}`,
            close: () => new Promise((done) => server.close(done)),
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
