// Promotion pictures that are within every limit of the app and costly to decode: three progressive 4096 x 4096
// JPEGs of twelve scans (about 270 KB each), made with TurboJPEG by a small program of these tests
// (costly_jpeg.c), with the bundled links beside them, in a folder a test server can serve as a promotion server.
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync } from "node:fs";
import path from "node:path";
import { output, root } from "./harness.mjs";

export function makeCostlyPictures() {
    const folder = path.join(output, "costly-promo");
    mkdirSync(path.join(folder, "drive"), { recursive: true });
    const maker = path.join(output, "costly_jpeg");
    execFileSync("cc", ["-O2", "-o", maker, path.join(root, "tests/web/costly_jpeg.c"), "-lturbojpeg"]);
    for (const n of [1, 2, 3]) {
        execFileSync(maker, ["4096", "4096", "12", String(n), path.join(folder, "drive", `${n}.jpg`)]);
        copyFileSync(path.join(root, "assets/promo/drive", `${n}.txt`), path.join(folder, "drive", `${n}.txt`));
    }
    return folder;
}
