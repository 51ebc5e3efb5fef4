// A value or a message saying what went wrong, for operations at the edges that can fail. A Result must be looked
// at: dropping one is a compile error (with warnings as errors), so a failure cannot pass unseen.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sc {

struct Error {
    std::string message;
};

template<typename T>
class [[nodiscard]] Result {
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

// TRY(expression): the value of a Result, or, when it is an error, a return of that error from the enclosing
// function (which returns a Result of any type). A GNU statement expression, as GCC and clang have them.
#define TRY(expression)                                       \
    ({                                                        \
        auto try_result_ = (expression);                      \
        if (try_result_.is_error())                           \
            return ::sc::Error { try_result_.error() };       \
        try_result_.release_value();                          \
    })
