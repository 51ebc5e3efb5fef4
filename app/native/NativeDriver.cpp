// The headless driver on the native host's deterministic services.
#include "app/driver/Driver.h"
#include "app/native/NativeServices.h"

namespace sc::app {

Driver::Driver(DriverOptions options)
    : Driver(std::move(options), native_headless_services)
{
}

}
