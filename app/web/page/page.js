// The page around the wasm app: starts it with the options of the query string, runs its clock from
// requestAnimationFrame, hands it pointer, touch and key events, and puts its frames on the canvas.
"use strict";

const starcountPage = (() => {
    const params = new URLSearchParams(location.search);
    const canvas = document.getElementById("stage");
    const loading = document.getElementById("loading");
    const context2d = canvas.getContext("2d", { alpha: false });
    let app = null;
    let paused = false; // a test drives the page: time moves only with its ticks
    let framesDrawn = 0;
    let driven = false;
    let ticks = 0;
    let firstFrame = null, started = null;
    const firstFrameDrawn = new Promise((resolve) => { firstFrame = resolve; });
    const ready = new Promise((resolve) => { started = resolve; });

    // The canvas in device pixels. The render scale is capped at 2: frames are drawn in software on one core
    // and their cost grows with the pixel count (a ratio of 3 is 2.25 times the pixels of 2), while on a tablet
    // or phone held at arm's length a ratio above 2 shows no visible difference in these drawings.
    const maxRenderScale = 2;
    function resize() {
        const scale = Math.min(window.devicePixelRatio || 1, maxRenderScale);
        const width = Math.max(1, Math.round(canvas.clientWidth * scale));
        const height = Math.max(1, Math.round(canvas.clientHeight * scale));
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        if (app)
            app._sc_web_resize(width, height);
    }

    // Only the rectangle the app repainted goes onto the canvas.
    function draw(force) {
        if (!app._sc_web_draw(force ? 1 : 0))
            return false;
        const width = app._sc_web_width(), height = app._sc_web_height();
        const image = new ImageData(new Uint8ClampedArray(app.HEAPU8.buffer, app._sc_web_pixels(), width * height * 4), width, height);
        context2d.putImageData(image, 0, 0, app._sc_web_dirty(0), app._sc_web_dirty(1), app._sc_web_dirty(2), app._sc_web_dirty(3));
        ++framesDrawn;
        if ((ticks > 0 || driven) && loading.style.display !== "none") {
            loading.style.display = "none";
            firstFrame();
        }
        return true;
    }

    function frame(now) {
        if (!paused)
            ticks += app._sc_web_advance(now);
        draw(false);
        requestAnimationFrame(frame);
    }

    // Pointer positions in canvas pixels; the app maps them onto the stage through the letterbox.
    function at(event) {
        const box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * canvas.width / box.width, (event.clientY - box.top) * canvas.height / box.height];
    }
    function resumeAudio() {
        const audio = app && app.scAudio;
        if (audio && audio.context && audio.context.state === "suspended")
            audio.context.resume();
    }
    function listen() {
        // Pointer events cover mouse, pen and touch; the first finger only, like the desktop's one pointer.
        let active = null;
        canvas.addEventListener("pointerdown", (e) => {
            resumeAudio();
            if (active !== null)
                return;
            active = e.pointerId;
            canvas.setPointerCapture(e.pointerId);
            app._sc_web_pointer(0, ...at(e));
            e.preventDefault();
        });
        canvas.addEventListener("pointermove", (e) => {
            if (active === null || e.pointerId === active)
                app._sc_web_pointer(2, ...at(e));
        });
        const up = (e) => {
            // Browsers let sound start on the gestures that count as the person's: a mouse's pointerdown, but a
            // finger's only when it lifts (pointerup), and some only on a click.
            resumeAudio();
            if (e.pointerId !== active)
                return;
            active = null;
            app._sc_web_pointer(e.type === "pointerup" ? 1 : 3, ...at(e));
        };
        canvas.addEventListener("pointerup", up);
        canvas.addEventListener("pointercancel", up);
        canvas.addEventListener("pointerleave", (e) => { if (active === null) app._sc_web_pointer(3, 0, 0); });
        canvas.addEventListener("click", resumeAudio);
        canvas.addEventListener("contextmenu", (e) => e.preventDefault());
        window.addEventListener("keydown", (e) => {
            resumeAudio();
            if (e.repeat)
                return;
            const name = e.key === "Escape" || e.key === "GoBack" || e.key === "BrowserBack" ? "back"
                : e.key === "ContextMenu" ? "menu" : e.key.length === 1 ? e.key.toLowerCase() : e.key.toLowerCase();
            withText(name, (pointer) => app._sc_web_key(pointer));
            e.preventDefault();
        });
        window.addEventListener("resize", resize);
        // A change of device pixel ratio (a zoom, a move to another screen) does not always fire resize.
        const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => { resize(); watchRatio(); }, { once: true });
        watchRatio();
    }

    // Calls `use` with a UTF-8 copy of `text` in the app's memory.
    function withText(text, use) {
        const size = app.lengthBytesUTF8(text) + 1, pointer = app._malloc(size);
        app.stringToUTF8(text, pointer, size);
        try {
            return use(pointer);
        } finally {
            app._free(pointer);
        }
    }

    async function start() {
        app = await createStarcount({ print: (t) => console.log(t), printErr: (t) => console.warn(t) });
        app.onQuit = () => { paused = true; window.close(); };
        // The driver's options, without their dashes. Without `ads` a page nobody drives shows no advert
        // placeholders and a driven one has the simulated service, as the headless driver does; without `seed`
        // the page draws a random one and the driver takes 1. `gate=off` takes the grown-ups' gate away.
        const seed = Number.parseInt(params.get("seed") || "", 10);
        const ads = params.get("ads") === "sim" ? 1 : params.get("ads") === "none" ? 0 : 2;
        const banner = params.get("banner") === "manual" ? 1 : 0;
        const gate = params.get("gate") === "off" ? 0 : 1;
        const launched = withText(params.get("promo-base") || "", (promo) =>
            app._sc_web_start(Number.isFinite(seed) ? seed >>> 0 : (Math.random() * 2 ** 32) >>> 0, Number.isFinite(seed) ? 1 : 0, ads, banner, gate, promo));
        if (launched !== 0) {
            loading.classList.add("failed");
            return;
        }
        resize();
        listen();
        requestAnimationFrame(frame);
        started();
        // Offline use: the worker caches the app for the next visit (only where the page is a secure context).
        if ("serviceWorker" in navigator)
            navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy: " + e));
    }

    // For tests: the page's state, and a clock that a test moves one tick at a time.
    window.starcount = {
        get framesDrawn() { return framesDrawn; },
        get ticks() { return ticks; },
        ready,
        firstFrameDrawn,
        // A read-only look at the app, for tests of the page as a person uses it (nothing here drives it): the
        // frame line as the driver's `frame` prints it, the named fields as its `get` prints them (undefined for
        // no such field), the sounds the page started so far (the newest 100), the loudness its audio started
        // each of them at (as many, from 0 to 1), and the audio context's state ("suspended" until the first tap
        // or key, then "running"; "none" without WebAudio).
        state(...fields) {
            if (!app)
                return null;
            const pointer = withText(fields.join(" "), (text) => app._sc_web_state(text));
            const [frame, sounds, ...values] = app.UTF8ToString(pointer).split("\n");
            app._free(pointer);
            const named = {};
            fields.forEach((name, i) => { named[name] = values[i].startsWith("=") ? values[i].slice(1) : undefined; });
            const context = app.scAudio && app.scAudio.context;
            const gains = app.scAudio ? [...app.scAudio.gains] : [];
            return { frame, fields: named, sounds: sounds ? sounds.split(" ") : [], gains, audio: context ? context.state : "none" };
        },
        // One line of the driver language: a Promise of what the headless driver prints for it. The first one
        // stops the page's own clock for good and starts the app afresh under the driver.
        async driver(line) {
            await ready;
            paused = true;
            const pointer = withText(line, (text) => app._sc_web_drive(text));
            const answer = app.UTF8ToString(pointer);
            app._free(pointer);
            driven = true;
            draw(false);
            return answer;
        },
    };
    return { start };
})();
