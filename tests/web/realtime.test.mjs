// The page used as a child uses it, on its own clock, never driven: real taps through the page walk home, both
// menus and an activity of each, with pauses of seconds between them; the tab is hidden for seconds and shown
// again (Firefox: another tab in front; headless Chromium keeps every tab visible, so there the page is frozen as
// Chrome freezes a background tab); the audio context is suspended behind the page's back and the next tap
// resumes it; random taps with random pauses on the colouring screen. Throughout, the page's clock goes on, every
// tap is answered, and nothing is reported on the console.
import { test } from "node:test";
import assert from "node:assert/strict";
import { headless, forEachBrowser } from "./harness.mjs";

const stageSize = { width: 800, height: 480 };
// Longer than any of the app's own idle timers (the click's sound, a screen's entry): a child looks a while.
const longPause = 4500;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Each step: the button it taps (a child of the root), and what the frame then is, from the headless driver.
const walk = [
    { tap: "button_1", name: "home → menu 1", pause: longPause },
    { tap: "button_1", name: "menu 1 → the number board", wait: "until frame = Scene_1 1 THE_Main_NUMBERS", pause: 1200 },
    { tap: "button_back", name: "the board → menu 1", pause: longPause },
    { tap: "button_back", name: "menu 1 → home", pause: 800 },
    { tap: "button_2", name: "home → menu 2", pause: 1500 },
    { tap: "button_4", name: "menu 2 → its fourth activity", pause: longPause },
    { tap: "button_back_4", name: "back to menu 2", pause: 600 },
    { tap: "button_back", name: "menu 2 → home", pause: 600 },
    { tap: "button_1", name: "home → menu 1 again", pause: 900 },
    { tap: "button_6", name: "menu 1 → the colouring", pause: 900, random: true },
    { tap: "button_back_6", name: "the colouring → menu 1", pause: 600 },
];

function planWalk() {
    const lines = ["tick"];
    for (const step of walk)
        lines.push(`obj ${step.tap}`, `tap ${step.tap}`, step.wait ?? "tick", "frame");
    const printed = headless(lines.join("\n") + "\n", ["--ads", "none"]).split("\n");
    return walk.map((step, i) => {
        const [obj, frame] = printed.slice(2 * i, 2 * i + 2);
        const m = obj?.match(/ x=(-?[0-9.]+) y=(-?[0-9.]+) /);
        assert.ok(m, `headless: no position of ${step.tap}: ${obj}`);
        return { ...step, at: { x: Number(m[1]), y: Number(m[2]) }, frame };
    });
}

forEachBrowser((shared) => {
    test("real taps, real pauses, a hidden tab and a suspended audio context: the page goes on", { timeout: 180_000 }, async () => {
        const steps = planWalk();
        const page = await shared.newPage({ viewport: { width: 1000, height: 700 } });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        // The page's audio context, kept where the test can suspend it as a browser does.
        const keepContexts = () => {
            const Original = globalThis.AudioContext;
            if (Original)
                globalThis.AudioContext = class extends Original {
                    constructor(...args) { super(...args); (globalThis.__contexts ??= []).push(this); }
                };
        };
        if (shared.name === "chromium")
            await page.addInitScript(keepContexts);
        else
            await page.evaluateOnNewDocument(keepContexts);
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        const state = () => page.evaluate(() => ({ ...window.starcount.state(), ticks: window.starcount.ticks }));
        const waitFor = async (condition, what, limit = 10000) => {
            const end = Date.now() + limit;
            let now = await state();
            while (!condition(now) && Date.now() < end) {
                await sleep(50);
                now = await state();
            }
            assert.ok(condition(now), `${what}: not reached; the page is at ${now.frame}, its audio ${now.audio}`);
            return now;
        };
        await waitFor((s) => s.frame === "Scene_MAin 1 EXitPanel", "home");
        const box = await page.evaluate(() => {
            const r = document.getElementById("stage").getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
        });
        const scale = Math.min(box.width / stageSize.width, box.height / stageSize.height);
        const onCanvas = ({ x, y }) => ({
            x: box.left + (box.width - stageSize.width * scale) / 2 + x * scale,
            y: box.top + (box.height - stageSize.height * scale) / 2 + y * scale,
        });
        const tap = async (point) => { const { x, y } = onCanvas(point); await page.mouse.click(x, y); };
        // The page's clock runs by itself: over a pause of `ms`, about 30 ticks a second.
        const pauseAndCheckClock = async (ms, what) => {
            const before = await state();
            await sleep(ms);
            const after = await state();
            assert.ok(after.ticks - before.ticks >= ms / 1000 * 30 * 0.5, `${what}: the clock stood still (${before.ticks} → ${after.ticks} ticks in ${ms} ms)`);
        };

        await sleep(longPause); // a look at the home screen first
        for (const [i, step] of steps.entries()) {
            await tap(step.at);
            await waitFor((s) => s.frame === step.frame, step.name);
            await waitFor((s) => s.audio === "running", `after the tap of ${step.name}, the audio`);
            if (i === 2) {
                // The tab hidden for longer than a long pause, then shown again; the next tap is answered.
                if (shared.name === "firefox") {
                    const other = await shared.browser.newPage();
                    await other.bringToFront();
                    await sleep(300);
                    assert.equal(await page.evaluate(() => document.visibilityState), "hidden", "the tab is not hidden");
                    await sleep(longPause);
                    await page.bringToFront();
                    await other.close();
                    assert.equal(await page.evaluate(() => document.visibilityState), "visible");
                } else {
                    const session = await page.context().newCDPSession(page);
                    await session.send("Page.setWebLifecycleState", { state: "frozen" });
                    await sleep(longPause);
                    await session.send("Page.setWebLifecycleState", { state: "active" });
                    await session.detach();
                }
                await pauseAndCheckClock(1000, "after the tab came back");
            }
            if (i === 5) {
                // The browser suspends the audio context behind the page's back (another app took the sound, a
                // tab's audio cut); the page's next tap resumes it, and the taps go on being answered.
                const suspended = await page.evaluate(async () => {
                    for (const context of globalThis.__contexts ?? [])
                        await context.suspend();
                    return (globalThis.__contexts ?? []).length;
                });
                assert.ok(suspended > 0, "the page made no audio context");
                await waitFor((s) => s.audio === "suspended", "the suspended context");
                await pauseAndCheckClock(longPause, "with the audio suspended");
            }
            if (step.random) {
                // A child's random taps on the colouring, away from its back button, with random pauses.
                const back = steps[i + 1].at;
                for (let n = 0; n < 12; ++n) {
                    let point;
                    do
                        point = { x: 5 + Math.random() * 790, y: 5 + Math.random() * 470 };
                    while (Math.abs(point.x - back.x) < 70 && Math.abs(point.y - back.y) < 70);
                    await tap(point);
                    await sleep(n === 6 ? longPause : 50 + Math.random() * 1000);
                }
                await waitFor((s) => s.frame.startsWith("Scene_6 "), "the colouring after the random taps");
            }
            await pauseAndCheckClock(step.pause, `after ${step.name}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
    });
});
