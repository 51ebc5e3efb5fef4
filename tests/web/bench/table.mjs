// Two runs of page_frames.mjs (--json) side by side as a markdown table: node tests/web/bench/table.mjs BEFORE AFTER
import { readFileSync } from "node:fs";

const [before, after] = process.argv.slice(2).map((file) => JSON.parse(readFileSync(file, "utf8")));
const key = (r) => `${r.browser} ${r.screen} ${r.ratio} ${r.throttle}`;
const byKey = new Map(before.filter((r) => r.screen).map((r) => [key(r), r]));
const f = (v, digits = 1) => Number.isFinite(v) ? v.toFixed(digits) : "-";
const MB = 1048576;

console.log("| browser | screen | ratio | CPU | fps | p95 frame ms | max frame ms | tap-to-paint ms | ticks/s | wasm MB |");
console.log("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|");
for (const a of after.filter((r) => r.screen)) {
    const b = byKey.get(key(a)) || {};
    const pair = (name, digits) => `${f(b[name], digits)} → ${f(a[name], digits)}`;
    console.log(`| ${a.browser} | ${a.screen} | ${a.ratio} | ${a.throttle}x | ${pair("fps")} | ${pair("p95")} | ${pair("max")} | ${pair("tapToPaint", 0)} | ${pair("ticksPerSecond")} | ${f(b.memory / MB, 0)} → ${f(a.memory / MB, 0)} |`);
}
console.log("");
for (const a of after.filter((r) => r.idleCpu !== undefined)) {
    const b = before.find((r) => r.browser === a.browser && r.idleCpu !== undefined) || {};
    console.log(`- ${a.browser}, still home screen at ratio 2: CPU of all browser processes ${f(100 * b.idleCpu)} → ${f(100 * a.idleCpu)} % of a core; wasm memory ${f(b.wasmMemory / MB, 0)} → ${f(a.wasmMemory / MB, 0)} MB`);
}
for (const a of after.filter((r) => r.resizes)) {
    const b = before.find((r) => r.browser === a.browser && r.resizes);
    const line = (r) => r ? `${f(r.resizes.start / MB, 0)} MB at start, then ${r.resizes.samples.map((m) => f(m / MB, 0)).join(", ")} MB` : "-";
    console.log(`- ${a.browser}, wasm memory over the resizes: before ${line(b)}; after ${line(a)}`);
}
