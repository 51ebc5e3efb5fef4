// A mono 16-bit 44.1 kHz WAV file's bytes holding a sine tone, for the sound backends' tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace sc {

// Builds a complete WAV file in memory, a 44-byte header followed by little-endian sine samples,
// at the given length, amplitude and frequency.
inline std::string make_wav(double seconds, double amplitude = 3000, double frequency = 440)
{
    uint32_t frames = static_cast<uint32_t>(seconds * 44100);
    auto u32 = [](uint32_t v) { return std::string { char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24) }; };
    auto u16 = [](uint16_t v) { return std::string { char(v & 0xff), char(v >> 8) }; };
    std::string data;
    for (uint32_t i = 0; i < frames; ++i)
        data += u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * 2 * M_PI * frequency / 44100))));
    // The RIFF size leaves out its own first 8 bytes, hence 36 plus the data: one second is 88200
    // data bytes and gives 88236.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(44100)
        + u32(44100 * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

}
