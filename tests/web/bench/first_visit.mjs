// The first visit on a slow line, run by hand (`node tests/web/bench/first_visit.mjs [OTHER_SITE]`, after the web
// build): a static server throttled to 1.6 Mbit/s shared by every answer, each answer 150 ms late, plain or sending
// the build's brotli copies; a fresh Chromium profile each time. For each site (this build's, and OTHER_SITE, such
// as an older build, when given), in interleaved rounds: when the page first shows something (its first contentful
// paint; the app's canvas is black until its first frame), when the app's first frame is drawn, when the service
// worker holds the offline copy, and how many bytes the server sent by then. Medians of the rounds; nothing is
// asserted.
import { chromium } from "playwright-core";
import { site } from "../harness.mjs";
import { findBrowser, serve } from "../serve.mjs";

const sites = { "this build": site };
if (process.argv[2])
    sites[process.argv[2]] = process.argv[2];
const rounds = Number(process.env.ROUNDS || 3);
const line = { bytesPerSecond: 1.6e6 / 8, latencyMs: 150 };

const browser = await chromium.launch({ executablePath: findBrowser("chromium"), headless: true,
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [] });

async function visit(folder, precompressed) {
    const sent = new Map();
    const server = await serve({ "/": folder }, { ...line, precompressed, sent });
    const context = await browser.newContext({ viewport: { width: 800, height: 480 } });
    const page = await context.newPage();
    await page.goto(`${server.url}/index.html?ads=none&seed=1`, { waitUntil: "commit" });
    const firstFrame = await page.evaluate(async () => {
        while (!window.starcount)
            await new Promise((resolve) => setTimeout(resolve, 10));
        await window.starcount.firstFrameDrawn;
        return performance.now();
    });
    const offline = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller)
            await new Promise((resolve) => setTimeout(resolve, 20));
        return performance.now();
    });
    const paint = await page.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN);
    const bytes = [...sent.values()].reduce((a, b) => a + b, 0);
    await context.close();
    await server.close();
    return { paint, firstFrame, offline, bytes };
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = {};
for (let round = 0; round < rounds; ++round) {
    for (const [name, folder] of Object.entries(sites)) {
        for (const precompressed of [false, true]) {
            const key = `${name}, ${precompressed ? "brotli" : "plain"}`;
            (results[key] ||= []).push(await visit(folder, precompressed));
        }
    }
}
for (const [key, runs] of Object.entries(results)) {
    const m = (field) => median(runs.map((r) => r[field]));
    console.log(`${key}: first paint ${(m("paint") / 1000).toFixed(1)} s, first frame ${(m("firstFrame") / 1000).toFixed(1)} s, ` +
        `offline copy ${(m("offline") / 1000).toFixed(1)} s, ${(m("bytes") / 1e6).toFixed(2)} MB sent (medians of ${runs.length})`);
}
await browser.close();
