// The grown-ups' progress record in the page: the page reads the record that localStorage keeps, a damaged one is
// kept aside and the page starts from nothing, and the progress page looks as on the desktop in both languages.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { output, headless, drive, compareCanvas, assertClose, forEachBrowser } from "./harness.mjs";

const key = "starcount.Progress";
const nothingYet = "lessons=- colouring=- twice=0 unfinished=0 days=0 minutes=0 fixed_addition=0/0/0 fixed_subtraction=0/0/0 "
    + "random_addition=0/0/0 random_subtraction=0/0/0 quiz=0/0/0 rocket=0/0/0";

// One sum of the addition series after a wrong choice, then the progress page behind the gate.
const sumAfterAMistake = ["tick 5", "tap button_2", "tick", "tap button_2", "tick", "tap no_1", "tap Answer", "tap 400,246",
    "until obj button_next ~ visible=true.*", "tap button_back_2", "tick 5", "tap button_back", "tick 5"];
const openPage = ["tap button_settings", "tap $gate_next", "tap $gate_next", "tap $gate_next", "tap $gate_next", "tap set_progress", "tick"];

forEachBrowser((shared) => {
    // The page on its own clock, with `prepare` run on its localStorage first.
    async function open(prepare) {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        await page.evaluate(prepare, key);
        await page.reload();
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        return { page, problems };
    }
    const progress = async (page) => page.evaluate(() => window.starcount.state("progress").fields.progress);

    test("the page reads the record localStorage keeps", async () => {
        const { page, problems } = await open((k) => {
            localStorage.clear();
            localStorage.setItem(k, JSON.stringify({ Lessons: "1,3", Colouring: "3", TappedTwice: "2", Unfinished: "0", Days: "2",
                LastDay: "2026-01-01", Ticks: "5400", "rocket.answered": "3", "rocket.first": "2", "rocket.after": "1", "rocket.tries": "7:3" }));
        });
        assert.equal(await progress(page), "lessons=1,3 colouring=3 twice=2 unfinished=0 days=2 minutes=3 fixed_addition=0/0/0 "
            + "fixed_subtraction=0/0/0 random_addition=0/0/0 random_subtraction=0/0/0 quiz=0/0/0 rocket=3/2/1[7:3]");
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("a damaged record is kept aside and the page starts from nothing", async () => {
        const broken = "{\"Lessons\": \"1,";
        const { page, problems } = await open((k) => {
            localStorage.clear();
            localStorage.setItem(k, "{\"Lessons\": \"1,");
        });
        assert.equal(await progress(page), nothingYet);
        const kept = await page.evaluate((k) => Object.keys(localStorage).filter((name) => name !== k && name.startsWith(k)), key);
        assert.equal(kept.length, 1, `the damaged record is kept under another name: ${kept}`);
        assert.equal(await page.evaluate((name) => localStorage.getItem(name), kept[0]), broken);
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("the progress page looks as on the desktop in both languages", async () => {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 } });
        await page.goto(`${shared.server.url}/index.html?ads=none`);
        await page.evaluate(() => window.starcount.firstFrameDrawn);
        const english = ["tap pg_close", "tap set_language_en", "tap set_progress", "tick"];
        await drive(page, [...sumAfterAMistake, ...openPage]);
        for (const [language, extra] of [["ar", []], ["en", english]]) {
            const shot = path.join(output, `desktop-progress-${shared.name}-${language}.png`);
            const lines = [...sumAfterAMistake, ...openPage, ...extra, `screenshot ${shot}`];
            assert.equal(headless(lines.join("\n") + "\n", ["--ads", "none"]), "");
            await drive(page, extra);
            assert.equal((await drive(page, ["get progress_showing"])).trim(), "true");
            assertClose(assert, await compareCanvas(page, `/__reference/${path.basename(shot)}`), `the progress page (${language})`);
        }
        await page.close();
    });
});
