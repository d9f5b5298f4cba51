#pragma once

#include "character/char_details.h"
#include "platform/signal.h"

namespace lumbrix {

class Attachment;
struct ItemRecord;
class Model;
enum class ModelType;
class Scene;

/// The figure in a scene that is being dressed: a player character, an NPC, or a creature, which
/// can only be armed. It lets go of the model when the scene drops it; the details stay, and until
/// the next model is taken nothing here changes the scene. The GL context must be current.
class Character {
public:
    enum class Skins { Found, NoNpcSkins };

    explicit Character(Scene& shownIn);
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    /// The figure's node and model, also when it is mounted. Null without a figure.
    Attachment* charAtt() const { return node; }
    Model* model() const;
    bool isNpc() const;

    // Taking a model that the scene has just loaded.

    /// Starts afresh, with the race and gender that the model's name tells and a random tabard
    /// design, and dresses the model. The user should be told of `NoNpcSkins`.
    Skins UpdateModel(Attachment& loaded);
    /// Dresses the model as a record of `creatureextradb` says.
    void UpdateNPCModel(Attachment& loaded, int extraId);
    /// Any other model, so that it can be given weapons.
    void UpdateCreature(Attachment& loaded);

    // Showing the details after they have changed.

    /// The body: its geosets and textures. A creature's is left alone.
    void RefreshModel();
    /// The models of all items. A slot whose model does not load is emptied.
    void RefreshEquipment();
    void RefreshItem(CharSlot slot);

    // Changing the details. The items' models follow at once, the body with `RefreshModel`. Items
    // are named by their ids for an NPC too.

    void RandomizeFeatures();
    /// The id 0 empties the slot.
    void Equip(CharSlot slot, int itemId);
    void ClearEquipment();
    /// In place of all that is worn; an unknown id leaves nothing.
    void WearItemSet(int setId);
    void WearStartOutfit(int outfitId);
    /// Copies what an NPC of `npcdb` wears; neck, hands and quiver stay. False when it has no
    /// outfit.
    bool WearNpcOutfit(int npcId);

    /// The item list's entry for no item when the slot is empty, or shows what no listed item does.
    const ItemRecord& itemIn(CharSlot slot) const;

    // Enchantments. Each hand keeps its own, across models, for the weapons that have no visual of
    // their own.

    /// Puts a record of `itemvisualsdb` in place of the effects on that hand's weapon. False, with
    /// nothing changed, without a figure.
    bool Enchant(CharSlot hand, int visualId);
    /// The effects stay until the weapon is attached again.
    void Disenchant(CharSlot hand);

    // Riding. Afterwards the animation pane should be given `Scene::model`.

    /// Replaces the mount. False, with nothing changed, without a figure or when the model does not
    /// load.
    bool Mount(const std::string& fileName);
    void Dismount();
    /// What the figure rides; null when it stands.
    const Model* mount() const;

    CharDetails cd;
    TabardDetails td;
    bool sheatheWeapons = false;

private:
    void Take(Attachment& loaded, ModelType type);
    void StartAfresh();
    void Wear(const Equipment& itemIds);
    int slotValueFor(int itemId) const;

    Scene& scene;
    Attachment* node = nullptr;
    Subscription onNodeDropped;
    /// An NPC's whole body texture; empty when it is composed like a player's.
    std::string npcTexName;
    /// Ids of `itemvisualsdb`, 0 for none.
    PerSlot<int> enchantments{};
};

} // namespace lumbrix
