// The local store in the page's localStorage: one JSON object of text keys and values per store, under the key
// "starcount.<store name>". The same rules as the file store: never saved loads empty, anything else unreadable
// (no localStorage, corrupt text, too large) is an error, and a save that returns success is stored. An
// unreadable value is kept under another key ("<key>.unreadable-<time>") before anything overwrites it, and when
// it cannot be kept there (the copy does not fit) a save fails instead of overwriting it. Several tabs share the
// storage: a save writes this tab's changes onto the value as it is (see merge_store_changes).
#pragma once

#include "platform/Store.h"

namespace sc {

class LocalStore final : public Store {
public:
    static constexpr uint64_t max_text_bytes = max_store_text_bytes;

    Result<StoreData> load(std::string const& store_name) override;
    ErrorOr save(std::string const& store_name, StoreData const& data) override;

    static std::string key_of(std::string const& store_name) { return "starcount." + store_name; }

private:
    // The value at `key` as it is now: empty when never saved, an error when it is unreadable (and was not kept).
    static Result<StoreData> read(std::string const& key);
    // What the load error adds: where the value was kept, or why it could not be.
    static std::string move_aside(std::string const& key);

    // What this tab last loaded or saved of each store: a save writes what differs from it.
    std::map<std::string, StoreData> m_known;
};

}
