// The web build in each browser: the page loads from a local server, draws the home screen after its first
// tick, and that frame matches the desktop's headless screenshot of the same tick.
import { test, before } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { output, headless, compareCanvas, assertClose, forEachBrowser } from "./harness.mjs";

forEachBrowser((shared) => {
    before(() => {
        headless(`tick\nscreenshot ${path.join(output, "desktop-home.png")}\n`);
    });

    test("the home screen in the browser matches the desktop's screenshot", async () => {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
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
});
