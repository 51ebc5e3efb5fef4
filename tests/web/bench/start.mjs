// Start, warm, run by hand (`node tests/web/bench/start.mjs [--browsers chromium,firefox] [--rounds 5]
// [--reloads 3] [SITE...]`, after the web build; several sites are measured in interleaved rounds): reloads answered
// by the service worker's cache, on a tablet's 2560x1600 canvas and at the stage's own 800x480, and in Chromium the
// first visit after the browser itself started (at 2560x1600), timed from the navigation to the app's first drawn
// home frame (the moment the page takes its loading screen away), with the page's marks on the way
// (performance.mark: the files in memory, the module's script run, its code compiled, its runtime up, the app
// launched, the first frame, and any a build adds to look closer) where the site has them. Medians over the rounds
// of the medians of each round's reloads. Nothing is asserted.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { parseArgs } from "node:util";
import { browsers, findProgram, site as builtSite } from "../harness.mjs";
import { serve } from "../serve.mjs";

const { values: options, positionals } = parseArgs({ allowPositionals: true, options: {
    browsers: { type: "string", default: "chromium" },
    rounds: { type: "string", default: "5" },
    reloads: { type: "string", default: "3" },
} });
const sites = positionals.length ? positionals.map((s) => path.resolve(s)) : [builtSite];
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const freshKey = "2560x1600, the browser just started";
const sizes = [["2560x1600", { width: 1280, height: 800 }, 2], ["800x480", { width: 800, height: 480 }, 1]];

// Put into the page before its own scripts: the moment the loading screen goes, which is the moment the first frame
// is on the canvas (the page hides it there), whatever marks the site has.
function watchFirstFrame() {
    new MutationObserver((changes, observer) => {
        for (const change of changes) {
            if (change.target.id === "loading" && change.target.style.display === "none") {
                window.__firstFrameAt = performance.now();
                observer.disconnect();
                return;
            }
        }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
}

// Until the offline copy answers the page and its first frame is drawn.
async function offlineAndDrawn(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller)
            await new Promise((r) => setTimeout(r, 20));
        await window.starcount.firstFrameDrawn;
    });
}

async function measure(kind, browser, url) {
    const result = {};
    for (const [key, viewport, deviceScaleFactor] of sizes) {
        const page = await kind.newPage(browser, { viewport, deviceScaleFactor });
        if (page.addInitScript)
            await page.addInitScript(watchFirstFrame);
        else
            await page.evaluateOnNewDocument(watchFirstFrame);
        await page.goto(url);
        await offlineAndDrawn(page);
        const runs = [];
        for (let i = 0; i < Number(options.reloads); ++i) {
            await page.reload();
            runs.push(await page.evaluate(async () => {
                await window.starcount.firstFrameDrawn;
                const at = { done: window.__firstFrameAt ?? NaN };
                for (const mark of performance.getEntriesByType("mark"))
                    at[mark.name.replace(/^starcount:/, "")] ??= mark.startTime;
                return at;
            }));
        }
        result[key] = Object.fromEntries(Object.keys(runs[0]).map((name) => [name, median(runs.map((r) => r[name] ?? NaN))]));
        await page.close();
    }
    return result;
}

// Chromium only: the browser itself just started (its profile kept from a visit before, the offline copy in it), as
// when a family opens the app from the home screen; the first visit after the start, at 2560x1600.
async function measureFreshBrowser(executable, url) {
    const folder = mkdtempSync(path.join(tmpdir(), "starcount-start-"));
    const launch = () => chromium.launchPersistentContext(folder, { executablePath: executable, headless: true,
        viewport: sizes[0][1], deviceScaleFactor: sizes[0][2], args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [] });
    try {
        let context = await launch();
        let page = context.pages()[0] || await context.newPage();
        await page.goto(url);
        await offlineAndDrawn(page);
        await new Promise((r) => setTimeout(r, 1000));
        await context.close();
        context = await launch();
        await context.addInitScript(watchFirstFrame);
        page = context.pages()[0] || await context.newPage();
        await page.goto(url);
        const at = await page.evaluate(async () => {
            await window.starcount.firstFrameDrawn;
            const at = { done: window.__firstFrameAt ?? NaN };
            for (const mark of performance.getEntriesByType("mark"))
                at[mark.name.replace(/^starcount:/, "")] ??= mark.startTime;
            return at;
        });
        await context.close();
        return at;
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

const servers = await Promise.all(sites.map((folder) => serve({ "/": folder })));
for (const browserName of options.browsers.split(",").filter(Boolean)) {
    const kind = browsers[browserName];
    const executable = findProgram(kind.program);
    if (!executable) {
        console.log(`${browserName}: ${kind.program} is not on PATH, skipped`);
        continue;
    }
    const all = sites.map(() => []);
    for (let round = 0; round < Number(options.rounds); ++round) {
        for (const [i, server] of servers.entries()) {
            const browser = await kind.launch(executable);
            const r = await measure(kind, browser, `${server.url}/index.html?ads=none&seed=1`);
            await browser.close();
            if (browserName === "chromium")
                r[freshKey] = await measureFreshBrowser(executable, `${server.url}/index.html?ads=none&seed=1`);
            all[i].push(r);
            console.log(`${browserName} round ${round + 1} ${sites[i]}: ` + Object.keys(r).map((key) => `${key} ${r[key].done.toFixed(0)} ms`).join(", "));
        }
    }
    for (const [i, folder] of sites.entries()) {
        console.log(`\n${browserName}, ${folder} (medians of ${all[i].length} rounds):`);
        for (const key of Object.keys(all[i][0])) {
            const m = (name) => median(all[i].map((r) => r[key][name]));
            const names = Object.keys(all[i][0][key]).filter((name) => name !== "done" && Number.isFinite(m(name))).sort((a, b) => m(a) - m(b));
            const steps = names.map((name) => `${name} ${m(name).toFixed(0)}`);
            console.log(`  ${key}: first home frame ${m("done").toFixed(0)} ms` + (steps.length ? ` (${steps.join(", ")})` : ""));
        }
    }
}
await Promise.all(servers.map((s) => s.close()));
