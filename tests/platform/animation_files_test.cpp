/*
 * Checks palette mapping against pixel counts and a brute-force search, and has gifsicle and
 * ffmpeg read what the GIF and AVI writers made. Both writers take pictures through add and are
 * committed before the file is read; the AVI writer needs startStream first. The reader is tested
 * the other way round, on a video that ffmpeg encodes from pictures saved here. Lossy results are
 * compared with a tolerance, against pictures that differ clearly when flipped or out of order.
 */
#include "platform/gif_writer.h"
#include "platform/image_file.h"
#include "platform/video/avi_reader.h"
#include "platform/video/avi_writer.h"
#include "support/disk.h"
#include "support/pictures.h"
#include "support/tools.h"

namespace lumbrix::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Lossy codecs smear the edges between the quadrants.
auto RoughlyLike(const Image& expected)
{
    return LooksLike(expected, 24, 0.2);
}

/// 65,536 colours, and a flat strip at the lower left.
Image Rainbow()
{
    // Red is x and green is y, so no two pixels outside the strip are alike. The strip covers rows
    // 251 to 255 and columns 0 to 8, and its blue occurs nowhere else.
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x)
            image.at(x, y) =
                y > 250 && x < 9 ? Pixel{71, 95, 221} : Pixel{std::uint8_t(x), std::uint8_t(y), 0};
    }
    return image;
}

TEST(Palette, DiffusionKeepsTheMeanOfAColourThatThePaletteLacks)
{
    PaletteMapper mapper({Black, White});
    const Image grey(64, 64, {64, 64, 64});
    const auto whites = [](const Bytes& indices) {
        return std::count(indices.begin(), indices.end(), 1);
    };
    // 64 is nearer to black than to white, so plain reduction gives no white at all. Diffusion
    // carries the error on until about 64 / 255, a quarter of the 4096 pixels, is white.
    EXPECT_EQ(whites(mapper.reduce(grey)), 0);
    EXPECT_NEAR(whites(mapper.diffuse(grey, {})), 64 * 64 / 4, 64);
    // Given the picture's own colour as the second argument, diffuse leaves every pixel without
    // white.
    EXPECT_EQ(whites(mapper.diffuse(grey, grey.at(0, 0))), 0);
}

TEST(Palette, EveryColourGetsTheFirstOfItsNearestEntries)
{
    // A grid whose midpoints are tied between neighbours, scattered colours, and repeated ones.
    std::vector<Pixel> palette;
    // The midpoints 30, 90, 150 and 210 are multiples of Step below, so the sampled colours do hit
    // the ties.
    constexpr int GridStep = 60;
    for (int r = 0; r < 256; r += GridStep) {
        for (int g = 0; g < 256; g += GridStep) {
            for (int b = 0; b < 256; b += GridStep)
                palette.push_back({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
        }
    }
    constexpr std::size_t Repeated = 31;
    std::uint32_t seed = 7;
    while (palette.size() < PaletteSize - Repeated) {
        // A fixed seed gives the same palette on every run, and unsigned overflow simply wraps.
        // The lowest byte is left out because the low bits of such a generator repeat soon.
        seed = seed * 1103515245 + 12345;
        palette.push_back(
            {std::uint8_t(seed >> 8), std::uint8_t(seed >> 16), std::uint8_t(seed >> 24)});
    }
    // Copied first, because a vector cannot insert a range of its own elements.
    const std::vector<Pixel> repeated(palette.end() - Repeated, palette.end());
    palette.insert(palette.end(), repeated.begin(), repeated.end());

    const auto nearest = [&palette](Pixel colour) {
        const auto distance = [colour](Pixel entry) {
            const int r = entry.r - colour.r, g = entry.g - colour.g, b = entry.b - colour.b;
            return r * r + g * g + b * b;
        };
        // min_element returns the first of equal minima, which is the rule that the mapper has to
        // follow for ties and repeated entries.
        return std::ranges::min_element(palette, {}, distance) - palette.begin();
    };
    PaletteMapper mapper(palette);
    constexpr int Step = 6;
    for (int r = 0; r < 256; r += Step) {
        for (int g = 0; g < 256; g += Step) {
            for (int b = 0; b < 256; b += Step) {
                const Pixel colour{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
                ASSERT_EQ(mapper.indexOf(colour), nearest(colour)) << r << ", " << g << ", " << b;
            }
        }
    }

    // Tied at the corner of a cell that is the farthest from the one and the nearest to the other.
    EXPECT_EQ(PaletteMapper({{14, 14, 14}, Black}).indexOf({7, 7, 7}), 0);
}

TEST(GifWriter, ManyColoursComeBackClosely)
{
    const ScratchFolder scratch;
    GifWriter gif("a.gif", {.delay = 7, .comment = "Hello"});
    gif.add(Rainbow());
    gif.add(Flipped(Rainbow()));
    gif.commit();

    // The delay counts hundredths of a second, so 7 reads as 0.07s.
    EXPECT_THAT(RunTool({"gifsicle", "--info", "a.gif"}),
                AllOf(HasSubstr("2 images"), HasSubstr("loop forever"), HasSubstr("delay 0.07s"),
                      HasSubstr("comment Hello")));
    EXPECT_THAT(DecodeWithFfmpeg("a.gif"),
                ElementsAre(LooksLike(Rainbow(), 24), LooksLike(Flipped(Rainbow()), 24)));
}

TEST(GifWriter, TheLowerLeftColourBecomesTransparent)
{
    const ScratchFolder scratch;
    GifWriter gif("a.gif", {.errorDiffusion = true, .transparency = true, .comment = "Hello"});
    gif.add(Rainbow());
    gif.commit();

    const Image frame = DecodeWithFfmpeg("a.gif").at(0);
    // The exact count fails if diffusion changes a pixel of the strip, or if a pixel elsewhere
    // becomes transparent.
    EXPECT_EQ(
        std::count_if(frame.pixels.begin(), frame.pixels.end(), [](Pixel p) { return p.a == 0; }),
        5 * 9);
    EXPECT_EQ(frame.at(8, 251).a, 0);
    EXPECT_THAT(RunTool({"gifsicle", "--info", "a.gif"}), HasSubstr("disposal background"));
}

TEST(AviWriter, EveryCodecGivesUprightFramesAtItsRate)
{
    const ScratchFolder scratch;
    // The second frame is the first upside down, so both a flipped picture and a wrong order show.
    const Image first = Quadrants(64, 48), second = Flipped(first);
    std::vector<std::string> streams;
    for (const VideoCodecChoice& choice : AvailableVideoCodecs()) {
        SCOPED_TRACE(choice.label);
        AviWriter avi("a.avi");
        avi.startStream(choice.codec, 64, 48, 25);
        avi.add(first);
        avi.add(second);
        avi.commit();
        streams.push_back(ProbeStream("a.avi", "codec_name,r_frame_rate,nb_frames"));
        EXPECT_THAT(DecodeWithFfmpeg("a.avi"),
                    ElementsAre(RoughlyLike(first), RoughlyLike(second)));
    }
    // Also fixes the order in which the codecs are offered.
    EXPECT_THAT(streams,
                ElementsAre("rawvideo,25/1,2", "mjpeg,25/1,2", "mpeg4,25/1,2", "ffv1,25/1,2"));
}

TEST(AviWriter, AFullDiskLeavesTheEarlierFile)
{
    const ScratchFolder scratch;
    const fs::path file = scratch.write("a.avi", "earlier");
    const auto record = [&] {
        // Declared before the writer and so destroyed after it: the writer has to clean up while
        // the disk is still full.
        const FullDisk full(10'000);
        AviWriter avi(file);
        avi.startStream(VideoCodec::Uncompressed, 64, 64, 25);
        avi.add(Quadrants(64, 64));
        avi.commit();
    };
    EXPECT_THROW(record(), FileError);
    EXPECT_EQ(ReadText(file), "earlier");
    // No partial file may stay beside the earlier one.
    EXPECT_THAT(ListFolder(scratch.path()), ElementsAre(file));
}

TEST(AviReader, PlaysAnotherProgramsVideoRoundAndRound)
{
    const ScratchFolder scratch;
    // Neither side is a multiple of MPEG-4's 16-pixel blocks, so the padding must not show in the
    // frames.
    const Image frames[] = {Quadrants(50, 38), Flipped(Quadrants(50, 38)), Image(50, 38, White)};
    for (int i = 0; i < 3; ++i)
        SaveImage(frames[i], std::to_string(i) + ".png", ImageFormat::Png);
    // With B-frames, the decoder holds the last frame back until it is drained.
    RunTool(
        {"ffmpeg", "-nostdin", "-i", "%d.png", "-c:v", "mpeg4", "-bf", "1", "-q:v", "1", "a.avi"});

    AviReader reader(scratch / "a.avi");
    // Seven reads of three frames pass the end twice: 0, 1, 2, 0, 1, 2, 0.
    for (int i = 0; i < 7; ++i)
        EXPECT_THAT(reader.next().value(), RoughlyLike(frames[i % 3])) << i;

    AviReader picture("0.png");
    EXPECT_FALSE(picture.hasStream());
    EXPECT_FALSE(picture.next());
}

} // namespace
} // namespace lumbrix::test
