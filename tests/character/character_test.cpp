// The sample game's people in a scene.

#include "character/attire.h"
#include "character/character.h"
#include "character/item_models.h"
#include "data/item_list.h"
#include "data/settings.h"
#include "platform/archive_name.h"
#include "sample/models/names.h"
#include "scene/frame_capture.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "support/games.h"
#include "support/gl_fixture.h"
#include "support/log_capture.h"

#include <set>

namespace lumbrix::test {
namespace {

namespace item = sample::item;
namespace npc = sample::npc;
using enum CharSlot;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAre;

/// "<point> <model>" for each child.
std::vector<std::string> HangingFrom(const Attachment& node)
{
    // The texts keep the order of the children. Tests that care about it compare with ElementsAre,
    // the others with a matcher that ignores order.
    std::vector<std::string> texts;
    for (const auto& child : node.children())
        texts.push_back(fmt::format("{} {}", child->id, StemOf(child->model()->modelName)));
    return texts;
}

/// What the warden wears, in item ids.
Equipment WardensOutfit()
{
    // Slots that are not listed stay 0, which means empty. Both hands are among them, so a test
    // that expects a weapon has to add it.
    Equipment worn{};
    for (const auto& [slot, id] : {std::pair{Head, item::Helm},
                                   {Shoulder, item::Pauldrons},
                                   {Shirt, item::Shirt},
                                   {Chest, item::Breastplate},
                                   {Belt, item::Belt},
                                   {Legs, item::Leggings},
                                   {Boots, item::Boots},
                                   {Bracers, item::Bracers},
                                   {Gloves, item::Gauntlets},
                                   {Tabard, item::Tabard},
                                   {Cape, item::Cloak}})
        worn[slot] = id;
    return worn;
}

/// Skin colour, face, hair style, hair colour and facial hair.
std::array<int, 5> LooksOf(const CharDetails& cd)
{
    return {cd.skinColor, cd.faceType, cd.hairStyle, cd.hairColor, cd.facialHair};
}

// Uses the same order as the overload for CharDetails, so that the two arrays can be compared
// directly.
std::array<int, 5> LooksOf(const npc::Looks& looks)
{
    return {looks.skinColor, looks.face, looks.hairStyle, looks.hairColor, looks.facialHair};
}

// Holds a sample game, a scene and a character in that scene. Tests change the character through
// its methods or through cd, then look at the equipment, the child nodes, the shown geosets or a
// picture.
class CharacterTest : public GlTest {
protected:
    explicit CharacterTest(int contentVersion = LatestContent) : game(contentVersion)
    {
        // Without random looks each UpdateModel starts from the same features, which the tests
        // that compare two pictures or two CharDetails rely on.
        randomLooks = false;
    }
    ~CharacterTest() override
    {
        // Both settings outlive the test, so they are put back here, where it also happens after a
        // failed assertion.
        randomLooks = true;
        hideHelmet = false;
    }

    // Throws with the name of the model instead of returning null. Loading another model makes the
    // scene drop the one before, so a reference from an earlier call must not be used after the
    // next.
    Attachment& load(const std::string& name)
    {
        Attachment* node = scene.LoadModel(name);
        if (!node)
            throw std::runtime_error(name + " does not load");
        return *node;
    }

    // The display is only the way to the NPC: its row gives the number in the extra table that
    // UpdateNPCModel expects.
    void takeNpc(const std::string& model, int display)
    {
        character.UpdateNPCModel(
            load(model), creaturedisplaydb.getByID(display).getInt(CreatureDisplayInfoDB::ExtraID));
    }

    // Geosets with the same id merge into one entry, so this tells which ids are visible and not
    // how many parts. The character must have a model.
    std::set<int> shownGeosets() const
    {
        const Model& model = *character.model();
        std::set<int> ids;
        for (std::size_t i = 0; i < model.geosets.size(); ++i) {
            if (model.showGeosets[i])
                ids.insert(static_cast<int>(model.geosets[i].id));
        }
        return ids;
    }

    std::vector<std::string> hanging() const { return HangingFrom(*character.charAtt()); }

    // Returns the first child with that slot. This suffices for the hands, but the shoulder slot
    // can hold two children, one for each pauldron.
    const Attachment& nodeOf(CharSlot slot) const
    {
        for (const auto& child : character.charAtt()->children()) {
            if (child->slot == static_cast<int>(slot))
                return *child;
        }
        throw std::runtime_error("nothing hangs in that slot");
    }

    // RefreshModel comes first, so that changes to the equipment or to cd reach the model before
    // it is drawn. Tests also call this for that effect alone, ahead of a look at the geosets.
    // Only a picture with a name is kept.
    Image picture(const std::string& name = "")
    {
        character.RefreshModel();
        const Image image = FrameCapture(scene, 384, 512).capture();
        if (!name.empty())
            KeepPicture(image, name);
        return image;
    }

    // The order matters: the character is built on the scene, and cd refers into the character.
    // Destruction runs the other way round.
    SampleGame game;
    Scene scene;
    Character character{scene};
    CharDetails& cd = character.cd;
};

class CharacterOfContent : public CharacterTest, public testing::WithParamInterface<int> {
protected:
    CharacterOfContent() : CharacterTest(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(, CharacterOfContent, testing::Values(30300, LatestContent),
                         testing::PrintToStringParamName());

TEST_P(CharacterOfContent, DressesInASetAndInAnOutfitAndUndressesAgain)
{
    // Listens from the first load on, so that the check at the end covers each step of the test.
    const LogCapture log;
    EXPECT_EQ(character.UpdateModel(load(sample::FemaleModel)), Character::Skins::Found);
    EXPECT_THAT((std::array{cd.race, cd.gender, cd.skinColorCount, cd.faceTypeCount,
                            cd.hairColorCount, cd.hairStyleCount, cd.facialHairCount}),
                ElementsAre(sample::Race, Female, sample::SkinColorCount, sample::FaceCount,
                            sample::HairColorCount, sample::HairStyleCount,
                            sample::FacialStyleCount));
    EXPECT_THAT(shownGeosets(), ElementsAre(0, 2, 401, 501, 702, 1301, 1702));
    const Image bare = picture("bare");
    // Counted after the first picture, so that whatever drawing creates once is already part of
    // the number that the undressed character must return to.
    const int bareObjects = CountGlObjects();

    character.WearItemSet(sample::WardenSet);
    EXPECT_THAT(picture("set"), Not(LooksLike(bare, ChannelTolerance, 0.03)));
    EXPECT_THAT(shownGeosets(), IsSupersetOf({402, 502, 1502}));
    EXPECT_THAT(hanging(), UnorderedElementsAre("11 Helm_Warden_VaF", "6 Shoulder_Warden_L",
                                                "5 Shoulder_Warden_R", "1 Sword_Dawn"));
    // Each worn model carries its item's skin as the replacement for its Cape texture. The loop
    // checks that the skin is loaded and is listed by the model, then pairs the two names.
    std::vector<std::string> skins;
    for (const auto& worn : character.charAtt()->children()) {
        const TextureRef& skin = worn->model()->replaceTextures[TextureType::Cape];
        EXPECT_TRUE(skin.loaded());
        EXPECT_THAT(worn->model()->TextureList, Contains(skin.name()));
        skins.push_back(
            fmt::format("{} {}", StemOf(worn->model()->modelName), StemOf(skin.name())));
    }
    // Each pauldron has a skin of its own, from its own column.
    EXPECT_THAT(skins, UnorderedElementsAre("Helm_Warden_VaF Helm_Warden",
                                            "Shoulder_Warden_L Shoulder_Warden",
                                            "Shoulder_Warden_R Shoulder_Warden_Right",
                                            "Sword_Dawn Sword_Dawn_Gold"));
    // The cloak hangs no model on the character. Its texture goes onto the body model itself,
    // hence the look into that list.
    EXPECT_THAT(character.model()->TextureList, Contains(HasSubstr("Cape\\Cape_Warden.blp")));

    character.WearStartOutfit(startoutfitdb.getRecord(0).getInt(IdTable::ID));
    // Called for its refresh as well: the geosets below are those of the outfit only once the
    // model is up to date.
    picture("outfit");
    EXPECT_THAT(cd.equipment, IsSupersetOf({item::Hat, item::Robe, item::Staff}));
    // The outfit has no cloak, so the one from the set must be gone, not left over. Against the
    // bare list of geosets, 501 and 1301 give way to 802 and 1302, while 401 is back because the
    // gauntlets came off.
    EXPECT_EQ(cd.equipment[Cape], 0);
    EXPECT_THAT(shownGeosets(), ElementsAre(0, 2, 401, 702, 802, 1302, 1702));

    character.ClearEquipment();
    // The picture must come before the count, since it is what brings the model in line with the
    // empty slots. An equal count then shows that the two outfits left no GL objects behind.
    EXPECT_EQ(picture(), bare);
    EXPECT_EQ(CountGlObjects(), bareObjects);
    EXPECT_THAT(log.text, Not(HasSubstr("Error")));
}

TEST_F(CharacterTest, TheGuildTabardAloneShowsTheDesign)
{
    character.UpdateModel(load(sample::MaleModel));
    // Tells whether a change of the design changes the picture. It starts from the default design
    // each time, so the second call does not inherit the background of the first.
    const auto showsDesign = [&] {
        character.td = {};
        const Image first = picture();
        character.td.background = 20;
        return picture("tabard") != first;
    };
    // An ordinary tabard has a look of its own and must ignore the design.
    character.Equip(Tabard, item::Tabard);
    EXPECT_FALSE(showsDesign());
    character.Equip(Tabard, item::GuildTabard);
    EXPECT_TRUE(showsDesign());
}

TEST_F(CharacterTest, RandomLooksReachEveryVariantAndEyeGlowOutlastsTheModel)
{
    randomLooks = true;
    character.UpdateModel(load(sample::MaleModel));
    std::set<std::array<int, 5>> looks;
    // The draws must far outnumber the combinations. With 100 of them, for instance, a given one
    // would be missed with a chance of 0.99 to the power of 10,000, about e to the power of -100.
    for (int i = 0; i < 10'000; ++i) {
        character.RandomizeFeatures();
        // Facial colour follows hair colour. It is therefore no choice of its own and is left out
        // of the set and of the product below.
        ASSERT_EQ(cd.facialColor, cd.hairColor);
        looks.insert({cd.skinColor, cd.faceType, cd.hairColor, cd.hairStyle, cd.facialHair});
    }
    EXPECT_EQ(std::ssize(looks), cd.skinColorCount * cd.faceTypeCount * cd.hairColorCount *
                                     cd.hairStyleCount * cd.facialHairCount);

    // The glow is set before the model is loaded anew, so it has to survive UpdateModel. Default
    // shows 1702, DeathKnight shows 1703, and None shows neither.
    for (const EyeGlow glow : {EyeGlow::DeathKnight, EyeGlow::None, EyeGlow::Default}) {
        cd.eyeGlow = glow;
        character.UpdateModel(load(sample::MaleModel));
        EXPECT_EQ(shownGeosets().contains(1702), glow == EyeGlow::Default);
        EXPECT_EQ(shownGeosets().contains(1703), glow == EyeGlow::DeathKnight);
    }
}

TEST_F(CharacterTest, WeaponsHangInTheFistOrAtTheirSheath)
{
    character.UpdateModel(load(sample::MaleModel));
    const Model& model = *character.model();
    character.Equip(RightHand, item::Sword);
    character.Equip(LeftHand, item::Shield);
    character.Equip(Quiver, item::Quiver);
    // The ids are the attachment points: 1 for the right hand, 0 for a shield on the left, 26 for
    // the quiver. A held item also closes the fist around it.
    EXPECT_THAT(hanging(), ElementsAre("1 Sword_Dawn", "0 Shield_Sunwheel", "26 Quiver_Scout"));
    EXPECT_TRUE(model.closeRHand && model.closeLHand);
    picture("armed");

    character.Equip(Quiver, 0);
    // Set before the weapons are equipped again, so that each Equip picks the place at the sheath.
    // The sword has a point for each side, while staff and shield use the same point from either
    // hand. The hands must open again.
    character.sheatheWeapons = true;
    for (const auto& [weapon, right, left] :
         {std::tuple{item::Sword, 32, 33}, {item::Staff, 30, 30}, {item::Shield, 28, 28}}) {
        character.Equip(RightHand, weapon);
        character.Equip(LeftHand, weapon);
        EXPECT_EQ(nodeOf(RightHand).id, right);
        EXPECT_EQ(nodeOf(LeftHand).id, left);
        EXPECT_FALSE(model.closeRHand || model.closeLHand);
    }
    // Asks for the place directly, without an item. A sheath of 0 names no place to put the weapon
    // away, so it stays in the hand even when weapons are sheathed.
    EXPECT_EQ(PlaceOf(LeftHand, {.sheath = 26}, true).point, AttachmentPoint::LeftBackSheath);
    EXPECT_EQ(PlaceOf(LeftHand, {.sheath = 0}, true).point, AttachmentPoint::LeftPalm);
}

TEST_F(CharacterTest, AnItemWithoutAModelLeavesItsSlotAndAHiddenHelmetStaysInIt)
{
    character.UpdateModel(load(sample::MaleModel));
    // Three cases that hang nothing but end differently: a sword has no model to show as a quiver
    // and the slot goes back to 0, the number 999 is kept, and the hidden helmet is kept as well.
    character.Equip(Quiver, item::Sword);
    character.Equip(RightHand, 999);
    hideHelmet = true;
    character.Equip(Head, item::Helm);
    EXPECT_THAT(hanging(), IsEmpty());
    EXPECT_THAT((std::array{cd.equipment[Quiver], cd.equipment[RightHand], cd.equipment[Head]}),
                ElementsAre(0, 999, item::Helm));
}

TEST_F(CharacterTest, AnEnchantmentStaysWithItsHand)
{
    // There is no model yet, so there is nothing to enchant.
    EXPECT_FALSE(character.Enchant(LeftHand, sample::FlameVisual));
    character.UpdateModel(load(sample::MaleModel));
    character.Equip(RightHand, item::Sword);
    character.Equip(LeftHand, item::Sword);
    const auto flames = ElementsAre("0 Kindling", "1 Kindling", "2 Kindling");

    // The second round must replace the flames of the first and not add three more.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(character.Enchant(RightHand, sample::FlameVisual));
    EXPECT_THAT(HangingFrom(nodeOf(RightHand)), flames);
    EXPECT_THAT(HangingFrom(nodeOf(LeftHand)), IsEmpty());

    // The staff shows its own effect instead of the flames, but the hand keeps its enchantment:
    // the flames return below with the next sword, even on another model.
    character.Equip(RightHand, item::Staff);
    EXPECT_THAT(HangingFrom(nodeOf(RightHand)), ElementsAre("4 Sparkle"));

    character.UpdateCreature(load(sample::CreatureModel));
    // A creature has geosets of its own. Neither equipping it nor RefreshModel may apply the rules
    // for characters to them.
    const std::set<int> geosets = shownGeosets();
    character.Equip(RightHand, item::Sword);
    character.RefreshModel();
    // Disenchant only forgets the enchantment. The flames that already hang on the sword stay
    // until RefreshEquipment builds the worn models anew.
    character.Disenchant(RightHand);
    EXPECT_THAT(HangingFrom(nodeOf(RightHand)), flames);
    EXPECT_EQ(shownGeosets(), geosets);
    character.RefreshEquipment();
    EXPECT_THAT(hanging(), ElementsAre("1 Sword_Dawn"));
    EXPECT_THAT(HangingFrom(nodeOf(RightHand)), IsEmpty());
}

TEST_F(CharacterTest, AnNpcWearsDisplaysOverItsBakedTexture)
{
    takeNpc(sample::FemaleModel, npc::MageDisplay);
    EXPECT_EQ(LooksOf(cd), LooksOf(npc::MageLooks));

    takeNpc(sample::MaleModel, npc::WardenDisplay);
    picture("npc");
    // For an NPC the slots hold display ids and not item ids, so the expected outfit is
    // translated, with 0 still meaning empty. The itemIn method finds the way back from a display
    // to an item.
    Equipment displays = WardensOutfit();
    for (int& id : displays)
        id = id != 0 ? item::DisplayOf(id) : 0;
    EXPECT_EQ(cd.equipment, displays);
    EXPECT_EQ(character.itemIn(Chest).id, item::Breastplate);
    EXPECT_EQ(LooksOf(cd), LooksOf(npc::WardenLooks));
    EXPECT_EQ(cd.facialColor, cd.hairColor);
    // An NPC's looks are fixed, so there is no skin colour to choose from.
    EXPECT_EQ(cd.skinColorCount, 0);
    EXPECT_THAT(character.model()->TextureList, Contains(npc::WardenTexture));
    EXPECT_THAT(hanging(), Contains("11 Helm_Warden_VaM"));

    character.Equip(LeftHand, item::Shield);
    EXPECT_THAT(hanging(), Contains("0 Shield_Sunwheel"));
    // The baked texture belongs to the body and not to the clothes, so it must outlast them.
    character.ClearEquipment();
    character.RefreshModel();
    EXPECT_EQ(character.model()->replaceTextures[TextureType::Body].name(), npc::WardenTexture);

    const LogCapture log;
    character.UpdateNPCModel(load(sample::MaleModel), 999);
    EXPECT_THAT(log.text, HasSubstr("CharControl::UpdateNPCModel\n\tUnable to load NPC #999"));
}

TEST_F(CharacterTest, APlayerTakenAfterAnNpcKeepsNothingOfIt)
{
    character.UpdateModel(load(sample::MaleModel));
    cd.facialHair = 1;
    const Image fresh = picture("fresh");
    // A copy, because cd itself is about to take on the NPC's details.
    const CharDetails freshDetails = cd;

    takeNpc(sample::MaleModel, npc::WardenDisplay);
    // Makes sure that the NPC differs from the player. Otherwise the comparison below could pass
    // with leftovers in place.
    ASSERT_NE(cd.facialColor, freshDetails.facialColor);
    character.UpdateModel(load(sample::MaleModel));
    cd.facialHair = 1;
    EXPECT_EQ(cd, freshDetails);
    EXPECT_EQ(picture("after npc"), fresh);
}

TEST_F(CharacterTest, CopiesAnNpcsOutfitAndKeepsItsWeapons)
{
    character.UpdateModel(load(sample::MaleModel));
    character.WearItemSet(sample::WardenSet);
    const Equipment warden = cd.equipment;
    // A creature has no outfit to copy. The call reports that and leaves the slots alone.
    EXPECT_FALSE(character.WearNpcOutfit(npc::Creature));
    EXPECT_EQ(cd.equipment, warden);

    EXPECT_TRUE(character.WearNpcOutfit(npc::Mage));
    EXPECT_EQ(cd.equipment[Chest], item::Robe);
    // Slots that the mage leaves empty are cleared, so the warden's pauldrons go. The sword stays,
    // because a weapon is not part of what is copied.
    EXPECT_EQ(cd.equipment[Shoulder], 0);
    EXPECT_THAT(hanging(), UnorderedElementsAre("1 Sword_Dawn", "11 Helm_Starry_VaM"));

    EXPECT_TRUE(character.WearNpcOutfit(npc::Warden));
    // Here the slots hold item ids, unlike those of a character that was loaded as an NPC.
    Equipment worn = WardensOutfit();
    worn[RightHand] = item::Sword;
    EXPECT_EQ(cd.equipment, worn);
}

TEST_F(CharacterTest, RidesUntilItDismountsAndAFailedMountChangesNothing)
{
    character.UpdateModel(load(sample::MaleModel));
    const Model& rider = *character.model();
    const Image onFoot = picture();
    EXPECT_FALSE(character.Mount("Creature\\Missing.m2"));
    EXPECT_EQ(picture(), onFoot);

    ASSERT_TRUE(character.Mount(sample::MountModel));
    // A failed change of mounts must leave the rider on the one it has.
    EXPECT_FALSE(character.Mount("Creature\\Missing.m2"));
    EXPECT_EQ(scene.model()->name, sample::MountModel);
    EXPECT_EQ(rider.anims[rider.currentAnim()].animID, sample::animation::Mount);
    // While riding, the scene's model is the mount. Dressing and the geosets must still concern
    // the rider.
    character.WearItemSet(sample::WardenSet);
    picture("mounted");
    EXPECT_THAT(shownGeosets(), Contains(1502));

    character.Dismount();
    // Compares addresses: the rider is put back into the scene, not loaded a second time.
    EXPECT_EQ(scene.model(), &rider);
}

TEST_F(CharacterTest, ForgetsAModelThatTheSceneDrops)
{
    character.UpdateModel(load(sample::MaleModel));
    load(sample::CreatureModel);
    // The character must notice that its model is gone. Each call after this has nothing to act on
    // and must do nothing, least of all to the creature that is now in the scene.
    EXPECT_EQ(character.model(), nullptr);

    character.WearItemSet(sample::WardenSet);
    character.RefreshModel();
    character.Dismount();
    EXPECT_FALSE(character.Mount(sample::MountModel));
    EXPECT_THAT(scene.curAttachment()->children(), IsEmpty());
}

TEST_F(CharacterTest, ReplacesOnlyThoseOfItsOwnTexturesThatAModelHas)
{
    Model& model = *load(sample::MaleModel).model();
    Attire attire;
    // The second index is one past the last texture and must be skipped.
    attire.ownTextures = {{3, npc::MageTexture}, {model.textures.size(), npc::MageTexture}};
    ApplyAttire(model, attire);
    EXPECT_EQ(model.textureAt(3).name(), npc::MageTexture);
}

} // namespace
} // namespace lumbrix::test
