// Fuzz target for the store file's parser: any text gives the data or an error that names the file, and what
// parses holds only the keys and texts of the input.
#include "platform/desktop/FileStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string text(reinterpret_cast<char const*>(data), size);
    auto parsed = sc::FileStore::parse(text, "Rapor0.json");
    if (parsed.is_error()) {
        if (parsed.error().find("Rapor0.json") == std::string::npos)
            std::abort();
        return 0;
    }
    size_t total = 0;
    for (auto const& [key, value] : parsed.value())
        total += key.size() + value.size();
    // Escapes only ever make texts shorter than their JSON.
    if (total > size)
        std::abort();
    return 0;
}
