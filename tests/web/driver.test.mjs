// The headless driver's language in the page: chosen driver scripts (one or more per activity, and the exit
// panel) print in the browser exactly what they print headless, and every main screen, reached by the driver,
// looks on the page's canvas as the desktop's headless screenshot of it (within the shared tolerance).
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { serve } from "./serve.mjs";
import { output, root, headless, drive, compareCanvas, assertClose, readScript, scriptOptions, forEachBrowser } from "./harness.mjs";

const scripts = [
    "shell/screen_graph.sc", "shell/style_toggle.sc", "shell/no_ads.sc", "shell/banner.sc",
    "numbers/typical_path.sc", "arithmetic/fixed_addition.sc", "arithmetic/random_subtraction.sc",
    "writing/board.sc", "quiz/quiz.sc", "rocket/flight_and_back.sc",
    "exitpanel/promotions.sc", "exitpanel/home_panel.sc", "exitpanel/yes_quits.sc", "gate/settings.sc", "gate/promotion_gate.sc",
];

// Each main screen and the lines that lead there from the one before.
const screens = [
    ["home", ["tick"]],
    ["menu1", ["tap button_1", "tick"]],
    ["numbers", ["tap button_1", "tick 3"]],
    ["scene6", ["tap button_back", "tap button_6", "tick 2"]],
    ["scene8", ["tap button_back_6", "tap button_8", "tick 2"]],
    ["scene9", ["tap button_back_8", "tap button_9", "tick 2"]],
    ["menu2", ["tap button_back_9", "tap button_back", "tap button_2", "tick"]],
    ["scene2", ["tap button_2", "tick 2"]],
    ["scene3", ["tap button_back_2", "tap button_3", "tick 2"]],
    ["scene4", ["tap button_back_2", "tap button_4", "tick 2"]],
    ["scene5", ["tap button_back_4", "tap button_5", "tick 2"]],
    ["exitpanel", ["tap button_back_5", "tap button_back", "tick", "tap button_x", "tick 3"]],
];

forEachBrowser((shared) => {
    async function openPage(query) {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await page.goto(`${shared.server.url}/index.html?${query}`);
        return { page, problems };
    }

    for (const name of scripts) {
        test(`${name} prints in the page what it prints headless`, async () => {
            const text = readScript(name);
            const { args, query } = scriptOptions(text);
            const expected = headless(text, args);
            assert.doesNotMatch(expected, /^(FAIL|ERROR) line/m, "the script fails headless");
            const { page, problems } = await openPage(query.toString());
            const printed = await drive(page, text.split("\n"));
            assert.equal(printed, expected);
            assert.deepEqual(problems, []);
            await page.close();
        });
    }

    test("every main screen in the page looks as the desktop's screenshot of it", async () => {
        const walk = screens.flatMap(([name, lines]) => [...lines, `screenshot ${path.join(output, `desktop-${name}.png`)}`]);
        assert.equal(headless(walk.join("\n") + "\n"), "");
        const { page, problems } = await openPage("seed=1&ads=none");
        for (const [name, lines] of screens) {
            assert.equal(await drive(page, lines), "", `the way to ${name}`);
            const result = await compareCanvas(page, `/__reference/desktop-${name}.png`);
            console.log(`${name}: PSNR ${result.psnr?.toFixed(1)} dB, largest channel difference ${result.maxDifference}, ${(100 * result.differingShare).toFixed(3)}% of pixels off by more than 2`);
            assertClose(assert, result, name);
        }
        assert.deepEqual(problems, []);
        await page.close();
    });

    test("the promotions come over fetch from a server that allows the page's origin", async () => {
        const promo = await serve({ "/": path.join(root, "assets/promo") }, { cors: true });
        try {
            const { page, problems } = await openPage(`seed=1&ads=none&promo-base=${encodeURIComponent(promo.url)}`);
            // Real network loads keep their wall-clock timing: tick until the pictures arrive.
            const arrived = await page.evaluate(async () => {
                for (let i = 0; i < 200; ++i) {
                    await window.starcount.driver("tick");
                    // A target that does not exist yet would be an error, which ends a script: ask first.
                    if (await window.starcount.driver("exists ExitClipe/image3Ax") === "true\n"
                        && await window.starcount.driver("class ExitClipe/image3Ax") === "Bitmap\n")
                        return window.starcount.driver("text ExitClipe/textA2");
                    await new Promise((resolve) => setTimeout(resolve, 10));
                }
                return "not arrived";
            });
            assert.equal(arrived, readFileSync(path.join(root, "assets/promo/drive/2.txt"), "utf8").replace(/<[^>]*>/g, "").trim() + "\n");
            assert.deepEqual(problems, []);
            await page.close();
        } finally {
            await promo.close();
        }
    });
});
