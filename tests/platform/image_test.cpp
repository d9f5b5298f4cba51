/*
 * Takes pictures through encoding and decoding in four formats, on disk and in memory, then checks
 * resampling. Most cases start from Quadrants, whose corners differ in colour, so that a flipped
 * picture shows. Damaged, mislabelled or oversized input has to give an empty result, while saving
 * an empty picture throws.
 */
#include "platform/image_file.h"
#include "platform/output_file.h"
#include "support/disk.h"
#include "support/pictures.h"

namespace lumbrix::test {
namespace {

constexpr std::array Formats{ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Png,
                             ImageFormat::Tga};

TEST(ImageFile, EveryFormatComesBackUprightAndOnlyPngAndTgaKeepAlpha)
{
    const ScratchFolder folder;
    const Image opaque = Quadrants(7, 6);
    Image image = opaque;
    image.at(1, 0).a = 0;
    image.at(6, 5).a = 90;

    // The picture with alpha is saved in each format, but BMP and JPEG are compared with the
    // opaque one. JPEG is lossy and gets a tolerance of 4.
    for (const auto& [name, expected, tolerance] : {std::tuple("a.bmp", opaque, 0),
                                                    {"a.jpg", opaque, 4},
                                                    {"a.PNG", image, 0},
                                                    {"a.tga", image, 0}}) {
        const ImageFormat format = ImageFormatOf(name).value();
        SaveImage(image, folder / name, format);
        EXPECT_THAT(LoadImage(folder / name, format).value(), LooksLike(expected, tolerance))
            << name;
    }
    EXPECT_FALSE(ImageFormatOf("a.gif"));
    EXPECT_FALSE(LoadImage(folder / "missing.png", ImageFormat::Png));
    EXPECT_THROW(SaveImage({}, folder / "empty.png", ImageFormat::Png), FileError);
}

TEST(ImageFile, TgaIsPlainBgraFromTheLowerLeftWithEightAlphaBits)
{
    Image image(1, 2);
    image.pixels = {{1, 2, 3, 4}, {5, 6, 7, 8}};

    // The lower row comes first: red 5, green 6, blue 7, alpha 8 is stored as 7, 6, 5, 8.
    EXPECT_EQ(EncodeImage(image, ImageFormat::Tga),
              (Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 32, 8, // header
                     7, 6, 5, 8, 3, 2, 1, 4}));
}

TEST(ImageFile, ATruncatedFileGivesNoPictureOrTheWholeOne)
{
    for (const ImageFormat format : Formats) {
        const Bytes file = EncodeImage(Quadrants(), format).value();
        // The prefixes run from no bytes to all but the last. One that decodes must give the whole
        // picture, so a half-filled one fails here.
        for (auto end = file.begin(); end != file.end(); ++end)
            if (const auto image = DecodeImage(Bytes(file.begin(), end), format)) {
                EXPECT_THAT(*image, LooksLike(Quadrants())) << static_cast<int>(format);
            }
    }
}

TEST(ImageFile, RefusesAnotherFormatAndASizeThatTheFileCannotHold)
{
    for (const ImageFormat written : Formats)
        for (const ImageFormat read : Formats)
            EXPECT_EQ(DecodeImage(EncodeImage(Quadrants(), written).value(), read).has_value(),
                      read == written);

    // The header claims 4096 by 4096 pixels of 32 bits, 64 MiB once decoded, but one byte of
    // run-length data follows it.
    const Bytes hugeRunLengthTga{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 32, 8, 255};
    EXPECT_FALSE(DecodeImage(hugeRunLengthTga, ImageFormat::Tga));
}

TEST(Image, ResamplingKeepsTheLayoutAndTheColourBelowTransparency)
{
    Image image = Quadrants(16, 16);
    // The upper half turns transparent but keeps its colours, so the first pixel must still be red
    // at alpha 0 after scaling.
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            image.at(x, y).a = 0;

    for (const auto& [width, height] : {std::pair(40, 24), {6, 10}}) {
        const Image scaled = Resampled(image, width, height);
        ASSERT_EQ(std::pair(scaled.width, scaled.height), std::pair(width, height));
        EXPECT_THAT(scaled.at(0, 0), IsPixel({255, 0, 0, 0}));
        EXPECT_THAT(scaled.at(width - 1, height - 1), IsPixel(Yellow));
    }
    EXPECT_TRUE(Resampled(image, 0, 4).empty());
}

} // namespace
} // namespace lumbrix::test
