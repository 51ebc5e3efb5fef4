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

}
