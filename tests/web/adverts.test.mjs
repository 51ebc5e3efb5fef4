// The simulated advertising service's banner placeholder on the page: with `ads=sim` the banner the service hands
// over is drawn at the bottom centre of the stage, label included (cairo's built-in font); without a service
// nothing is drawn there.
import { test } from "node:test";
import assert from "node:assert/strict";
import { drive, forEachBrowser } from "./harness.mjs";

forEachBrowser((shared) => {
    // The banner's rectangle on an 800 x 480 canvas showing the 800 x 480 stage at scale 1, a little inside its
    // rounded border: how many of its pixels have the banner's fill, and how many are dark enough to be its label.
    async function bannerArea(query) {
        const page = await shared.newPage({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
        const problems = [];
        page.on("pageerror", (e) => problems.push(String(e)));
        await page.goto(`${shared.server.url}/index.html?${query}`);
        // The service hands the banner over 3 ticks after the home screen asks for one.
        // With no service there is no banner at all ("none"): the expect line fails.
        const banner = await drive(page, ["tick", "tick 3", "expect banner = shown"]);
        const area = await page.evaluate(() => {
            const canvas = document.getElementById("stage");
            const { data } = canvas.getContext("2d").getImageData(248, 436, 304, 40);
            let fill = 0, dark = 0;
            for (let i = 0; i < data.length; i += 4) {
                const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
                if (Math.abs(r - 237) <= 2 && Math.abs(g - 237) <= 2 && Math.abs(b - 242) <= 2)
                    ++fill;
                if (r < 140 && g < 140 && b < 150)
                    ++dark;
            }
            return { fill: fill / (data.length / 4), dark };
        });
        await page.close();
        return { banner, problems, ...area };
    }

    test("with the simulated service the page draws the banner and its label", async () => {
        const { banner, problems, fill, dark } = await bannerArea("seed=1&ads=sim");
        assert.equal(banner, "");
        assert.deepEqual(problems, []);
        assert.ok(fill > 0.7, `only ${fill} of the banner's area has its fill`);
        assert.ok(dark > 30, `the label has ${dark} dark pixels`);
    });

    test("without a service nothing is drawn where the banner would be", async () => {
        const { banner, problems, fill, dark } = await bannerArea("seed=1&ads=none");
        assert.match(banner, /^FAIL line 3: .*none/);
        assert.deepEqual(problems, []);
        assert.ok(fill < 0.05, `${fill} of the area has the banner's fill`);
        assert.equal(dark, 0);
    });
});
