// The page's shell around the app (page.js runs the app itself): the first visit's download with its progress and
// its error, the goodbye screen after "yes" on the leave panel, the screen for an app that stopped, the browser's
// back as the app's back key, full screen and the landscape lock from a tap, the page's language, title and screen
// name for screen readers, the offline copy and the browser's promise to keep it.
"use strict";

const starcountShell = (() => {
    // What the page downloads for the app, with each file's size in bytes (written in by the build).
    const sizes = /*@STARCOUNT_DOWNLOAD_SIZES@*/{};
    const downloads = ["starcount.js", "starcount.wasm", "starcount.data"];
    // Where the page keeps what it downloaded until the service worker takes it into its own cache.
    const handOverCache = "starcount-fetched";

    // The page's own texts, in the app's two interface languages.
    const texts = {
        ar: {
            failed: "تعذّر تحميل اللعبة. تأكّد من الاتصال بالإنترنت ثم حاول مرة أخرى.",
            unsupported: "هذا المتصفح لا يستطيع تشغيل اللعبة. جرّب متصفحًا أحدث.",
            retry: "حاول مرة أخرى",
            goodbye: "إلى اللقاء!",
            play_again: "العب مرة أخرى",
            crashed: "حدث خطأ ما. المس للبدء من جديد.",
            start_again: "ابدأ من جديد",
            offline_ready: "جاهزة للعب دون اتصال",
            loading: "جارٍ التحميل",
            screens: { Start: "البداية", Scene_MAin: "الشاشة الرئيسية", Scene_MAin1: "قائمة الأرقام والكتابة",
                Scene_MAin2: "قائمة الجمع والطرح", Scene_1: "الأرقام", Scene_2: "الجمع", Scene_3: "الطرح",
                Scene_4: "مفاجأة الجمع", Scene_5: "مفاجأة الطرح", Scene_6: "كتابة الأرقام", Scene_7: "كتابة الأرقام",
                Scene_8: "العدّ", Scene_9: "الصاروخ", leave: "هل تريد الخروج؟", settings: "إعدادات الكبار" },
        },
        en: {
            failed: "The game could not be loaded. Check the internet connection, then try again.",
            unsupported: "This browser cannot run the game. Try a newer browser.",
            retry: "Try again",
            goodbye: "See you soon!",
            play_again: "Play again",
            crashed: "Something went wrong. Tap to start again.",
            start_again: "Start again",
            offline_ready: "Ready to play offline",
            loading: "Loading",
            screens: { Start: "Start", Scene_MAin: "Home", Scene_MAin1: "Numbers and writing", Scene_MAin2: "Adding and taking away",
                Scene_1: "Numbers", Scene_2: "Adding", Scene_3: "Taking away", Scene_4: "Surprise adding",
                Scene_5: "Surprise taking away", Scene_6: "Writing numbers", Scene_7: "Writing numbers", Scene_8: "Counting",
                Scene_9: "Rocket", leave: "Leave?", settings: "Settings for grown-ups" },
        },
    };
    const titles = { ar: "عدّ النجوم", en: "starcount" };

    const $ = (id) => document.getElementById(id);
    const screens = { loading: $("loading"), failed: $("failed"), goodbye: $("goodbye"), crashed: $("crashed") };
    const bar = screens.loading.querySelector(".progress");
    const canvas = $("stage");
    const screenName = $("screen-name");
    const remembered = "starcount.page";

    // The language: the app's once it runs; before that the one it last had here, or the browser's.
    let language = (() => {
        try {
            const kept = JSON.parse(localStorage.getItem(remembered) || "{}").language;
            if (texts[kept])
                return kept;
        } catch {}
        return (navigator.language || "").toLowerCase().startsWith("en") ? "en" : "ar";
    })();
    const text = (key) => texts[language][key];

    // The calm mode as the grown-ups last kept it in the app's store: the page's own pictures (the bobbing icon of
    // the download, the waving one of the goodbye) then stand still, as they do when the system asks for less motion.
    function followCalm() {
        let calm = false;
        try {
            calm = JSON.parse(localStorage.getItem("starcount.Rapor0") || "{}").Calm === "on";
        } catch {}
        document.documentElement.classList.toggle("calm", calm);
    }
    followCalm();

    let shownLanguage = "";
    function showLanguage(lang, dir, title) {
        const asked = `${lang}|${dir}|${title}`;
        if (asked === shownLanguage)
            return;
        shownLanguage = asked;
        if (texts[lang] && lang !== language) {
            language = lang;
            try {
                localStorage.setItem(remembered, JSON.stringify({ language }));
            } catch {}
        }
        document.documentElement.lang = language;
        document.documentElement.dir = dir || (language === "ar" ? "rtl" : "ltr");
        const name = title || titles[language];
        if (document.title !== name)
            document.title = name;
        canvas.setAttribute("aria-label", name);
        for (const element of document.querySelectorAll("[data-text]"))
            element.textContent = text(element.dataset.text);
        bar.setAttribute("aria-label", text("loading"));
    }

    function show(which) {
        for (const [name, element] of Object.entries(screens))
            element.hidden = name !== which;
        // (page.js hides the loading screen at the app's first frame.)
        screens.loading.style.display = which === "loading" ? "" : "none";
    }

    // ---- the first visit: the app's files with their progress, kept for the service worker ----

    class DownloadError extends Error {}
    // The smallest module that uses a SIMD value: a function returning v128.const 0.
    const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 22, 1, 20, 0,
        253, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11]);

    // The answer for a file, or a DownloadError.
    async function request(name, signal) {
        let response;
        try {
            // Revalidated: a copy the browser kept from an older version would not match the rest.
            response = await fetch(name, { signal, cache: "no-cache" });
        } catch (e) {
            throw new DownloadError(`${name}: ${e.message}`);
        }
        if (!response.ok)
            throw new DownloadError(`${name}: HTTP ${response.status}`);
        return response;
    }

    // Downloads a file into memory, adding each piece's bytes to the progress (`whole`: at once, when it is all there,
    // for answers from the offline copy, which come in a moment and would cost a task a piece); a short or failed
    // answer is an error. `alongside`, if given, gets a copy of the answer as it arrives.
    async function download(name, progress, signal, { alongside = null, whole = false } = {}) {
        const response = await request(name, signal);
        if (alongside)
            alongside(response.clone());
        const pieces = [];
        let received = 0;
        try {
            if (whole) {
                pieces.push(new Uint8Array(await response.arrayBuffer()));
                received = pieces[0].length;
                progress(name, received);
            }
            const reader = whole ? null : response.body.getReader();
            while (reader) {
                const { done, value } = await reader.read();
                if (done)
                    break;
                pieces.push(value);
                received += value.length;
                progress(name, received);
            }
        } catch (e) {
            throw new DownloadError(`${name}: cut off after ${received} bytes (${e.message})`);
        }
        // A connection that breaks off errs above; a length the server announced and did not send is cut off too.
        const announced = response.headers.get("Content-Encoding") ? NaN : Number.parseInt(response.headers.get("Content-Length") || "", 10);
        if (Number.isFinite(announced) && received !== announced)
            throw new DownloadError(`${name}: ${received} bytes of ${announced}`);
        if (sizes[name] !== undefined && received !== sizes[name])
            console.warn(`starcount: ${name} has ${received} bytes where this page expects ${sizes[name]} (a page kept from another version?)`);
        if (whole)
            return { bytes: pieces[0], type: response.headers.get("Content-Type") || "application/octet-stream" };
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const piece of pieces) {
            bytes.set(piece, at);
            at += piece.length;
        }
        return { bytes, type: response.headers.get("Content-Type") || "application/octet-stream" };
    }

    // Keeps the downloaded files where the service worker's install finds them, so it need not fetch them again.
    // Only on a visit the worker does not answer yet: otherwise these came from its cache.
    async function handOver(files) {
        if (!self.caches || navigator.serviceWorker?.controller)
            return;
        try {
            const cache = await caches.open(handOverCache);
            await Promise.all(Object.entries(files).map(([name, file]) =>
                cache.put(new URL(name, location.href).href, new Response(file.bytes, { headers: { "Content-Type": file.type } }))));
        } catch (e) {
            console.warn("the downloaded files are not kept for the offline copy: " + e);
        }
    }

    // Runs the module's script from the downloaded bytes, or from its address (null: a visit the offline copy answers,
    // where the browser keeps what it compiled of the script between visits).
    let loadedScript = null;
    function runScript(bytes) {
        return new Promise((resolve, reject) => {
            if (loadedScript)
                loadedScript.remove();
            const script = document.createElement("script");
            const url = bytes ? URL.createObjectURL(new Blob([bytes], { type: "text/javascript" })) : "starcount.js";
            const done = () => { if (bytes) URL.revokeObjectURL(url); };
            script.src = url;
            script.onload = () => { done(); resolve(); };
            script.onerror = () => { done(); reject(new DownloadError("starcount.js does not run")); };
            document.body.append(script);
            loadedScript = script;
        });
    }

    let starting = false;
    let handedOver = Promise.resolve();
    async function load() {
        if (starting)
            return;
        starting = true;
        show("loading");
        const received = {};
        const total = downloads.reduce((sum, name) => sum + (sizes[name] || 0), 0);
        const progress = (name, bytes) => {
            received[name] = bytes;
            const done = Object.values(received).reduce((a, b) => a + b, 0);
            const share = total > 0 ? Math.min(1, done / total) : 0;
            bar.firstElementChild.style.width = `${(share * 100).toFixed(1)}%`;
            bar.setAttribute("aria-valuenow", String(Math.round(share * 100)));
            bar.dataset.bytes = String(done);
            bar.dataset.total = String(total);
        };
        progress("", 0);
        try {
            if (typeof WebAssembly !== "object")
                throw new DownloadError("no WebAssembly in this browser");
            // The drawing library's fast paths are WebAssembly SIMD: a browser without it would fetch the whole
            // app only to fail to compile it.
            if (!WebAssembly.validate(simdProbe))
                throw new DownloadError("no WebAssembly SIMD in this browser");
            const files = {};
            // The app's code compiles while it downloads, from the answer itself. Where that cannot be (an old
            // browser, a server that does not call it application/wasm) it compiles from the downloaded bytes.
            let compiling = Promise.resolve(null);
            const compileAlongside = typeof WebAssembly.compileStreaming === "function"
                ? (response) => { compiling = WebAssembly.compileStreaming(response).catch(() => null); } : null;
            // A visit the offline copy answers takes each file whole, and the script from its address; the script
            // runs while the rest still comes (it only defines the module).
            const offline = !!navigator.serviceWorker?.controller;
            let scriptRun = null;
            // One file that fails stops the others: the retry starts them all again.
            const stop = new AbortController();
            await Promise.all(downloads.map(async (name) => {
                if (name === "starcount.wasm" && offline && compileAlongside) {
                    // Nothing else needs the bytes: the compile reads the answer itself.
                    const compiled = await WebAssembly.compileStreaming(await request(name, stop.signal)).catch(() => null);
                    if (compiled) {
                        compiling = Promise.resolve(compiled);
                        progress(name, sizes[name] || 0);
                        return;
                    }
                }
                if (name === "starcount.js" && offline) {
                    scriptRun = runScript(null);
                    await scriptRun;
                    progress(name, sizes[name] || 0);
                    return;
                }
                files[name] = await download(name, progress, stop.signal, { alongside: name === "starcount.wasm" ? compileAlongside : null, whole: offline });
                if (name === "starcount.js") {
                    scriptRun = runScript(files[name].bytes);
                    scriptRun.catch(() => {}); // (awaited once the rest is in)
                }
            })).catch((e) => { stop.abort(); throw e; });
            performance.mark("starcount:downloaded");
            handedOver = handOver(files);
            await scriptRun;
            performance.mark("starcount:script");
            // Each handed over once, and let go of then: the module keeps its own copies.
            let wasm = files["starcount.wasm"]?.bytes, data = files["starcount.data"].bytes.buffer;
            const module = {
                locateFile: (path) => new URL(path, location.href).href,
                getPreloadedPackage: () => {
                    const given = data;
                    data = null;
                    return given;
                },
                instantiateWasm(imports, receive) {
                    const code = wasm;
                    wasm = null;
                    compiling.then((compiled) => compiled ? WebAssembly.instantiate(compiled, imports).then((instance) => ({ instance, module: compiled }))
                        : WebAssembly.instantiate(code, imports)).then((result) => {
                        performance.mark("starcount:compiled");
                        receive(result.instance, result.module);
                    }, (e) => {
                        console.error("starcount: the app's code does not run here: " + e);
                        failed("unsupported");
                    });
                    return {};
                },
                onAbort: (what) => stopped(what),
                onFullscreenWish: (on) => fullscreenWish(on),
                canFullscreen,
            };
            if (!(await starcountPage.start({ module, onQuit: goodbye })))
                throw new Error("the app could not start");
        } catch (e) {
            console.error("starcount: " + (e && e.message ? e.message : e));
            failed(e instanceof DownloadError && /WebAssembly/.test(e.message) ? "unsupported" : "failed");
            return;
        }
        starting = false;
        started();
    }

    function failed(why) {
        starting = false;
        showLanguage(language);
        screens.failed.querySelector("p").textContent = text(why);
        show("failed");
    }

    // ---- the app running ----

    let app = null;
    function started() {
        app = starcountPage.app;
        window.starcount.firstFrameDrawn.then(() => { if (screens.loading.style.display === "none") show(null); });
        followApp();
        setInterval(followApp, 500);
        keepOffline();
        askToPersist();
    }

    // The app's language, title and screen, for the page and for screen readers.
    let lastScreen = "";
    let seen = { frame: "", open: "" };
    function followApp() {
        if (!app || stoppedAlready)
            return;
        let lines;
        try {
            const pointer = app._sc_web_shell();
            lines = app.UTF8ToString(pointer).split("\n");
            app._free(pointer);
        } catch (e) {
            stopped(e);
            return;
        }
        const [lang, dir, title, frame, open] = lines;
        seen = { frame, open };
        showLanguage(lang, dir, title);
        const scene = (frame || "").split(" ")[0];
        const name = text("screens")[open] || text("screens")[scene] || "";
        if (name && name !== lastScreen && !goneBye) {
            lastScreen = name;
            screenName.textContent = name;
        }
    }

    // "Yes" on the leave panel: a page that cannot close itself (a tab with history, most of them) says goodbye.
    let goneBye = false;
    function goodbye() {
        try {
            window.close();
        } catch {}
        goneBye = true;
        followCalm();
        show("goodbye");
        screenName.textContent = text("goodbye");
        lastScreen = "";
    }

    function playAgain() {
        if (!goneBye)
            return;
        if (!starcountPage.restart()) {
            location.reload();
            return;
        }
        goneBye = false;
        show(null);
        followApp();
    }

    // The module stopped (an abort, or a fault in its code): a calm screen instead of a frozen frame.
    let stoppedAlready = false;
    function stopped(what) {
        if (stoppedAlready)
            return;
        stoppedAlready = true;
        console.error("starcount: the app stopped: " + (what && what.stack ? what.stack : what));
        showLanguage(language);
        show("crashed");
        screenName.textContent = text("crashed");
    }
    // Anything thrown out of the app's code once it runs (a trap, an abort, a fault of the page's own calls into it)
    // leaves it in no state to go on from.
    window.addEventListener("error", (event) => {
        if (app)
            stopped(event.error || event.message);
    });
    window.addEventListener("unhandledrejection", (event) => {
        if (app && typeof WebAssembly === "object" && event.reason instanceof WebAssembly.RuntimeError)
            stopped(event.reason);
    });

    // ---- the browser's back: the app's back key, never a way out of it ----

    // After the first tap or key (browsers skip history entries made without one) the page stands on an entry of
    // its own; the browser's back returns to the entry below, which the page hands to the app as its back key and
    // then arms again. On the goodbye screen back is the browser's again.
    let armed = false;
    function arm() {
        if (armed || goneBye || stoppedAlready)
            return;
        armed = true;
        history.pushState({ starcount: "back" }, "");
    }
    window.addEventListener("popstate", () => {
        if (!armed)
            return;
        armed = false;
        if (goneBye || stoppedAlready || !app)
            return;
        try {
            app._sc_web_back();
        } catch (e) {
            stopped(e);
            return;
        }
        arm();
        followApp();
    });

    // ---- full screen and the landscape lock, asked from a tap ----

    let fullscreenWanted = false; // the app's setting
    let fullscreenPending = false; // asked for, not yet granted: the next tap asks the browser
    const canFullscreen = () => !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
    function enterFullscreen() {
        if (!fullscreenPending || !canFullscreen() || document.fullscreenElement)
            return;
        fullscreenPending = false;
        document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(() => {
            if (screen.orientation && screen.orientation.lock)
                screen.orientation.lock("landscape").catch(() => {});
        }, () => { fullscreenPending = fullscreenWanted; });
    }
    function fullscreenWish(on) {
        fullscreenWanted = on;
        fullscreenPending = on;
        if (on) {
            // Inside the tap on the switch the browser lets it happen at once; a wish from elsewhere (the stored
            // setting, read as the home screen starts) waits for the next tap.
            if (inGesture)
                enterFullscreen();
        } else if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        }
    }

    // A person's tap or key: the page's own listeners see it first and last on the window, the app's in between.
    let inGesture = false;
    for (const type of ["pointerdown", "pointerup", "keydown", "keyup"]) {
        window.addEventListener(type, () => {
            inGesture = true;
            if (type === "pointerup" || type === "keyup") {
                arm();
                enterFullscreen();
            }
        }, true);
        window.addEventListener(type, () => { inGesture = false; });
    }

    // ---- the offline copy, and keeping it ----

    function keepOffline() {
        if (!("serviceWorker" in navigator))
            return;
        const answeredBefore = !!navigator.serviceWorker.controller;
        // Once the downloads are in the hand-over cache, so that the worker's install finds them there.
        handedOver.then(() => navigator.serviceWorker.register("sw.js")).catch((e) => console.warn("no offline copy: " + e));
        navigator.serviceWorker.startMessages?.();
        // The worker says when it holds every file; the sign shows on the visit that made the copy.
        navigator.serviceWorker.addEventListener("message", (event) => {
            if (event.data && event.data.starcount === "offline-ready" && !answeredBefore)
                showOfflineReady();
        });
        navigator.serviceWorker.ready.then((registration) => registration.active && registration.active.postMessage({ starcount: "ask-ready" }));
    }

    let offlineShown = false;
    function showOfflineReady() {
        if (offlineShown)
            return;
        offlineShown = true;
        const sign = $("offline-ready");
        sign.hidden = false;
        setTimeout(() => { sign.style.opacity = "0"; }, 8000);
        setTimeout(() => { sign.hidden = true; }, 9000);
    }

    // Asks the browser not to clear the offline copy and the settings when space runs short or the app rests unused.
    function askToPersist() {
        if (!navigator.storage || !navigator.storage.persist)
            return;
        navigator.storage.persisted().then((already) => already || navigator.storage.persist()).then((kept) => {
            if (!kept)
                console.info("starcount: the browser may clear the offline copy and the settings when it needs space");
        }, () => {});
    }

    $("retry").addEventListener("click", () => load());
    $("play-again").addEventListener("click", playAgain);
    screens.crashed.addEventListener("click", () => location.reload());

    showLanguage(language);
    // For tests: what the shell shows (the screen of its own, if any, the screen name read out, the language), how
    // far the download is, and whether back is armed.
    function state() {
        const own = Object.keys(screens).find((name) => !screens[name].hidden && screens[name].style.display !== "none") || null;
        followApp();
        return { screen: own, spoken: screenName.textContent, language, title: document.title, armed, ...seen,
            bytes: Number(bar.dataset.bytes || 0), total: Number(bar.dataset.total || 0), fullscreenPending };
    }
    return { load, state };
})();

starcountShell.load();
