// Seeding from the system.
#include "platform/SeededRandom.h"

namespace sc {

uint64_t SeededRandom::system_seed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}
