// Run-time fields that code sets on display objects (an `Active` flag, an index, a drift speed...).
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace sc {

using Value = std::variant<std::monostate, bool, double, std::string>;

inline std::optional<bool> value_as_bool(Value const& v)
{
    if (auto const* b = std::get_if<bool>(&v))
        return *b;
    return std::nullopt;
}

inline std::optional<double> value_as_number(Value const& v)
{
    if (auto const* d = std::get_if<double>(&v))
        return *d;
    return std::nullopt;
}

}
