// Reaching the module of a running app that owns a field or an operation, for tests that look inside.
#pragma once

#include "spine/AppRoot.h"

#include <stdexcept>
#include <typeinfo>

namespace sc::app {

template<typename T>
T& module(AppRoot& root)
{
    auto* m = root.module<T>();
    if (!m)
        throw std::logic_error(std::string("the app has no module ") + typeid(T).name());
    return *m;
}

}
