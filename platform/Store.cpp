// Store name validation shared by every store backend.
#include "platform/Store.h"

#include <nlohmann/json.hpp>

namespace sc {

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

std::string store_to_text(StoreData const& data)
{
    nlohmann::json json = nlohmann::json::object();
    for (auto const& [key, value] : data)
        json[key] = value;
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

Result<StoreData> store_from_text(std::string const& text, std::string const& where)
{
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
