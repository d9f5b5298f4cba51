// The valefolk's models, and the textures and rows of their looks.

#include "sample/models/body_map.h"
#include "sample/models/figure.h"
#include "sample/models/models.h"

#include <fmt/core.h>

namespace lumbrix::sample {
namespace {

using namespace figure;

// A colour's position is the number that its rows and textures carry. WardenSkin and MageSkin also
// pick by position, so a new order would change them too.
constexpr std::array<Colour, SkinColorCount> SkinColors{Rgb(0xF7C9A3), Rgb(0xD29A68),
                                                        Rgb(0x8C5A3C)};
constexpr std::array<Colour, HairColorCount> HairColors{Rgb(0x8A4B26), Rgb(0xEDC25E), Rgb(0xD2502A),
                                                        Rgb(0x3A3850)};
// Indexed by face, so the eye colour comes with the face and is no choice of its own.
constexpr std::array<Colour, FaceCount> Irises{Rgb(0x3C8FD8), Rgb(0x4FA554), Rgb(0xA5642A)};
constexpr Colour Ink = Rgb(0x2E1A18), Blush = Rgb(0xE8604F);

/// A point of the face, from the middle of it to one side.
Vector3 OnFace(const BodySpot& spot)
{
    return {0, spot.around * HalfHeadGirth, spot.z};
}

/// 1 within an ellipse on the face.
float Oval(Vector3 at, Vector2 centre, Vector2 radii, float soft = 0.06f)
{
    // Dividing by the radii puts the rim at distance 1 whatever the size, so `soft` is a share of
    // the radii and not a length: 0.06 of a radius of 0.035 is about 0.002.
    return Within(std::hypot((at.y - centre.x) / radii.x, (at.z - centre.y) / radii.y), 1, soft);
}

Colour BareSkin(Colour tone, const BodySpot& spot)
{
    // Limited to the trunk because the head covers the same heights: the mouth lies near 1.65, so
    // without the test the whole face would be darkened.
    const float underChin = spot.limb == Limb::Trunk ? Step(1.5f, 1.6f, spot.z) : 0;
    return Mix(tone, Shade(Mix(tone, Blush, 0.3f), 0.8f), underChin);
}

Colour Underwear(const BodySpot& spot)
{
    // The trims at the borders of both garments. The four ranges do not overlap, so their sum
    // still works as a mask.
    const float band = spot.between(0.94f, 0.966f) + spot.between(0.74f, 0.76f) +
                       spot.between(1.25f, 1.27f) + spot.between(1.39f, 1.41f);
    // One function covers shorts and top, and AddSkins picks between them by region. Outside the
    // two ranges alpha is 0, which leaves the skin in view.
    return WithAlpha(Mix(Rgb(0xE9DFC8), Rgb(0x7E9CB8), band),
                     spot.between(0.74f, 1) + spot.between(1.25f, 1.41f));
}

Colour PaintedEye(Vector3 at, int face, bool female)
{
    constexpr Vector2 Centre{0.072f, 1.752f};
    // The eyes grow narrower from face to face: a woman's half height is 0.033, 0.030, then 0.027.
    const Vector2 size{0.035f, (female ? 0.033f : 0.028f) - 0.003f * face};
    const Vector2 pupil{Centre.x - 0.003f, Centre.y};
    const float lashes = female ? 0.005f : 0.002f;
    // The iris darkens upwards, as if under the lid: at its lower rim, 0.028 below the centre, the
    // brightness is about 1.3, at its upper rim about 0.4.
    Colour eye = Mix(Rgb(0xFFFDF8), Shade(Irises[face], 0.85f - 16 * (at.z - Centre.y)),
                     Oval(at, pupil, {0.022f, 0.028f}));
    eye = Mix(eye, Ink, Oval(at, pupil, {0.012f, 0.016f}));
    eye =
        Mix(eye, Rgb(0xFFFFFF), Oval(at, pupil + Vector2{0.008f, 0.011f}, {0.006f, 0.006f}, 0.2f));
    // Larger than the eye but also shifted, which makes the line uneven. For a woman it stands out
    // 0.0085 at the outer corner, 0.0015 at the inner one and 0.0065 above, while nothing shows
    // below.
    const float outline =
        Oval(at, Centre + Vector2{lashes * 0.7f, 0.0035f}, size + Vector2{lashes, 0.003f});
    // Starts from the outline with its own alpha, so that beyond the lashes the result stays clear
    // and the skin shows.
    return Over(WithAlpha(Ink, outline), eye, Oval(at, Centre, size));
}

/// Lies over any skin colour.
Colour Features(const BodySpot& spot, int face, bool female)
{
    const Vector3 at = OnFace(spot);
    // Beyond the face proper nothing is painted; alpha 0 lets the skin through.
    if (at.y > 0.17f)
        return WithAlpha(Blush, 0);
    // The wide softness of 0.9 fades the blush over almost the whole ellipse instead of giving it
    // a rim. The second spot, at y = 0, reddens the nose.
    const float cheeks = Oval(at, {0.105f, 1.695f}, {0.03f, 0.02f}, 0.9f) +
                         Oval(at, {0, 1.705f}, {0.015f, 0.015f}, 0.9f);
    Colour colour = WithAlpha(Blush, (female ? 0.36f : 0.22f) * cheeks);
    if (face == 1) {
        // The pattern is scaled by 80, so the limit of 0.24 makes freckles with a radius of 0.003
        // on the face. The fixed first coordinate takes one flat slice through it.
        const float freckle = Within(SpotDistance({0.5f, at.y * 80, at.z * 80}), 0.24f, 0.08f);
        colour = Over(colour, Rgb(0x7A3E1E, 0.6f),
                      freckle * Oval(at, {0.075f, 1.703f}, {0.05f, 0.016f}));
    }

    // `across` is 0 in the middle of the mouth and 1 at its corner. The mouth widens with the face
    // number: half of it is 0.036, 0.041, then 0.046.
    const float half = 0.036f + 0.005f * face, across = at.y / half;
    // A parabola that lifts the corners into a smile, from 1.652 in the middle to 1.665.
    const float lips = 1.652f + 0.013f * across * across;
    const float open = (face == 2 ? 0.016f : 0.002f) * (1 - across * across);
    // The gap hangs below the line of the lips, hence the shift by half of `open`. For face 2 the
    // middle is dark from about 1.654 down to 1.634, and the gap closes towards the corners.
    const float mouth = Within(std::abs(at.z - lips + open / 2), 0.0018f + open / 2, 0.0015f);
    // Teeth fill only the upper half of the gap, in the middle from 1.651 to 1.644, and leave a
    // dark line under the lip.
    const bool teeth = face == 2 && at.z < lips - 0.001f && at.z > lips - open / 2;
    // The lip colour goes on before the mouth, which would otherwise be tinted by it.
    if (female)
        colour = Over(colour, Rgb(0xD0404C, 0.6f), Oval(at, {0, 1.649f}, {0.023f, 0.01f}, 0.25f));
    // The parabolas run on past the corners, so the mouth has to be cut off where `across` reaches
    // 1.
    colour = Over(colour, teeth ? Rgb(0xFFFFFF) : Rgb(0x6E2622), mouth * Within(across, 1, 0.06f));
    return Over(colour, PaintedEye(at, face, female));
}

Colour Brows(const BodySpot& spot, Colour hair)
{
    const Vector3 at = OnFace(spot);
    // Centred over the eye at 0.072; -1 is the inner end of the brow and 1 the outer.
    const float across = (at.y - 0.072f) / 0.04f;
    const float arch = 1.812f - 0.009f * across * across;
    // The brow tapers outwards: its half thickness goes from 0.007 at the inner end to 0.003 at
    // the outer.
    return WithAlpha(Shade(hair, 0.62f),
                     Within(std::abs(at.z - arch), 0.005f - 0.002f * across, 0.0015f) *
                         Within(std::abs(across), 1, 0.08f));
}

Colour Stubble(const BodySpot& spot, Colour hair)
{
    // Taking off 0.2 of `around` raises the upper edge towards the ears: full stubble ends at 1.62
    // in the middle of the chin, but at 1.70 where `around` is 0.4. The second step ends it before
    // the back of the head.
    return WithAlpha(Shade(hair, 0.7f), 0.5f * Step(1.65f, 1.62f, spot.z - 0.2f * spot.around) *
                                            Step(0.5f, 0.42f, spot.around));
}

/// The roots, which show where the strands part.
Colour Roots(const BodySpot& spot, Colour hair)
{
    // High over the forehead at 1.87, then down past the temples to 1.64 at the back.
    const float hairline = Mix(1.87f, 1.64f, Step(0.3f, 0.75f, spot.around));
    return WithAlpha(Shade(hair, 0.6f), Step(hairline - 0.008f, hairline + 0.008f, spot.z));
}

Colour Strands(Vector2 uv, Colour hair)
{
    // Dividing v by 8 stretches the noise into long streaks. u stays unscaled so that the pattern
    // still tiles, as AddFigure lets the hair texture wrap in that direction.
    const float strand = TileNoise({uv.x, uv.y / 8}, 14);
    // Each streak shifts the band of light, which gives it a ragged edge: noise of 0 puts it at v
    // = 0.525, noise of 1 at 0.375.
    const float sheen = Within(std::abs(uv.y - 0.45f + 0.15f * (strand - 0.5f)), 0.05f, 0.1f);
    return Mix(Shade(hair, 0.78f + 0.36f * strand), Rgb(0xFFF0D0), 0.2f * sheen);
}

std::string TextureName(std::string_view kind, int number)
{
    // The race's name serves as folder and as prefix, and the number is padded to two digits: kind
    // "Skin" with number 2 ends in "Skin02.blp".
    return fmt::format("Character\\{0}\\{0}{1}{2:02}.blp", RaceName, kind, number);
}

/// The name of the texture that it adds.
std::string AddLayer(Game& game, std::string_view kind, int number, Region region,
                     const BodyPaint& paint)
{
    // The region goes into the name, so one kind can have the same number on several regions
    // without a clash. Layers that share a region need different kinds.
    std::string name = TextureName(fmt::format("{}{}", kind, NameOf(region)), number);
    AddTexture(game, name, PaintRegion(region, paint));
    return name;
}

// What each slot holds depends on the type: a face has lower and upper part, hair has strands and
// then both scalps. Slots that a caller leaves out become empty strings.
void AddSection(Game& game, int gender, SectionType type, int section, int color,
                const std::array<std::string, 3>& textures)
{
    using Table = CharSectionsDB;
    game.addRow(chardb, {{Table::Race, Race},
                         {Table::Gender, gender},
                         {Table::Type, type},
                         {Table::Section, section},
                         {Table::Color, color},
                         {Table::Texture, textures[0]},
                         {Table::SecondTexture, textures[1]},
                         {Table::ThirdTexture, textures[2]}});
}

void AddSkins(Game& game)
{
    // Underwear is the same for all skin colours, so it is painted once and the rows for each
    // colour share it.
    const std::string shorts = AddLayer(game, "Underwear", 0, Region::LegUpper, Underwear);
    const std::string top = AddLayer(game, "Underwear", 0, Region::TorsoUpper, Underwear);
    for (int color = 0; color < SkinColorCount; ++color) {
        const Colour tone = SkinColors[color];
        const std::string skin = TextureName("Skin", color), ears = TextureName("Ears", color);
        AddTexture(game, skin, PaintBody(std::bind_front(BareSkin, tone)), BlpKind::Palette);
        AddTexture(game, ears,
                   Paint(8, 8, [&](Vector2 uv) { return Mix(tone, Blush, 0.35f * uv.y); }),
                   BlpKind::Palette);
        for (const int gender : {Male, Female}) {
            AddSection(game, gender, SectionType::Skin, 0, color, {skin, ears});
            // Both genders wear the shorts, but only the women's rows name a top.
            AddSection(game, gender, SectionType::Underwear, 0, color,
                       {shorts, gender == Female ? top : ""});
        }
    }
}

void AddFaces(Game& game, int gender)
{
    const char* kind = gender == Female ? "Female" : "Male";
    for (int face = 0; face < FaceCount; ++face) {
        const auto features = [&](const BodySpot& spot) {
            return Features(spot, face, gender == Female);
        };
        const std::string lower = AddLayer(game, kind, face, Region::FaceLower, features);
        const std::string upper = AddLayer(game, kind, face, Region::FaceUpper, features);
        // The face layers are transparent where nothing is drawn, so one pair serves all skin
        // colours and only the rows are repeated.
        for (int color = 0; color < SkinColorCount; ++color)
            AddSection(game, gender, SectionType::Face, face, color, {lower, upper});
    }
}

void AddHairColor(Game& game, int color)
{
    const Colour hair = HairColors[color];
    // Binds the hair colour, which also numbers the layer. `paint` is generic because Roots, Brows
    // and Stubble are passed as plain functions.
    const auto layer = [&](std::string_view kind, Region region, auto paint) {
        return AddLayer(game, kind, color, region,
                        [&](const BodySpot& spot) { return paint(spot, hair); });
    };
    const std::string strands = TextureName("Hair", color);
    AddTexture(game, strands, Paint(64, 64, [&](Vector2 uv) { return Strands(uv, hair); }),
               BlpKind::Dxt1);
    const std::string lower = layer("Scalp", Region::FaceLower, Roots),
                      upper = layer("Scalp", Region::FaceUpper, Roots);
    const std::string brows = layer("Brows", Region::FaceUpper, Brows),
                      stubble = layer("Stubble", Region::FaceLower, Stubble);
    for (const int gender : {Male, Female}) {
        // The last style is the bald one and gets its own row below, as AddStyles gives it no hair
        // geoset.
        for (int style = 0; style < HairStyleCount - 1; ++style)
            AddSection(game, gender, SectionType::Hair, style, color, {strands, lower, upper});
        // A bald head's beard falls back on the first style's texture.
        AddSection(game, gender, SectionType::Hair, HairStyleCount - 1, color, {});
        // Brows come with each facial style, since they depend on the hair colour and not on the
        // skin. Stubble is left to men with a style above 0.
        for (int style = 0; style < FacialStyleCount; ++style)
            AddSection(game, gender, SectionType::FacialHair, style, color,
                       {gender == Male && style > 0 ? stubble : "", brows});
    }
}

void AddStyles(Game& game, int gender)
{
    using Hair = CharHairGeosetsDB;
    for (int style = 0; style < HairStyleCount; ++style) {
        game.addRow(hairdb,
                    {{Hair::Race, Race},
                     {Hair::Gender, gender},
                     {Hair::Style, style},
                     {Hair::Geoset, style == HairStyleCount - 1 ? 0 : geoset::FirstHair + style}});
    }

    // Variant 1 of each group is none: it is what hiding the facial hair chooses.
    using Facial = CharacterFacialHairStylesDB;
    // The columns are geoset groups 100, 200 and 300. Style 0 shows nothing, style 1 adds a piece
    // from group 300, and style 2 adds one from each of the other two.
    constexpr int Variants[FacialStyleCount][3] = {{1, 1, 1}, {1, 1, 2}, {2, 2, 1}};
    for (int style = 0; style < FacialStyleCount; ++style) {
        game.addRow(facialhairdb, {{Facial::Race(), Race},
                                   {Facial::Gender(), gender},
                                   {Facial::Style(), style},
                                   {Facial::Geoset100(), Variants[style][0]},
                                   {Facial::Geoset200(), Variants[style][1]},
                                   {Facial::Geoset300(), Variants[style][2]}});
    }
}

void AddFigure(Game& game, const std::string& name, const Build& build)
{
    // Textures with a type are filled in from the character's look and have no file name here. The
    // two eye glows are fixed files, which AddPeople adds.
    M2 model{.textures = {{.type = TextureType::Body},
                          {.type = TextureType::Cape},
                          {.type = TextureType::Hair, .flags = ModelTextureDef::WrapS},
                          {EyeGlowTexture},
                          {.type = TextureType::Fur},
                          {ColdEyeGlowTexture}},
             .cameras = {{.position = {1.1f, -0.45f, 1.78f}, .target = {0, 0, 1.72f}}},
             .bounds = Box({-0.25f, -0.35f, 0}, {0.25f, 0.35f, 2})};
    AddBody(model, build);
    AddHead(model, build);
    AddRig(model, build);
    game.addFiles(BuildM2(name, model));
}

Image EyeGlowOf(Colour colour)
{
    return Paint(32, 32, [&](Vector2 uv) {
        // Fades from the centre to nothing at a distance of 0.5, so the square's edges never show.
        // The colour's own alpha is the peak.
        return WithAlpha(colour, colour.w * Step(0.5f, 0, std::hypot(uv.x - 0.5f, uv.y - 0.5f)));
    });
}

/// The warden's own skin, with stripes of war paint that no player's has.
Colour WardenSkin(const BodySpot& spot)
{
    const Colour skin = BareSkin(SkinColors[1], spot);
    // The features are laid out by height and girth of the head alone, so on other limbs they
    // would land in meaningless places.
    if (spot.limb != Limb::Head)
        return skin;
    const Vector3 at = OnFace(spot);
    // The stripes are 0.017 apart and each reaches 0.005 up and down, so they stay separate and
    // their sum is a valid mask.
    const float stripes = Oval(at, {0.105f, 1.71f}, {0.035f, 0.005f}, 0.2f) +
                          Oval(at, {0.11f, 1.693f}, {0.028f, 0.005f}, 0.2f);
    // The order matters, as each layer covers the one before: the paint has to lie over the blush
    // of the cheeks.
    return Over(Over(Over(skin, Features(spot, 2, false)), Brows(spot, HairColors[2])),
                Rgb(0x2A62B8), stripes);
}

// Flattens skin, face 1 with its freckles, and brows into one texture, since an npc's look is not
// put together from rows here.
Colour MageSkin(const BodySpot& spot)
{
    const Colour skin = BareSkin(SkinColors[0], spot);
    if (spot.limb != Limb::Head)
        return skin;
    return Over(Over(skin, Features(spot, 1, true)), Brows(spot, HairColors[1]));
}

} // namespace

void AddPeople(Game& game)
{
    game.addRow(racedb, {{ChrRacesDB::ID, Race},
                         {ChrRacesDB::ShortName, RaceShortName},
                         {ChrRacesDB::FolderName(), RaceName},
                         {ChrRacesDB::FacialHairKind(), "Normal"}});
    AddFigure(game, MaleModel, {false, 0.195f, 0.155f, 0.172f, 0.152f, 1.05f});
    AddFigure(game, FemaleModel, {true, 0.155f, 0.115f, 0.18f, 0.136f, 0.86f});
    AddTexture(game, EyeGlowTexture, EyeGlowOf(Rgb(0xFFE9B0, 0.14f)));
    AddTexture(game, ColdEyeGlowTexture, EyeGlowOf(Rgb(0x50C8FF)));
    AddTexture(game, npc::WardenTexture, PaintBody(WardenSkin), BlpKind::Dxt1);
    AddTexture(game, npc::MageTexture, PaintBody(MageSkin), BlpKind::Dxt1);

    AddSkins(game);
    // AddHairColor writes the rows of both genders itself, because they share its textures; faces
    // and styles are made for each gender.
    for (int color = 0; color < HairColorCount; ++color)
        AddHairColor(game, color);
    for (const int gender : {Male, Female}) {
        AddFaces(game, gender);
        AddStyles(game, gender);
    }
}

} // namespace lumbrix::sample
