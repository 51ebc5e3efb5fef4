// Promotion pictures from a server that are within every limit and still costly (4096 x 4096, progressive, twelve
// scans): the page decodes them in a worker of its own, scaled to the size the panel shows them at, so its own
// thread never decodes them; and a screen left while its pictures wait drops their decodes, so flipping between
// the screens with panels does not pile decodes up.
import { test, before } from "node:test";
import assert from "node:assert/strict";
import { statSync } from "node:fs";
import path from "node:path";
import { serve } from "./serve.mjs";
import { forEachBrowser } from "./harness.mjs";
import { makeCostlyPictures } from "./costly.mjs";

// Before the page's own scripts: counts the workers the page makes, the pictures it hands them and their answers.
function countWorkers() {
    const Original = window.Worker;
    const counts = { made: 0, sent: 0, answered: 0 };
    window.pictureWorkers = counts;
    window.Worker = class extends Original {
        constructor(...args) {
            super(...args);
            ++counts.made;
            this.addEventListener("message", () => ++counts.answered);
        }
        postMessage(...args) {
            ++counts.sent;
            return super.postMessage(...args);
        }
    };
}

let folder;
before(() => { folder = makeCostlyPictures(); });

forEachBrowser((shared) => {
    async function openPage(promoUrl) {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await (page.addInitScript ? page.addInitScript(countWorkers) : page.evaluateOnNewDocument(countWorkers));
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1&gate=off&promo-base=${encodeURIComponent(promoUrl)}`);
        return { page, problems };
    }

    // Ticks (with the page's event loop let run between them, so that fetches and the worker answer) until the
    // panel shows its three pictures; then what the driver says of the first.
    const untilPictures = (page) => page.evaluate(async () => {
        const ask = (line) => window.starcount.driver(line);
        for (let i = 0; i < 1500; ++i) {
            await ask("tick");
            let shown = 0;
            for (const n of [1, 2, 3])
                if (await ask(`exists ExitClipe/image${n}Ax`) === "true\n" && await ask(`class ExitClipe/image${n}Ax`) === "Bitmap\n")
                    ++shown;
            if (shown === 3)
                return { first: await ask("obj ExitClipe/image1Ax"), info: await ask("text ExitClipe/infoBox") };
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
        return { first: "not arrived", info: await ask("text ExitClipe/infoBox") };
    });

    test("costly pictures are decoded in a worker, at the size they are shown", async () => {
        const promo = await serve({ "/": folder }, { cors: true });
        try {
            const { page, problems } = await openPage(promo.url);
            const { first, info } = await untilPictures(page);
            // The slot is 96 points wide: a picture decoded at its full 4096 pixels (or the desktop's 2048) would be
            // placed at a scale of 96/4096 (or 96/2048); at the 512 pixels it is shown at, 96/512 = 0.1875.
            assert.match(first, /scaleX=0\.188 /, `the first picture: ${first} (${info})`);
            const counts = await page.evaluate(() => window.pictureWorkers);
            assert.equal(counts.sent, 3, "one decode in the worker for each picture");
            assert.equal(counts.answered, 3);
            assert.deepEqual(problems, []);
            await page.close();
        } finally {
            await promo.close();
        }
    });

    test("a screen left while its pictures wait drops their decodes", async () => {
        const promo = await serve({ "/": folder }, { cors: true });
        try {
            const { page, problems } = await openPage(promo.url);
            // Home and menu 2 in turn, each left as soon as its pictures are in and waiting for the decoder.
            const entries = 24;
            const smallestKb = Math.min(...[1, 2, 3].map((n) => Math.floor(statSync(path.join(folder, "drive", `${n}.jpg`)).size / 1024)));
            assert.equal(await page.evaluate(async ({ entries, smallestKb }) => {
                const ask = (line) => window.starcount.driver(line);
                // The panel's line of progress names the bytes of the newest report: the whole picture at the end.
                const inFull = async () => {
                    const m = (await ask("text ExitClipe/infoBox")).match(/Loading: (\d+) KB/);
                    return m !== null && Number(m[1]) >= smallestKb;
                };
                let printed = await ask("tick");
                for (let i = 0; i < entries; ++i) {
                    printed += await ask(i % 2 ? "tap button_back" : "tap button_2");
                    for (let k = 0; k < 500 && !(await inFull()); ++k) {
                        printed += await ask("tick");
                        await new Promise((resolve) => setTimeout(resolve, 5));
                    }
                    // The poll that hands the bytes of the last picture on.
                    printed += await ask("tick");
                }
                return printed;
            }, { entries, smallestKb }), "");
            const { first, info } = await untilPictures(page);
            assert.match(first, /scaleX=0\.188 /, `the last entry's pictures: ${first} (${info})`);
            const counts = await page.evaluate(() => window.pictureWorkers);
            console.log(`${shared.name}: ${counts.sent} of ${(entries + 1) * 3} pictures asked for reached the worker`);
            // One decode at a time, each about as long as an entry lasts (Firefox) or longer (Chromium): of the 75
            // pictures whose bytes came, three an entry, those dropped while they waited never reach the worker.
            assert.ok(counts.sent < (entries + 1) * 2, `${counts.sent} of ${(entries + 1) * 3} pictures were decoded`);
            assert.deepEqual(problems, []);
            await page.close();
        } finally {
            await promo.close();
        }
    });
});
