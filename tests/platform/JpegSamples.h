// Small JPEG pictures made with TurboJPEG, for the tests that decode or serve pictures.
#pragma once

#include <string>
#include <turbojpeg.h>
#include <vector>

namespace sc {

// Left half red, right half blue, as a baseline JPEG of the given size.
inline std::string make_jpeg(int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            bool left = x < width / 2;
            pixel[0] = left ? 230 : 20;
            pixel[1] = 20;
            pixel[2] = left ? 20 : 230;
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* output = nullptr;
    unsigned long size = 0;
    int result = tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &output, &size, TJSAMP_444, 95, 0);
    std::string bytes;
    if (result == 0)
        bytes.assign(reinterpret_cast<char*>(output), size);
    tjFree(output);
    tjDestroy(handle);
    return bytes;
}

// A flat grey progressive JPEG whose last scan is repeated until it has `scans` scans: small, yet every scan
// is a pass over all of its pixels, which is what makes such a picture slow to decode.
inline std::string make_many_scan_jpeg(int width, int height, int scans)
{
    std::vector<unsigned char> grey(static_cast<size_t>(width) * height, 128);
    tjhandle handle = tjInitCompress();
    unsigned char* output = nullptr;
    unsigned long size = 0;
    int result = tjCompress2(handle, grey.data(), width, 0, height, TJPF_GRAY, &output, &size, TJSAMP_GRAY, 90, TJFLAG_PROGRESSIVE);
    std::string bytes;
    if (result == 0)
        bytes.assign(reinterpret_cast<char*>(output), size);
    tjFree(output);
    tjDestroy(handle);
    size_t last_scan = bytes.rfind("\xff\xda");
    size_t end = bytes.rfind("\xff\xd9");
    if (last_scan == std::string::npos || end == std::string::npos)
        return {};
    std::string scan = bytes.substr(last_scan, end - last_scan);
    int have = 0;
    for (size_t at = bytes.find("\xff\xda"); at != std::string::npos; at = bytes.find("\xff\xda", at + 2))
        ++have;
    std::string repeated;
    for (int i = have; i < scans; ++i)
        repeated += scan;
    return bytes.substr(0, end) + repeated + bytes.substr(end);
}

}
