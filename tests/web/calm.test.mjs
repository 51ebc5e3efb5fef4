// The calm mode on the page's own clock, never driven: the grown-ups' choice kept in localStorage makes the rocket's
// spear fly about twice as long in the page's ticks, on a phone (opened upright, where the page asks for it to be
// turned, then turned, and turned upright and back again mid-flight), while on a 2560x1600 tablet canvas with the
// mode off it flies as it always did. Real taps, placed from the headless driver's view of the same seed. The page's
// own rocking pictures stand still in the calm mode too.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { headless, forEachBrowser } from "./harness.mjs";

const key = "starcount.Rapor0";
const stageSize = { width: 800, height: 480 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where home's menu 1 button, menu 1's rocket button and the rocket's right answer stand for this seed and store,
// and how many ticks the headless driver's spear flies from there.
function plan(store) {
    const data = mkdtempSync(path.join(tmpdir(), "starcount-calm-"));
    try {
        writeFileSync(path.join(data, "Rapor0.json"), JSON.stringify(store));
        const lines = ["tick", "obj button_1", "tap button_1", "tick", "obj button_9", "tap button_9", "tick", "obj Answer", "frame", "tap Answer"];
        for (let k = 0; k < 300; ++k)
            lines.push("tick", "get speaOut");
        const printed = headless(lines.join("\n") + "\n", ["--ads", "none", "--seed", "3", "--data-dir", data]).split("\n");
        const at = (line) => {
            const m = line?.match(/ x=(-?[0-9.]+) y=(-?[0-9.]+) /);
            assert.ok(m, `headless: no position in '${line}'`);
            return { x: Number(m[1]), y: Number(m[2]) };
        };
        assert.equal(printed[3], "Scene_9 1 -");
        const flight = printed.slice(4).indexOf("false") + 1;
        assert.ok(flight > 1, "headless: the spear never landed");
        return { menu1: at(printed[0]), rocket: at(printed[1]), answer: at(printed[2]), flight };
    } finally {
        rmSync(data, { recursive: true, force: true });
    }
}

forEachBrowser((shared) => {
    async function resize(page, viewport) {
        if (page.setViewportSize)
            await page.setViewportSize(viewport);
        else
            await page.setViewport(viewport);
    }

    // The ticks of one spear flight, from the tap on the right answer to its landing in the gap.
    async function spearFlight(store, { viewport, turned }) {
        const page = await shared.newPage({ viewport });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await page.goto(`${shared.server.url}/index.html?ads=none&seed=3`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.evaluate(({ key, store }) => localStorage.setItem(key, JSON.stringify(store)), { key, store });
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        const state = () => page.evaluate(() => ({ ...window.starcount.state("speaOut", "settings_calm"), ticks: window.starcount.ticks }));
        const waitFor = async (condition, what, limit = 15000) => {
            const end = Date.now() + limit;
            let now = await state();
            while (!condition(now) && Date.now() < end) {
                await sleep(20);
                now = await state();
            }
            assert.ok(condition(now), `${what}: not reached; the page is at ${now.frame}`);
            return now;
        };
        const tap = async ({ x, y }) => {
            const box = await page.evaluate(() => {
                const r = document.getElementById("stage").getBoundingClientRect();
                return { left: r.left, top: r.top, width: r.width, height: r.height };
            });
            const scale = Math.min(box.width / stageSize.width, box.height / stageSize.height);
            await page.mouse.click(box.left + (box.width - stageSize.width * scale) / 2 + x * scale,
                box.top + (box.height - stageSize.height * scale) / 2 + y * scale);
        };

        const { menu1, rocket, answer, flight } = plan(store);
        const home = await waitFor((s) => s.frame === "Scene_MAin 1 EXitPanel", "home");
        assert.equal(home.fields.settings_calm, store.Calm === "on" ? "true" : "false");
        // The page's own bobbing icon (of the download, which the next visit may show) stands still as well.
        const bob = await page.evaluate(() => getComputedStyle(document.querySelector("#loading .icon")).animationName);
        assert.equal(bob, store.Calm === "on" ? "none" : "bob");
        if (turned) {
            await sleep(1000);
            await resize(page, turned);
        }
        await sleep(1500); // a child looks first
        await tap(menu1);
        await waitFor((s) => s.frame === "Scene_MAin1 1 -", "menu 1");
        await sleep(800);
        await tap(rocket);
        await waitFor((s) => s.frame === "Scene_9 1 -", "the rocket game");
        await sleep(1200);
        await tap(answer);
        const launched = await waitFor((s) => s.fields.speaOut === "true", "the launch");
        if (turned) {
            await sleep(400);
            await resize(page, viewport);
            await sleep(300);
            await resize(page, turned);
        }
        const landed = await waitFor((s) => s.fields.speaOut === "false", "the landing");
        assert.deepEqual(problems, []);
        await page.close();
        return { page: landed.ticks - launched.ticks, headless: flight };
    }

    test("the calm mode's spear flies about twice as long on the page's clock, through a turn of the phone", { timeout: 120_000 }, async () => {
        const off = await spearFlight({ ArEn: "Arabic" }, { viewport: { width: 2560, height: 1600 } });
        const calm = await spearFlight({ ArEn: "Arabic", Calm: "on" }, { viewport: { width: 390, height: 844 }, turned: { width: 844, height: 390 } });
        // The page flies as the headless driver does (its ticks are read between frames: a few either way).
        for (const [what, flight] of [["off", off], ["calm", calm]])
            assert.ok(Math.abs(flight.page - flight.headless) <= 6, `${what}: ${flight.page} ticks on the page, ${flight.headless} headless`);
        assert.ok(calm.headless >= off.headless * 1.7 && calm.headless <= off.headless * 2.4, `headless: ${calm.headless} ticks calm, ${off.headless} off`);
        assert.ok(calm.page >= off.page * 1.6, `the page: ${calm.page} ticks calm, ${off.page} off`);
    });
});
