// The page played with the keyboard and with one switch, on its own clock, never driven: real key presses walk
// home, menu 1 and the writing board with pauses between them, the ring drawn as the desktop draws it; with the
// grown-ups' scan step at one second the ring moves on its own while the page's loop sleeps between steps, on a
// phone held upright and after a turn to landscape, waits while the tab is hidden, and Space opens what it rings.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { output, headless, compareCanvas, assertClose, forEachBrowser } from "./harness.mjs";

const key = "starcount.Rapor0";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

forEachBrowser((shared) => {
    async function open(store, viewport = { width: 800, height: 480 }) {
        const page = await shared.newPage({ viewport, deviceScaleFactor: 1 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        if (store) {
            await page.evaluate(([k, v]) => localStorage.setItem(k, v), [key, JSON.stringify(store)]);
            await page.reload();
            await page.evaluate(() => window.starcount.firstFrameDrawn);
        }
        const state = (...fields) => page.evaluate((f) => window.starcount.state(...f), fields);
        const waitFor = async (condition, what, limit = 10000) => {
            const end = Date.now() + limit;
            let now = await state("focus", "focus_order", "pen_", "BoxArray");
            while (!condition(now) && Date.now() < end) {
                await sleep(40);
                now = await state("focus", "focus_order", "pen_", "BoxArray");
            }
            assert.ok(condition(now), `${what}: not reached; the page is at ${now.frame}, the ring on ${now.fields.focus}`);
            return now;
        };
        // Tab until the ring is on `name`; a round of the screen's places without it fails.
        const tabTo = async (name) => {
            const places = (await state("focus_order")).fields.focus_order.split(",");
            assert.ok(places.includes(name), `${name} is not among ${places}`);
            for (let i = 0; i <= places.length; ++i) {
                await page.keyboard.press("Tab");
                if ((await waitFor(() => true, "")).fields.focus === name)
                    return;
            }
            assert.fail(`the ring never came to ${name}`);
        };
        return { page, problems, state, waitFor, tabTo };
    }

    test("a key-only walk: the ring, menu 1, the writing board drawn with the arrows, and back", { timeout: 90_000 }, async () => {
        headless(`tick\nkey tab\nscreenshot ${path.join(output, "desktop-home-ring.png")}\n`, ["--ads", "none"]);
        const { page, problems, state, waitFor, tabTo } = await open();
        await waitFor((s) => s.frame === "Scene_MAin 1 EXitPanel", "home");
        assert.equal((await state("focus")).fields.focus, "-", "no ring before a key");
        await page.keyboard.press("Tab");
        await waitFor((s) => s.fields.focus === "button_x", "the ring on the first place, read right to left");
        await sleep(300);
        const result = await compareCanvas(page, "/__reference/desktop-home-ring.png");
        assertClose(assert, result, "the ring on the home screen");

        await tabTo("button_1");
        await page.keyboard.press("Enter");
        await waitFor((s) => s.frame === "Scene_MAin1 1 -", "menu 1 from Enter");
        await sleep(2500); // a child looks
        await tabTo("button_6");
        await page.keyboard.press(" ");
        await waitFor((s) => s.frame === "Scene_6 1 -", "the writing board from Space");
        await tabTo("pen_3");
        await page.keyboard.press("Enter");
        await waitFor((s) => s.fields.pen_ === "3", "the third pen");
        await tabTo("board");
        await page.keyboard.press("Enter");
        for (const arrow of ["ArrowRight", "ArrowRight", "ArrowDown"])
            await page.keyboard.press(arrow);
        await page.keyboard.press("Enter");
        const drawn = await waitFor((s) => s.fields.BoxArray === "Shape", "a stroke drawn with the keys");
        assert.equal(drawn.fields.focus, "board", "the arrows drew instead of moving the ring");
        await tabTo("button_back_6");
        await page.keyboard.press("Enter");
        await waitFor((s) => s.frame === "Scene_MAin1 1 -", "back on menu 1");
        // Shift+Tab goes backwards: from the first place to the last.
        const places = (await state("focus_order")).fields.focus_order.split(",");
        await tabTo(places[0]);
        await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        await page.keyboard.up("Shift");
        await waitFor((s) => s.fields.focus === places.at(-1), "Shift+Tab from the first place to the last");
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("the scan moves the ring on the page's clock, the loop sleeps between steps, and Space taps", { timeout: 90_000 }, async () => {
        const { page, problems, state, waitFor } = await open({ ArEn: "Arabic", Scan: "1" }, { width: 390, height: 844 });
        await waitFor((s) => s.frame === "Scene_MAin 1 EXitPanel" && s.fields.focus !== "-", "the ring on its own");
        const order = (await state("focus_order")).fields.focus_order.split(",");
        // Samples every 100 ms over 4.5 s: the ring steps about once a second, and in between the loop sleeps (a
        // loop that ran every display frame would turn at least 30 times a second).
        const seen = [];
        const start = await state("focus");
        const turns = await page.evaluate(() => window.starcount.framesRun);
        for (let samples = 0, end = Date.now() + 4500; Date.now() < end; await sleep(100)) {
            const focus = (await state("focus")).fields.focus;
            if (focus !== (seen.at(-1) ?? start.fields.focus))
                seen.push(focus);
            if (++samples === 20) {
                // Turned on its side in the middle of it all.
                if (page.setViewportSize)
                    await page.setViewportSize({ width: 844, height: 390 });
                else
                    await page.setViewport({ width: 844, height: 390 });
            }
        }
        const turned = await page.evaluate(() => window.starcount.framesRun) - turns;
        assert.ok(seen.length >= 3 && seen.length <= 6, `${seen.length} steps in 4.5 s: ${seen}`);
        let from = start.fields.focus;
        for (const focus of seen) {
            assert.equal(focus, order[(order.indexOf(from) + 1) % order.length], `the scan went from ${from} to ${focus}`);
            from = focus;
        }
        console.log(`${shared.name}: ${seen.length} steps of the scan in 4.5 s, the page's loop turned ${turned} times`);
        assert.ok(turned <= 60, `the page's loop turned ${turned} times in 4.5 s of scanning`);
        // Hidden for three seconds (Firefox: another tab in front; headless Chromium: the page frozen as Chrome
        // freezes a background tab): the scan waits, with no burst of steps for the time away, and goes on after.
        const { fields: { focus: before }, ticks: ticksBefore } = await state("focus");
        if (shared.name === "firefox") {
            const other = await shared.browser.newPage();
            await other.bringToFront();
            await sleep(300);
            assert.equal(await page.evaluate(() => document.visibilityState), "hidden", "the tab is not hidden");
            await sleep(3000);
            await page.bringToFront();
            await other.close();
        } else {
            const session = await page.context().newCDPSession(page);
            await session.send("Page.setWebLifecycleState", { state: "frozen" });
            await sleep(3000);
            await session.send("Page.setWebLifecycleState", { state: "active" });
            await session.detach();
        }
        const { fields: { focus: back }, ticks: ticksBack } = await state("focus");
        // Steps only as the game clock went on (a frozen page's timers may still run now and then), never a burst
        // for time that was not counted.
        const skipped = (order.indexOf(back) - order.indexOf(before) + order.length) % order.length;
        const counted = Math.floor((ticksBack - ticksBefore) / 30);
        console.log(`${shared.name}: hidden for 3 s, the clock counted ${ticksBack - ticksBefore} ticks and the ring went ${skipped} places on`);
        assert.ok(skipped <= 1 + counted, `the ring went ${skipped} places on while the page was hidden (${before} to ${back}), its clock ${ticksBack - ticksBefore} ticks`);
        await waitFor((s) => s.fields.focus !== back, "the scan going on after the page came back", 2500);
        // The switch, once the ring is on menu 1's button.
        await waitFor((s) => s.fields.focus === "button_1", "the ring on menu 1's button", 8000);
        await page.keyboard.press(" ");
        await waitFor((s) => s.frame === "Scene_MAin1 1 -", "menu 1 from the switch");
        await waitFor((s) => s.fields.focus !== "-", "the scan going on on menu 1", 3000);
        assert.deepEqual(problems, []);
        await page.close();
    });
});
