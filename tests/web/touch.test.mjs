// The page as a person uses it, on its own clock and its real services (WebAudio included), never driven: real
// touch taps walk home → menu 1 → the number board → the lesson of 3 and count one of its pictures. The audio
// context waits, suspended, for the first tap and runs after it; the picture's number voice starts. Where to tap
// and what each tap leads to come from the desktop's headless driver.
import { test } from "node:test";
import assert from "node:assert/strict";
import { headless, forEachBrowser } from "./harness.mjs";

// The content's stage, in logical units (the driver's screenshots are this size).
const stageSize = { width: 800, height: 480 };

// The walk: each tap's target, and the driver lines that wait, headless, for what it leads to. The lesson of 3
// counts the pictures of its counting clip (Symbol108_326) once the clip stops on its arming frame, 22; the
// page's walk waits as many ticks after the lesson's frame as the headless one took.
const countingClip = "Symbol108_326";
const armingFrame = 22;
const armingTicksAtMost = 150;
const walk = [
    { name: "home → menu 1", target: "button_1", wait: ["tick"] },
    { name: "menu 1 → the number board", target: "button_1", wait: ["until frame = Scene_1 1 THE_Main_NUMBERS"] },
    { name: "the board → the lesson of 3", target: "Arabic_Board/Number_3", wait: ["until frame = Scene_1 121 NUMBER_3"], arms: true },
    { name: "a picture of the lesson", target: `${countingClip}/G1`, wait: [] },
];

// An `obj` line's transform: position, scale and rotation (degrees) in its parent.
function transformOf(line) {
    const value = (key) => Number(line.match(new RegExp(`\\b${key}=(-?[0-9.]+)`))[1]);
    return { x: value("x"), y: value("y"), scaleX: value("scaleX"), scaleY: value("scaleY"), rotation: value("rotation") * Math.PI / 180 };
}

// A path's registration point on the stage: the `obj` lines of its prefixes, outermost (a child of the root) first.
function stagePoint(lines) {
    let point = { x: 0, y: 0 };
    for (const t of lines.map(transformOf).reverse()) {
        const x = point.x * t.scaleX, y = point.y * t.scaleY;
        point = { x: t.x + x * Math.cos(t.rotation) - y * Math.sin(t.rotation), y: t.y + x * Math.sin(t.rotation) + y * Math.cos(t.rotation) };
    }
    return point;
}

// Asks the headless driver, on its way through the walk, for each step's stage point (asked just before its tap),
// the frame line the step leads to and the count of pictures then, and for how many ticks after the lesson's
// frame its counting clip takes to arm its pictures.
function planWalk() {
    const prefixes = (target) => target.split("/").map((_, i, names) => names.slice(0, i + 1).join("/"));
    const lines = ["tick"];
    for (const step of walk) {
        lines.push(...prefixes(step.target).map((p) => `obj ${p}`), `tap ${step.target}`, ...step.wait, "frame", "get Count_the_shapes");
        if (step.arms)
            for (let i = 0; i < armingTicksAtMost; ++i)
                lines.push(`obj ${countingClip}`, "tick");
    }
    const printed = headless(lines.join("\n") + "\n", ["--ads", "none"]).split("\n");
    let armingTicks = -1;
    const steps = walk.map((step) => {
        const at = stagePoint(printed.splice(0, prefixes(step.target).length));
        const [frame, count] = printed.splice(0, 2);
        if (step.arms)
            armingTicks = printed.splice(0, armingTicksAtMost).findIndex((l) => l.endsWith(` frame=${armingFrame}`));
        return { ...step, at, frame, count };
    });
    assert.ok(armingTicks >= 0, `headless: ${countingClip} did not reach its frame ${armingFrame}`);
    assert.equal(steps.at(-1).count, "1", `headless: the picture's tap did not count it (${printed.join(" / ")})`);
    return { steps, armingTicks };
}

forEachBrowser((shared) => {
    // Both libraries evaluate a test's code as if the person had just tapped (a user activation), which would let
    // the page's sound start without any tap. In Chromium the test reads the page through the DevTools protocol's
    // plain evaluation instead, so only the real taps count; WebDriver BiDi has that too, but puppeteer does not
    // offer it, so in Firefox the audio's state before the first tap is not checked.
    const activatesByReading = shared.name !== "chromium";
    async function reader(page) {
        if (activatesByReading)
            return (expression) => page.evaluate(expression);
        const session = await page.context().newCDPSession(page);
        return async (expression) => {
            const answer = await session.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
            if (answer.exceptionDetails)
                throw new Error(`${expression}: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
            return answer.result.value;
        };
    }

    // Polled in the page: the state (with `fields`) once `condition` (an expression of `state`) holds.
    async function waitForState(read, condition, fields, what) {
        const state = await read(`(async () => {
            let state = null;
            for (let i = 0; i < 500; ++i) {
                state = window.starcount.state(...${JSON.stringify(fields)});
                if (${condition})
                    return { ...state, met: true };
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
            return state;
        })()`);
        assert.ok(state.met, `${what}: not reached; the page is at ${state.frame}, its audio ${state.audio}`);
        return state;
    }

    test("real taps walk home → menu 1 → a lesson and count a picture, with sound after the first tap", async () => {
        const { steps, armingTicks } = planWalk();
        // A window of another shape than the stage, at a device pixel ratio of 2: the taps cross the letterbox.
        const page = await shared.newPage({ viewport: { width: 1000, height: 700 }, deviceScaleFactor: 2, hasTouch: true });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
        const read = await reader(page);
        await read("window.starcount.firstFrameDrawn.then(() => true)");
        const home = await waitForState(read, "state.frame === 'Scene_MAin 1 EXitPanel'", [], "home");
        if (!activatesByReading)
            assert.equal(home.audio, "suspended", "the audio runs before any tap");
        const box = await read(`(() => {
            const r = document.getElementById("stage").getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width, height: r.height };
        })()`);
        const scale = Math.min(box.width / stageSize.width, box.height / stageSize.height);
        const onCanvas = ({ x, y }) => ({
            x: box.left + (box.width - stageSize.width * scale) / 2 + x * scale,
            y: box.top + (box.height - stageSize.height * scale) / 2 + y * scale,
        });
        // Headless Firefox refuses synthesized touches through WebDriver BiDi (NS_ERROR_ILLEGAL_VALUE): there
        // the tap is the mouse's, the same pointer events.
        const tap = ({ x, y }) => shared.name === "firefox" ? page.mouse.click(x, y) : page.touchscreen.tap(x, y);

        for (const [i, step] of steps.entries()) {
            const before = await read(`window.starcount.state("Count_the_shapes")`);
            await tap(onCanvas(step.at));
            if (i < steps.length - 1) {
                await waitForState(read, `state.frame === ${JSON.stringify(step.frame)}`, [], step.name);
                // The context's resume() settles a moment after the tap.
                await waitForState(read, "state.audio === 'running'", [], `after the tap of ${step.name}, the audio`);
                if (step.arms) {
                    // The page's ticks go on by themselves; the lesson's frame was reached at the latest now.
                    await read(`(async () => {
                        const armed = window.starcount.ticks + ${armingTicks};
                        while (window.starcount.ticks < armed)
                            await new Promise((resolve) => setTimeout(resolve, 20));
                    })()`);
                }
                continue;
            }
            assert.equal(before.fields.Count_the_shapes, "0");
            const counted = await waitForState(read, "state.fields.Count_the_shapes === '1'", ["Count_the_shapes"], step.name);
            assert.equal(counted.frame, step.frame);
            assert.ok(counted.sounds.slice(before.sounds.length).includes("_1"), `the number voice did not start: ${counted.sounds.join(" ")}`);
        }
        assert.deepEqual(problems, []);
        await page.close();
    });

    // The page at the stage's own size with the grown-ups' gate off, on its home screen: a reader of its state and
    // mouse clicks at stage points.
    async function openHome() {
        const page = await shared.newPage({ viewport: { width: stageSize.width, height: stageSize.height } });
        await page.goto(`${shared.server.url}/index.html?ads=none&gate=off&seed=1`);
        const read = await reader(page);
        await read("window.starcount.firstFrameDrawn.then(() => true)");
        await waitForState(read, "state.frame === 'Scene_MAin 1 EXitPanel'", [], "home");
        const box = await read(`(() => {
            const r = document.getElementById("stage").getBoundingClientRect();
            return { left: r.left, top: r.top, width: r.width / ${stageSize.width}, height: r.height / ${stageSize.height} };
        })()`);
        const tap = ({ x, y }) => page.mouse.click(box.left + x * box.width, box.top + y * box.height);
        return { page, read, tap };
    }

    // The grown-ups' settings reach the page's own audio: each tap in the settings starts its click at the
    // loudness the new settings give (the volume down twice, the sound effects off and on again), as headless.
    test("the grown-ups' volume and sound-effects switches set the loudness the page's sounds start at", async () => {
        const panel = "grownUpsSettings";
        const taps = ["set_volume_down", "set_volume_down", "set_effects", "set_effects"];
        const lines = ["tick", "obj button_settings", "tap button_settings", `obj ${panel}`];
        for (const name of taps)
            lines.push(`obj ${panel}/${name}`, `tap ${panel}/${name}`, "soundlevels");
        const printed = headless(lines.join("\n") + "\n", ["--ads", "none", "--gate", "off"]).split("\n");
        const gear = stagePoint([printed[0]]);
        const steps = taps.map((name, i) => {
            const [obj, levels] = printed.slice(2 + 2 * i, 4 + 2 * i);
            const level = levels.match(/^double_down_click=([0-9.]+)$/);
            assert.ok(level, `headless: the tap of ${name} started no click alone (${levels})`);
            return { name, at: stagePoint([obj, printed[1]]), gain: Number(level[1]) };
        });
        assert.deepEqual(steps.map((s) => s.gain), [0.9, 0.8, 0, 0.8], "headless: the settings' levels");

        const { page, read, tap } = await openHome();
        await tap(gear);
        await waitForState(read, "state.fields.settings_showing === 'true'", ["settings_showing"], "the settings");
        for (const step of steps) {
            const before = (await read("window.starcount.state()")).gains.length;
            await tap(step.at);
            const after = await waitForState(read, `state.gains.length > ${before}`, [], `the click of ${step.name}`);
            assert.equal(after.sounds.at(-1), "double_down_click");
            assert.ok(Math.abs(after.gains.at(-1) - step.gain) < 1e-9, `${step.name}: the click started at ${after.gains.at(-1)}, not ${step.gain}`);
        }
        await page.close();
    });

    // A link out of the app opens in the browser: the leave panel's developer page, tapped, opens a new page of
    // the browser at that address (with the grown-ups' gate off, at the first tap), as the headless driver opens it.
    test("a tap on a link of the leave panel opens its address in a new page of the browser", async () => {
        const lines = ["tick 3", "obj button_x", "tap button_x", "tick 10", "obj ExitClipe", "obj ExitClipe/ourApps1", "tap ExitClipe/ourApps1", "opened"];
        const printed = headless(lines.join("\n") + "\n", ["--ads", "none", "--gate", "off"]).split("\n");
        const leave = stagePoint([printed[0]]);
        const link = stagePoint([printed[2], printed[1]]);
        const address = printed[3];
        assert.match(address, /^https:\/\//, "headless: the link opened nothing");

        const { page, read, tap } = await openHome();
        // Every address the page hands to the browser, and the browser's own new page.
        await read(`(() => {
            window.opened = [];
            const open = window.open;
            window.open = (...args) => { window.opened.push(String(args[0])); return open.apply(window, args); };
            return true;
        })()`);
        const popup = shared.name === "chromium"
            ? page.context().waitForEvent("page", { timeout: 10000 }).then(() => true)
            : page.browserContext().waitForTarget((t) => t.type() === "page" && t.url() !== page.url(), { timeout: 10000 }).then(() => true);
        await tap(leave);
        await waitForState(read, "state.frame === 'Scene_MAin 1 EXitPanel'", [], "the leave panel");
        await read(`new Promise((resolve) => { const at = window.starcount.ticks + 10; const wait = () => window.starcount.ticks >= at ? resolve(true) : setTimeout(wait, 20); wait(); })`);
        await tap(link);
        const opened = await read(`(async () => {
            for (let i = 0; i < 250 && window.opened.length === 0; ++i)
                await new Promise((resolve) => setTimeout(resolve, 20));
            return window.opened;
        })()`);
        assert.deepEqual(opened, [address]);
        assert.equal(await popup, true, "the browser opened no new page");
        await page.close();
    });
});
