// The installable offline app: after a first visit the page starts with the network cut off (the DevTools
// protocol's offline emulation), from its service worker's cache; a numeral style chosen with a real touch tap
// survives a reload; the manifest names the app in both languages.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { output, site, headless, compareCanvas, assertClose, siteAndBrowser } from "./harness.mjs";

const shared = siteAndBrowser(before, after);

// Until the worker controls the page and has cached the app.
async function waitForOfflineCopy(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller)
            await new Promise((resolve) => setTimeout(resolve, 20));
    });
}

test("the app starts offline after its first visit", async () => {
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

test("the numeral style chosen with a touch tap survives a reload", async () => {
    // The desktop's picture of the home screen in the English numerals, from a store the first run wrote.
    const data = mkdtempSync(path.join(os.tmpdir(), "starcount-web-"));
    try {
        headless("tick\ntap 400,392\ntick\n", ["--data-dir", data]);
        headless(`tick\nscreenshot ${path.join(output, "desktop-home-english.png")}\n`, ["--data-dir", data]);
    } finally {
        rmSync(data, { recursive: true, force: true });
    }
    const context = await shared.browser.newContext({ viewport: { width: 800, height: 480 }, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`${shared.server.url}/index.html?ads=none`);
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    await page.touchscreen.tap(400, 392); // the numeral-style toggle of the home screen
    await page.waitForFunction(() => (localStorage.getItem("starcount.Rapor0") || "").includes("English"));
    await page.reload();
    await page.evaluate(() => window.starcount.firstFrameDrawn);
    await page.waitForFunction(() => window.starcount.ticks >= 3);
    assertClose(assert, await compareCanvas(page, "/__reference/desktop-home-english.png"), "home in English numerals");
    await context.close();
});

test("the manifest names the app in both languages and points at its icon", () => {
    const manifest = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "starcount");
    assert.match(manifest.translations.ar.name, /^[\u0600-\u06ff ]+$/);
    assert.deepEqual(manifest.icons.map((i) => i.src), ["starcount.png"]);
});
