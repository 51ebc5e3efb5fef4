// The page around the app, as a family meets it, in both browsers: the browser's back is the app's back key and
// never leaves; "yes" on the leave panel in a tab with history says goodbye and "play again" starts at home; the
// first visit shows its progress, a failed download its error and a retry that works; the service worker fills its
// cache from what the page downloaded (each file requested once); a phone held upright asks to be turned; an app
// that stops shows a calm screen; the manifest's icons and language.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { serve } from "./serve.mjs";
import { output, site, forEachBrowser } from "./harness.mjs";

// Stage points (the content's 800 x 480 units; a page of that size has them as its CSS pixels), from the
// headless driver's `obj` lines: the home screen's close button and numbers menu button, the leave panel's yes and
// no, and a point of sky that no button covers.
const at = { close: [752, 44], menu1: [260, 268], yes: [325, 136], no: [475, 136], sky: [400, 190], english: [400, 392],
    settings: [48, 44], fullscreenSwitch: [110, 416], settingsCloseWestern: [736, 64] };

// Polls an expression of the page (a string, so both libraries take it alike) until it is truthy; its last value.
async function until(page, expression, what, tries = 400) {
    const value = await page.evaluate(`(async () => {
        let value;
        for (let i = 0; i < ${tries}; ++i) {
            try { value = ${expression}; } catch (e) { value = undefined; }
            if (value)
                return value;
            await new Promise((resolve) => setTimeout(resolve, 25));
        }
        return value;
    })()`);
    assert.ok(value, `${what}: not reached (${expression})`);
    return value;
}

const shellState = (page) => page.evaluate(() => starcountShell.state());

forEachBrowser((shared) => {
    const click = (page, [x, y]) => page.mouse.click(x, y);
    // The browser's own back, as its button does it (not the History API's history.back()).
    async function back(page) {
        await Promise.race([page.goBack().catch(() => null), new Promise((resolve) => setTimeout(resolve, 1500))]);
    }
    // A tab with a page before the app's, so that leaving is possible and window.close() is refused.
    async function openWithHistory(query = "ads=none&seed=1") {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await page.goto("data:text/html,<title>before</title>");
        await page.goto(`${shared.server.url}/index.html?${query}`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await until(page, "window.starcount.ticks >= 3", "the app's clock");
        return page;
    }

    test("the browser's back opens the leave panel on the home screen, does nothing on a menu, and never leaves", async () => {
        const page = await openWithHistory();
        const app = page.url();
        await click(page, at.sky);
        await until(page, "starcountShell.state().armed", "a history entry after the first tap");
        await back(page);
        assert.equal(page.url(), app, "back left the app");
        await until(page, "starcountShell.state().open === 'leave'", "the leave panel after back on the home screen");
        assert.equal((await shellState(page)).armed, true, "back is not armed again");
        await click(page, at.no);
        await until(page, "starcountShell.state().open === ''", "the panel closed by no");

        // Menu 1 carries no "EXitPanel": back changes nothing there, twice over.
        await click(page, at.menu1);
        await until(page, "starcountShell.state().frame.startsWith('Scene_MAin1 ')", "menu 1");
        const menu = (await shellState(page)).frame;
        for (let i = 0; i < 2; ++i) {
            await click(page, at.sky);
            await back(page);
            assert.equal(page.url(), app, `back ${i + 1} on menu 1 left the app`);
            const state = await shellState(page);
            assert.equal(state.open, "", "back on menu 1 opened something");
            assert.equal(state.frame.split(" ")[0], menu.split(" ")[0], "back on menu 1 changed the screen");
            assert.equal(state.armed, true);
        }
        assert.equal(await page.evaluate(() => starcountShell.state().spoken), "قائمة الأرقام والكتابة", "the live region names menu 1");
        await page.close();
    });

    test("yes on the leave panel in a tab with history shows the goodbye screen, and play again starts at home", async () => {
        const page = await openWithHistory();
        await click(page, at.close);
        await until(page, "starcountShell.state().open === 'leave'", "the leave panel");
        await click(page, at.yes);
        await until(page, "starcountShell.state().screen === 'goodbye'", "the goodbye screen");
        assert.equal(page.isClosed(), false);
        const ticks = await page.evaluate(() => window.starcount.ticks);
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await page.evaluate(() => window.starcount.ticks), ticks, "the app's clock runs on after it quit");
        assert.match(await page.evaluate(() => document.getElementById("goodbye").innerText), /إلى اللقاء/);
        await page.screenshot({ path: path.join(output, `shell-goodbye-${shared.name}.png`) });

        await page.click("#play-again");
        await until(page, "starcountShell.state().screen === null", "the goodbye screen gone");
        await until(page, "starcountShell.state().frame === 'Scene_MAin 1 EXitPanel'", "the home screen after play again");
        const again = await page.evaluate(() => window.starcount.ticks);
        await until(page, `window.starcount.ticks > ${again + 10}`, "the clock after play again");
        // The app is whole again: its close button opens the panel.
        await click(page, at.close);
        await until(page, "starcountShell.state().open === 'leave'", "the leave panel after play again");
        await page.close();
    });

    test("the page's language, title and canvas label follow the interface language", async () => {
        const page = await openWithHistory();
        const arabic = await page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir,
            title: document.title, label: document.getElementById("stage").getAttribute("aria-label") }));
        assert.deepEqual(arabic, { lang: "ar", dir: "rtl", title: "عدّ النجوم", label: "عدّ النجوم" });
        await click(page, at.english);
        await until(page, "document.documentElement.lang === 'en'", "the page in English");
        assert.equal(await page.evaluate(() => document.documentElement.dir), "ltr");
        assert.equal(await page.evaluate(() => document.title), "starcount");
        assert.equal(await page.evaluate(() => document.getElementById("screen-name").getAttribute("aria-live")), "polite");
        assert.equal(await page.evaluate(() => document.getElementById("screen-name").textContent), "Home");
        await page.close();
    });

    test("an app that stops shows a calm screen that starts it again, and says why on the console", async () => {
        const page = await openWithHistory();
        const errors = [];
        page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
        // The app's stack pointer lost, as a stack overflow leaves it: its next call of its own code traps (a
        // memory access out of bounds) inside the page's frame loop.
        await page.evaluate(() => setTimeout(() => starcountPage.app.stackRestore(0)));
        await until(page, "starcountShell.state().screen === 'crashed'", "the screen of a stopped app");
        assert.ok(errors.some((e) => /the app stopped/.test(e)), `nothing on the console: ${errors.join(" / ")}`);
        await page.screenshot({ path: path.join(output, `shell-crashed-${shared.name}.png`) });
        await Promise.all([page.waitForNavigation?.() ?? null, click(page, [400, 240])]);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        assert.equal((await shellState(page)).screen, null);
        await page.close();
    });

    test("upright on a phone the page asks to be turned; on its side, and on a tablet, it does not", async () => {
        const cases = [
            { name: "phone upright", viewport: { width: 390, height: 844 }, hint: true },
            { name: "phone on its side", viewport: { width: 844, height: 390 }, hint: false },
            { name: "tablet on its side", viewport: { width: 1280, height: 800 }, hint: false },
        ];
        for (const c of cases) {
            const page = await shared.newPage({ viewport: c.viewport, hasTouch: true });
            await page.goto(`${shared.server.url}/index.html?ads=none&seed=1`);
            await page.evaluate(() => window.starcount.firstFrameDrawn);
            const shown = await page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display !== "none");
            assert.equal(shown, c.hint, `${c.name}: the turn picture is ${shown ? "shown" : "not shown"}`);
            if (c.hint)
                await page.screenshot({ path: path.join(output, `shell-portrait-${shared.name}.png`) });
            await page.close();
        }
    });

    async function beforeLoad(page, script) {
        if (page.addInitScript)
            await page.addInitScript(script);
        else
            await page.evaluateOnNewDocument(script);
    }
    const field = (page, name) => page.evaluate((n) => window.starcount.state(n).fields[n], name);

    test("the settings show no full-screen switch where the browser has no full screen; where it has, the switch and then the first tap ask for it", async () => {
        const without = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await beforeLoad(without, "Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false })");
        await without.goto(`${shared.server.url}/index.html?ads=none&seed=1&gate=off`);
        await without.evaluate(() => window.starcount.firstFrameDrawn);
        await click(without, at.settings);
        await until(without, "window.starcount.state('settings_showing').fields.settings_showing === 'true'", "the settings");
        assert.equal(await field(without, "settings_fullscreen_row"), "false");
        await new Promise((resolve) => setTimeout(resolve, 200));
        await without.screenshot({ path: path.join(output, `shell-settings-no-fullscreen-${shared.name}.png`) });
        await without.close();

        // The page's requests for full screen, counted (headless Firefox grants none; Chromium does).
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await beforeLoad(page, `{
            const request = Element.prototype.requestFullscreen;
            window.fullscreenAsked = 0;
            Element.prototype.requestFullscreen = function (...options) { ++window.fullscreenAsked; return request.apply(this, options); };
        }`);
        const granted = shared.name === "chromium";
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1&gate=off`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await click(page, at.settings);
        await until(page, "window.starcount.state('settings_showing').fields.settings_showing === 'true'", "the settings");
        assert.equal(await field(page, "settings_fullscreen_row"), "true");
        await click(page, at.fullscreenSwitch);
        await until(page, "window.starcount.state('settings_fullscreen').fields.settings_fullscreen === 'true'", "the switch on");
        await until(page, "window.fullscreenAsked === 1", "full screen asked at the switch's tap");
        if (granted) {
            await until(page, "document.fullscreenElement", "full screen from the switch's tap");
            await page.evaluate(() => document.exitFullscreen());
        }
        // Stored: the next visit asks at its first tap, not before.
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await until(page, "window.starcount.ticks > 10", "the home screen");
        assert.equal(await page.evaluate(() => window.fullscreenAsked), 0, "full screen asked before any tap");
        await click(page, at.sky);
        await until(page, "window.fullscreenAsked === 1", "full screen asked at the first tap");
        if (granted)
            await until(page, "document.fullscreenElement", "full screen from the first tap");
        await page.close();
    });

    test("a change the full storage refuses is shown to the grown-up in the settings, once", async () => {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await beforeLoad(page, `{
            const setItem = Storage.prototype.setItem;
            Storage.prototype.setItem = function (key, value) {
                if (key === "starcount.Rapor0")
                    throw new DOMException("the quota has been exceeded", "QuotaExceededError");
                return setItem.call(this, key, value);
            };
        }`);
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=1&gate=off`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await until(page, "window.starcount.ticks > 3", "the home screen");
        assert.equal(await field(page, "settings_not_saved"), "false");
        await click(page, at.english);
        await until(page, "window.starcount.state('settings_not_saved').fields.settings_not_saved === 'true'", "the refused style noted");
        await click(page, at.settings);
        await until(page, "window.starcount.state('settings_showing').fields.settings_showing === 'true'", "the settings");
        await new Promise((resolve) => setTimeout(resolve, 200));
        await page.screenshot({ path: path.join(output, `shell-settings-not-saved-${shared.name}.png`) });
        await click(page, at.settingsCloseWestern);
        await until(page, "window.starcount.state('settings_showing').fields.settings_showing === 'false'", "the settings closed");
        assert.equal(await field(page, "settings_not_saved"), "false", "the note stays after it was seen");
        await page.close();
    });

    // A site of its own per case, for the download's faults and the request counts.
    async function siteServer(options) {
        const counts = new Map();
        const server = await serve({ "/": site }, { counts, ...options });
        return { counts, server };
    }

    test("a failed download shows the error in the interface language, and the retry starts the app", async () => {
        const faults = [
            { name: "a missing wasm", path: "/starcount.wasm", fault: { status: 404 }, message: /could not be loaded/ },
            { name: "a cut-off data file", path: "/starcount.data", fault: { cut: 300000 }, message: /could not be loaded/ },
        ];
        for (const f of faults) {
            let broken = true;
            const { server } = await siteServer({ alter: (p) => (broken && p === f.path ? f.fault : null), bytesPerSecond: 4e6 });
            const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
            const errors = [];
            page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
            await page.goto(`${server.url}/index.html?ads=none&seed=1`);
            await until(page, "starcountShell.state().screen === 'failed'", `${f.name}: the error screen`);
            const failed = await shellState(page);
            assert.equal(failed.screen, "failed", `${f.name}: no error screen`);
            assert.ok(errors.some((e) => e.includes(f.path.slice(1))), `${f.name}: the console does not name the file: ${errors.join(" / ")}`);
            assert.match(await page.evaluate(() => document.getElementById("failed").innerText), f.message);
            if (f === faults[0])
                await page.screenshot({ path: path.join(output, `shell-failed-${shared.name}.png`) });
            broken = false;
            await page.click("#retry");
            await page.evaluate(() => window.starcount.firstFrameDrawn);
            const started = await shellState(page);
            assert.equal(started.screen, null, `${f.name}: a screen of the shell stays after the retry`);
            assert.equal(started.bytes, started.total, `${f.name}: the progress does not end at the whole`);
            await page.close();
            await server.close();
        }
    });

    test("without WebAssembly, or without its SIMD, the page says the browser cannot run the game before fetching it", async () => {
        const browsers = [
            { name: "no WebAssembly", script: "delete globalThis.WebAssembly" },
            // An older engine refuses every module that uses a SIMD value, the probe among them.
            { name: "no SIMD", script: "{ const validate = WebAssembly.validate; WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(123) && validate(bytes); }" },
        ];
        for (const b of browsers) {
            const { counts, server } = await siteServer({});
            const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
            await beforeLoad(page, b.script);
            await page.goto(`${server.url}/index.html`);
            await until(page, "starcountShell.state().screen === 'failed'", `${b.name}: the error screen`);
            assert.match(await page.evaluate(() => document.getElementById("failed").innerText), /browser cannot run|المتصفح/, b.name);
            assert.ok(!counts.get("/starcount.wasm"), `${b.name}: the app's code was fetched`);
            await page.close();
            await server.close();
        }
    });

    test("the loading screen shows the download's progress on a slow line", async () => {
        const { server } = await siteServer({ bytesPerSecond: 1.5e6 });
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await page.goto(`${server.url}/index.html?ads=none&seed=1`);
        await until(page, "(s => s.bytes > s.total * 0.4 && s.bytes < s.total * 0.9)(starcountShell.state())", "the download half way");
        await page.screenshot({ path: path.join(output, `shell-loading-${shared.name}.png`) });
        const mid = await shellState(page);
        assert.equal(mid.screen, "loading");
        const width = await page.evaluate(() => parseFloat(document.querySelector("#loading .progress > div").style.width));
        assert.ok(Math.abs(width - mid.bytes / mid.total * 100) < 15, `the bar shows ${width} % of ${mid.bytes} / ${mid.total} bytes`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.close();
        await server.close();
    });

    test("the service worker fills its cache from what the page downloaded: each file is requested once", async () => {
        const { server, counts } = await siteServer({});
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await page.goto(`${server.url}/index.html?ads=none&seed=1`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await until(page, "!document.getElementById('offline-ready').hidden", "the ready-to-play-offline sign", 800);
        const cached = await page.evaluate(async () => {
            const names = (await caches.keys()).filter((n) => n.startsWith("starcount-"));
            const cache = await caches.open(names[0]);
            return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname).sort() };
        });
        assert.equal(cached.names.length, 1, `caches: ${cached.names.join(", ")}`);
        const files = Object.keys(JSON.parse(readFileSync(path.join(site, "sw.js"), "utf8").match(/const files = (\{[^}]*\});/)[1]));
        assert.deepEqual(cached.files, files.map((f) => `/${f}`).sort());
        for (const name of ["starcount.js", "starcount.wasm", "starcount.data"])
            assert.equal(counts.get(`/${name}`), 1, `${name} was requested ${counts.get(`/${name}`)} times`);
        await page.close();
        await server.close();
    });
});

test("the manifest names the app in Arabic as browsers read it, with its 192, 512 and maskable icons", () => {
    const manifest = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.lang, "ar");
    assert.equal(manifest.dir, "rtl");
    assert.match(manifest.name, /^[\u0600-\u06ff ]+$/);
    assert.match(manifest.short_name, /^[\u0600-\u06ff ]+$/);
    assert.equal(manifest.translations.en.name, "starcount");
    const pngSize = (file) => {
        const png = readFileSync(path.join(site, file));
        return `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    };
    const icons = manifest.icons.map((i) => ({ size: i.sizes, purpose: i.purpose, actual: pngSize(i.src) }));
    for (const icon of icons)
        assert.equal(icon.actual, icon.size, `an icon of ${icon.size} is ${icon.actual}`);
    assert.deepEqual(icons.map((i) => `${i.size} ${i.purpose}`).sort(), ["192x192 any", "512x512 any", "512x512 maskable"]);
    const index = readFileSync(path.join(site, "index.html"), "utf8");
    assert.match(index, /<html lang="ar" dir="rtl">/);
    assert.match(index, /<link rel="apple-touch-icon" href="icon-180.png">/);
    assert.match(index, /<meta name="apple-mobile-web-app-title" content="[\u0600-\u06ff ]+">/);
    assert.equal(pngSize("icon-180.png"), "180x180");
});
