// The real page on its own clock, as a person uses it (never driven): real pointer taps lead to each busy screen,
// then the page runs for a few seconds while every animation frame is timed. Run by hand after the web build and
// the desktop build (the desktop's headless driver says where each tap lands):
//
//   node tests/web/bench/page_frames.mjs [--site DIR] [--browsers chromium,firefox] [--ratios 1,2,3]
//       [--throttle 1,4] [--screens praise_stars,...|none] [--seconds 3] [--resizes 1000] [--idle yes|no]
//       [--json FILE] [--shots DIR] [--profile DIR]
//
// (--shots: a screenshot of each screen as its busy stretch ends, to see that the walk reached it. --profile: Chromium's
// CPU profile of each busy stretch, to open in DevTools; link the wasm with --profiling-funcs to see its functions.)
//
// For each browser, device pixel ratio (a 1280 x 800 CSS px tablet viewport) and CPU slow-down (Chromium's
// DevTools throttling; Firefox has none, so only 1x): frames drawn a second, the 95th percentile and the largest
// frame time (the page's whole animation-frame callback: ticks, drawing and the copy to the canvas), ticks a
// second, tap-to-paint (from the pointerup of the tap that starts the busy stretch to the end of the first frame
// that drew after it) and the wasm memory then; then the idle CPU of all the browser's processes on a still home screen, the wasm memory,
// and the wasm memory over a run of resizes. Nothing is asserted.
import { readFileSync, writeFileSync } from "node:fs";
import { readdirSync } from "node:fs";
import path from "node:path";
import { parseArgs } from "node:util";
import { browsers, findProgram, headless, site as defaultSite } from "../harness.mjs";
import { serve } from "../serve.mjs";

const { values: options } = parseArgs({ options: {
    site: { type: "string", default: defaultSite },
    browsers: { type: "string", default: "chromium,firefox" },
    ratios: { type: "string", default: "1,2,3" },
    throttle: { type: "string", default: "1,4" },
    screens: { type: "string", default: "" },
    seconds: { type: "string", default: "3" },
    resizes: { type: "string", default: "1000" },
    json: { type: "string", default: "" },
    shots: { type: "string", default: "" },
    idle: { type: "string", default: "yes" },
    profile: { type: "string", default: "" },
} });
const list = (text) => text.split(",").filter(Boolean);
const viewport = { width: 1280, height: 800 };
const stageSize = { width: 800, height: 480 };
const seconds = Number(options.seconds);

// A walk is a list of steps: { tap: TARGET } (a path of names, "@Class" for the newest object of a class added by
// code, or "x,y" on the stage), { frame: "Scene_1 121 NUMBER_3" } (wait for that frame line), { ticks: N } (wait as
// long as N ticks take), { sounds: REGEX } (wait until a sound the page started matches). The last tap starts the
// busy stretch that is measured.
const toBoard = [{ ticks: 10 }, { tap: "button_1" }, { ticks: 10 }, { tap: "button_1" }, { frame: "Scene_1 1 THE_Main_NUMBERS" }, { ticks: 10 }];
const toPraise = [{ ticks: 10 }, { tap: "button_2" }, { ticks: 10 }, { tap: "button_2" }, { ticks: 10 }, { tap: "Answer" }, { tap: "400,246" }];
const toLesson = [...toBoard, { tap: "Arabic_Board/Number_3" }, { frame: "Scene_1 121 NUMBER_3" }, { ticks: 150 },
    { tap: "Symbol108_326/G1" }, { ticks: 45 }, { tap: "Symbol108_326/G2" }, { ticks: 45 }, { tap: "Symbol108_326/G3" }, { ticks: 150 }];
const screens = {
    praise_stars: toPraise,
    sticker_glide: [...toPraise, { ticks: 150 }, { tap: "@Gift" }],
    exit_panel: [{ ticks: 10 }, { tap: "button_x" }],
    rocket_flight: [{ ticks: 10 }, { tap: "button_1" }, { ticks: 10 }, { tap: "button_9" }, { ticks: 10 }, { tap: "Answer" }],
    colouring_sparkles: [...toLesson, { tap: "@Gift" }, { ticks: 90 }, { tap: "palette_9" }, { ticks: 20 }, { tap: "Colo_Book/R4" }],
    board_to_lesson: [...toBoard, { tap: "Arabic_Board/Number_3" }],
};

// An `obj` line's transform, and a path's registration point on the stage from the `obj` lines of its prefixes.
function transformOf(line) {
    const value = (key) => Number(line.match(new RegExp(`\\b${key}=(-?[0-9.]+)`))[1]);
    return { x: value("x"), y: value("y"), scaleX: value("scaleX"), scaleY: value("scaleY"), rotation: value("rotation") * Math.PI / 180 };
}
function stagePoint(lines) {
    let point = { x: 0, y: 0 };
    for (const t of lines.map(transformOf).reverse()) {
        const x = point.x * t.scaleX, y = point.y * t.scaleY;
        point = { x: t.x + x * Math.cos(t.rotation) - y * Math.sin(t.rotation), y: t.y + x * Math.sin(t.rotation) + y * Math.cos(t.rotation) };
    }
    return point;
}
const prefixes = (target) => target.split("/").map((_, i, names) => names.slice(0, i + 1).join("/"));
const isPoint = (target) => /^-?[0-9.]+,-?[0-9.]+$/.test(target);
function driverLines(step) {
    if (step.ticks)
        return [`tick ${step.ticks}`];
    if (step.frame)
        return [`until frame = ${step.frame}`];
    if (step.sounds)
        return [`until sounds ~ ${step.sounds}`];
    return [];
}

// Each tap's stage point, from the headless driver on the same walk; then the walk is checked headless with the
// taps at those points, so a point that misses its target shows here rather than as a slow page.
function planWalk(walk) {
    const lines = [];
    for (const step of walk) {
        if (step.tap && !isPoint(step.tap))
            lines.push(...prefixes(step.tap).map((p) => `obj ${p}`));
        lines.push(...(step.tap ? [`tap ${step.tap}`] : driverLines(step)));
    }
    const printed = headless(lines.join("\n") + "\nframe\n", ["--ads", "none"]).split("\n");
    const planned = walk.map((step) => {
        if (!step.tap)
            return step;
        if (isPoint(step.tap)) {
            const [x, y] = step.tap.split(",").map(Number);
            return { ...step, at: { x, y } };
        }
        return { ...step, at: stagePoint(printed.splice(0, prefixes(step.tap).length)) };
    });
    const expected = printed[0];
    const check = planned.flatMap((step) => step.tap ? [`tap ${step.at.x.toFixed(2)},${step.at.y.toFixed(2)}`] : driverLines(step));
    const reached = headless(check.join("\n") + "\nframe\n", ["--ads", "none"]).trim().split("\n").at(-1);
    return { steps: planned, expected, reached };
}

// Put into the page before its own scripts: every animation-frame callback is timed, taps are stamped, and the
// wasm memory is kept where the bench can read it.
function instrument() {
    const frames = [];
    const taps = [];
    window.__bench = { frames, taps, memory: null };
    const original = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => original((now) => {
        const drawnBefore = window.starcount ? window.starcount.framesDrawn : 0;
        const start = performance.now();
        callback(now);
        const end = performance.now();
        const drew = window.starcount ? window.starcount.framesDrawn > drawnBefore : false;
        frames.push([start, end - start, drew ? 1 : 0]);
        if (frames.length > 20000)
            frames.splice(0, 10000);
        if (drew)
            for (const tap of taps)
                if (tap.painted === undefined)
                    tap.painted = end - tap.at;
    });
    window.addEventListener("pointerup", (e) => taps.push({ at: performance.now() }), true);
    for (const name of ["instantiate", "instantiateStreaming"]) {
        const real = WebAssembly[name];
        WebAssembly[name] = async (...args) => {
            const result = await real.apply(WebAssembly, args);
            const exports = (result.instance || result).exports;
            for (const value of Object.values(exports))
                if (value instanceof WebAssembly.Memory)
                    window.__bench.memory = value;
            return result;
        };
    }
}

// CPU seconds (user + system) of every process below this one: the browsers and all their helpers.
function descendantsCpu() {
    const parents = new Map();
    const cpu = new Map();
    for (const name of readdirSync("/proc")) {
        if (!/^[0-9]+$/.test(name))
            continue;
        try {
            const stat = readFileSync(`/proc/${name}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            parents.set(Number(name), Number(fields[1]));
            cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / 100);
        } catch {
            // gone meanwhile
        }
    }
    let total = 0;
    for (const [pid, seconds] of cpu) {
        for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
            if (p === process.pid) {
                total += pid === process.pid ? 0 : seconds;
                break;
            }
        }
    }
    return total;
}

const percentile = (values, p) => {
    const sorted = values.slice().sort((a, b) => a - b);
    return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : NaN;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPage(kind, browser, ratio) {
    const page = await kind.newPage(browser, { viewport, deviceScaleFactor: ratio });
    if (page.addInitScript)
        await page.addInitScript(instrument);
    else
        await page.evaluateOnNewDocument(instrument);
    return page;
}

// Waits on the page as a step of the walk says.
async function waitFor(page, step) {
    const deadline = Date.now() + 60000;
    const from = await page.evaluate(() => window.starcount.ticks);
    while (Date.now() < deadline) {
        if (step.ticks) {
            // The page's own ticks: a slow page takes longer to run them.
            if (await page.evaluate(() => window.starcount.ticks) - from >= step.ticks)
                return;
            await sleep(15);
            continue;
        }
        const state = await page.evaluate(() => window.starcount.state());
        if (step.frame && state.frame === step.frame)
            return;
        if (step.sounds && state.sounds.some((s) => new RegExp(`^(${step.sounds})$`).test(s)))
            return;
        await sleep(30);
    }
    throw new Error(`the page did not reach ${JSON.stringify(step)}`);
}

// The canvas point (CSS px) of a stage point: the stage is fitted, centred, into the canvas (which fills the page).
function cssPoint(at) {
    const scale = Math.min(viewport.width / stageSize.width, viewport.height / stageSize.height);
    return { x: (viewport.width - stageSize.width * scale) / 2 + at.x * scale, y: (viewport.height - stageSize.height * scale) / 2 + at.y * scale };
}

async function measureScreen(kind, browser, name, plan, ratio, throttle, url) {
    const page = await openPage(kind, browser, ratio);
    await page.goto(url);
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    if (throttle > 1) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
    }
    let busyFrom = 0;
    const profiler = options.profile && kind.program === "chromium" ? await page.context().newCDPSession(page) : null;
    for (const [index, step] of plan.steps.entries()) {
        if (!step.tap) {
            await waitFor(page, step);
            continue;
        }
        if (profiler && index === plan.steps.length - 1) {
            await profiler.send("Profiler.enable");
            await profiler.send("Profiler.setSamplingInterval", { interval: 200 });
            await profiler.send("Profiler.start");
        }
        const p = cssPoint(step.at);
        await page.mouse.move(p.x, p.y);
        await page.mouse.down();
        await page.mouse.up();
        busyFrom = await page.evaluate(() => performance.now());
    }
    const ticksBefore = await page.evaluate(() => window.starcount.ticks);
    await sleep(seconds * 1000);
    const result = await page.evaluate(([from, ticks]) => {
        const frames = window.__bench.frames.filter((f) => f[0] >= from);
        const span = (performance.now() - from) / 1000;
        const last = window.__bench.taps.at(-1);
        return { frames, span, ticks: window.starcount.ticks - ticks, tapToPaint: last && last.painted !== undefined ? last.painted : Infinity,
            frame: window.starcount.state().frame, memory: window.__bench.memory ? window.__bench.memory.buffer.byteLength : NaN };
    }, [busyFrom, ticksBefore]);
    if (profiler) {
        const { profile } = await profiler.send("Profiler.stop");
        writeFileSync(path.join(options.profile, `${kind.program}-${name}-${ratio}-${throttle}x.cpuprofile`), JSON.stringify(profile));
    }
    if (options.shots)
        await page.screenshot({ path: path.join(options.shots, `${kind.program}-${name}-${ratio}-${throttle}x.png`) });
    await page.close();
    const drawn = result.frames.filter((f) => f[2]);
    const times = result.frames.map((f) => f[1]);
    return {
        screen: name, ratio, throttle, reached: result.frame, fps: drawn.length / result.span, ticksPerSecond: result.ticks / result.span,
        p95: percentile(times, 0.95), max: Math.max(...times), tapToPaint: result.tapToPaint, memory: result.memory,
    };
}

async function idleAndMemory(kind, browser, url) {
    const page = await openPage(kind, browser, 2);
    await page.goto(url);
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    await sleep(2000);
    const before = descendantsCpu();
    const t0 = Date.now();
    await sleep(10000);
    const idle = (descendantsCpu() - before) / ((Date.now() - t0) / 1000);
    const memory = await page.evaluate(() => window.__bench.memory ? window.__bench.memory.buffer.byteLength : NaN);
    await page.close();
    return { idleCpu: idle, wasmMemory: memory };
}

// The wasm memory on the praise screen at 2560 x 1600, then over many resizes through sizes from a phone's to the
// tablet's (every one a size of its own, as when a window is dragged), the last one the tablet's again.
async function resizes(kind, browser, url, count, plan) {
    const page = await openPage(kind, browser, 2);
    await page.goto(url);
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    for (const step of plan.steps) {
        if (!step.tap) {
            await waitFor(page, step);
            continue;
        }
        const p = cssPoint(step.at);
        await page.mouse.click(p.x, p.y);
    }
    await sleep(1000);
    const read = () => page.evaluate(() => window.__bench.memory.buffer.byteLength);
    const start = await read();
    const samples = [];
    for (let i = 0; i < count; ++i) {
        const size = i === count - 1 ? viewport : { width: 360 + (i * 37) % 921, height: 360 + (i * 53) % 441 };
        if (page.setViewport)
            await page.setViewport({ ...size, deviceScaleFactor: 2 });
        else
            await page.setViewportSize(size);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        if ((i + 1) % Math.max(1, Math.floor(count / 4)) === 0)
            samples.push(await read());
    }
    await page.close();
    return { start, samples };
}

const MB = 1048576;
const server = await serve({ "/": path.resolve(options.site) });
const url = `${server.url}/index.html?ads=none&seed=1`;
const rows = [];
const plans = {};
const resizePlan = planWalk(screens.praise_stars);
for (const name of Object.keys(screens).filter((n) => !options.screens || list(options.screens).includes(n))) {
    plans[name] = planWalk(screens[name]);
    if (plans[name].reached !== plans[name].expected)
        console.log(`${name}: the planned taps reach ${plans[name].reached} headless, not ${plans[name].expected}`);
}
console.log(`site: ${options.site}`);
for (const browserName of list(options.browsers)) {
    const kind = browsers[browserName];
    const executable = findProgram(kind.program);
    if (!executable) {
        console.log(`${browserName}: ${kind.program} is not on PATH, skipped`);
        continue;
    }
    const browser = await kind.launch(executable);
    console.log(`\n${browserName}: screen, ratio, CPU: fps, ticks/s, p95 frame, max frame, tap-to-paint, wasm memory (frame reached)`);
    for (const [name, plan] of Object.entries(plans)) {
        for (const ratio of list(options.ratios).map(Number)) {
            for (const throttle of list(options.throttle).map(Number)) {
                if (throttle > 1 && browserName !== "chromium")
                    continue;
                const row = { browser: browserName, ...(await measureScreen(kind, browser, name, plan, ratio, throttle, url)) };
                rows.push(row);
                console.log(`  ${name}, ratio ${ratio}, ${throttle}x: ${row.fps.toFixed(1)} fps, ${row.ticksPerSecond.toFixed(1)} ticks/s, p95 ${row.p95.toFixed(1)} ms, max ${row.max.toFixed(1)} ms, tap-to-paint ${row.tapToPaint.toFixed(0)} ms, wasm ${(row.memory / MB).toFixed(0)} MB (${row.reached})`);
            }
        }
    }
    if (options.idle !== "no") {
        const still = await idleAndMemory(kind, browser, url);
        rows.push({ browser: browserName, ...still });
        console.log(`  still home screen at ratio 2: CPU of all browser processes ${(100 * still.idleCpu).toFixed(1)} % of a core; wasm memory ${(still.wasmMemory / MB).toFixed(0)} MB`);
    }
    if (Number(options.resizes) > 0 && browserName === "chromium") {
        const r = await resizes(kind, browser, url, Number(options.resizes), resizePlan);
        rows.push({ browser: browserName, resizes: r });
        console.log(`  wasm memory on the praise screen over ${options.resizes} resizes: ${(r.start / MB).toFixed(0)} MB at start, then ${r.samples.map((m) => (m / MB).toFixed(0)).join(", ")} MB`);
    }
    await browser.close();
}
await server.close();
if (options.json)
    writeFileSync(options.json, JSON.stringify(rows, null, 1));
