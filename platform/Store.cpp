// Store name validation shared by every store backend.
#include "platform/Store.h"

#include <nlohmann/json.hpp>

namespace sc {

// Checks store names, merges competing edits and converts a store to and from its JSON text.
// Failures come back as Error values, with `where` naming the place for the two text conversions.
// The conversions mirror each other, so what one writes as an object of strings the other accepts
// and anything else is refused.
bool is_valid_store_name(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

Error invalid_store_name(std::string const& name)
{
    return Error { "invalid store name \"" + name + "\" (letters, digits, '_' and '-' only)" };
}

StoreData merge_store_changes(StoreData const& known, StoreData const& mine, StoreData current)
{
    // With known {a:1, b:2}, mine {a:1, b:3} and current {a:9, b:2}, only b counts as changed,
    // giving {a:9, b:3}.
    for (auto const& [key, value] : mine) {
        auto was = known.find(key);
        if (was == known.end() || was->second != value)
            current[key] = value;
    }
    // A key dropped here goes even if another instance has given it a new value since; erasing one
    // that is already gone does nothing.
    for (auto const& [key, value] : known) {
        if (!mine.contains(key))
            current.erase(key);
    }
    return current;
}

Result<std::string> store_to_text(StoreData const& data, std::string const& where)
{
    // Starting from an explicit object makes an empty store "{}" rather than null, which
    // store_from_text would refuse.
    nlohmann::json json = nlohmann::json::object();
    for (auto const& [key, value] : data)
        json[key] = value;
    // The replace handler swaps invalid UTF-8 for U+FFFD where dump would otherwise throw. The
    // newline counts towards the limit below.
    auto text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > max_store_text_bytes)
        return Error { "cannot write " + where + ": it would take " + std::to_string(text.size()) + " bytes, more than the "
            + std::to_string(max_store_text_bytes) + " a store may hold" };
    return text;
}

Result<StoreData> store_from_text(std::string const& text, std::string const& where)
{
    // The last argument turns exceptions off, so bad input gives a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Error { where + " is not valid JSON" };
    if (!json.is_object())
        return Error { where + " does not hold a JSON object" };
    StoreData data;
    for (auto const& [key, value] : json.items()) {
        if (!value.is_string())
            return Error { where + ": the value of \"" + key + "\" is not a text" };
        data[key] = value.get<std::string>();
    }
    return data;
}

}
