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
        if (app) {
            app._sc_web_resize(width, height);
            wake();
        }
    }

    // Only the boxes the app repainted go onto the canvas, a strip at a time.
    function draw(force) {
        const pieces = app._sc_web_draw(force ? 1 : 0);
        if (framesDrawn === 0)
            performance.mark("starcount:painted");
        if (!pieces)
            return false;
        for (let i = 0; i < pieces; ++i) {
            const pointer = app._sc_web_piece(i);
            const width = app._sc_web_dirty(2), height = app._sc_web_dirty(3);
            const image = new ImageData(new Uint8ClampedArray(app.HEAPU8.buffer, pointer, width * height * 4), width, height);
            context2d.putImageData(image, app._sc_web_dirty(0), app._sc_web_dirty(1));
        }
        ++framesDrawn;
        if ((ticks > 0 || driven) && loading.style.display !== "none") {
            loading.style.display = "none";
            performance.mark("starcount:first-frame");
            firstFrame();
        }
        return true;
    }

    // The loop: each animation frame runs the ticks due on the game clock (every one, however late the frame),
    // then draws the latest state once. When the app says nothing changes for a while the loop stops: it sleeps
    // in a timer until the next change is due, or until input when none is (a still screen costs nothing).
    let frameRequest = 0, wakeTimer = 0;
    const frameMs = 20; // a wait shorter than this is left to the next animation frame
    let framesRun = 0;
    function frame(now) {
        frameRequest = 0;
        ++framesRun;
        if (!paused)
            ticks += app._sc_web_advance(now);
        if (framesDrawn === 0)
            performance.mark("starcount:ticked");
        draw(false);
        schedule();
    }
    function schedule() {
        if (frameRequest || wakeTimer || document.hidden)
            return;
        const wait = paused ? -1 : app._sc_web_wait(performance.now());
        if (wait < 0 || wait === Infinity)
            return; // a driver moves the clock, or nothing changes until input
        // A timer wakes the loop a little before the deadline (timers can be late, and the tick at the deadline
        // must find the quiet ones before it still quiet, or the clock would count them as a gap); animation
        // frames take it from there.
        if (wait <= 3 * frameMs)
            frameRequest = requestAnimationFrame(frame);
        else
            wakeTimer = setTimeout(() => {
                wakeTimer = 0;
                if (!frameRequest)
                    frame(performance.now());
            }, wait - 2 * frameMs);
    }
    // Input, a resize, the page shown again: a frame now (to draw what changed), and the loop from there.
    function wake() {
        if (!app || document.hidden)
            return;
        if (wakeTimer) {
            clearTimeout(wakeTimer);
            wakeTimer = 0;
        }
        if (!frameRequest)
            frameRequest = requestAnimationFrame(frame);
    }
    // A hidden page stops its clock, its loop and its sound; shown again, it goes on from where it stood.
    let suspendedByPage = false;
    function visibility() {
        const context = app.scAudio && app.scAudio.context;
        if (document.hidden) {
            app._sc_web_hidden(1);
            if (frameRequest)
                cancelAnimationFrame(frameRequest);
            clearTimeout(wakeTimer);
            frameRequest = wakeTimer = 0;
            if (context && context.state === "running") {
                suspendedByPage = true;
                context.suspend();
            }
        } else {
            app._sc_web_hidden(0);
            if (context && suspendedByPage)
                context.resume();
            suspendedByPage = false;
            wake();
        }
    }

    // Pointer positions in canvas pixels; the app maps them onto the stage through the letterbox.
    function at(event) {
        const box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * canvas.width / box.width, (event.clientY - box.top) * canvas.height / box.height];
    }
    function resumeAudio() {
        const audio = app && app.scAudio;
        const context = audio && audio.ensure();
        if (context && context.state === "suspended")
            context.resume();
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
            wake();
            e.preventDefault();
        });
        canvas.addEventListener("pointermove", (e) => {
            if (active === null || e.pointerId === active) {
                app._sc_web_pointer(2, ...at(e));
                wake();
            }
        });
        const up = (e) => {
            // Browsers let sound start on the gestures that count as the person's: a mouse's pointerdown, but a
            // finger's only when it lifts (pointerup), and some only on a click.
            resumeAudio();
            if (e.pointerId !== active)
                return;
            active = null;
            app._sc_web_pointer(e.type === "pointerup" ? 1 : 3, ...at(e));
            wake();
        };
        canvas.addEventListener("pointerup", up);
        canvas.addEventListener("pointercancel", up);
        canvas.addEventListener("pointerleave", (e) => { if (active === null) { app._sc_web_pointer(3, 0, 0); wake(); } });
        canvas.addEventListener("click", resumeAudio);
        canvas.addEventListener("contextmenu", (e) => e.preventDefault());
        window.addEventListener("keydown", (e) => {
            resumeAudio();
            if (e.repeat)
                return;
            const name = keyName(e);
            withText(name, (pointer) => app._sc_web_key(pointer));
            wake();
            e.preventDefault();
        });
        window.addEventListener("resize", resize);
        // A change of device pixel ratio (a zoom, a move to another screen) does not always fire resize.
        const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => { resize(); watchRatio(); }, { once: true });
        watchRatio();
    }

    // A key by the app's name for it: the back and menu keys, and those that play without a pointer (Tab and
    // Shift+Tab, the arrows, Enter, Space), as the desktop window names them; any other by its lower-case name.
    function keyName(e) {
        const named = { Escape: "back", Backspace: "back", GoBack: "back", BrowserBack: "back", ContextMenu: "menu",
            ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down", Enter: "enter", " ": "space" };
        if (e.key === "Tab")
            return e.shiftKey ? "shift+tab" : "tab";
        return named[e.key] || e.key.toLowerCase();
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

    // Starts the app; `shell` (shell.js) gives the module its downloaded files and hears of its end. False when it
    // could not start.
    async function start(shell = {}) {
        app = await createStarcount({ print: (t) => console.log(t), printErr: (t) => console.warn(t), ...shell.module });
        performance.mark("starcount:runtime");
        app.onQuit = () => { paused = true; (shell.onQuit || (() => window.close()))(); };
        // The driver's options, without their dashes. Without `ads` a page nobody drives shows no advert
        // placeholders and a driven one has the simulated service, as the headless driver does; without `seed`
        // the page draws a random one and the driver takes 1. `gate=off` takes the grown-ups' gate away.
        const seed = Number.parseInt(params.get("seed") || "", 10);
        const ads = params.get("ads") === "sim" ? 1 : params.get("ads") === "none" ? 0 : 2;
        const banner = params.get("banner") === "manual" ? 1 : 0;
        const gate = params.get("gate") === "off" ? 0 : 1;
        const launched = withText(params.get("promo-base") || "", (promo) =>
            app._sc_web_start(Number.isFinite(seed) ? seed >>> 0 : (Math.random() * 2 ** 32) >>> 0, Number.isFinite(seed) ? 1 : 0, ads, banner, gate, promo));
        if (launched !== 0)
            return false;
        performance.mark("starcount:launched");
        resize();
        listen();
        document.addEventListener("visibilitychange", visibility);
        // The audio context starts and rests behind the app's back (the browser lets it run, the page resumes it):
        // the app's next change may come sooner then.
        if (app.scAudio)
            app.scAudio.onStateChange = wake;
        if (document.hidden)
            visibility();
        else
            frame(performance.now()); // the first frame at once, not at the next animation frame
        started();
        return true;
    }

    // After the app quit: starts it afresh at its start-up screen, on the page's own clock. False when it could not.
    function restart() {
        if (!app || app._sc_web_restart() !== 0)
            return false;
        paused = false;
        resize();
        draw(true);
        wake(); // the loop stopped with the app that quit
        return true;
    }

    // For tests: the page's state, and a clock that a test moves one tick at a time.
    window.starcount = {
        get framesDrawn() { return framesDrawn; },
        // The turns of the loop (animation frames and timer wakes): one per display frame while something moves,
        // a few around each change that is due while nothing else does.
        get framesRun() { return framesRun; },
        // The game clock: the ticks since the app started, those that changed nothing and were not run included.
        get ticks() { return app ? app._sc_web_ticks() : 0; },
        // Whether the page's loop waits for a frame or a timer (false: it sleeps until input).
        get looping() { return frameRequest !== 0 || wakeTimer !== 0; },
        ready,
        firstFrameDrawn,
        // A read-only look at the app, for tests of the page as a person uses it (nothing here drives it): the
        // frame line as the driver's `frame` prints it, the named fields as its `get` prints them (undefined for
        // no such field), the sounds the page started so far (the newest 100), the loudness its audio started
        // each of them at (as many, from 0 to 1), the audio context's state ("suspended" until the first tap or
        // key, then "running"; "none" without WebAudio), and `ticks`, the game clock: the ticks since the app
        // started (30 a second while the page is shown).
        state(...fields) {
            if (!app)
                return null;
            const pointer = withText(fields.join(" "), (text) => app._sc_web_state(text));
            const [frame, sounds, ...values] = app.UTF8ToString(pointer).split("\n");
            app._free(pointer);
            const named = {};
            fields.forEach((name, i) => { named[name] = values[i].startsWith("=") ? values[i].slice(1) : undefined; });
            // (Before its context is made, the page's audio waits for a tap as a suspended one does.)
            const audio = app.scAudio;
            const gains = audio ? [...audio.gains] : [];
            const audioState = !audio || !audio.available ? "none" : audio.context ? audio.context.state : "suspended";
            return { frame, fields: named, sounds: sounds ? sounds.split(" ") : [], gains, audio: audioState, ticks: app._sc_web_ticks() };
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
            wake();
            return answer;
        },
    };
    return { start, restart, get app() { return app; }, withText };
})();
