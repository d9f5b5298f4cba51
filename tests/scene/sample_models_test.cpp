// The sample game's models, which the other tests and the newcomer's first look rely on.

#include "data/archive_files.h"
#include "data/item_list.h"
#include "data/mpq.h"
#include "data/npc_list.h"
#include "platform/archive_name.h"
#include "sample/models/large_model.h"
#include "sample/models/models.h"
#include "scene/sky_boxes.h"
#include "scene_fixture.h"
#include "support/log_capture.h"

#include <fmt/core.h>

namespace lumbrix::test {
namespace {

using testing::HasSubstr;

using SampleModelsTest = SceneTest;

// The shapes surround the origin, so a corner's position serves as the outward direction. Normals
// and the winding of the triangles are both held against it.
TEST(SampleShapesTest, TrianglesAndNormalsFaceOutwards)
{
    using namespace sample;
    const Mesh tube = Tube({{{0, 0, 1}, 0, 0}, {{0.1f, 0, 0}, 0.5f, 0.3f}, {{0, 0, -1}, 0, 0}});
    // Mirroring reverses the winding of a triangle, so the tube passes only if mirrored() corrects
    // the index order along with the normals. The square is moved off the origin because a plane
    // through it would give a dot product of 0.
    for (const Mesh& mesh : {Box({-1, -2, -3}, {1, 2, 3}), Ellipsoid({}, {1, 2, 3}), tube,
                             tube.turned(AxisX, 30).mirrored(), Quad().moved(AxisX)}) {
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const auto corner = [&](int n) { return mesh.vertices[mesh.triangles[i + n]]; };
            const Vector3 at = corner(0).position;
            ASSERT_GT(Dot(corner(0).normal, at), 0);
            // The small tolerance admits triangles without area, whose cross product is zero apart
            // from rounding.
            ASSERT_GT(Dot(Cross(corner(1).position - at, corner(2).position - at), at), -1e-4f);
        }
    }
}

// Loads the models one by one into the same scene, and draws each of their sequences after letting
// it run for a while. A model counts as seen when at least one pixel differs from the background.
TEST_F(SampleModelsTest, EveryModelLoadsWholeAndIsSeenInEachSequence)
{
    const SampleGame sample;
    std::set<FileTreeItem> files;
    ListArchiveFiles(files, [](std::string_view name) { return name.ends_with(".m2"); });
    // Without this check, an empty listing would let the loop below pass without testing a model.
    ASSERT_GT(files.size(), 15u);
    // Magenta, so that black or dark parts of a model still stand out; the FindDrawn call below
    // must name the same colour.
    scene.backgroundColour = {1, 0, 1};
    for (const FileTreeItem& file : files) {
        SCOPED_TRACE(file.fileName);
        // A fresh capture for each model keeps a message from being blamed on the next one.
        const LogCapture log;
        Model& model = load(file.fileName);
        for (int index = 0; index < static_cast<int>(model.anims.size()); ++index) {
            model.animPlayer->setAnim(index, 0);
            for (int step = 0; step < 4; ++step)
                scene.Tick(100);
            EXPECT_GT(FindDrawn(picture(200, 200), {255, 0, 255}).count, 0) << index;
        }
        EXPECT_THAT(log.text, Not(testing::AnyOf(HasSubstr("Error"), HasSubstr("Warning"))));
    }
    // The scene belongs to the fixture and outlives the local sample game, so its last model is
    // dropped while that game still exists.
    scene.Clear();
}

TEST_F(SampleModelsTest, EveryEntryOfTheSkyBoxListLoads)
{
    const SampleGame sample;
    const std::vector<std::string> names = SkyBoxNames();
    // Guards against a list that lacks the sample's own sky, which the loop alone would not
    // notice.
    ASSERT_THAT(names, testing::Contains(sample::SkyModel));
    for (const std::string& name : names)
        EXPECT_TRUE(scene.LoadSky(name)) << name;
    scene.ClearSky();
}

/// The files that a row of the item display table leads to, each as its possible names.
std::vector<std::vector<std::string>> FilesOfDisplay(DBCFile::Record row)
{
    using Display = ItemDisplayInfoDB;
    // An inner list holds alternatives, of which one existing file is enough; the outer list holds
    // the separate demands of the row. A row gives a bare stem without its folder, so a model
    // "Axe.mdx" yields 6 folders x 2 endings = 12 candidates, from
    // Item\ObjectComponents\Head\Axe.m2 to Item\ObjectComponents\Cape\Axe_VaF.m2.
    std::vector<std::vector<std::string>> files;
    const auto inAnyFolder = [&](const std::string& stem, std::string_view extension) {
        if (stem.empty())
            return;
        // Added after the test for an empty stem, so that no inner list stays empty; the caller
        // reads names.front() when it reports a failure.
        files.emplace_back();
        for (const char* folder : {"Head", "Shoulder", "Weapon", "Shield", "Quiver", "Cape"})
            for (const char* race : {"", "_VaF"})
                files.back().push_back(fmt::format("Item\\ObjectComponents\\{}\\{}{}{}", folder,
                                                   stem, race, extension));
    };
    for (const TableColumn column : {Display::Model, Display::SecondModel})
        inAnyFolder(WithoutExtension(row.getString(column)), ".m2");
    for (const TableColumn column : {Display::Texture, Display::SecondTexture})
        inAnyFolder(std::string(row.getString(column)), ".blp");

    // The walk relies on the eight region columns lying next to each other in the order of the
    // names below.
    TableColumn column = Display::ArmUpperTexture;
    for (const char* region : {"ArmUpper", "ArmLower", "Hand", "TorsoUpper", "TorsoLower",
                               "LegUpper", "LegLower", "Foot"}) {
        // The column advances for an empty name as well; otherwise the later regions would read
        // their neighbour's column.
        if (const std::string_view name = row.getString(column++); !name.empty()) {
            const std::string base =
                fmt::format("Item\\TextureComponents\\{}Texture\\{}", region, name);
            files.push_back({base + "_U.blp", base + "_F.blp"});
        }
    }
    return files;
}

// Follows the names in the tables to the archive. For item displays one of the alternatives must
// exist, while a character section may leave a texture empty but may not name a missing one.
TEST(SampleTablesTest, NameOnlyFilesThatExist)
{
    const SampleGame game;
    for (const DBCFile::Record row : itemdisplaydb)
        for (const auto& names : FilesOfDisplay(row))
            EXPECT_TRUE(std::ranges::any_of(names, MPQFile::exists)) << names.front();
    for (const DBCFile::Record row : chardb) {
        for (const TableColumn column :
             {CharSectionsDB::Texture, CharSectionsDB::SecondTexture, CharSectionsDB::ThirdTexture})
            EXPECT_TRUE(row.getString(column).empty() || MPQFile::exists(row.getString(column)))
                << row.getString(column);
    }
}

// Reads the global tables, so the caller must keep a game alive around the call. The expected
// values are the constants that the sample publishes, which ties those names to the rows actually
// written.
void ExpectThePromisedRows()
{
    using namespace sample;
    EXPECT_EQ(racedb.getByName(RaceName).getInt(ChrRacesDB::ID), Race);
    for (const int gender : {Male, Female}) {
        EXPECT_EQ(chardb.getColorsFor(Race, gender, SectionType::Skin), SkinColorCount);
        EXPECT_EQ(chardb.getColorsFor(Race, gender, SectionType::Hair), HairColorCount);
        EXPECT_EQ(chardb.getVariationsFor(Race, gender), FaceCount);
        EXPECT_EQ(facialhairdb.getStylesFor(Race, gender), FacialStyleCount);
    }
    EXPECT_TRUE(itemsetdb.isAvailable(WardenSet));
    EXPECT_EQ(items.getByID(item::GuildTabard).model, item::DisplayOf(item::GuildTabard));
    EXPECT_FALSE(items.hasID(item::UnlistedBlade));
    EXPECT_EQ(npcdb.getByNPCID(npc::Warden).model, npc::WardenDisplay);
}

TEST(SampleTablesTest, HoldWhatTheNamesPromiseInEveryLayout)
{
    // A game lives for one pass, so the tables of one version are gone before the next version
    // fills them.
    for (const int version : {30300, LatestContent}) {
        const SampleGame game(version);
        ExpectThePromisedRows();
    }
    // For the oldest layout the same content goes through TinyGame, and must satisfy the same
    // expectations.
    const TinyGame oldest(sample::AddModels, OldestContent);
    ExpectThePromisedRows();
}

TEST_F(SampleModelsTest, TheLargeModelHasTheSizeAskedFor)
{
    // Kept in the fixture's own game, so it is still there when load() runs and for as long as the
    // test uses the model.
    game.emplace(
        sample::BuildLargeModel({.triangles = 600, .bones = 20, .animations = 3, .keys = 5}));
    const Model& model = load(sample::LargeModel);
    // Three corners to a triangle: 600 triangles make 1800 indices.
    EXPECT_EQ(model.indices.size(), 3 * 600u);
    EXPECT_EQ(model.bones.size(), 20u);
    EXPECT_EQ(model.anims.size(), 3u);
    EXPECT_EQ(model.bones.back().rot.keys(2).size(), 5u);
}

} // namespace
} // namespace lumbrix::test
