// The page's start as a person sees it: the first frame comes before the audio context and the sounds' decoding,
// which then finish by themselves, with no tap; and a canvas resized smaller than it was is painted whole (the frame
// buffer is kept, not cleared, between sizes).
import { test, before } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { output, headless, compareCanvas, assertClose, forEachBrowser } from "./harness.mjs";

// Put into the page before its own scripts: when each audio context is made and each decode is asked for.
function watchAudio() {
    window.__audio = { made: [], decodes: [] };
    const Original = globalThis.AudioContext;
    if (!Original)
        return;
    globalThis.AudioContext = class extends Original {
        constructor(...args) {
            super(...args);
            window.__audio.made.push(performance.now());
        }
        decodeAudioData(...args) {
            window.__audio.decodes.push(performance.now());
            return super.decodeAudioData(...args);
        }
    };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

forEachBrowser((shared) => {
    before(() => {
        headless(`tick\nscreenshot ${path.join(output, "desktop-home.png")}\n`);
    });

    test("the first frame comes first; the audio context and every sound's decoding follow by themselves", async () => {
        const page = await shared.newPage({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        await (page.addInitScript ? page.addInitScript(watchAudio) : page.evaluateOnNewDocument(watchAudio));
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        // Nobody taps: the decoding goes on in the background and ends with every sound's buffer there.
        let seen;
        for (const deadline = Date.now() + 15000; Date.now() < deadline; await sleep(100)) {
            seen = await page.evaluate(() => {
                const buffers = starcountPage.app.scAudio.buffers;
                return { firstFrame: performance.getEntriesByName("starcount:first-frame")[0].startTime, ...window.__audio,
                    sounds: buffers.length, decoded: buffers.filter(Boolean).length };
            });
            if (seen.sounds > 0 && seen.decoded === seen.sounds)
                break;
        }
        assert.ok(seen.sounds >= 50, `the page's audio knows ${seen.sounds} sounds`);
        assert.equal(seen.decoded, seen.sounds, "sounds left undecoded 15 s after the first frame");
        assert.equal(seen.made.length, 1, "one audio context");
        assert.ok(seen.made[0] > seen.firstFrame, "the audio context was made before the first frame");
        assert.ok(seen.decodes.length > 0 && seen.decodes[0] > seen.firstFrame, "a sound was decoded before the first frame");
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("a canvas made smaller than it was is painted whole", async () => {
        const page = await shared.newPage({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        // Through a size of another shape (letterboxed), to the stage's own, each drawn on the frame buffer the
        // first size left behind.
        for (const viewport of [{ width: 1000, height: 700 }, { width: 800, height: 480 }]) {
            await (page.setViewportSize ? page.setViewportSize(viewport) : page.setViewport(viewport));
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        }
        assert.equal(await page.evaluate(() => window.starcount.driver("tick")), "");
        const result = await compareCanvas(page, "/__reference/desktop-home.png");
        assertClose(assert, result, "home after shrinking");
        await page.close();
    });
});
