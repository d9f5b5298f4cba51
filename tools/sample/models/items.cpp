// The items with their rows and body textures, the sets and outfits, and the NPCs that wear them.

#include "character/slots.h"
#include "platform/archive_name.h"
#include "sample/content.h"
#include "sample/models/garments.h"
#include "sample/models/models.h"

#include <fmt/core.h>

namespace lumbrix::sample {
namespace {

using Display = ItemDisplayInfoDB;
using enum Region;
using Type = InventoryType;

// Unlisted is a marker, not a grade: AddItem tests for it and then leaves the item off the game's
// item list. The grades run from 1 to 4 and are passed on to that list as they are.
enum Quality { Unlisted = -1, Common = 1, Uncommon, Rare, Epic };
// The numbers go unchanged into the SheathType column, from 0 for NoSheath to 4 for AsShield, so
// the order of the names is part of the data.
enum Sheath { NoSheath, OnBack, UprightOnBack, OnHip, AsShield };

// An item class and subclass pair with its display name. `hands` is 1 for Sword, 2 for Staff and 0
// for the rest. AddItem copies the pair into the item's row, and AddItems writes the subclass row
// that the pair refers to, so a new constant also has to join the list there.
struct Kind {
    int itemClass, subclass, hands;
    const char* name;
};
constexpr Kind Sword{2, 7, 1, "Sword"}, Staff{2, 10, 2, "Staff"}, Misc{4, 0, 0, "Miscellaneous"};
constexpr Kind Cloth{4, 1, 0, "Cloth"}, Plate{4, 4, 0, "Plate"}, Buckler{4, 6, 0, "Shield"};
constexpr Kind ArrowBag{11, 2, 0, "Quiver"};

// One item before it is split over the tables. `display` holds the look without its id, which
// AddItem appends. It may be empty, as for the necklace, and still becomes a display row with
// nothing but an id.
struct Item {
    int id;
    const char* name;
    Quality quality;
    Type type;
    Kind kind;
    Row display;
    Sheath sheath = NoSheath;
};

/// Adds a garment's textures, for both genders unless a suffix names one, and names them in `row`.
Row Painted(Game& game, std::string_view name, const BodyPaint& paint,
            std::initializer_list<Region> regions, Row row = {}, char suffix = 'U')
{
    // Each region gets one image file and one cell. The cell holds `piece` alone, without folder,
    // suffix or extension, so files that differ just in their suffix are reached through the same
    // row.
    for (const Region region : regions) {
        const std::string piece = fmt::format("{}_{}", name, NameOf(region));
        AddTexture(game,
                   fmt::format("Item\\TextureComponents\\{}Texture\\{}_{}.blp", NameOf(region),
                               piece, suffix),
                   PaintRegion(region, paint));
        // The region's number is the distance from the upper arm's column, so the texture columns
        // of the display table have to lie in the order of the Region enumerators.
        row.emplace_back(Display::ArmUpperTexture + static_cast<int>(region), piece);
    }
    return row;
}

// Without a texture name, the texture is taken to be called like the model: "Helm_Warden" gives
// the cells "Helm_Warden.mdx" and "Helm_Warden". The visual is written even when it is 0.
Row Modelled(const std::string& model, std::string_view texture = {}, int visual = 0)
{
    return {{Display::Model, model + ".mdx"},
            {Display::Texture, texture.empty() ? model : texture},
            {Display::VisualID, visual}};
}

// Building the list also paints: each call of Painted adds its files to `game` while the entries
// are being made. A second call would therefore add the same file names again.
std::vector<Item> WardenItems(Game& game)
{
    // The starting row for both the boots and the gauntlets. Painted takes its row by value and
    // appends to that copy, so neither item sees the other's textures.
    const Row shaped{{Display::Geoset, 1}};
    // A shoulder item needs two models. Modelled fills the first pair of columns with the "_L"
    // model, whose texture has the bare name, and the two lines after it fill the second pair with
    // the "_R" model and a texture of its own.
    Row pauldrons = Modelled(std::string(gear::Pauldron) + "_L", gear::Pauldron);
    pauldrons.emplace_back(Display::SecondModel, std::string(gear::Pauldron) + "_R.mdx");
    pauldrons.emplace_back(Display::SecondTexture, gear::RightPauldron);
    return {
        {item::Helm, "Warden's Helm", Rare, Type::Head, Plate, Modelled(gear::Helm)},
        {item::Pauldrons, "Warden's Pauldrons", Rare, Type::Shoulder, Plate, pauldrons},
        {item::Breastplate, "Warden's Breastplate", Rare, Type::Chest, Plate,
         Painted(game, "Warden_Chest", garment::Breastplate, {ArmUpper, TorsoUpper, TorsoLower})},
        {item::Belt, "Warden's Belt", Rare, Type::Belt, Plate,
         Painted(game, "Warden_Belt", garment::Belt, {TorsoLower, LegUpper})},
        {item::Leggings, "Warden's Leggings", Rare, Type::Legs, Plate,
         Painted(game, "Warden_Legs", garment::Leggings, {LegUpper, LegLower},
                 {{Display::LegsGeoset, 1}})},
        {item::Boots, "Warden's Boots", Rare, Type::Boots, Plate,
         Painted(game, "Warden_Boots", garment::Boots, {LegLower, Foot}, shaped)},
        {item::Bracers, "Warden's Bracers", Rare, Type::Bracers, Plate,
         Painted(game, "Warden_Bracers", garment::Bracers, {ArmLower})},
        {item::Gauntlets, "Warden's Gauntlets", Rare, Type::Gloves, Plate,
         Painted(game, "Warden_Gloves", garment::Gauntlets, {ArmLower, Hand}, shaped)},
        {item::Cloak,
         "Warden's Cloak",
         Rare,
         Type::Cape,
         Cloth,
         {{Display::Texture, gear::Cloak}, {Display::Geoset, 1}}},
        {item::Sword, "Dawnbringer", Epic, Type::OneHanded, Sword,
         Modelled(StemOf(SwordModel), SwordSkins[0]), OnHip},
    };
}

// As in WardenItems, making the list adds the textures. Here two sets of files are painted ahead
// of the list, because they don't match its entries one to one.
std::vector<Item> OtherItems(Game& game)
{
    // Paints the arms and the torso. The suffix decides whom the files are for: 'F' and 'M' make a
    // pair under one name, and 'U' serves both genders.
    const auto shirt = [&](std::string_view name, Colour cloth, float neckline, char suffix) {
        return Painted(game, name, garment::Shirt(cloth, neckline),
                       {ArmUpper, ArmLower, TorsoUpper, TorsoLower}, {}, suffix);
    };
    constexpr Colour Linen = Rgb(0xEFE6D2);
    // Adds just the files for women, with a neckline of 1.42 instead of 1.46. The returned row is
    // dropped on purpose: the call in the list below paints the men's files under the same name,
    // and its row names the pieces of both.
    shirt("Linen_Shirt", Linen, 1.42f, 'F');
    // Painted once and copied into two items, so the files are added a single time. The two still
    // get separate display rows, because AddItem gives each copy the id that belongs to its item.
    const Row tabard = Painted(game, "Dawn_Tabard", garment::Tabard, {TorsoUpper, TorsoLower});
    return {
        {item::Hat, "Starry Hat", Uncommon, Type::Head, Cloth, Modelled(gear::Hat)},
        {item::Robe, "Starry Robe", Uncommon, Type::Robe, Cloth,
         Painted(game, "Starry_Robe", garment::Robe,
                 {ArmUpper, ArmLower, TorsoUpper, TorsoLower, LegUpper, LegLower},
                 {{Display::Geoset, 1}, {Display::RobeGeoset, 1}})},
        {item::Mitts, "Woollen Mitts", Common, Type::Gloves, Cloth,
         Painted(game, "Mitts", garment::Mitts, {ArmLower, Hand})},
        {item::Sash, "Amber Sash", Common, Type::Belt, Cloth,
         Painted(game, "Sash", garment::Sash, {TorsoLower})},
        {item::Staff, "Crook of Stars", Epic, Type::TwoHanded, Staff,
         Modelled(gear::Staff, {}, SparkleVisual), UprightOnBack},
        {item::Necklace, "Hidden Locket", Uncommon, Type::Neck, Misc},
        {item::Shirt, "Linen Shirt", Common, Type::Shirt, Misc,
         shirt("Linen_Shirt", Linen, 1.46f, 'M')},
        {item::Shield, "Sunwheel Shield", Rare, Type::Shield, Buckler, Modelled(gear::Shield),
         AsShield},
        {item::Quiver, "Scout's Quiver", Common, Type::Quiver, ArrowBag, Modelled(gear::Quiver)},
        {item::Tabard, "Tabard of the Dawn", Common, Type::Tabard, Misc, tabard},
        {item::GuildTabard, "Guild Tabard", Common, Type::Tabard, Misc, tabard},
        {item::UnlistedBlade, "", Unlisted, Type::OneHanded, Sword,
         Modelled(StemOf(SwordModel), SwordSkins[1]), OnBack},
        {item::UnlistedShirt, "", Unlisted, Type::Shirt, Misc,
         shirt("Red_Shirt", Rgb(0xB8443A), 1.45f, 'U')},
    };
}

// Writes the item's row and its display row, tied together by DisplayOf: item 1001 points to
// display 21001. The entry is taken by value because its display row is completed and then moved
// away.
void AddItem(Game& game, Item entry)
{
    game.addRow(itemdb, {{ItemDB::ID, entry.id},
                         {ItemDB::ItemClass, entry.kind.itemClass},
                         {ItemDB::Subclass, entry.kind.subclass},
                         {ItemDB::DisplayID, item::DisplayOf(entry.id)},
                         {ItemDB::InventoryType, entry.type},
                         {ItemDB::SheathType, entry.sheath}});
    // The id is added here and not by the functions that build the row, so a row can be shared
    // between items until this point.
    entry.display.emplace_back(Display::ID, item::DisplayOf(entry.id));
    game.addRow(itemdisplaydb, std::move(entry.display));
    // An unlisted item keeps both of its table rows, so sets and other tables can still refer to
    // it. Its empty name is never used.
    if (entry.quality != Unlisted)
        game.addItem(entry.id, entry.quality, entry.name);
}

/// `row`, and the values in the columns from `first` on.
Row WithRun(Row row, TableColumn first, const std::vector<int>& values)
{
    // The column moves on by one with each value, so the order of `values` is the order of the
    // columns. The length isn't checked against the table: the caller has to keep the run within
    // the columns meant for it.
    for (const int value : values)
        row.emplace_back(first++, value);
    return row;
}

// Adds the two item sets, the class and its start outfits. The sets may overlap: the leggings and
// the boots belong to both.
void AddSets(Game& game)
{
    using Set = ItemSetDB;
    // Members are item ids, not display ids, and fill the item columns in the order given.
    const auto set = [&](int id, const char* name, const std::vector<int>& members) {
        game.addRow(itemsetdb, WithRun({{Set::ID, id}, {Set::Name(), EveryLanguage{name}}},
                                       Set::FirstItem(), members));
    };
    set(WardenSet, WardenSetName,
        {item::Helm, item::Pauldrons, item::Breastplate, item::Belt, item::Leggings, item::Boots,
         item::Bracers, item::Gauntlets, item::Cloak, item::Sword});
    set(WandererSet, "Wanderer's Kit",
        {item::UnlistedBlade, item::Shirt, item::Leggings, item::Boots, item::Sash, item::Shield,
         item::Quiver});

    using Outfit = CharStartOutfitDB;
    game.addRow(classdb, {{ChrClassesDB::ID, MageClass},
                          {ChrClassesDB::Name(), EveryLanguage{MageClassName}}});
    // One outfit for each gender, with the same items. Race, class and gender share one number, a
    // byte apart: race 1 and class 8 give 0x0801 for gender 0 and 0x10801 for gender 1.
    for (const int gender : {Male, Female}) {
        game.addRow(
            startoutfitdb,
            WithRun({{Outfit::ID, gender + 1},
                     {Outfit::RaceClassGender, Race | MageClass << 8 | gender << 16}},
                    Outfit::FirstItem,
                    {item::Hat, item::Robe, item::Mitts, item::Sash, item::Boots, item::Staff}));
    }
}

void AddEnchantments(Game& game)
{
    // These ids tie the two tables together: the effect rows define them and the visual rows below
    // refer to them.
    constexpr int Flame = 1, Sparkle = 2;
    for (const auto& [id, model] : {std::pair{Flame, FlameEffect}, {Sparkle, SparkleEffect}})
        game.addRow(itemvisualeffectsdb, {{ItemVisualEffectsDB::ID, id},
                                          {ItemVisualEffectsDB::Model, TableName(model)}});
    // The run starts at the id column, so the first value is the visual's own id and the next
    // three are points 0 to 2.
    game.addRow(itemvisualsdb, WithRun({}, ItemVisualsDB::ID, {FlameVisual, Flame, Flame, Flame}));
    // The four zeros skip points 0 to 3, so that the sparkle lands on point 4. The staff's display
    // row names this visual itself, while the flame is reached through the enchantment below.
    game.addRow(itemvisualsdb,
                WithRun({}, ItemVisualsDB::ID, {SparkleVisual, 0, 0, 0, 0, Sparkle}));

    using Enchantment = SpellItemEnchantmentDB;
    game.addRow(spellitemenchantmentdb, {{Enchantment::ID, 1},
                                         {Enchantment::Name(), EveryLanguage{EnchantmentName}},
                                         {Enchantment::VisualID(), FlameVisual}});
}

// Each figure takes a row of looks and clothes and a creature display that points to it. Being on
// the NPC list is a separate step at the end.
void AddDressedNpcs(Game& game)
{
    using Extra = CreatureDisplayInfoExtraDB;
    // The clothes columns hold display ids, so an item's id has to be converted first: the hat,
    // 1011, is stored as 21011.
    const auto wears = [](TableColumn slot, int id) { return Cell(slot, item::DisplayOf(id)); };
    // One number serves as the id in both tables, which lets the creature display find its extra
    // row. The caller passes what differs between the figures, and the race and the looks are
    // added here.
    const auto add = [&](int display, const npc::Looks& looks, Row extra) {
        extra.insert(extra.end(), {{Extra::ID, display},
                                   {Extra::Race, Race},
                                   {Extra::SkinColor, looks.skinColor},
                                   {Extra::Face, looks.face},
                                   {Extra::HairStyle, looks.hairStyle},
                                   {Extra::HairColor, looks.hairColor},
                                   {Extra::FacialHair, looks.facialHair}});
        game.addRow(creatureextradb, std::move(extra));
        game.addRow(creaturedisplaydb, {{CreatureDisplayInfoDB::ID, display},
                                        {CreatureDisplayInfoDB::ExtraID, display}});
    };
    // The table gets the file name without its folder. The unlisted figure uses the same texture
    // as the warden.
    const std::string baked = FileNameOf(npc::WardenTexture);
    // The warden wears something in every slot that the table has.
    add(npc::WardenDisplay, npc::WardenLooks,
        {{Extra::BakedTexture, baked},
         wears(Extra::Head, item::Helm),
         wears(Extra::Shoulder, item::Pauldrons),
         wears(Extra::Shirt, item::Shirt),
         wears(Extra::Chest, item::Breastplate),
         wears(Extra::Belt, item::Belt),
         wears(Extra::Legs, item::Leggings),
         wears(Extra::Boots, item::Boots),
         wears(Extra::Bracers, item::Bracers),
         wears(Extra::Gloves, item::Gauntlets),
         wears(Extra::Tabard, item::Tabard),
         wears(Extra::Cape, item::Cloak)});
    // The one figure of the three whose row sets the gender; the other two leave that cell out.
    add(npc::MageDisplay, npc::MageLooks,
        {{Extra::Gender, Female},
         {Extra::BakedTexture, FileNameOf(npc::MageTexture)},
         wears(Extra::Head, item::Hat),
         wears(Extra::Chest, item::Robe),
         wears(Extra::Belt, item::Sash),
         wears(Extra::Boots, item::Boots),
         wears(Extra::Gloves, item::Mitts)});
    // The looks left out, face and facial hair, are 0. The chest cell is written without `wears`,
    // because NpcOnlyDisplay is already a display id: the conversion would turn 29000 into 49000.
    add(npc::UnlistedDisplay, {.skinColor = 1, .hairStyle = 1, .hairColor = 2},
        {{Extra::BakedTexture, baked},
         {Extra::Chest, item::NpcOnlyDisplay},
         wears(Extra::Shirt, item::Shirt),
         wears(Extra::Legs, item::Leggings),
         wears(Extra::Boots, item::Boots)});
    // The display row for that chest piece. No item leads to it, so AddItem never writes it, and
    // the id has to be given here as the start of the row.
    game.addRow(itemdisplaydb, Painted(game, "Jerkin", garment::Jerkin, {TorsoUpper, TorsoLower},
                                       {{Display::ID, item::NpcOnlyDisplay}}));
    // The third figure, display 123, gets no entry here and so exists in the tables alone.
    game.addNpc(npc::Warden, npc::WardenDisplay, Humanoid, "Warden Orrin");
    game.addNpc(npc::Mage, npc::MageDisplay, Humanoid, "Tamsin the Stargazer");
}

// Unlike the clothes, these files have no table rows here: their names are built from the numbers
// of the design, padded to two digits. Background 7, for example, has "Background_07_TU_U.blp" and
// "Background_07_TL_U.blp".
void AddGuildTextures(Game& game)
{
    // The many plain layers are painted small, and scaled up when they are worn.
    const auto add = [&](const std::string& name, const BodyPaint& paint, int shrink) {
        // Each design makes two files, one for each half of the torso. That comes to 102 for the
        // backgrounds, 40 for the borders and 16 for the emblems.
        for (const auto& [region, code] : {std::pair{TorsoUpper, "TU"}, {TorsoLower, "TL"}})
            AddTexture(game, fmt::format("Textures\\GuildEmblems\\{}_{}_U.blp", name, code),
                       PaintRegion(region, paint, shrink));
    };
    for (int number = 0; number < TabardBackgrounds; ++number)
        add(fmt::format("Background_{:02}", number), garment::TabardBackground(number), 4);
    for (int style = 0; style < TabardBorders; ++style)
        for (int color = 0; color < TabardBorderColors; ++color)
            add(fmt::format("Border_{:02}_{:02}", style, color),
                garment::TabardBorder(style, color), 2);
    for (int icon = 0; icon < TabardIcons; ++icon)
        for (int color = 0; color < TabardIconColors; ++color)
            add(fmt::format("Emblem_{:02}_{:02}", icon, color), garment::TabardEmblem(icon, color),
                2);
}

} // namespace

void AddItems(Game& game)
{
    // The vector that `list` returns lives until its inner loop ends, so its entries can be
    // changed and moved from. Each function is called once, which also adds its textures once.
    for (const auto list : {WardenItems, OtherItems})
        for (Item& entry : list(game))
            AddItem(game, std::move(entry));
    using Table = ItemSubClassDB;
    // Writes a subclass row for each Kind that the items use. The pairs of class and subclass have
    // to differ, as they do here, since they tell the rows apart.
    for (const Kind& kind : {Sword, Staff, Misc, Cloth, Plate, Buckler, ArrowBag}) {
        game.addRow(itemsubclassdb, {{Table::ItemClass(), kind.itemClass},
                                     {Table::Subclass(), kind.subclass},
                                     {Table::Hands(), kind.hands},
                                     {Table::Name(), EveryLanguage{kind.name}}});
    }
    AddSets(game);
    AddEnchantments(game);
    AddDressedNpcs(game);
    AddGuildTextures(game);
}

} // namespace lumbrix::sample
