// The persistent local key-value store: named stores of text keys and values, written at once on save.
#pragma once

#include "engine/Result.h"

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
    // Replaces the whole store; when this returns success the data is on disk.
    virtual ErrorOr save(std::string const& store_name, StoreData const& data) = 0;
};

// Store names are plain identifiers (letters, digits, '_' and '-', at most 64 characters), so that a name can
// never address anything but its own store.
bool is_valid_store_name(std::string_view name);
// The error for a name that is not valid.
Error invalid_store_name(std::string const& name);

// A store as text (one JSON object of text values), the way every backend keeps it, and back. `where` names
// the place it was read from in error messages.
std::string store_to_text(StoreData const&);
Result<StoreData> store_from_text(std::string const& text, std::string const& where);

}
