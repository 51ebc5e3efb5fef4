// Benchmarks of the web build in headless Chromium, run by hand (`node tests/web/bench/bench.mjs`, after the web
// build): start to the first drawn home frame (cold, and warm from the service worker's cache), tick plus draw of
// the busiest screen (a lesson with a sticker gliding from its gift) at device pixel ratios 1, 2, 3, plain and
// with 4x CPU throttling, the page's memory, and the site's size compressed. Nothing is asserted.
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync, brotliCompressSync } from "node:zlib";
import { site, launchChromium } from "../harness.mjs";
import { serve } from "../serve.mjs";

const server = await serve({ "/": site });
const browser = await launchChromium();
const url = `${server.url}/index.html?ads=none&seed=1`;
const firstFrame = (page) => page.evaluate(async () => { await window.starcount.firstFrameDrawn; return performance.now(); });

// Start: a fresh profile (cold), then reloads answered by the worker's cache (warm); medians of 5.
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cold = [], warm = [];
for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
    const page = await context.newPage();
    await page.goto(url);
    cold.push(await firstFrame(page));
    await page.evaluate(async () => { await navigator.serviceWorker.ready; while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20)); });
    await page.reload();
    warm.push(await firstFrame(page));
    await context.close();
}
console.log(`start to first home frame: cold ${median(cold).toFixed(0)} ms, warm ${median(warm).toFixed(0)} ms (medians of 5)`);

// The busiest screen: an addition exercise answered, its gift tapped, the sticker in flight.
const toGift = ["tick", "tap button_2", "tick", "tap button_2", "tick", "tap Answer", "tap 400,246",
    "until obj button_next ~ visible=true.*", "tick 60", "tap @Gift"];
for (const ratio of [1, 2, 3]) {
    for (const throttle of [1, 4]) {
        const context = await browser.newContext({ viewport: { width: 800, height: 480 }, deviceScaleFactor: ratio });
        const page = await context.newPage();
        await page.goto(url);
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
        const times = await page.evaluate(async (lines) => {
            for (const line of lines)
                await window.starcount.driver(line);
            const times = [];
            for (let i = 0; i < 60; ++i) {
                const start = performance.now();
                await window.starcount.driver("tick");
                times.push(performance.now() - start);
            }
            return times;
        }, toGift);
        const sorted = times.slice().sort((a, b) => a - b);
        console.log(`busiest screen, ratio ${ratio}, CPU x${throttle}: tick+draw median ${median(times).toFixed(2)} ms, 95th ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms, max ${sorted.at(-1).toFixed(2)} ms`);
        if (ratio === 2 && throttle === 1) {
            // The wasm memory is an ArrayBuffer outside these JS heap figures; measureUserAgentSpecificMemory
            // would count both but needs a cross-origin isolated page.
            await cdp.send("Performance.enable");
            const heap = (await cdp.send("Performance.getMetrics")).metrics.filter((m) => /JSHeapUsedSize|JSHeapTotalSize/.test(m.name));
            console.log(`memory at ratio 2: ${heap.map((m) => `${m.name} ${(m.value / 1048576).toFixed(1)} MB`).join(", ")}`);
        }
        await context.close();
    }
}

// Download size: every file the worker caches, raw, gzip and brotli (as a server compressing it would send).
let raw = 0, gz = 0, br = 0;
for (const name of readdirSync(site)) {
    if (name.startsWith("."))
        continue;
    const bytes = readFileSync(path.join(site, name));
    raw += bytes.length;
    const g = gzipSync(bytes, { level: 9 }).length, b = brotliCompressSync(bytes).length;
    gz += g;
    br += b;
    console.log(`  ${name}: ${(bytes.length / 1024).toFixed(0)} KiB, gzip ${(g / 1024).toFixed(0)} KiB, brotli ${(b / 1024).toFixed(0)} KiB`);
}
console.log(`site: ${(raw / 1048576).toFixed(2)} MB raw, ${(gz / 1048576).toFixed(2)} MB gzip, ${(br / 1048576).toFixed(2)} MB brotli`);

await browser.close();
await server.close();
