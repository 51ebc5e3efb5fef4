/* Writes a progressive JPEG that is within every limit of the app and costly to decode: a colour picture of the
 * given size whose first scan (the DC coefficients, coded the same whatever came before) is repeated until the
 * picture has the given number of scans. Every decoder reads it, and each scan is a pass over all of its pixels.
 * Usage: costly_jpeg WIDTH HEIGHT SCANS SEED OUT.jpg */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <turbojpeg.h>

/* Where the marker after the one at `at` begins (markers inside entropy-coded data are stuffed or restarts). */
static size_t next_marker(unsigned char const* data, size_t size, size_t at)
{
    size_t i = at + 4 + ((size_t)data[at + 2] << 8 | data[at + 3]) - 2;
    for (; i + 1 < size; ++i)
        if (data[i] == 0xff && data[i + 1] != 0x00 && !(data[i + 1] >= 0xd0 && data[i + 1] <= 0xd7))
            return i;
    return size;
}

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    int width = atoi(argv[1]), height = atoi(argv[2]), scans = atoi(argv[3]);
    unsigned seed = (unsigned)atoi(argv[4]);
    unsigned char* rgb = malloc((size_t)width * height * 3);
    if (!rgb)
        return 1;
    /* Soft bands with a little noise: about the bytes a real photograph of this size takes at this quality. */
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = rgb + ((size_t)y * width + x) * 3;
            seed = seed * 1103515245u + 12345u;
            int noise = (int)((seed >> 16) & 3);
            p[0] = (unsigned char)((x * 255 / width + noise) & 255);
            p[1] = (unsigned char)((y * 255 / height + noise) & 255);
            p[2] = (unsigned char)(((x + y) * 127 / (width + height) + 64 + noise) & 255);
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = NULL;
    unsigned long size = 0;
    if (tjCompress2(handle, rgb, width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 40, TJFLAG_PROGRESSIVE) != 0)
        return 1;
    size_t first_scan = 0;
    int have = 0;
    for (size_t i = 0; i + 1 < size; ++i) {
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xda) {
            if (!have)
                first_scan = i;
            ++have;
            i = next_marker(jpeg, size, i) - 1;
        }
    }
    if (!have)
        return 1;
    size_t end = next_marker(jpeg, size, first_scan);
    FILE* out = fopen(argv[5], "wb");
    if (!out)
        return 1;
    fwrite(jpeg, 1, end, out);
    for (int i = have; i < scans; ++i)
        fwrite(jpeg + first_scan, 1, end - first_scan, out);
    fwrite(jpeg + end, 1, size - end, out);
    fclose(out);
    tjFree(jpeg);
    tjDestroy(handle);
    free(rgb);
    return 0;
}
