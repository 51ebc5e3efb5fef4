// The installable offline app: after a first visit the page starts with the network cut off (the DevTools
// protocol's offline emulation), from its service worker's cache; a numeral style chosen with a real touch tap
// survives a reload; a new version served replaces the old one.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve } from "./serve.mjs";
import { output, root, site, headless, compareCanvas, assertClose, forEachBrowser } from "./harness.mjs";

// Stamps a site's service worker as the build does (app/web/stamp_worker.cmake), caching the files the built one
// caches.
function stamp(folder) {
    const files = Object.keys(JSON.parse(readFileSync(path.join(site, "sw.js"), "utf8").match(/const files = (\{[^}]*\});/)[1]));
    execFileSync("cmake", [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(root, "app/web/page/sw.js")}`, `-DFILES=${files.join(",")}`,
        "-P", path.join(root, "app/web/stamp_worker.cmake")]);
}

forEachBrowser((shared) => {
    // Until the worker controls the page and has cached the app.
    async function waitForOfflineCopy(page) {
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            while (!navigator.serviceWorker.controller)
                await new Promise((resolve) => setTimeout(resolve, 20));
        });
    }

    // Cutting the network off is the DevTools protocol's (playwright's context.setOffline); WebDriver BiDi has no
    // such emulation yet.
    const offlineSkip = shared.name === "chromium" ? false : `${shared.name}: no offline emulation through WebDriver BiDi`;
    test("the app starts offline after its first visit", { skip: offlineSkip }, async () => {
        const context = await shared.browser.newContext({ viewport: { width: 800, height: 480 } });
        const page = await context.newPage();
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
        await waitForOfflineCopy(page);
        await context.setOffline(true);
        await page.reload();
        assert.equal(await page.evaluate(() => window.starcount.driver("tick")), "");
        assert.equal(await page.evaluate(() => window.starcount.driver("frame")), "Scene_MAin 1 EXitPanel\n");
        assert.ok(await page.evaluate(() => caches.keys().then((k) => k.some((n) => n.startsWith("starcount-")))));
        await context.close();
    });

    test("a new version served replaces the old one after a reload, and the old cache goes", async () => {
        // Version A is a copy of the site; version B changes its page, so the build's stamp gives it a new worker.
        const folder = mkdtempSync(path.join(os.tmpdir(), "starcount-site-"));
        const server = await serve({ "/": folder });
        try {
            cpSync(site, folder, { recursive: true });
            const mark = (version) => {
                const index = path.join(folder, "index.html");
                writeFileSync(index, readFileSync(path.join(site, "index.html"), "utf8").replace("<head>", `<head><meta name="site-version" content="${version}">`));
                stamp(folder);
            };
            mark("A");
            const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
            await page.goto(`${server.url}/index.html?ads=none&seed=1`);
            await waitForOfflineCopy(page);
            const state = () => page.evaluate(async () => ({
                version: document.querySelector("meta[name=site-version]")?.content,
                caches: (await caches.keys()).filter((n) => n.startsWith("starcount-")),
                frame: await window.starcount.driver("tick") + await window.starcount.driver("frame"),
            }));
            const a = await state();
            assert.equal(a.version, "A");
            assert.equal(a.caches.length, 1);

            mark("B");
            // The navigation is still answered by A's worker; the browser meanwhile fetches the changed worker,
            // which installs, takes over and removes A's cache.
            await page.reload();
            // (Polled in the page: playwright and puppeteer pass arguments to waitForFunction differently.)
            assert.ok(await page.evaluate(async (old) => {
                for (let i = 0; i < 500; ++i) {
                    const names = await caches.keys();
                    if (!names.includes(old) && names.some((n) => n.startsWith("starcount-")) && navigator.serviceWorker.controller)
                        return true;
                    await new Promise((resolve) => setTimeout(resolve, 20));
                }
                return false;
            }, a.caches[0]), "the new version did not take over");
            await page.reload();
            const b = await state();
            assert.equal(b.version, "B");
            assert.equal(b.caches.length, 1);
            assert.notEqual(b.caches[0], a.caches[0]);
            assert.equal(b.frame, "Scene_MAin 1 EXitPanel\n");
            await page.close();
        } finally {
            await server.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });

    test("the numeral style chosen with a tap survives a reload", async () => {
        // The desktop's picture of the home screen in the English numerals, from a store the first run wrote.
        const data = mkdtempSync(path.join(os.tmpdir(), "starcount-web-"));
        try {
            headless("tick\ntap 400,392\ntick\n", ["--data-dir", data]);
            headless(`tick\nscreenshot ${path.join(output, "desktop-home-english.png")}\n`, ["--data-dir", data]);
        } finally {
            rmSync(data, { recursive: true, force: true });
        }
        const page = await shared.newPage({ viewport: { width: 800, height: 480 }, hasTouch: true });
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        // The numeral-style toggle of the home screen. Headless Firefox refuses synthesized touches through
        // WebDriver BiDi (NS_ERROR_ILLEGAL_VALUE): there the tap is the mouse's, the same pointer events.
        if (shared.name === "firefox")
            await page.mouse.click(400, 392);
        else
            await page.touchscreen.tap(400, 392);
        await page.waitForFunction(() => (localStorage.getItem("starcount.Rapor0") || "").includes("English"));
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.waitForFunction(() => window.starcount.ticks >= 3);
        assertClose(assert, await compareCanvas(page, "/__reference/desktop-home-english.png"), "home in English numerals");
        await page.close();
    });
});
