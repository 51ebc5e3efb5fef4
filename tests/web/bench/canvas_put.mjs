// What one frame's copy to the canvas costs a browser, apart from the app, run by hand (`node tests/web/bench/
// canvas_put.mjs [--browsers chromium,firefox]`): a canvas of the page's sizes (2560x1600, 1280x800, 640x400, opaque
// as the page's is), and on each of 60 animation frames the boxes of a busy frame (the leave panel's two, 475x479 and
// 294x161 pixels) or one 10x10 box put on it with putImageData; the median and 95th percentile of the time the
// frame's puts take. A cost that follows the canvas's size and not the boxes' is the browser's own per frame (a copy
// of the whole canvas once it has been shown), which no choice of boxes avoids. Nothing is asserted.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { parseArgs } from "node:util";
import { browsers, findProgram } from "../harness.mjs";
import { serve } from "../serve.mjs";

const { values: options } = parseArgs({ options: { browsers: { type: "string", default: "chromium,firefox" } } });

const page = `<!doctype html><html><body style="margin:0"><script>
window.run = async ({ width, height, boxes }) => {
    document.querySelector("canvas")?.remove();
    const canvas = document.createElement("canvas");
    canvas.style.cssText = "position:fixed;inset:0;width:100%;height:100%";
    canvas.width = width;
    canvas.height = height;
    document.body.append(canvas);
    const context = canvas.getContext("2d", { alpha: false });
    context.fillStyle = "#8ED6FF";
    context.fillRect(0, 0, width, height);
    const pixels = new Uint8ClampedArray(4 * Math.max(...boxes.map(([, , w, h]) => w * h))).fill(200);
    const times = [];
    for (let frame = 0; frame < 60; ++frame) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        const start = performance.now();
        for (const [x, y, w, h] of boxes)
            context.putImageData(new ImageData(pixels.subarray(0, w * h * 4), w, h), (x + frame % 7) % (width - w), y % (height - h));
        times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return { median: times[30], p95: times[57] };
};
</script></body></html>`;

const folder = mkdtempSync(path.join(tmpdir(), "starcount-canvas-"));
writeFileSync(path.join(folder, "index.html"), page);
const server = await serve({ "/": folder });
const cases = [];
for (const [width, height] of [[2560, 1600], [1280, 800], [640, 400]])
    for (const [what, boxes] of [["leave panel's boxes", [[900, 500, 475, 479], [300, 1200, 294, 161]]], ["one 10x10 box", [[100, 100, 10, 10]]]])
        cases.push({ width, height, what, boxes });
try {
    for (const name of options.browsers.split(",").filter(Boolean)) {
        const kind = browsers[name];
        const executable = findProgram(kind.program);
        if (!executable) {
            console.log(`${name}: ${kind.program} is not on PATH, skipped`);
            continue;
        }
        const browser = await kind.launch(executable);
        const tab = await kind.newPage(browser, { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
        await tab.goto(`${server.url}/index.html`);
        for (const c of cases) {
            const r = await tab.evaluate((args) => window.run(args), { width: c.width, height: c.height, boxes: c.boxes });
            console.log(`${name}, ${c.width}x${c.height} canvas, ${c.what}: median ${r.median.toFixed(2)} ms, p95 ${r.p95.toFixed(2)} ms a frame`);
        }
        await tab.close();
        await browser.close();
    }
} finally {
    await server.close();
    rmSync(folder, { recursive: true, force: true });
}
