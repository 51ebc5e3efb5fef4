// A value or a message saying what went wrong, for operations at the edges that can fail.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sc {

struct Error {
    std::string message;
};

template<typename T>
class Result {
public:
    Result(T value)
        : m_data(std::move(value))
    {
    }
    Result(Error error)
        : m_data(std::move(error))
    {
    }
    bool is_error() const { return std::holds_alternative<Error>(m_data); }
    explicit operator bool() const { return !is_error(); }
    T& value() { return std::get<T>(m_data); }
    T const& value() const { return std::get<T>(m_data); }
    T release_value() { return std::move(std::get<T>(m_data)); }
    std::string const& error() const { return std::get<Error>(m_data).message; }

private:
    std::variant<T, Error> m_data;
};

struct Empty { };
using ErrorOr = Result<Empty>;

}
