// Owning a C library's handle: a unique_ptr that frees it with the library's own function when it goes.
#pragma once

#include <memory>

namespace sc {

template<auto free_function>
struct FreeWith {
    template<typename T>
    void operator()(T* handle) const
    {
        free_function(handle);
    }
};

// For example Owned<cairo_t, cairo_destroy>: the handle is freed exactly once, by whoever holds it last.
template<typename T, auto free_function>
using Owned = std::unique_ptr<T, FreeWith<free_function>>;

}
