// The bare body. dresser_equipment.cpp puts the items on it.

#include "character/dresser.h"

#include "platform/text.h"

namespace lumbrix {

// Ears are the one choice made here; the other geosets are left to the methods below, which the
// caller picks.
Dresser::Dresser(const CharDetails& details) : cd(details)
{
    if (cd.showEars)
        attire.geosetChoice[GeosetGroup::Ears] = WornVariant;
}

// The color is a parameter, not `cd.skinColor`, so a caller can ask for another color of the same
// race and gender.
std::optional<Dresser::Record> Dresser::findSkin(int color) const
{
    return chardb.findByParams(cd.race, cd.gender, SectionType::Skin, 0, color);
}

std::optional<Dresser::Record> Dresser::findHair(int style) const
{
    return chardb.findByParams(cd.race, cd.gender, SectionType::Hair, style, cd.hairColor);
}

void Dresser::addSkin(Record skin)
{
    attire.body.addLayer(skin.getString(CharSectionsDB::Texture), CharRegion::Base, SkinLayer);
}

void Dresser::addFur(Record skin)
{
    attire.setListedTexture(TextureType::Fur, skin.getString(CharSectionsDB::SecondTexture));
}

bool Dresser::addUnderwear()
{
    // Having nothing to add counts as success. False is kept for a record that should be there and
    // is not.
    if (!cd.showUnderwear)
        return true;
    const auto underwear =
        chardb.findByParams(cd.race, cd.gender, SectionType::Underwear, 0, cd.skinColor);
    if (!underwear)
        return false;
    attire.body.addLayer(underwear->getString(CharSectionsDB::Texture), CharRegion::LegUpper,
                         UnderwearLayer);
    attire.body.addLayer(underwear->getString(CharSectionsDB::SecondTexture),
                         CharRegion::TorsoUpper, UnderwearLayer);
    return true;
}

bool Dresser::addFace()
{
    return addFaceSection(SectionType::Face, cd.faceType, cd.skinColor, FaceLayer);
}

bool Dresser::addFacialHair()
{
    return addFaceSection(SectionType::FacialHair, cd.facialHair, cd.facialColor, FacialHairLayer);
}

// Face and facial hair share one layout: the first texture is for the lower half of the face, the
// second for the upper. Nothing is added when the record is missing.
bool Dresser::addFaceSection(SectionType type, int variant, int color, int layer)
{
    const auto section = chardb.findByParams(cd.race, cd.gender, type, variant, color);
    if (!section)
        return false;
    attire.body.addLayer(section->getString(CharSectionsDB::Texture), CharRegion::FaceLower, layer);
    attire.body.addLayer(section->getString(CharSectionsDB::SecondTexture), CharRegion::FaceUpper,
                         layer);
    return true;
}

void Dresser::addScalp(Record hair)
{
    // In a hair record the two halves of the face are the second and third textures, one further
    // on than in the records that `addFaceSection` reads.
    attire.body.addLayer(hair.getString(CharSectionsDB::SecondTexture), CharRegion::FaceLower,
                         ScalpLayer);
    attire.body.addLayer(hair.getString(CharSectionsDB::ThirdTexture), CharRegion::FaceUpper,
                         ScalpLayer);
}

bool Dresser::chooseFacialGeosets()
{
    using Styles = CharacterFacialHairStylesDB;

    const auto style = facialhairdb.findByParams(cd.race, cd.gender, cd.facialHair);
    if (!style)
        return false;
    attire.geosetChoice[GeosetGroup::Facial1] = style->getInt(Styles::Geoset100());
    attire.geosetChoice[GeosetGroup::Facial2] = style->getInt(Styles::Geoset200());
    attire.geosetChoice[GeosetGroup::Facial3] = style->getInt(Styles::Geoset300());
    return true;
}

// Overwrites the groups that `chooseFacialGeosets` sets, so it has an effect only after that
// method. For a race whose kind is not "normal" the chosen geosets stay, even with facial hair
// switched off.
bool Dresser::shave()
{
    if (cd.showFacialHair)
        return true;
    const auto race = racedb.findByID(cd.race);
    if (!race)
        return false;
    if (EqualsNoCase(race->getString(ChrRacesDB::FacialHairKind()), "normal")) {
        for (const auto group : {GeosetGroup::Facial1, GeosetGroup::Facial2, GeosetGroup::Facial3})
            attire.geosetChoice[group] = BareVariant;
    }
    return true;
}

bool Dresser::chooseHairGeosets()
{
    bool baldStyle = false;
    for (const Record row : hairdb) {
        if (row.getInt(CharHairGeosetsDB::Race) != cd.race ||
            row.getInt(CharHairGeosetsDB::Gender) != cd.gender)
            continue;
        // Several styles may share a geoset.
        const bool chosen = row.getInt(CharHairGeosetsDB::Style) == cd.hairStyle;
        // With styles 1 and 2 both on geoset 3 and style 1 chosen, the first row gives true and
        // the second must not undo it; hence `|=` and not an assignment. Geosets of the other
        // styles are noted as false. Geoset 0 stands for a style without hair.
        if (const std::uint32_t geoset = row.getUInt(CharHairGeosetsDB::Geoset); geoset != 0)
            attire.hairGeosets[geoset] |= chosen && cd.showHair;
        else
            baldStyle |= chosen;
    }
    // Hidden hair also makes the attire bald, but the result tells only whether the chosen style
    // itself is, so the caller can tell the two cases apart.
    attire.bald = baldStyle || !cd.showHair;
    return baldStyle;
}

} // namespace lumbrix
