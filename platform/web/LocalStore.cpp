// The local store in localStorage.
#include "platform/web/LocalStore.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// The stored text (malloc'ed, for the caller to free); null when there is none. *state: 0 found, 1 never
// saved, 2 no localStorage (a private window, a blocked origin), 3 too large.
EM_JS(char*, sc_local_store_get, (char const* key, int max_bytes, int* state), {
    let text = null;
    try {
        text = globalThis.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[state >> 2] = 2;
        return 0;
    }
    if (text === null) {
        HEAP32[state >> 2] = 1;
        return 0;
    }
    const size = lengthBytesUTF8(text) + 1;
    if (size > max_bytes + 1) {
        HEAP32[state >> 2] = 3;
        return 0;
    }
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    HEAP32[state >> 2] = 0;
    return out;
});
// 0 stored; 1 refused (full or unavailable).
EM_JS(int, sc_local_store_set, (char const* key, char const* text), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return 1;
    }
});
// Moves the value at `key` to "<key>.unreadable-<UTC time>" (and "-2", "-3"... when that is taken); the new key
// (malloc'ed), or null when it could not be moved (the copy does not fit).
EM_JS(char*, sc_local_store_move_aside, (char const* key_text), {
    const key = UTF8ToString(key_text);
    try {
        const storage = globalThis.localStorage;
        const value = storage.getItem(key);
        if (value === null)
            return 0;
        const base = key + ".unreadable-" + new Date().toISOString().replace(/[-:]/g, "").split(".")[0] + "Z";
        let aside = base;
        for (let n = 2; storage.getItem(aside) !== null; ++n)
            aside = base + "-" + n;
        storage.setItem(aside, value);
        storage.removeItem(key);
        const size = lengthBytesUTF8(aside) + 1, out = _malloc(size);
        stringToUTF8(aside, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace sc {

Result<StoreData> LocalStore::read(std::string const& key)
{
    int state = 0;
    char* text = sc_local_store_get(key.c_str(), static_cast<int>(max_text_bytes), &state);
    if (state == 1)
        return StoreData {};
    if (state == 2)
        return Error { "cannot read " + key + ": no localStorage" };
    if (state == 3)
        return Error { key + " is too large" };
    std::string copy(text ? text : "");
    std::free(text);
    return store_from_text(copy, key);
}

Result<StoreData> LocalStore::load(std::string const& store_name)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    auto key = key_of(store_name);
    auto data = read(key);
    // What cannot be read is kept under another key, so that the next save cannot overwrite it.
    if (data.is_error()) {
        m_known.erase(store_name);
        return Error { data.error() + move_aside(key) };
    }
    m_known[store_name] = data.value();
    return data;
}

std::string LocalStore::move_aside(std::string const& key)
{
    char* aside = sc_local_store_move_aside(key.c_str());
    if (!aside)
        return "; it could not be kept aside (localStorage refused the copy)";
    std::string kept = aside;
    std::free(aside);
    return "; kept as " + kept;
}

ErrorOr LocalStore::save(std::string const& store_name, StoreData const& data)
{
    if (!is_valid_store_name(store_name))
        return invalid_store_name(store_name);
    auto key = key_of(store_name);
    // The value as another tab may have left it; one that became unreadable is kept aside first, and left where it
    // is when that fails: a save never destroys what it cannot read.
    auto current = read(key);
    if (current.is_error()) {
        auto where = move_aside(key);
        if (!where.starts_with("; kept as "))
            return Error { "cannot write " + key + ": " + current.error() + where + ", so it is left as it is" };
        current = StoreData {};
    }
    auto known = m_known.find(store_name);
    auto merged = merge_store_changes(known == m_known.end() ? StoreData {} : known->second, data, current.release_value());
    auto text = store_to_text(merged, key);
    if (text.is_error())
        return Error { text.error() };
    if (sc_local_store_set(key.c_str(), text.value().c_str()) != 0)
        return Error { "cannot write " + key + ": localStorage refused it (full or unavailable)" };
    m_known[store_name] = data;
    return Empty {};
}

}
