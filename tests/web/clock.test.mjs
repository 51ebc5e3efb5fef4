// The page's game clock as a person meets it, never driven: 30 ticks a second while something moves, on a tablet's
// canvas and, in Chromium, with the CPU slowed 4x (a budget tablet); a still screen runs no loop at all while its
// clock goes on; a hidden page stops its clock, its loop and its sound, and neither it nor a stopped renderer
// process replays the time it was away; the first tap's sound is played, not lost while the audio context starts,
// and a few seconds after the last sound the context rests.
import { test } from "node:test";
import assert from "node:assert/strict";
import { headless, forEachBrowser } from "./harness.mjs";

const home = "Scene_MAin 1 EXitPanel";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the page answers to an expression. Both libraries evaluate a test's code as if the person had just tapped
// (a user activation, which lets sound start); in Chromium the DevTools protocol's plain evaluation reads the page
// instead, so only real taps count. Puppeteer offers no such reading in Firefox.
async function reader(shared, page) {
    if (shared.name !== "chromium")
        return { activates: true, read: (expression) => page.evaluate(expression) };
    const session = await page.context().newCDPSession(page);
    const read = async (expression) => {
        const answer = await session.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
        if (answer.exceptionDetails)
            throw new Error(`${expression}: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
        return answer.result.value;
    };
    return { activates: false, read, session };
}

// Polls the expression until it is true.
async function until(read, what, expression, seconds = 20) {
    const deadline = Date.now() + seconds * 1000;
    while (!(await read(expression))) {
        if (Date.now() > deadline)
            throw new Error(`no ${what} after ${seconds} s (${expression})`);
        await sleep(50);
    }
}

// The game clock's ticks and the frames drawn a second, over `ms` of the page's own time.
function rates(read, ms) {
    return read(`(async () => {
        const t0 = performance.now(), ticks0 = window.starcount.ticks, frames0 = window.starcount.framesDrawn;
        await new Promise((resolve) => setTimeout(resolve, ${ms}));
        const seconds = (performance.now() - t0) / 1000;
        return { ticks: (window.starcount.ticks - ticks0) / seconds, frames: (window.starcount.framesDrawn - frames0) / seconds, from: [t0, ticks0], to: [performance.now(), window.starcount.ticks] };
    })()`);
}

const state = (read) => read("window.starcount.state()");
const ticks = (read) => read("window.starcount.ticks");
const looping = (read) => read("window.starcount.looping");

// Makes the page hidden or shown as a background tab is, for the page's own handlers.
function setHidden(read, hidden) {
    return read(`(() => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (${hidden} ? "hidden" : "visible") });
        document.dispatchEvent(new Event("visibilitychange"));
    })()`);
}

// Every buffer source the page starts, with the offset it starts from, recorded before the page's scripts run.
function recordSources(page) {
    const install = () => {
        window.__sourceStarts = [];
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (when, offset, ...rest) {
            window.__sourceStarts.push({ offset: offset || 0, duration: this.buffer ? this.buffer.duration : 0 });
            return start.call(this, when, offset, ...rest);
        };
    };
    return page.addInitScript ? page.addInitScript(install) : page.evaluateOnNewDocument(install);
}

async function openHome(shared, viewport, deviceScaleFactor) {
    const page = await shared.newPage({ viewport, deviceScaleFactor });
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    await recordSources(page);
    await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
    const { read, activates, session } = await reader(shared, page);
    await until(read, "home screen", `window.starcount.state()?.frame === "${home}"`);
    return { page, problems, read, activates, session };
}

forEachBrowser((shared) => {
    test("30 ticks a second while the leave panel moves on a tablet's canvas; a still home screen runs no loop", async () => {
        const { page, problems, read, session } = await openHome(shared, { width: 1280, height: 800 }, 2);
        // The home screen stands still: no loop, no frame, and the clock goes on all the same.
        await until(read, "the loop to stop on the still home screen", "!window.starcount.looping", 10);
        const still = await rates(read, 1500);
        console.log(`${shared.name} still home screen: ${still.ticks.toFixed(1)} ticks/s, ${still.frames.toFixed(1)} frames/s`);
        assert.equal(still.frames, 0);
        assert.ok(still.ticks > 28 && still.ticks < 32, `the still screen's clock ran at ${still.ticks} ticks/s (${JSON.stringify(still)})`);

        // The back key opens the leave panel: its boy waves and its hand points, drawn on the page's own loop.
        await page.keyboard.press("Escape");
        await until(read, "the loop to run for the panel", "window.starcount.looping");
        const moving = await rates(read, 3000);
        console.log(`${shared.name} leave panel at 2560x1600: ${moving.ticks.toFixed(1)} ticks/s, ${moving.frames.toFixed(1)} frames/s`);
        assert.ok(moving.ticks > 27 && moving.ticks < 32, `the game clock ran at ${moving.ticks} ticks/s`);
        assert.ok(moving.frames > 3, `only ${moving.frames} frames/s drawn`);

        if (shared.name === "chromium") {
            // A budget tablet: every tick still runs on time; frames are skipped instead.
            await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
            await sleep(500);
            const slow = await rates(read, 4000);
            await session.send("Emulation.setCPUThrottlingRate", { rate: 1 });
            console.log(`${shared.name} leave panel at 2560x1600, CPU 4x slower: ${slow.ticks.toFixed(1)} ticks/s, ${slow.frames.toFixed(1)} frames/s`);
            assert.ok(slow.ticks > 27 && slow.ticks < 32, `with the CPU 4x slower the game clock ran at ${slow.ticks} ticks/s`);
        }
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("the first tap's sound is played; a hidden page stops its clock, loop and sound and replays nothing", async () => {
        const { page, problems, read, activates, session } = await openHome(shared, { width: 800, height: 480 }, 1);
        const [button] = headless("tick\nobj Englsh_Num\n", ["--ads", "none"]).split("\n");
        const at = (key) => Number(button.match(new RegExp(`\\b${key}=(-?[0-9.]+)`))[1]);
        if (!activates)
            assert.equal((await state(read)).audio, "suspended");
        // The first tap (the numeral style's toggle, which clicks) resumes the context; its sound is heard, from
        // (about) its start.
        await page.mouse.click(at("x"), at("y"));
        await until(read, "the audio context to run", "window.starcount.state().audio === 'running'", 10);
        await until(read, "the first tap's sound to be played", "window.__sourceStarts.length > 0", 5);
        const first = await read("window.__sourceStarts[0]");
        assert.ok(first.offset < first.duration / 2, `the first tap's sound started ${first.offset} s into its ${first.duration} s`);
        assert.deepEqual((await state(read)).sounds, ["double_down_click"]);

        // The back key opens the leave panel, which moves.
        assert.equal((await state(read)).frame, home);
        await page.keyboard.press("Escape");
        await until(read, "the loop to run for the panel", "window.starcount.looping");

        // Hidden for three seconds: the clock stands, the loop stops, the sound is suspended.
        const before = await ticks(read);
        await setHidden(read, true);
        await until(read, "the audio context to be suspended", "window.starcount.state().audio === 'suspended'", 5);
        assert.equal(await looping(read), false);
        await sleep(3000);
        const hidden = await ticks(read);
        assert.ok(hidden - before <= 2, `${hidden - before} ticks ran while the page was hidden`);
        // Shown again: on from where it stood, with no burst for the time away.
        await setHidden(read, false);
        const shown = await rates(read, 1000);
        const after = await ticks(read);
        console.log(`${shared.name} hidden 3 s: ${hidden - before} ticks while hidden, ${after - hidden} in the second after, ${shown.ticks.toFixed(1)} ticks/s`);
        assert.ok(after - hidden < 45, `${after - hidden} ticks ran in the second after the page was shown`);
        assert.ok(shown.ticks > 27 && shown.ticks < 32, `${shown.ticks} ticks/s after the page was shown`);

        if (shared.name === "chromium") {
            // The page's process stopped (SIGSTOP, as a laptop lid or a system under pressure stops it) while the
            // panel moves, then continued.
            const cdp = await shared.browser.newBrowserCDPSession();
            const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
            const renderers = processInfo.filter((p) => p.type === "renderer").map((p) => p.id);
            assert.ok(renderers.length > 0, "no renderer process found");
            const stoppedAt = await ticks(read);
            for (const pid of renderers)
                process.kill(pid, "SIGSTOP");
            await sleep(3000);
            for (const pid of renderers)
                process.kill(pid, "SIGCONT");
            await sleep(300);
            const continued = await ticks(read);
            console.log(`${shared.name} stopped 3 s: ${continued - stoppedAt} ticks from the stop to 0.3 s after it`);
            assert.ok(continued - stoppedAt < 45, `${continued - stoppedAt} ticks: the stopped time was replayed`);
            const goes = await rates(read, 1000);
            assert.ok(goes.ticks > 27 && goes.ticks < 32, `${goes.ticks} ticks/s after the freeze`);
        }
        // With nothing played for a few seconds the context rests: a still page renders no silence.
        await until(read, "the audio context to rest", "window.starcount.state().audio === 'suspended'", 10);
        assert.deepEqual(problems, []);
        await page.close();
    });
});
