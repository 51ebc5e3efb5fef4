// The page's store in localStorage, which every tab of the site shares: a save writes this tab's change onto the
// value as another tab left it, and a value that cannot be read is never overwritten, even when localStorage is
// too full to keep a copy of it aside.
import { test } from "node:test";
import assert from "node:assert/strict";
import { forEachBrowser } from "./harness.mjs";

const key = "starcount.Rapor0";

forEachBrowser((shared) => {
    // The page with `prepare` run on its localStorage first, started afresh on it.
    async function openWith(prepare, arg) {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.evaluate(prepare, arg);
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.waitForFunction(() => window.starcount.ticks >= 3);
        return { page, problems };
    }
    // The home screen's numeral-style toggle, tapped as a person does; the tap's save has run once it has ticked.
    async function toggleStyle(page) {
        await page.mouse.click(400, 392);
        // (Polled in the page: playwright and puppeteer pass arguments to waitForFunction differently.)
        await page.evaluate(async () => {
            const after = window.starcount.ticks;
            while (window.starcount.ticks < after + 3)
                await new Promise((resolve) => setTimeout(resolve, 20));
        });
    }

    test("a change of another tab since this one loaded is kept", async () => {
        const { page, problems } = await openWith((key) => localStorage.setItem(key, JSON.stringify({ ArEn: "Arabic" })), key);
        // Another tab, loaded earlier or later, sets the volume meanwhile.
        await page.evaluate((key) => localStorage.setItem(key, JSON.stringify({ ArEn: "Arabic", volume: "3" })), key);
        await toggleStyle(page);
        assert.deepEqual(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), key)), { ArEn: "English", volume: "3" });
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("an unreadable value stays when localStorage is too full to keep it aside", async () => {
        const broken = "{" + "x".repeat(200);
        const { page, problems } = await openWith(({ key, broken }) => {
            localStorage.clear();
            localStorage.setItem(key, broken);
            // Filled to the last character: a copy of the broken value cannot be made.
            let chunk = "y".repeat(1 << 20), n = 0;
            while (chunk.length > 0) {
                try {
                    localStorage.setItem(`filler-${n++}`, chunk);
                } catch {
                    chunk = chunk.slice(0, chunk.length >> 1);
                }
            }
        }, { key, broken });
        await toggleStyle(page);
        const kept = await page.evaluate((key) => ({
            value: localStorage.getItem(key),
            aside: Object.keys(localStorage).filter((k) => k.startsWith(key + ".unreadable-")),
        }), key);
        assert.equal(kept.value, broken);
        assert.deepEqual(kept.aside, []);
        await page.evaluate(() => localStorage.clear());
        assert.deepEqual(problems, []);
        await page.close();
    });
});
