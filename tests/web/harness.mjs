// What the browser tests share: the folders, the desktop's headless driver, the browsers (each test file runs in
// Chromium through playwright and in Firefox through puppeteer's WebDriver BiDi), the page's driver, and comparing
// the page's canvas with a desktop screenshot.
import { describe, before, after, test } from "node:test";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import puppeteer from "puppeteer-core";
import { findBrowser, serve } from "./serve.mjs";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.STARCOUNT_SITE || path.join(root, "build-web/site");
export const desktop = process.env.STARCOUNT_DESKTOP || path.join(root, "build/app/starcount");
export const output = path.join(root, "build-web/test-output");

// How close the browser's frame must be to the desktop's: the same cairo drawing code on another build of the
// libraries and another compiler may differ in antialiasing rounding, and the page repaints only damaged rows.
// Measured here: pixel for pixel identical on every screen. The limits leave room for rounding and still catch
// any real drawing difference (a missing or moved object, a wrong colour or font).
export const tolerance = { minPsnr: 45, maxChannelDifference: 12, maxShareOfDifferingPixels: 0.002 };

// Each browser: its program on PATH (its Debian package has the same name), how to start it, and how to open a
// page of a given size in a context of its own (closing the page closes the context).
export const browsers = {
    chromium: {
        program: "chromium",
        launch: (executablePath) => chromium.launch({ executablePath, args: rootArgs(), headless: true }),
        async newPage(browser, { viewport, deviceScaleFactor = 1, hasTouch = false }) {
            const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch });
            const page = await context.newPage();
            const close = page.close.bind(page);
            page.close = async () => { await close(); await context.close(); };
            return page;
        },
    },
    firefox: {
        program: "firefox-esr",
        // With no sound device (as on a build machine) headless Firefox never lets an audio context run; its
        // mock audio backend lets the page's WebAudio run as it would on a device.
        launch: (executablePath) => puppeteer.launch({ browser: "firefox", executablePath, headless: true,
            extraPrefsFirefox: { "media.cubeb.force_mock_context": true } }),
        async newPage(browser, { viewport, deviceScaleFactor = 1, hasTouch = false }) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport({ ...viewport, deviceScaleFactor, hasTouch });
            const close = page.close.bind(page);
            page.close = async () => { await close(); await context.close(); };
            return page;
        },
    },
};

function rootArgs() {
    return process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
}

export function findProgram(name) {
    try {
        return findBrowser(name);
    } catch {
        return null;
    }
}

export async function launchChromium() {
    return browsers.chromium.launch(findBrowser("chromium"));
}

// The script's "# options: ..." line as the headless driver's arguments and as the page's query string.
export function scriptOptions(text) {
    const line = text.split("\n").find((l) => l.startsWith("# options: "));
    const args = line ? line.slice("# options: ".length).trim().split(/\s+/) : [];
    const query = new URLSearchParams();
    for (let i = 0; i + 1 < args.length; i += 2)
        query.set(args[i].replace(/^--/, ""), args[i + 1]);
    return { args, query };
}

// What the headless driver prints for a script (its exit status does not matter here).
export function headless(scriptText, args = []) {
    try {
        return execFileSync(desktop, ["--headless", ...args], { input: scriptText, encoding: "utf8" });
    } catch (e) {
        return e.stdout;
    }
}

// Runs the lines in the page one at a time; returns everything the page's driver printed.
export async function drive(page, lines) {
    return page.evaluate(async (all) => {
        let printed = "";
        for (const line of all)
            printed += await window.starcount.driver(line);
        return printed;
    }, lines);
}

// The canvas against a PNG the page can load from the test server.
export async function compareCanvas(page, referenceUrl) {
    return page.evaluate(async (url) => {
        const canvas = document.getElementById("stage");
        const frame = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        const reference = new Image();
        reference.src = url;
        await reference.decode();
        const scratch = new OffscreenCanvas(reference.width, reference.height).getContext("2d");
        scratch.drawImage(reference, 0, 0);
        const expected = scratch.getImageData(0, 0, reference.width, reference.height);
        if (frame.width !== expected.width || frame.height !== expected.height)
            return { size: [frame.width, frame.height, expected.width, expected.height] };
        let squares = 0, maxDifference = 0, differing = 0;
        for (let i = 0; i < frame.data.length; i += 4) {
            let pixelDifference = 0;
            for (let c = 0; c < 3; ++c) {
                const d = Math.abs(frame.data[i + c] - expected.data[i + c]);
                squares += d * d;
                pixelDifference = Math.max(pixelDifference, d);
            }
            maxDifference = Math.max(maxDifference, pixelDifference);
            if (pixelDifference > 2)
                ++differing;
        }
        const pixels = frame.width * frame.height;
        const mse = squares / (pixels * 3);
        return { psnr: mse === 0 ? Infinity : 10 * Math.log10(255 * 255 / mse), maxDifference, differingShare: differing / pixels };
    }, referenceUrl);
}

export function assertClose(assert, result, what) {
    assert.equal(result.size, undefined, `${what}: the canvas and the desktop screenshot differ in size`);
    assert.ok(result.psnr >= tolerance.minPsnr, `${what}: PSNR ${result.psnr} dB is below ${tolerance.minPsnr}`);
    assert.ok(result.maxDifference <= tolerance.maxChannelDifference, `${what}: a channel differs by ${result.maxDifference}`);
    assert.ok(result.differingShare <= tolerance.maxShareOfDifferingPixels, `${what}: ${result.differingShare} of the pixels differ`);
}

export function readScript(name) {
    return readFileSync(path.join(root, "tests/scripts", name), "utf8");
}

// Registers the file's tests once for each browser, each run in a suite of its own whose set-up serves the site
// (and the reference pictures under /__reference/) on a local server and starts that browser. `define(shared)`
// registers the tests; `shared.name` is the browser's name, `shared.newPage(options)` opens a page once the tests
// run. A browser that is not installed skips its suite, saying so; on CI (CI=true) it fails instead, since CI must
// run the tests in both browsers.
export function forEachBrowser(define) {
    for (const [name, kind] of Object.entries(browsers)) {
        const executable = findProgram(kind.program);
        const skip = executable ? false : `${kind.program} is not on PATH (Debian package ${kind.program}): its browser tests are skipped`;
        if (skip && process.env.CI === "true") {
            describe(name, () => test(`${kind.program} is installed (CI=true runs every browser)`, () => { throw new Error(skip); }));
            continue;
        }
        if (skip)
            console.log(skip);
        describe(name, { skip }, () => {
            const shared = { name, server: null, browser: null, newPage: (options) => kind.newPage(shared.browser, options) };
            before(async () => {
                mkdirSync(output, { recursive: true });
                shared.server = await serve({ "/": site, "/__reference/": output });
                shared.browser = await kind.launch(executable);
            });
            after(async () => {
                await shared.browser?.close();
                await shared.server?.close();
            });
            define(shared);
        });
    }
}
