// JPEGs on the web: the header checked against the limits before any decoder sees the picture; decoded with
// stb_image in the caller's own time, or handed to a worker of the page that decodes and scales it with the
// browser's own decoder and reports at a later poll.
#include "platform/web/WebJpeg.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <utility>

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

// clang-format off
// Decodes a JPEG in a worker of the page, scaled to width x height by the browser's own decoder, one picture at a
// time; the pixels (RGBA) come back through _sc_web_decode_done, a failure through _sc_web_decode_failed. The
// worker goes a few seconds after its last picture, and its memory with it. 0 when the browser has no worker that
// can decode (no OffscreenCanvas or createImageBitmap there).
EM_JS(int, sc_decode_start, (int id, unsigned char const* bytes, int size, int width, int height), {
    if (typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined" || typeof createImageBitmap === "undefined")
        return 0;
    if (!Module.scDecoder) {
        // The worker's own code, made into a script of its own (it sees nothing of this scope).
        const decoder = function () {
            self.onmessage = async (event) => {
                const { id, bytes, width, height } = event.data;
                try {
                    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/jpeg" }),
                        { resizeWidth: width, resizeHeight: height, resizeQuality: "medium" });
                    const canvas = new OffscreenCanvas(width, height);
                    const context = canvas.getContext("2d");
                    context.drawImage(bitmap, 0, 0, width, height);
                    bitmap.close();
                    const pixels = context.getImageData(0, 0, width, height).data.buffer;
                    self.postMessage({ id, pixels }, [pixels]);
                } catch (e) {
                    self.postMessage({ id, error: e && e.message ? e.message : String(e) });
                }
            };
        };
        const state = { worker: null, queue: [], busy: 0, idle: 0, cancelled: new Set() };
        const finish = ({ id, pixels, error }) => {
            state.busy = 0;
            if (!state.cancelled.delete(id)) {
                if (error !== undefined) {
                    const size = lengthBytesUTF8(error) + 1, text = _malloc(size);
                    stringToUTF8(error, text, size);
                    Module._sc_web_decode_failed(id, text);
                    _free(text);
                } else {
                    const at = _malloc(Math.max(1, pixels.byteLength));
                    HEAPU8.set(new Uint8Array(pixels), at);
                    Module._sc_web_decode_done(id, at, pixels.byteLength);
                    _free(at);
                }
            }
            next();
        };
        const next = () => {
            while (!state.busy && state.queue.length) {
                const job = state.queue.shift();
                if (state.cancelled.delete(job.id))
                    continue;
                if (!state.worker) {
                    const url = URL.createObjectURL(new Blob(["(" + decoder.toString() + ")()"], { type: "text/javascript" }));
                    state.worker = new Worker(url);
                    URL.revokeObjectURL(url);
                    state.worker.onmessage = (event) => finish(event.data);
                    state.worker.onerror = (event) => {
                        event.preventDefault();
                        state.worker.terminate();
                        state.worker = null;
                        finish({ id: state.busy, error: "the decoder stopped: " + (event.message || "no reason given") });
                    };
                }
                clearTimeout(state.idle);
                state.busy = job.id;
                state.worker.postMessage(job, [job.bytes]);
            }
            if (!state.busy && !state.queue.length && state.worker) {
                clearTimeout(state.idle);
                state.idle = setTimeout(() => {
                    if (!state.busy && state.worker) {
                        state.worker.terminate();
                        state.worker = null;
                    }
                }, 3000);
            }
        };
        Module.scDecoder = {
            start: (job) => { state.queue.push(job); next(); },
            cancel: (id) => {
                const waiting = state.queue.findIndex((job) => job.id === id);
                if (waiting >= 0)
                    state.queue.splice(waiting, 1);
                else if (state.busy === id)
                    state.cancelled.add(id);
            },
        };
    }
    Module.scDecoder.start({ id, bytes: HEAPU8.slice(bytes, bytes + size).buffer, width, height });
    return 1;
});
EM_JS(void, sc_decode_cancel, (int id), {
    if (Module.scDecoder)
        Module.scDecoder.cancel(id);
});
// clang-format on

namespace sc {

namespace {

// What the page's decoder reported since the last poll, in the order it answered.
std::vector<PageDecode> g_decoded;

}

Result<JpegSize> check_web_jpeg(std::string_view bytes, JpegLimits const& limits)
{
    if (bytes.empty())
        return Error { "cannot decode JPEG: no data" };
    auto const* data = reinterpret_cast<stbi_uc const*>(bytes.data());
    int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7fffffff));
    int width = 0, height = 0, components = 0;
    if (size < 3 || data[0] != 0xff || data[1] != 0xd8 || !stbi_info_from_memory(data, size, &width, &height, &components))
        return Error { "cannot decode JPEG: not a JPEG picture" };
    if (width <= 0 || height <= 0)
        return Error { "cannot decode JPEG: the picture has no pixels" };
    if (auto checked = check_jpeg_cost(bytes, width, height, limits); checked.is_error())
        return Error { checked.error() };
    int step = 1;
    while (step < 8 && (width / step > limits.max_side || height / step > limits.max_side))
        step *= 2;
    if (width / step > limits.max_side || height / step > limits.max_side)
        return Error { "JPEG too long to show: " + std::to_string(width) + "x" + std::to_string(height) };
    return JpegSize { width, height, step };
}

Result<Image> decode_web_jpeg(std::string_view bytes, JpegLimits const& limits)
{
    auto checked = check_web_jpeg(bytes, limits);
    if (checked.is_error())
        return Error { checked.error() };
    auto const* data = reinterpret_cast<stbi_uc const*>(bytes.data());
    int size = static_cast<int>(std::min<size_t>(bytes.size(), 0x7fffffff));
    int width = 0, height = 0, components = 0;
    int step = checked.value().step;
    std::unique_ptr<stbi_uc, void (*)(void*)> rgb(stbi_load_from_memory(data, size, &width, &height, &components, 3), stbi_image_free);
    if (!rgb)
        return Error { std::string("cannot decode JPEG: ") + stbi_failure_reason() };
    // Scaled down by averaging each step x step block; JPEG has no transparency, so every pixel is opaque.
    Image image;
    image.width = std::max(1, width / step);
    image.height = std::max(1, height / step);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t sum[3] = { 0, 0, 0 };
            int count = 0;
            for (int dy = 0; dy < step && y * step + dy < height; ++dy)
                for (int dx = 0; dx < step && x * step + dx < width; ++dx, ++count) {
                    auto const* p = rgb.get() + (static_cast<size_t>(y * step + dy) * width + (x * step + dx)) * 3;
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            image.pixels[static_cast<size_t>(y) * image.width + x]
                = 0xff000000u | ((sum[0] / count) << 16) | ((sum[1] / count) << 8) | (sum[2] / count);
        }
    }
    return image;
}

bool start_page_decode(int id, std::string_view bytes, int width, int height)
{
    return sc_decode_start(id, reinterpret_cast<unsigned char const*>(bytes.data()), static_cast<int>(bytes.size()), width, height);
}

void cancel_page_decode(int id) { sc_decode_cancel(id); }

std::vector<PageDecode> take_page_decodes() { return std::exchange(g_decoded, {}); }

bool page_decodes_waiting() { return !g_decoded.empty(); }

void drop_page_decodes() { g_decoded.clear(); }

}

extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_decode_done(int id, char const* pixels, int size)
{
    sc::g_decoded.push_back({ id, false, std::string(pixels, static_cast<size_t>(size)) });
}

extern "C" EMSCRIPTEN_KEEPALIVE void sc_web_decode_failed(int id, char const* message) { sc::g_decoded.push_back({ id, true, message }); }
