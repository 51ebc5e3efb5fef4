// Benchmark of costly promotion pictures in headless Chromium, run by hand after the web build:
// `node tests/web/bench/pictures.mjs [OTHER_SITE]`. The page opens on the home screen, whose exit panel fetches
// three progressive 4096 x 4096 pictures of twelve scans from a local promotion server, and runs on its own clock
// for five seconds: the longest time its thread did not answer (a timer asked for every 10 ms), and its memory
// after (the wasm heap, and the JS heap). With a second site (another build, such as the one before a change), both
// are measured in interleaved rounds and the medians printed side by side. Nothing is asserted.
import { site, launchChromium } from "../harness.mjs";
import { serve } from "../serve.mjs";
import { makeCostlyPictures } from "../costly.mjs";

const sites = { this: site };
if (process.argv[2])
    sites.other = process.argv[2];
const servers = {};
for (const [name, folder] of Object.entries(sites))
    servers[name] = await serve({ "/": folder });
const promo = await serve({ "/": makeCostlyPictures() }, { cors: true });
const browser = await launchChromium();

// Before the page's scripts: the longest gap between timer calls, and the wasm memory once it is made.
function watch() {
    window.benchGap = 0;
    let last = performance.now();
    setInterval(() => {
        const now = performance.now();
        window.benchGap = Math.max(window.benchGap, now - last - 10);
        last = now;
    }, 10);
    for (const name of ["instantiate", "instantiateStreaming"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = async (...args) => {
            const made = await original.apply(WebAssembly, args);
            const exports = (made.instance || made).exports;
            for (const value of Object.values(exports))
                if (value instanceof WebAssembly.Memory)
                    window.benchMemory = value;
            return made;
        };
    }
}

async function round(name) {
    const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
    const page = await context.newPage();
    await page.addInitScript(watch);
    await page.goto(`${servers[name].url}/index.html?ads=none&seed=1&promo-base=${encodeURIComponent(promo.url)}`);
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    // From the first frame: the page's own start is not what is measured.
    await page.evaluate(() => { window.benchGap = 0; });
    await page.waitForTimeout(5000);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    const metrics = Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
    const result = await page.evaluate(() => ({ gap: window.benchGap, wasm: window.benchMemory ? window.benchMemory.buffer.byteLength : 0 }));
    await context.close();
    return { gap: result.gap, wasm: result.wasm / 1048576, js: metrics.JSHeapUsedSize / 1048576 };
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = Object.fromEntries(Object.keys(sites).map((name) => [name, []]));
for (let i = 0; i < 5; ++i)
    for (const name of Object.keys(sites))
        results[name].push(await round(name));
for (const [name, rounds] of Object.entries(results)) {
    const m = (key) => median(rounds.map((r) => r[key]));
    console.log(`${name} (${sites[name]}): three costly pictures at the home screen: longest stall ${m("gap").toFixed(0)} ms, `
        + `wasm heap ${m("wasm").toFixed(0)} MB, JS heap ${m("js").toFixed(1)} MB (medians of 5)`);
}
await browser.close();
await promo.close();
for (const server of Object.values(servers))
    await server.close();
