/*
 * Tests the character pane and its menu entries on the running program: dressing, saving and
 * loading, enchanting, mounting, and viewing NPCs and items. Most steps open a choice list with a
 * click or a command and then pick from it with Choose. Results are read from the character's
 * data, from the tree of attached models, from labels, or by comparing pictures. File names have
 * to be handed to `prompts` before the command that asks for them.
 */
#include "data/item_list.h"
#include "fixture/choice_input.h"
#include "fixture/window_test.h"
#include "panes/anim_control.h"
#include "panes/character/charcontrol.h"
#include "platform/archive_name.h"
#include "sample/models/names.h"
#include "scene/model/model.h"
#include "scene/scene.h"
#include "support/pictures.h"
#include "view/wx_text.h"

#include <wx/radiobox.h>
#include <wx/spinbutt.h>

namespace lumbrix::test {
namespace {

namespace item = sample::item;
namespace npc = sample::npc;
using enum CharSlot;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

int ButtonOf(CharSlot slot)
{
    // The slot buttons' ids run on in the order of CharSlot.
    return ids::CharFirstSlot + static_cast<int>(slot);
}

/// The text that stands to the right of a control.
std::string TextBeside(int id)
{
    // The next sibling is the window created after the control under the same parent, so this
    // relies on the pane creating each label right after its control.
    return FromWx(Find(id).GetNextSibling()->GetLabel());
}

class CharacterPane : public WindowTest {
protected:
    static Character& character() { return theCharControl->character; }

    static void Wear(CharSlot slot, int itemId)
    {
        Click(ButtonOf(slot));
        Choose(itemId);
    }

    /// Null when no model hangs from the character for that slot.
    static const Attachment* NodeOf(CharSlot slot)
    {
        // Looks at direct children only. Models of an enchantment hang one level deeper, from the
        // weapon's own node.
        for (const auto& node : character().charAtt()->children()) {
            if (node->slot == static_cast<int>(slot))
                return node.get();
        }
        return nullptr;
    }

    /// The view with the model at the start of its animation.
    Image StillPicture()
    {
        // Pictures can be compared only at the same frame, since the running animation would make
        // them differ.
        theAnimControl->SetAnimFrame(0);
        return Picture();
    }

    void Run(int command, const fs::path& file)
    {
        prompts.chooseFile(home / file);
        Command(command);
    }
};

TEST_F(CharacterPane, DressesACharacterThatComesBackFromItsFile)
{
    Start({"-m", sample::FemaleModel});
    EXPECT_TRUE(pane("charControl").IsShown());
    const Image undressed = StillPicture();

    Slide(ids::CharSkinColour, 2);
    Slide(ids::CharHairColour, 3);
    EXPECT_EQ(TextBeside(ids::CharSkinColour), "2 / 2");
    // Only the hair slider was moved, so this shows that the facial colour follows it.
    EXPECT_EQ(TextBeside(ids::CharFacialColour), "3 / 3");
    Command(ids::LoadItemSet);
    Choose(sample::WardenSetName);
    Click(ButtonOf(RightHand));
    // The list opens with the worn item selected, here the weapon that came with the set.
    EXPECT_THAT(SelectedChoice(), HasSubstr("[1010]"));
    Choose("None");
    Wear(LeftHand, item::Shield);
    Wear(Tabard, GuildTabardItem);
    EXPECT_THAT(TextBeside(ButtonOf(Head)), StartsWith("Warden's Helm"));
    EXPECT_EQ(Find(ButtonOf(Head)).GetNextSibling()->GetForegroundColour(), wxColour(0, 112, 221));
    EXPECT_EQ(TextBeside(ButtonOf(RightHand)), NoneLabel);

    Slide(ids::TabardBorder, 7);
    EXPECT_EQ(Find<wxSpinButton>(ids::TabardBorderColour).GetMax(), 3);
    Slide(ids::TabardIcon, 2);
    Slide(ids::TabardIconColour, 1);
    Command(ids::EyeGlowDeathKnight);
    const Image dressed = StillPicture();
    KeepPicture(dressed, "dressed");
    // Guards the comparisons below: if dressing changed nothing visible, a file that lost
    // everything would still pass them.
    EXPECT_THAT(dressed, Not(LooksLike(undressed, ChannelTolerance, 0.01)));

    Run(ids::SaveCharacter, "her.chr");
    Quit();
    // The program restarts with the file as its one argument, so the look has to come back from
    // what was saved.
    Start({"her.chr"});
    EXPECT_THAT(StillPicture(), LooksLike(dressed));
    EXPECT_TRUE(IsChecked(ids::EyeGlowDeathKnight));
    EXPECT_EQ(TextBeside(ids::CharHairColour), "3 / 3");

    Run(ids::SaveEquipment, "her.eq");
    Command(ids::ClearEquipment);
    // The picture matches again only if loading the equipment undoes whatever this and the
    // clearing changed.
    Command(ids::RandomiseCharacter);
    EXPECT_EQ(NodeOf(Head), nullptr);
    Run(ids::LoadEquipment, "her.eq");
    EXPECT_THAT(StillPicture(), LooksLike(dressed));
}

TEST_F(CharacterPane, ReportsFilesThatFail)
{
    Start({"missing.chr", "-m", sample::MaleModel});
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("missing.chr")));

    // Names a model that does not exist. When the later load complains of that very name, the
    // failed save is known to have left the old content in place.
    home.write("kept.chr", "Character\\Nobody.m2\n1 0\n");
    {
        const FullDisk full;
        Run(ids::SaveCharacter, "kept.chr");
    }
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("kept.chr")));
    Run(ids::LoadCharacter, "kept.chr");
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr("Character\\Nobody.m2")));
    EXPECT_FALSE(IsEnabled(ids::SaveCharacter));

    // A folder of the same name keeps the file from being written; it is removed again for the
    // runs below.
    fs::create_directory(DiscoveryItemsFile);
    Command(ids::DiscoverItems);
    EXPECT_THAT(prompts.takeMessages(), ElementsAre(HasSubstr(DiscoveryItemsFile)));
    fs::remove(DiscoveryItemsFile);
    // Each discovery can be run once, after which its entry is disabled.
    for (const int discovery : {ids::DiscoverItems, ids::DiscoverNPCs}) {
        Command(discovery);
        EXPECT_FALSE(IsEnabled(discovery));
    }
}

TEST_F(CharacterPane, ArmsEnchantsAndMounts)
{
    Start({"-m", sample::MaleModel});
    Command(ids::LoadStartOutfit);
    Choose(sample::MageClassName);
    EXPECT_EQ(character().cd.equipment[Chest], item::Robe);
    Command(ids::LoadNPCOutfit);
    Choose(npc::Warden);
    EXPECT_EQ(character().cd.equipment[Chest], item::Breastplate);

    Wear(RightHand, item::Sword);
    Wear(LeftHand, item::Sword);
    Command(ids::ApplyEnchants);
    // The radio box is reached as the first child of the OK button's parent, and the list of
    // enchantments as the sibling after it.
    wxWindow* hands = Find(ids::EnchantOK).GetParent()->GetChildren().front();
    dynamic_cast<wxRadioBox&>(*hands).SetSelection(1);
    Select(hands->GetNextSibling()->GetId(), sample::EnchantmentName);
    Click(ids::EnchantOK);
    EXPECT_FALSE(hands->IsShownOnScreen());
    EXPECT_EQ(NodeOf(RightHand)->children().size(), 0);
    // The enchantment hangs three models from the chosen weapon, while the same sword in the other
    // hand stays bare.
    EXPECT_EQ(NodeOf(LeftHand)->children().size(), 3);

    // The attachment point of the drawn weapon. Sheathing has to move the weapon to another one
    // and keep its three effects.
    const int palm = NodeOf(LeftHand)->id;
    frame().ShowPane(*theCharControl, false);
    Command(ids::SheatheWeapons);
    EXPECT_FALSE(pane("charControl").IsShown()) << "the user has closed it";
    Command(ids::ShowCharControl);
    EXPECT_NE(NodeOf(LeftHand)->id, palm);
    EXPECT_EQ(NodeOf(LeftHand)->children().size(), 3);

    Command(ids::MountCharacter);
    EXPECT_THAT(ChoiceRows(), ElementsAre(NoneLabel, "dunestrider\\dunestrider.m2"));
    Choose("dunestrider");
    // The mount takes the root of the scene and becomes the selected model, yet saving still
    // writes the rider's model. Choosing "None" empties the root and selects the character again.
    EXPECT_EQ(theSelectedModel, scene().root.model());
    EXPECT_TRUE(pane("charControl").IsShown());
    Run(ids::SaveCharacter, "rider.chr");
    EXPECT_THAT(ReadText("rider.chr"), StartsWith(sample::MaleModel));
    Choose("None");
    EXPECT_EQ(scene().root.model(), nullptr);
    EXPECT_EQ(theSelectedModel, character().model());
}

TEST_F(CharacterPane, ViewsNpcsAndItemsAndArmsCreatures)
{
    Start();
    // Sent while no model is loaded, which the command has to withstand.
    Command(ids::CreatureRightHand);
    Command(ids::ViewNPC);
    Choose(npc::Mage);
    EXPECT_EQ(model().name, sample::FemaleModel);
    EXPECT_NE(NodeOf(Head), nullptr);
    EXPECT_TRUE(pane("charControl").IsShown());
    // An NPC is shown with a character's model, but its face cannot be changed nor can it be
    // saved.
    EXPECT_FALSE(Find(ids::CharFace).IsEnabled() || IsEnabled(ids::SaveCharacter));
    Slide(ids::TabardIcon, 1);
    EXPECT_THAT(home.log(), HasSubstr("Tabard Error: Model Not Present"));

    // The NPC list is still open, so no new command is needed.
    Choose(npc::Creature);
    EXPECT_FALSE(pane("charControl").IsShown());
    Command(ids::CreatureRightHand);
    Choose(item::Staff);
    EXPECT_NE(NodeOf(RightHand), nullptr);

    Command(ids::ViewItem);
    EXPECT_THAT(ChoiceRows(), Not(Contains(HasSubstr("Helm"))));
    Choose(item::Shield);
    EXPECT_EQ(FolderOf(model().name), "Item\\ObjectComponents\\Shield");
}

TEST_F(CharacterPane, AListThatOutlivesItsCharacterServesTheNext)
{
    // The list opened for the head slot stays open while its character gives way to a creature and
    // then to an empty scene. Choices made meanwhile must not touch the model that is gone, and
    // the next character gets the helm without another click on the slot.
    Start({"-m", sample::MaleModel});
    Click(ButtonOf(Head));
    frame().LoadModel(sample::CreatureModel);
    Choose(item::Helm);
    EXPECT_EQ(NodeOf(Head), nullptr);
    scene().Clear();
    Choose(item::Hat);

    frame().LoadModel(sample::FemaleModel);
    Choose(item::Helm);
    EXPECT_NE(NodeOf(Head), nullptr);
}

} // namespace
} // namespace lumbrix::test
