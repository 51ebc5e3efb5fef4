// The persistent local key-value store: named stores of text keys and values, written at once on save.
#pragma once

#include "engine/Result.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sc {

using StoreData = std::map<std::string, std::string>;

class Store {
public:
    virtual ~Store() = default;

    // A store that was never saved loads as empty; a corrupt or unreadable one is an error.
    virtual Result<StoreData> load(std::string const& store_name) = 0;
    // Writes what this instance changed since it last loaded or saved the store (the keys whose values differ,
    // those it dropped) onto the store as it is now, so that another instance's changes in the meantime are kept
    // (see merge_store_changes). When this returns success the data is on disk.
    virtual ErrorOr save(std::string const& store_name, StoreData const& data) = 0;
};

// The most text a store may take, in bytes: what every backend reads back. A save of more is refused.
constexpr uint64_t max_store_text_bytes = 1024 * 1024;

// What a save writes: the store as it stands now (`current`), with the keys whose values in `mine` differ from
// what the same instance last loaded or saved (`known`) set to them, and the keys `known` has and `mine` lacks
// removed. A key this instance left alone keeps whatever another instance gave it.
StoreData merge_store_changes(StoreData const& known, StoreData const& mine, StoreData current);

// Store names are plain identifiers (letters, digits, '_' and '-', at most 64 characters), so that a name can
// never address anything but its own store.
bool is_valid_store_name(std::string_view name);
// The error for a name that is not valid.
Error invalid_store_name(std::string const& name);

// A store as text (one compact JSON object of text values), the way every backend keeps it, and back. `where`
// names the place in error messages. A store whose text would be larger than max_store_text_bytes is an error:
// no backend writes what it could not read back.
Result<std::string> store_to_text(StoreData const&, std::string const& where);
Result<StoreData> store_from_text(std::string const& text, std::string const& where);

}
