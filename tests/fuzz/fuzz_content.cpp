// Fuzz target for the content loader: the input is written as manifest.json of a folder and loaded from there;
// what loads is put on a stage and run for a few ticks. Every failure must say what went wrong.
#include "engine/Content.h"
#include "engine/Debug.h"
#include "engine/Stage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path const& folder()
{
    static std::filesystem::path const made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "starcount-fuzz-XXXXXX").string();
        char* path = mkdtemp(pattern.data());
        if (!path)
            std::abort();
        return std::filesystem::path(path);
    }();
    return made;
}

}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    static bool const quiet = [] {
        sc::set_debug_sink([](std::string const&) { });
        return true;
    }();
    (void)quiet;
    {
        std::ofstream out(folder() / "manifest.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    }
    auto loaded = sc::load_content(folder().string());
    if (loaded.is_error()) {
        if (loaded.error().empty())
            std::abort();
        return 0;
    }
    auto& content = loaded.value();
    sc::Stage stage(content.stage);
    stage.set_root(sc::make_root(content));
    for (int i = 0; i < 8; ++i)
        stage.tick();
    return 0;
}
