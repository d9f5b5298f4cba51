/*
 * Measures what it costs to dress a character, in time and in what is left behind. `FittingRoom`
 * opens the sample game, loads the model into a scene and equips it. One benchmark times a refresh
 * against decoding the same body layers; the other redresses at random many times, goes back to
 * the first look and compares memory and GL objects.
 */
#include "bench/bench.h"
#include "bench/installation.h"
#include "bench/measure.h"
#include "character/attire.h"
#include "character/character.h"
#include "data/item_list.h"
#include "data/random.h"
#include "sample/gl_census.h"
#include "sample/models/models.h"
#include "scene/scene.h"
#include "scene/video.h"

namespace lumbrix::bench {
namespace {

constexpr int ViewSize = 64;

/// The sample's man with an item in every slot.
class FittingRoom {
public:
    FittingRoom()
    {
        using namespace sample::item;

        Require(videoSettings.StartWindowless(ViewSize, ViewSize), "a GL context");
        Attachment* node = scene.LoadModel(sample::MaleModel);
        Require(node != nullptr, "the model");
        character.UpdateModel(*node);
        character.td = {};
        character.cd.equipment = {Helm,  Necklace, Pauldrons,   Boots,       Belt,
                                  Shirt, Leggings, Breastplate, Bracers,     Gauntlets,
                                  Sword, Shield,   Cloak,       GuildTabard, Quiver};
        character.RefreshEquipment();
        // Guards the measurements: without the attached models a refresh would have less to do and
        // look too fast.
        Require(node->children().size() == 6, "the items' models");
    }

    /// Other looks, another item, and a frame of the result.
    void redressAtRandom()
    {
        const ItemRecord& item = items.records()[Random() % items.records().size()];
        for (const CharSlot slot : AllSlots) {
            // The item goes into each slot that it fits, so one draw may change several slots or
            // none. Records with the id 0 are passed over.
            if (item.id != 0 && IsItemForSlot(item.type, slot))
                character.cd.equipment[slot] = item.id;
        }
        character.RandomizeFeatures();
        character.RefreshEquipment();
        character.RefreshModel();
        scene.Draw(ViewSize, ViewSize);
        // Waits until GL has carried out the frame, so no work of one round is pending in the
        // next.
        glFinish();
    }

private:
    // The order matters: the character refers to the scene, and members are destroyed in reverse,
    // so the archives close last.
    const ArchiveSet archives = sample::OpenGame(Install("character", sample::AddModels));
    Scene scene;

public:
    Character character{scene};
};

const Benchmark redressing("character/redress", [] {
    FittingRoom room;
    const CharTexture body = PlayerAttire(room.character.cd, room.character.td).body;
    // Makes sure that the yardstick has real work, as a nearly bare body would prove little.
    Require(body.layers().size() > 20, "many layers");

    const auto redress = [&] {
        room.character.RefreshModel();
        // GL may put work off; without this the time would cover little more than issuing the
        // commands.
        glFinish();
    };
    const auto decodeLayers = [&] {
        for (const CharTextureComponent& layer : body.layers())
            Require(!LoadTextureImage(layer.name).empty(), "every layer");
    };
    CompareTimes({"Redress a fully equipped character", "reading and decoding its layers", 2},
                 redress, decodeLayers);
});

const Benchmark leaking("character/redress/repeat", [] {
    FittingRoom room;
    // A copy, to which each series returns. Otherwise the figures would differ by whatever the
    // last random items need, and not by what has leaked.
    const CharDetails first = room.character.cd;
    const auto redressAndReturn = [&](int times) {
        for (int i = 0; i < times; ++i)
            room.redressAtRandom();
        room.character.cd = first;
        room.character.RefreshEquipment();
        room.character.RefreshModel();
    };
    // The driver compiles a program for each kind of pass that it meets.
    redressAndReturn(100);
    // Taken after the first hundred rounds, so that what is set up once and kept counts as
    // "before".
    const double objects = sample::CountGlObjects(), heap = HeapBytes();

    redressAndReturn(1000);
    // Allows the heap 1 % of growth: 200 MiB may become 202.
    Compare({"Memory after 1,000 random redressings", "before", 1.01}, HeapBytes(), heap,
            Unit::Bytes);
    // The limit of 1 leaves no room: a single GL object more than before is a miss.
    Compare({"GL objects after 1,000 random redressings", "before", 1}, sample::CountGlObjects(),
            objects, Unit::Count);
});

} // namespace
} // namespace lumbrix::bench
