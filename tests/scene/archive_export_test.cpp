/*
 * Exports files and textures from a small game made for each test into an Export folder, and reads
 * the results back from disk. Textures are decoded and written as PNG or TGA, other files are
 * copied as they are. Previews and FreeName must find a name that replaces nothing, and a failed
 * export must throw and leave the folder empty.
 */
#include "platform/output_file.h"
#include "sample/blp_builder.h"
#include "scene/archive_export.h"
#include "support/games.h"
#include "support/log_capture.h"
#include "support/pictures.h"

namespace lumbrix::test {
namespace {

class ArchiveExport : public testing::Test {
protected:
    // Two textures share the file name Fur but differ in picture, which makes their previews
    // compete for one name.
    TinyGame game{{"A\\B\\Notes.txt", ToBytes("some notes")},
                  {"A\\Fur.BLP", sample::BuildBlp(Quadrants())},
                  {"B\\Fur.blp", sample::BuildPlainBlp(Red)},
                  {"B\\Broken.blp", ToBytes("not a texture")}};
};

TEST_F(ArchiveExport, CopiesAFileIntoFoldersThatStayInsideExport)
{
    ExportArchiveFile("A\\B\\Notes.txt", MakeExportFolder("..\\..\\A\\B") / "Notes.txt");
    EXPECT_EQ(ReadText(game.folder / "Export/A/B/Notes.txt"), "some notes");
}

TEST_F(ArchiveExport, WritesATextureUprightInEitherFormat)
{
    for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Tga}) {
        const fs::path folder = MakeExportFolder();
        ExportArchiveTexture("A\\Fur.BLP", folder / ExportName("A\\Fur.BLP", format), format);
    }
    EXPECT_EQ(LoadImage("Export/Fur.png", ImageFormat::Png), Quadrants());
    EXPECT_EQ(LoadImage("Export/Fur.tga", ImageFormat::Tga), Quadrants());
    // Byte 17 is the TGA descriptor: 8 bits of alpha, and no origin bits, so the rows start at the
    // lower left.
    EXPECT_EQ(ReadText("Export/Fur.tga")[17], 8);
}

TEST_F(ArchiveExport, APreviewNeverReplacesAnotherPicture)
{
    const fs::path folder = MakeExportFolder();
    EXPECT_EQ(ExportTexturePreview("A\\Fur.BLP", folder), folder / "Fur.png");
    EXPECT_EQ(ExportTexturePreview("B\\Fur.blp", folder), folder / "Fur (2).png");
    // Exporting the same picture again finds its earlier preview and returns that name, so
    // repeated previews do not pile up as "Fur (3).png".
    EXPECT_EQ(ExportTexturePreview("B\\Fur.blp", folder), folder / "Fur (2).png");
    EXPECT_EQ(LoadImage(folder / "Fur.png", ImageFormat::Png), Quadrants());
}

TEST(FreeNameTest, NumbersTheNameBeforeItsExtension)
{
    const std::vector<fs::path> taken{"out/Fur.png", "out/Fur (2).png", "out/Notes",
                                      "out/Bear.x.M2"};
    const auto isTaken = [&](const fs::path& path) { return std::ranges::count(taken, path) > 0; };
    // The number goes before the last extension only, and counts on past names in use: "Fur.png"
    // and "Fur (2).png" are taken, which leaves "Fur (3).png".
    const std::pair<const char*, const char*> cases[] = {{"Fur.png", "out/Fur (3).png"},
                                                         {"Notes", "out/Notes (2)"},
                                                         {"Bear.x.M2", "out/Bear.x (2).M2"},
                                                         {"Fur.tga", "out/Fur.tga"}};
    for (const auto& [fileName, free] : cases)
        EXPECT_EQ(FreeName("out", fileName, isTaken), free);
    // With an empty predicate no name counts as taken.
    EXPECT_EQ(FreeName("out", "Fur.png", {}), "out/Fur.png");
}

TEST_F(ArchiveExport, WhatCannotBeReadIsAnErrorAndWritesNothing)
{
    const LogCapture log;
    const fs::path folder = MakeExportFolder();
    EXPECT_THROW(ExportArchiveFile("Gone.m2", folder / "Gone.m2"), FileError);
    EXPECT_THROW(ExportArchiveTexture("B\\Broken.blp", folder / "Broken.png", ImageFormat::Png),
                 FileError);
    EXPECT_THAT(log.text, testing::HasSubstr("Error: Could not extract Gone.m2\n"));
    // Neither failure may leave a file behind, not even an empty one.
    EXPECT_THAT(ListFolder(folder), testing::IsEmpty());
}

} // namespace
} // namespace lumbrix::test
