// The web build in Debian's chromium: the page loads from a local server, draws the home screen after its first
// tick, and that frame matches the desktop's headless screenshot of the same tick.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { serve } from "./serve.mjs";
import { output, site, headless, launchChromium, compareCanvas, assertClose } from "./harness.mjs";

let server, browser;

before(async () => {
    mkdirSync(output, { recursive: true });
    headless(`tick\nscreenshot ${path.join(output, "desktop-home.png")}\n`);
    server = await serve({ "/": site, "/__reference/": output });
    browser = await launchChromium();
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
    await page.goto(`${server.url}/index.html?ads=none&seed=1`);
    assert.equal(await page.evaluate(() => window.starcount.driver("tick")), "");
    assert.equal(await page.evaluate(() => window.starcount.driver("frame")), "Scene_MAin 1 EXitPanel\n");
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    await page.screenshot({ path: path.join(output, "web-home.png") });
    const result = await compareCanvas(page, "/__reference/desktop-home.png");
    console.log(`home frame against the desktop: PSNR ${result.psnr?.toFixed(1)} dB, largest channel difference ${result.maxDifference}, ${(100 * result.differingShare).toFixed(3)}% of pixels off by more than 2`);
    assertClose(assert, result, "home");
    assert.deepEqual(problems, []);
    await page.close();
});
