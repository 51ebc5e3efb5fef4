// JPEG decoding: a picture made here with TurboJPEG, scaled decodes, and headers that claim too much.
#include "platform/desktop/Jpeg.h"
#include "JpegSamples.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sc {
namespace {

// Rewrites the size in the frame header (SOF0) of a baseline JPEG.
std::string with_claimed_size(std::string jpeg, int width, int height)
{
    size_t marker = jpeg.find("\xff\xc0");
    if (marker == std::string::npos)
        return {};
    // After the two marker bytes come a two-byte length and one byte of precision, so the height
    // starts at offset 5 and the width at 7, each high byte first: 60000 is 0xEA60, stored as EA
    // 60.
    jpeg[marker + 5] = static_cast<char>(height >> 8);
    jpeg[marker + 6] = static_cast<char>(height & 0xff);
    jpeg[marker + 7] = static_cast<char>(width >> 8);
    jpeg[marker + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

// Rows follow one another without padding; the caller must keep x and y inside the image.
uint32_t pixel_at(Image const& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

void expect_colour_near(uint32_t pixel, int red, int green, int blue)
{
    // Alpha must be exact, while the colours get a margin of 12 because JPEG is lossy. Shifting
    // the word's value keeps the check independent of byte order.
    EXPECT_EQ(pixel >> 24, 0xffu);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), red, 12);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), green, 12);
    EXPECT_NEAR(static_cast<int>(pixel & 0xff), blue, 12);
}

TEST(JpegTest, DecodesToOpaqueArgbInNativeWords)
{
    std::string jpeg = make_jpeg(64, 48);
    ASSERT_FALSE(jpeg.empty());
    auto decoded = decode_jpeg(jpeg);
    ASSERT_FALSE(decoded.is_error()) << decoded.error();
    Image const& image = decoded.value();
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    ASSERT_EQ(image.pixels.size(), 64u * 48u);
    // Both points lie well away from the colour edge at x = 32.
    expect_colour_near(pixel_at(image, 5, 5), 230, 20, 20);
    expect_colour_near(pixel_at(image, 60, 40), 20, 20, 230);
    for (uint32_t pixel : image.pixels)
        ASSERT_EQ(pixel >> 24, 0xffu);
}

TEST(JpegTest, LargePicturesAreDecodedScaledDownToFit)
{
    std::string jpeg = make_jpeg(64, 48);
    struct Case {
        int max_side;
        int width;
        int height;
    };
    // The largest of TurboJPEG's scales (1, 7/8, 3/4, 5/8, 1/2, ... 1/8) that fits; never enlarged.
    for (Case test_case : { Case { 2048, 64, 48 }, Case { 63, 56, 42 }, Case { 40, 40, 30 }, Case { 31, 24, 18 }, Case { 8, 8, 6 } }) {
        // The pixel limit is far above 64x48, so only the side limit decides the scale.
        auto decoded = decode_jpeg(jpeg, JpegLimits { 4096ull * 4096ull, test_case.max_side });
        ASSERT_FALSE(decoded.is_error()) << decoded.error();
        EXPECT_EQ(decoded.value().width, test_case.width) << test_case.max_side;
        EXPECT_EQ(decoded.value().height, test_case.height) << test_case.max_side;
        EXPECT_EQ(decoded.value().pixels.size(), static_cast<size_t>(test_case.width * test_case.height));
    }
    // At 8x6 the red half is columns 0 to 3; pixel (1, 3) stands for source columns 8 to 15, all
    // of them red.
    expect_colour_near(pixel_at(decode_jpeg(jpeg, { 4096ull * 4096ull, 8 }).value(), 1, 3), 230, 20, 20);
    // Even an eighth does not fit.
    EXPECT_TRUE(decode_jpeg(jpeg, JpegLimits { 4096ull * 4096ull, 7 }).is_error());
}

TEST(JpegTest, HeadersClaimingHugeOrEmptyPicturesAreRefusedBeforeDecoding)
{
    std::string jpeg = make_jpeg(64, 48);
    // 60000 still fits the header's 16-bit fields, and the error must quote the claimed size, not
    // the real 64x48.
    auto huge = decode_jpeg(with_claimed_size(jpeg, 60000, 60000));
    ASSERT_TRUE(huge.is_error());
    EXPECT_NE(huge.error().find("60000x60000"), std::string::npos) << huge.error();
    // Just over the default limit of 4096 x 4096 pixels, with each side small enough on its own.
    EXPECT_TRUE(decode_jpeg(with_claimed_size(jpeg, 8192, 2049)).is_error());
    // No width means 0 pixels, which an upper limit on the pixel count alone would let through.
    EXPECT_TRUE(decode_jpeg(with_claimed_size(jpeg, 0, 48)).is_error());
    // 64 x 48 is 3072 pixels: a limit of 3071 refuses the picture and 3072 accepts it, so the
    // limit is inclusive.
    EXPECT_TRUE(decode_jpeg(jpeg, JpegLimits { 64 * 48 - 1, 2048 }).is_error());
    EXPECT_FALSE(decode_jpeg(jpeg, JpegLimits { 64 * 48, 2048 }).is_error());
}

TEST(JpegTest, PicturesOfTooManyScansOrTooMuchWorkAreRefusedBeforeDecoding)
{
    struct Case {
        char const* what;
        std::string jpeg;
        int scans;
        char const* error; // empty: decoded
    };
    // Asking for 0 scans adds no repeats, leaving the encoder's own 6. The last row stays under
    // the 40-scan limit but needs 20 passes over 16,777,216 pixels, about 335 million in all, so
    // it is refused for its work instead.
    std::vector<Case> const cases {
        { "baseline, the largest allowed", make_jpeg(4096, 4096), 1, "" },
        { "progressive as encoders make it", make_many_scan_jpeg(2048, 2048, 0), 6, "" },
        { "progressive, at the scan limit", make_many_scan_jpeg(512, 512, 40), 40, "" },
        { "one scan more than the limit", make_many_scan_jpeg(512, 512, 41), 41, "JPEG of too many scans: more than 40" },
        { "4096 x 4096 in 600 scans", make_many_scan_jpeg(4096, 4096, 600), 600, "JPEG of too many scans: more than 40" },
        { "4096 x 4096 in 20 scans", make_many_scan_jpeg(4096, 4096, 20), 20, "JPEG too costly to decode: 4096x4096 in 20 scans" },
    };
    for (auto const& c : cases) {
        // The sample makers return an empty string on failure, which must not pass for a picture
        // that was refused.
        ASSERT_FALSE(c.jpeg.empty()) << c.what;
        // The cap of 1000 lies above the table's largest count, 600, so the count is complete and
        // not cut short.
        EXPECT_EQ(count_jpeg_scans(c.jpeg, 1000), c.scans) << c.what;
        auto decoded = decode_jpeg(c.jpeg);
        // Tests the first character: an empty text means the picture must decode, otherwise the
        // message must match word for word.
        if (*c.error)
            EXPECT_EQ(decoded.is_error() ? decoded.error() : "decoded", c.error) << c.what;
        else
            EXPECT_FALSE(decoded.is_error()) << c.what << ": " << decoded.error();
    }
    // Counting stops once past the limit it is given.
    EXPECT_EQ(count_jpeg_scans(make_many_scan_jpeg(64, 64, 600), 40), 41);
}

TEST(JpegTest, GarbageIsAnError)
{
    std::string jpeg = make_jpeg(64, 48);
    EXPECT_TRUE(decode_jpeg("").is_error());
    EXPECT_TRUE(decode_jpeg("not a picture at all").is_error());
    // Thirty bytes start like a real JPEG but end before any picture data, since one 8-bit
    // quantisation table alone takes 64.
    EXPECT_TRUE(decode_jpeg(jpeg.substr(0, 30)).is_error());
    // Only the signature that opens a PNG file: another picture format is refused as well.
    EXPECT_TRUE(decode_jpeg("\x89PNG\r\n\x1a\n").is_error());
}

}
}
