/*
 * Builds BLP files in memory, puts them into small games and checks what TextureRef makes of them.
 * A picture is examined in three ways: drawn to the screen, read back from GL, and decoded without
 * a texture. A file is loaded for its first reference and released with its last, so the tests
 * control reloading by the scope of their references. Damaged files, pictures that share a file's
 * name and local replacements follow the same path.
 */
#include "data/settings.h"
#include "platform/image_file.h"
#include "platform/scope_exit.h"
#include "sample/blp_builder.h"
#include "scene/blp.h"
#include "scene/load_observer.h"
#include "scene/texture.h"
#include "support/games.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"

namespace lumbrix::test {
namespace {

using sample::BlpKind;
using sample::BuildBlp;
using sample::BuildPlainBlp;
using testing::HasSubstr;

using TextureTest = GlTest;

// Renders at the texture's own size, so that a texel falls on one pixel and the result can be
// compared directly.
Image Drawn(const TextureRef& texture)
{
    const auto draw = [&] {
        glEnable(GL_TEXTURE_2D);
        texture.bind();
        DrawSquare();
    };
    return Render(draw, texture.width(), texture.height());
}

Image WithAlpha(std::uint8_t alphaOfLastColumn)
{
    // Not a whole number of blocks either way.
    Image image = Quadrants(8, 8);
    // Keeps the left 7 columns and the top 6 rows; block formats work in 4 x 4 texels, so both
    // edges cut through a block.
    Image cut(7, 6);
    for (int y = 0; y < cut.height; ++y) {
        // Set in the source row before it is copied, so the value arrives in the last column of
        // the result.
        image.at(cut.width - 1, y).a = alphaOfLastColumn;
        std::copy_n(&image.at(0, y), cut.width, &cut.at(0, y));
    }
    return cut;
}

TEST_F(TextureTest, EveryKindShowsItsPictureWithAndWithoutCompression)
{
    // The alpha values are ones that the format can hold exactly. Four bits step by 255 / 15 = 17,
    // so 102 = 6 x 17 survives; one bit holds 0 or 255, and eight bits hold 100.
    const std::vector<std::pair<BlpKind, std::uint8_t>> kinds{
        {BlpKind::Palette, 255},       {BlpKind::PaletteAlpha1, 0}, {BlpKind::PaletteAlpha4, 102},
        {BlpKind::PaletteAlpha8, 100}, {BlpKind::Dxt1, 255},        {BlpKind::Dxt1Alpha1, 0},
        {BlpKind::Dxt3, 102},          {BlpKind::Dxt5, 100},        {BlpKind::Jpeg, 255}};
    const auto nameOf = [](BlpKind kind) { return fmt::format("{}.blp", static_cast<int>(kind)); };
    sample::Files files;
    for (const auto& [kind, alpha] : kinds)
        files[nameOf(kind)] = BuildBlp(WithAlpha(alpha), kind);
    const TinyGame game(files);
    // Without compression support, both passes of the loop would test the same path.
    ASSERT_TRUE(videoSettings.supportCompression);

    for (const bool compression : {true, false}) {
        videoSettings.supportCompression = compression;
        for (const auto& [kind, alpha] : kinds) {
            SCOPED_TRACE(fmt::format("{}, compression {}", nameOf(kind), compression));
            Image expected = WithAlpha(alpha);
            if (kind == BlpKind::Dxt1Alpha1)
                std::ranges::replace(expected.pixels, 0, Pixel{0, 0, 0, 0}, &Pixel::a);

            // Its reference ends with the pass, so the next setting of supportCompression loads
            // the file afresh.
            const TextureRef texture(nameOf(kind));
            GLint keptCompressed = 0;
            // Asks about whichever texture is bound, so it must follow the load directly, before
            // anything else is bound.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &keptCompressed);
            EXPECT_EQ(keptCompressed, compression && BlpFile(files[nameOf(kind)]).isDxt());
            EXPECT_THAT(Drawn(texture), LooksLike(expected));
            EXPECT_THAT(texture.pixels(), LooksLike(expected));
            EXPECT_THAT(LoadTextureImage(nameOf(kind)), LooksLike(expected));
        }
    }
}

TEST_F(TextureTest, AFileLoadsOnceAndLivesUntilItsLastReference)
{
    const TinyGame game({{"Red.blp", BuildPlainBlp(Red)}});
    const LogCapture log;
    TextureRef first("Red.blp");
    TextureRef second("Red.blp");
    TextureRef copy = second;
    EXPECT_EQ(first, second);
    // Compares the whole log, so a second load of the same file would show as a second line.
    EXPECT_EQ(log.text, "Loading texture: Red.blp\n");

    first = {};
    // The move drops the reference that second held and takes over the one in copy, leaving a
    // single reference to the texture.
    second = std::move(copy);
    EXPECT_THAT(second.pixels().at(0, 0), IsColour(Red));
    second = {};
    EXPECT_EQ(CountGlObjects(), 0);
}

TEST_F(TextureTest, APictureDoesNotDisturbTheFileOfTheSameName)
{
    const TinyGame game({{"Skin.blp", BuildPlainBlp(Red)}});
    TextureRef composed("Skin.blp", Quadrants());
    const TextureRef file("Skin.blp");
    EXPECT_EQ(composed.pixels(), Quadrants());
    EXPECT_THAT(file.pixels().at(3, 3), IsColour(Red));

    composed = {};
    // Releasing the composed picture must not remove the name's entry, which belongs to the file.
    EXPECT_EQ(texturemanager.getId("Skin.blp"), file.id());
}

TEST_F(TextureTest, AFileThatCannotBeShownIsLoggedReportedAndLeftEmpty)
{
    Bytes unknown = BuildPlainBlp(Red);
    // Overwrites the compression field of an otherwise sound file; the same 3 reappears in the
    // expected message as attr[0]=3.
    unknown[offsetof(BlpHeader, compression)] = 3;
    const TinyGame game({{"Short.blp", ToBytes("BLP2")}, {"Unknown.blp", unknown}});
    struct : LoadObserver {
        void OnFileOpened(const std::string& name) override { last = name; }
        std::string last;
    } observer;
    const LoadObservation observation(observer);

    for (const auto& [name, line] :
         {std::pair("Missing.blp", "Error: Could not load the texture 'Missing.blp'"),
          {"Short.blp", "Error: Could not load the texture 'Short.blp'"},
          {"Unknown.blp", "Error: video:TextureManager::LoadBLP#1007 type=1, attr[0]=3"}}) {
        const LogCapture log;
        const TextureRef texture(name);
        EXPECT_THAT(log.text, HasSubstr(line));
        EXPECT_EQ(observer.last, name);
        // The reference itself is valid although nothing was loaded, so users can hold it and ask
        // loaded().
        EXPECT_TRUE(texture);
        EXPECT_FALSE(texture.loaded());
        EXPECT_TRUE(texture.pixels().empty());
    }
    EXPECT_EQ(CountGlObjects(), 0);
}

TEST_F(TextureTest, SixteenListedLevelsRaiseNoGlError)
{
    Bytes file = BuildBlp(Image(1, 1, Green), BlpKind::Dxt1);
    BlpHeader header = BlpFile(file).header();
    // A 1 x 1 picture has a single mip level, yet the header now lists one in every slot, all
    // pointing at the same data. A loader that handed them all to GL would go past the levels a
    // texture may have.
    header.levelOffsets.fill(header.levelOffsets[0]);
    header.levelSizes.fill(header.levelSizes[0]);
    std::memcpy(file.data(), &header, sizeof header);
    const TinyGame game({{"Deep.blp", file}});

    EXPECT_THAT(TextureRef("Deep.blp").pixels(), LooksLike(Image(1, 1, Green)));
}

TEST_F(TextureTest, LocalFilesReplaceItWithThePngOrElseTheTga)
{
    const TinyGame game({{"Creature\\Fur.blp", BuildPlainBlp(Red)}});
    // The temporary reference dies at the end of the call, so each call loads again and notices a
    // changed file or setting.
    const auto shown = [] { return TextureRef("Creature\\Fur.blp").pixels(); };
    // Found by its bare name: the folder Creature is dropped, and neither the small f nor the
    // capital extension matters.
    game.folder.write("Import/fur.TGA", EncodeImage(Image(2, 2, Blue), ImageFormat::Tga).value());
    EXPECT_EQ(shown(), Image(4, 4, Red));

    const auto local = Override(useLocalFiles, true);
    EXPECT_EQ(shown(), Image(2, 2, Blue));
    game.folder.write("Import/Fur.png", EncodeImage(Quadrants(), ImageFormat::Png).value());
    EXPECT_EQ(shown(), Quadrants());
    EXPECT_EQ(LoadTextureImage("Creature\\Fur.blp"), Quadrants());

    game.folder.write("Import/Fur.png", "damaged");
    // The TGA is still there, but a damaged PNG leads back to the game's own red file and not on
    // to the blue TGA.
    EXPECT_EQ(shown(), Image(4, 4, Red));
}

} // namespace
} // namespace lumbrix::test
