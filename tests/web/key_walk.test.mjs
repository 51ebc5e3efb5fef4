// Every screen of the page played with the keyboard only, on the page's own clock: the same walk as the real
// window's (tests/keys/walk.json), with real key presses; the page is only read (its frame line and fields), never
// driven. In Arabic, at the size of a 2560x1600 tablet, with the tab hidden for a moment in the middle of a lesson;
// and the ring's order in English on a phone held upright. The exit panel's "yes" ends the app.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { root, forEachBrowser } from "./harness.mjs";

const walkFile = JSON.parse(readFileSync(path.join(root, "tests/keys/walk.json"), "utf8"));
const storeKey = "starcount.Rapor0";
// The app's key names as the browser's keyboard names them.
const keys = { tab: "Tab", enter: "Enter", space: " ", left: "ArrowLeft", right: "ArrowRight", up: "ArrowUp", down: "ArrowDown", back: "Escape" };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const on = (place, focus) => new RegExp(`^(.*/)?(?:${place})$`).test(focus);

forEachBrowser((shared) => {
    async function open(store, viewport) {
        const page = await shared.newPage({ viewport, deviceScaleFactor: 1 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        // The app's end closes the window; the test notes it instead.
        const noteClose = () => { window.close = () => { window.__closed = true; }; };
        await (page.addInitScript ? page.addInitScript(noteClose) : page.evaluateOnNewDocument(noteClose));
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.evaluate(([k, v]) => localStorage.setItem(k, v), [storeKey, JSON.stringify(store)]);
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        return { page, problems };
    }

    async function hide(page, ms) {
        if (shared.name === "firefox") {
            const other = await shared.browser.newPage();
            await other.bringToFront();
            await sleep(ms);
            await page.bringToFront();
            await other.close();
        } else {
            const session = await page.context().newCDPSession(page);
            await session.send("Page.setWebLifecycleState", { state: "frozen" });
            await sleep(ms);
            await session.send("Page.setWebLifecycleState", { state: "active" });
            await session.detach();
        }
    }

    async function walk(page, name, { hideAt } = {}) {
        const state = async () => {
            const now = await page.evaluate((f) => window.starcount.state(...f), walkFile.fields);
            return { frame: now.frame, ...now.fields };
        };
        const press = (key) => page.keyboard.press(keys[key]);
        const tabTo = async (place) => {
            const end = Date.now() + 20000;
            for (;;) {
                let now = await state();
                if (on(place, now.focus))
                    return;
                const places = now.focus_order.split(",");
                if (places.some((p) => on(place, p))) {
                    for (let i = 0; i <= places.length; ++i) {
                        await press("tab");
                        now = await state();
                        if (on(place, now.focus))
                            return;
                    }
                }
                assert.ok(Date.now() < end, `the ring never came to ${place}; on ${now.focus} of ${now.focus_order} (${now.frame})`);
                await sleep(100);
            }
        };
        const steps = walkFile.walks[name].steps;
        for (const [index, step] of steps.entries()) {
            const what = `${name} step ${index + 1} ${JSON.stringify(step)}`;
            if (step.pause)
                await sleep(step.pause * 1000);
            if (index + 1 === hideAt)
                await hide(page, 3000);
            for (const key of step.keys ?? [])
                await press(key);
            if (step.tab)
                await tabTo(step.tab);
            if (step.press) {
                await tabTo(step.press);
                await press("enter");
            }
            for (let i = 0; i < (step.gate ?? 0); ++i) {
                const next = (await state()).gate_next_key;
                assert.notEqual(next, "-", `${what}: the gate asks for no key`);
                await tabTo(next);
                await press("enter");
            }
            if (step.ends) {
                const end = Date.now() + 5000;
                while (!(await page.evaluate(() => window.__closed === true)) && Date.now() < end)
                    await sleep(50);
                assert.ok(await page.evaluate(() => window.__closed === true), `${what}: the app did not end`);
                return;
            }
            const until = Object.entries(step.until ?? {});
            const end = Date.now() + 15000;
            let now = await state();
            while (!until.every(([field, value]) => new RegExp(`^(?:${value})$`).test(now[field] ?? "!"))) {
                assert.ok(Date.now() < end, `${what}: not reached; the page shows ${JSON.stringify(now)}`);
                await sleep(100);
                now = await state();
            }
        }
    }

    test("every screen with the keyboard only, in Arabic on a 2560x1600 tablet, the tab hidden during a lesson", { timeout: 90_000 }, async () => {
        const { page, problems } = await open(walkFile.walks.arabic.store, { width: 2560, height: 1600 });
        const lesson = walkFile.walks.arabic.steps.findIndex((s) => s.press === "G2") + 1;
        await walk(page, "arabic", { hideAt: lesson });
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("the ring reads left to right in English, on a phone held upright", { timeout: 30_000 }, async () => {
        const { page, problems } = await open(walkFile.walks.english.store, { width: 390, height: 844 });
        await walk(page, "english");
        assert.deepEqual(problems, []);
        await page.close();
    });
});
