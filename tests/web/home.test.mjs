// The web build in Debian's chromium: the page loads offline from a local server, draws the home screen after
// its first tick, and that frame matches the desktop's headless screenshot of the same tick.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve, findBrowser } from "./serve.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.STARCOUNT_SITE || path.join(root, "build-web/site");
const desktop = process.env.STARCOUNT_DESKTOP || path.join(root, "build/app/starcount");
const output = path.join(root, "build-web/test-output");

// How close the browser's frame must be to the desktop's: the same cairo drawing code on another build of the
// libraries and another compiler may differ in antialiasing rounding. Measured on the home screen here: pixel
// for pixel identical. The limits leave room for rounding and still catch any real drawing difference.
const tolerance = { minPsnr: 45, maxChannelDifference: 12, maxShareOfDifferingPixels: 0.002 };

let server, browser;

before(async () => {
    mkdirSync(output, { recursive: true });
    execFileSync(desktop, ["--headless"], { input: `tick\nscreenshot ${path.join(output, "desktop-home.png")}\n` });
    server = await serve({ "/": site, "/__reference/": output });
    const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
    browser = await chromium.launch({ executablePath: findBrowser("chromium"), args, headless: true });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

test("the home screen in the browser matches the desktop's screenshot", async () => {
    const page = await browser.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
    await page.goto(`${server.url}/index.html?ads=none&seed=1&clock=paused`);
    await page.evaluate(() => window.starcount.ready);
    await page.evaluate(() => { window.starcount.tick(1); return window.starcount.firstFrameDrawn; });
    await page.screenshot({ path: path.join(output, "web-home.png") });

    const result = await page.evaluate(async () => {
        const canvas = document.getElementById("stage");
        const frame = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        const reference = new Image();
        reference.src = "/__reference/desktop-home.png";
        await reference.decode();
        const scratch = new OffscreenCanvas(reference.width, reference.height).getContext("2d");
        scratch.drawImage(reference, 0, 0);
        const expected = scratch.getImageData(0, 0, reference.width, reference.height);
        if (frame.width !== expected.width || frame.height !== expected.height)
            return { size: [frame.width, frame.height, expected.width, expected.height] };
        let squares = 0, maxDifference = 0, differing = 0;
        for (let i = 0; i < frame.data.length; i += 4) {
            let pixelDifference = 0;
            for (let c = 0; c < 3; ++c) {
                const d = Math.abs(frame.data[i + c] - expected.data[i + c]);
                squares += d * d;
                pixelDifference = Math.max(pixelDifference, d);
            }
            maxDifference = Math.max(maxDifference, pixelDifference);
            if (pixelDifference > 2)
                ++differing;
        }
        const pixels = frame.width * frame.height;
        const mse = squares / (pixels * 3);
        return { psnr: mse === 0 ? Infinity : 10 * Math.log10(255 * 255 / mse), maxDifference, differingShare: differing / pixels };
    });
    console.log(`home frame against the desktop: PSNR ${result.psnr?.toFixed(1)} dB, largest channel difference ${result.maxDifference}, ${(100 * result.differingShare).toFixed(3)}% of pixels off by more than 2`);
    assert.equal(result.size, undefined, "the canvas and the desktop screenshot differ in size");
    assert.ok(result.psnr >= tolerance.minPsnr, `PSNR ${result.psnr} dB is below ${tolerance.minPsnr}`);
    assert.ok(result.maxDifference <= tolerance.maxChannelDifference, `a channel differs by ${result.maxDifference}`);
    assert.ok(result.differingShare <= tolerance.maxShareOfDifferingPixels, `${result.differingShare} of the pixels differ`);
    assert.deepEqual(problems, []);
    await page.close();
});
