// The page's game clock and idle cost in headless Chromium, run by hand (`node tests/web/bench/clock.mjs [SITE...]`,
// after the web build; several sites are measured in interleaved rounds): the game clock's ticks a second and the
// frames drawn a second on the leave panel (its clips move) on a tablet's 2560x1600 canvas, plain and with the CPU
// 4x slower; the CPU of all the browser's processes on the still home screen (10 s, after 8 s to settle); start to the first drawn home frame,
// warm (the service worker's cache), at 2560x1600 and at 800x480. Medians over the rounds. Nothing is asserted.
import { readFileSync, readdirSync } from "node:fs";
import { site as builtSite, launchChromium } from "../harness.mjs";
import { serve } from "../serve.mjs";

const sites = process.argv.slice(2).length ? process.argv.slice(2) : [builtSite];
const rounds = Number(process.env.ROUNDS || 3);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU seconds of a process and all its descendants (every thread, from schedstat: exact nanoseconds).
function treeCpu(root) {
    const children = new Map();
    for (const entry of readdirSync("/proc")) {
        if (!/^\d+$/.test(entry))
            continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
            const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
            if (!children.has(ppid))
                children.set(ppid, []);
            children.get(ppid).push(Number(entry));
        } catch { }
    }
    let total = 0;
    const visit = (pid) => {
        try {
            for (const task of readdirSync(`/proc/${pid}/task`))
                total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "utf8").split(" ")[0]);
        } catch { }
        for (const child of children.get(pid) || [])
            visit(child);
    };
    visit(root);
    return total / 1e9;
}

async function measure(siteFolder) {
    const server = await serve({ "/": siteFolder });
    const browser = await launchChromium();
    const url = `${server.url}/index.html?ads=none&seed=1`;
    const result = {};
    const ready = (page) => page.waitForFunction(() => window.starcount.state()?.frame === "Scene_MAin 1 EXitPanel", undefined, { timeout: 20000 });

    // Idle: the still home screen, CPU of every browser process over 10 s after 3 s to settle.
    {
        const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
        const page = await context.newPage();
        await page.goto(url);
        await ready(page);
        // The service worker's first caching of the site is done before the quiet is measured.
        await page.evaluate(async () => { await navigator.serviceWorker.ready; while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20)); });
        // Then the browser's own work after a start (the wasm module's optimising compile, caches) settles.
        await sleep(8000);
        const { processInfo } = await (await browser.newBrowserCDPSession()).send("SystemInfo.getProcessInfo");
        const pid = processInfo.find((p) => p.type === "browser").id;
        const before = treeCpu(pid), t0 = Date.now();
        await sleep(10000);
        result.idle = 100 * (treeCpu(pid) - before) / ((Date.now() - t0) / 1000);
        await context.close();
    }
    // The game clock on the leave panel.
    for (const throttle of [1, 4]) {
        const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
        const page = await context.newPage();
        await page.goto(url);
        await ready(page);
        // The back key opens the leave panel; pressed again until frames are drawn (a page without focus misses it).
        for (let tries = 0; tries < 10; ++tries) {
            await page.bringToFront();
            const drawn = await page.evaluate(() => window.starcount.framesDrawn);
            await page.keyboard.press("Escape");
            await sleep(300);
            if (await page.evaluate((drawn) => window.starcount.framesDrawn > drawn, drawn))
                break;
        }
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
        await sleep(1000);
        const answer = await cdp.send("Runtime.evaluate", { awaitPromise: true, returnByValue: true, expression: `(async () => {
            const t0 = performance.now(), k0 = window.starcount.ticks, f0 = window.starcount.framesDrawn;
            await new Promise((resolve) => setTimeout(resolve, 5000));
            const s = (performance.now() - t0) / 1000;
            return { ticks: (window.starcount.ticks - k0) / s, frames: (window.starcount.framesDrawn - f0) / s };
        })()` });
        result[`x${throttle}`] = answer.result.value;
        await context.close();
    }
    // Start, warm: reloads answered by the service worker's cache, on a tablet's canvas and at the stage's own size.
    for (const [key, viewport, deviceScaleFactor] of [["firstFrame", { width: 1280, height: 800 }, 2], ["firstFrameSmall", { width: 800, height: 480 }, 1]]) {
        const context = await browser.newContext({ viewport, deviceScaleFactor });
        const page = await context.newPage();
        await page.goto(url);
        await page.evaluate(async () => { await navigator.serviceWorker.ready; while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20)); });
        const warm = [];
        for (let i = 0; i < 3; ++i) {
            await page.reload();
            warm.push(await page.evaluate(async () => { await window.starcount.firstFrameDrawn; return performance.now(); }));
        }
        result[key] = median(warm);
        await context.close();
    }
    await browser.close();
    await server.close();
    return result;
}

const all = sites.map(() => []);
for (let round = 0; round < rounds; ++round)
    for (const [i, folder] of sites.entries()) {
        let r;
        try {
            r = await measure(folder);
        } catch (e) {
            console.log(`round ${round + 1} ${folder}: failed (${e.message.split("\n")[0]}), left out`);
            continue;
        }
        all[i].push(r);
        console.log(`round ${round + 1} ${folder}: idle ${r.idle.toFixed(2)} %, 1x ${r.x1.ticks.toFixed(1)} ticks/s ${r.x1.frames.toFixed(1)} fps, 4x ${r.x4.ticks.toFixed(1)} ticks/s ${r.x4.frames.toFixed(1)} fps, first frame ${r.firstFrame.toFixed(0)} ms (800x480: ${r.firstFrameSmall.toFixed(0)} ms)`);
    }
for (const [i, folder] of sites.entries()) {
    const m = (f) => median(all[i].map(f));
    console.log(`${folder} (medians of ${rounds}): still home screen, all browser processes ${m((r) => r.idle).toFixed(2)} % of a core; ` +
        `leave panel 2560x1600: ${m((r) => r.x1.ticks).toFixed(1)} ticks/s ${m((r) => r.x1.frames).toFixed(1)} fps, 4x CPU ${m((r) => r.x4.ticks).toFixed(1)} ticks/s ` +
        `${m((r) => r.x4.frames).toFixed(1)} fps; first home frame warm ${m((r) => r.firstFrame).toFixed(0)} ms at 2560x1600, ${m((r) => r.firstFrameSmall).toFixed(0)} ms at 800x480`);
}
