// The services of a native host: the desktop window's, or the headless mode's.
#include "app/native/NativeServices.h"
#include "platform/SeededRandom.h"
#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/DataDirectory.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FileStore.h"
#include "platform/desktop/LoopAppControl.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/StderrLog.h"
#include "platform/desktop/SystemBrowser.h"
#include "platform/simulated/OfflineHttp.h"
#include "platform/simulated/SilentAudio.h"
#include "platform/simulated/SimulatedAds.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace sc::app {

namespace fs = std::filesystem;

namespace {

// What the mixer opened, e.g. "44100 Hz, 2 channels, 16-bit signed little-endian".
std::string mixer_format()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no device is open, and the three values then describe nothing.
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return "unknown format";
    // SDL packs sample size, sign, float and byte order into the one format word. Float is tested
    // first because SDL's float formats carry the signed bit too.
    std::string kind = SDL_AUDIO_ISFLOAT(format) ? "float" : SDL_AUDIO_ISSIGNED(format) ? "signed" : "unsigned";
    return std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " + std::to_string(SDL_AUDIO_BITSIZE(format))
        + "-bit " + kind + (SDL_AUDIO_ISBIGENDIAN(format) ? " big-endian" : " little-endian");
}

// Sound trouble never stops the launch: if SDL's audio or the mixer cannot start, a SilentAudio
// that knows each sound's duration takes its place. A mixer whose device is not open is still
// returned, with the reason logged.
std::unique_ptr<Audio> desktop_audio(Content const& content, std::string const& folder, Log& log)
{
    std::map<std::string, fs::path> files;
    std::map<std::string, double> durations;
    for (auto const& [name, sound] : content.library->sounds()) {
        files[name] = fs::path(folder) / sound.file;
        // Recordings in other languages share the map with the base sounds under their own keys;
        // durations are kept under the base name only.
        for (auto const& [language, file] : sound.languages)
            files[language_recording(name, language)] = fs::path(folder) / file;
        durations[name] = sound.duration;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.debug(std::string("no sound device: ") + SDL_GetError());
        return std::make_unique<SilentAudio>(durations);
    }
    auto mixer = MixerAudio::create(MixerAudio::Setup { .files = files, .durations = durations, .clock = {} });
    if (mixer.is_error()) {
        log.debug("no sound: " + mixer.error());
        return std::make_unique<SilentAudio>(durations);
    }
    // A sound that fails to load is logged and the mixer is kept for the others.
    for (auto const& e : mixer.value()->load_errors())
        log.debug("sound not loaded: " + e);
    if (mixer.value()->is_open())
        log.debug("sound: " + mixer_format() + " (" + SDL_GetCurrentAudioDriver() + ")");
    else
        log.debug("no sound device yet: " + mixer.value()->device_error());
    return mixer.release_value();
}

}

namespace {

enum class NativeHost {
    Window,
    Headless,
};

// The data folder: the one given, else the desktop's default for the window, or a fresh temporary one (removed
// with the app) for the headless mode.
void make_data_folder(Services& out, AppOptions const& options, NativeHost host)
{
    // Fills data_dir from the first source that applies. temp_dir is set only for a folder made
    // here, so one given in the options is not marked as temporary.
    out.data_dir = options.data_dir;
    if (out.data_dir.empty() && host == NativeHost::Window) {
        auto d = default_data_directory();
        // The working directory stands in when the lookup fails, which keeps the window out of the
        // temporary folder branch below.
        out.data_dir = d.is_error() ? std::string(".") : d.value().string();
    }
    if (out.data_dir.empty()) {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable string and the pattern must end in them.
        std::string pattern = (fs::temp_directory_path() / "starcount-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            out.temp_dir = out.data_dir = made;
    }
    // With ec passed, a failure to create the folder does not throw and startup goes on; a folder
    // that already exists is no error.
    std::error_code ec;
    fs::create_directories(out.data_dir, ec);
}

// The file store in the data folder, the promotions' base address and the network. Headless, local loads complete
// at a fixed poll whatever the clock does, so a script gives the same answers however its lines arrive.
void add_store_and_network(Services& out, AppOptions& options, std::string const& folder, Log& log, NativeHost host)
{
    bool window = host == NativeHost::Window;
    out.store = std::make_unique<FileStore>(out.data_dir, &log);
    auto& settings = options.settings;
    if (settings.promo_base.empty())
        settings.promo_base = "file://" + fs::absolute(fs::path(folder) / "promo").string();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    bool local = settings.promo_base.rfind("file://", 0) == 0;
    // The condition reads as (!window || local): headless always allows file URLs, the window only
    // when the promotions themselves come from one.
    auto curl = CurlHttp::create(CurlHttpOptions { .file_urls = !window || local ? FileUrls::Allowed : FileUrls::Refused,
        .local_timing = window ? LocalTiming::AsTheyFinish : LocalTiming::FixedPolls });
    if (curl.is_error()) {
        log.debug("no network: " + curl.error());
        out.http = std::make_unique<OfflineHttp>();
    } else {
        out.http = curl.release_value();
    }
}

}

// The order matters: the data folder comes first because debug.log is opened in it, and the log
// comes before the sound and the store, which are both handed it.
Result<Services> native_services(AppOptions& options, Content const& content, std::string const& folder)
{
    Services out;
    make_data_folder(out, options, NativeHost::Window);
    if (!options.debug_to_stderr) {
        if (auto file = FileLog::open(fs::path(out.data_dir) / "debug.log"); !file.is_error())
            out.log = file.release_value();
    }
    // Reached with no log either because debug_to_stderr is set or because debug.log could not be
    // opened; both end up on stderr.
    if (!out.log)
        out.log = std::make_unique<StderrLog>();
    out.audio = desktop_audio(content, folder, *out.log);
    add_store_and_network(out, options, folder, *out.log, NativeHost::Window);
    out.browser = std::make_unique<SystemBrowser>();
    out.ads = std::make_unique<SimulatedAds>(options.ads, options.banner);
    out.random = std::make_unique<SeededRandom>(std::random_device {}());
    out.app_control = std::make_unique<LoopAppControl>();
    return out;
}

// start_headless_build supplies the base, and the data folder, store and network are added to it.
// The folder must be made before the store, which is opened on data_dir. Messages go to the log
// held in build.headless.
Result<HeadlessBuild> native_headless_services(AppOptions& options, Content const& content, std::string const& folder)
{
    auto build = start_headless_build(options, content);
    make_data_folder(build.services, options, NativeHost::Headless);
    add_store_and_network(build.services, options, folder, build.headless.log, NativeHost::Headless);
    return build;
}

}
