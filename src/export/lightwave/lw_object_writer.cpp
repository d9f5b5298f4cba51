/*
 * Writes an `LWObject` as an LWO2 file, built whole in memory first. Opening a chunk leaves room
 * for its length, which is filled in when the scope ends, so the braces in the code are the
 * nesting of the file. The names of parts and surfaces come first, then each layer with its
 * points, maps and polygons, then the clips and the surfaces. These refer to one another by
 * number, so the chunks must count in the same way.
 */
#include "export/lightwave/lw_records.h"
#include "platform/byte_writer.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/scope_exit.h"

namespace lumbrix {
namespace {

using U2 = std::uint16_t;
using U4 = std::uint32_t;

/// Takes two bytes, or four from 0xFF00 on.
struct Index {
    std::size_t value;
};

constexpr U2 NoEnvelope = 0;
constexpr const char* UVMapName = "Texture";
constexpr const char* ColourMapName = "Colors";

/// The big-endian IFF of LWO2. Everything that it writes has an even length.
class IffWriter {
public:
    /// Holds what is written while the result lives. Sub-chunks have a length of type `U2`.
    template <class Length = U4>
    [[nodiscard]] auto open(std::string_view id)
    {
        tag(id);
        out.write(Length{0});
        // `start` lies just past the length field, so the length counts neither the id nor itself.
        // The loop goes backwards from the lowest byte: for a `U2` length of 300, or 0x012C, 0x2C
        // goes to `start - 1` and 0x01 to `start - 2`. Higher bytes are dropped, so a sub-chunk
        // must stay below 65536 bytes.
        return ScopeExit([this, start = out.size()] {
            std::size_t length = out.size() - start;
            for (std::size_t byte = 1; byte <= sizeof(Length); ++byte, length >>= 8)
                out.patch(start - byte, static_cast<std::uint8_t>(length));
        });
    }

    template <class... Values>
    void sub(std::string_view id, const Values&... values)
    {
        const auto scope = open<U2>(id);
        write(values...);
    }

    void tag(std::string_view id) { out.writeText(id); }

    template <class... Values>
    void write(const Values&... values)
    {
        (put(values), ...);
    }

    ByteView bytes() const { return out.bytes(); }

private:
    // The argument's type decides its size in the file, which is why callers write `U2{1}`. A
    // plain `int` would be ambiguous between these overloads.
    void put(U2 number) { out.writeBigEndian(number); }
    void put(U4 number) { out.writeBigEndian(number); }
    void put(float number) { out.writeBigEndian(number); }
    void put(Vector3 v) { write(v.x, v.y, v.z); }

    void put(Index index)
    {
        // A first byte of 0xFF tells a reader that four bytes follow, so the short form must end
        // before 0xFF00. The index 5 is 00 05, and 0xFF00 is FF 00 FF 00. The long form has 24
        // bits for the index.
        if (index.value < 0xFF00)
            put(static_cast<U2>(index.value));
        else
            put(static_cast<U4>(index.value + 0xFF000000));
    }

    void put(std::string_view text)
    {
        // Far longer than any real name, and short enough for a sub-chunk's length.
        constexpr std::size_t Longest = 4096;
        // A zero inside the text would end it early for a reader, who would take the rest for the
        // next field. The padding keeps lengths even: `ab` and its zero take three bytes, so a
        // fourth is added.
        out.writeZeroTerminated(text.substr(0, std::min(text.find('\0'), Longest)));
        out.align(2);
    }

    ByteWriter out;
};

/// Opens a vertex map after the chunk of its parameters.
[[nodiscard]] auto OpenMap(IffWriter& out, std::string_view id)
{
    constexpr U4 AcrossDiscontinuousEdges = 4, Linear = 0, SketchColour = 6;
    {
        // The inner braces close this chunk before the map opens. Otherwise the map would lie
        // inside it.
        const auto parameters = out.open("VMPA");
        out.write(id == "VMAD" ? Linear : AcrossDiscontinuousEdges, SketchColour);
    }
    return out.open(id);
}

// Each point gets an entry. `writeValues` must write exactly `dimension` floats, since a reader
// steps from entry to entry by that count.
template <class WriteValues>
void WritePointMap(IffWriter& out, const LWLayer& layer, const char* type, U2 dimension,
                   const char* name, WriteValues writeValues)
{
    const auto map = OpenMap(out, "VMAP");
    out.tag(type);
    out.write(dimension, name);
    for (std::size_t i = 0; i < layer.points.size(); ++i) {
        out.write(Index{i});
        writeValues(layer.points[i]);
    }
}

void WritePoints(IffWriter& out, const LWLayer& layer)
{
    {
        const auto points = out.open("PNTS");
        for (const LWPoint& point : layer.points)
            out.write(point.position);
    }
    // Lightwave's v runs upwards, so it is negated. As the texture repeats, a v of 0.25, written
    // as -0.25, shows the same place as 0.75.
    WritePointMap(out, layer, "TXUV", 2, UVMapName,
                  [&](const LWPoint& point) { out.write(point.uv.x, -point.uv.y); });

    if (layer.hasVertexColours) {
        Log("Has Vector Colors");
        WritePointMap(out, layer, "RGBA", 4, ColourMapName, [&](const LWPoint& point) {
            const auto [r, g, b, a] = point.colour;
            // Alpha is inverted: 255 is written as 0, and 0 as 1.
            out.write(r / 255.0f, g / 255.0f, b / 255.0f, (255 - a) / 255.0f);
        });
    }

    if (!layer.weightMaps.empty())
        Log("Has Weight Maps");
    for (const LWWeightMap& weights : layer.weightMaps) {
        const auto map = OpenMap(out, "VMAP");
        out.tag("WGHT");
        out.write(U2{1}, weights.name);
        // Unlike the maps above, this one lists only the points that have a weight in it.
        for (const auto& [point, weight] : weights.entries)
            out.write(Index{point}, weight);
    }
}

// `TAGS` holds the parts and then the surfaces, so a surface's number is shifted by the count of
// parts: with 3 parts, surface 1 is tag 4. The cast loses nothing, because `WriteLWObject` limits
// the total.
void WritePolygonTags(IffWriter& out, const LWLayer& layer, const char* type,
                      std::size_t LWPolygon::*member, std::size_t firstTag)
{
    const auto tags = out.open("PTAG");
    out.tag(type);
    for (std::size_t i = 0; i < layer.polygons.size(); ++i)
        out.write(Index{i}, static_cast<U2>(firstTag + layer.polygons[i].*member));
}

void WritePolygons(IffWriter& out, const LWObject& object, const LWLayer& layer)
{
    {
        const auto polygons = out.open("POLS");
        out.tag("FACE");
        for (const LWPolygon& polygon : layer.polygons)
            out.write(U2{3}, Index{polygon.points[0]}, Index{polygon.points[1]},
                      Index{polygon.points[2]});
    }
    if (!object.tags.empty())
        WritePolygonTags(out, layer, "PART", &LWPolygon::part, 0);
    if (!object.surfaces.empty())
        WritePolygonTags(out, layer, "SURF", &LWPolygon::surface, object.tags.size());

    if (layer.normalMapName.empty())
        return;
    // A normal belongs to a corner and not to a point, so each entry names the point and the
    // polygon. Triangles that share a point can thus differ there.
    const auto map = OpenMap(out, "VMAD");
    out.tag("NORM");
    out.write(U2{3}, layer.normalMapName);
    for (std::size_t i = 0; i < layer.polygons.size(); ++i) {
        for (std::size_t corner = 0; corner < 3; ++corner)
            out.write(Index{layer.polygons[i].points[corner]}, Index{i},
                      layer.polygons[i].normals[corner]);
    }
}

void WriteTextureBlock(IffWriter& out, U2 clip)
{
    constexpr U2 On = 1, Off = 0, ByUVMap = 5, AxisZ = 2, Repeat = 1;
    const auto block = out.open<U2>("BLOK");
    {
        const auto header = out.open<U2>("IMAP");
        // Written as text, the byte gets a terminating zero, which keeps the length even.
        out.write("\x80"); // the first in the order of layers
        {
            // Opened by hand because `sub` would write the id as text, with a zero and padding
            // behind it.
            const auto channel = out.open<U2>("CHAN");
            out.tag("COLR");
        }
        out.sub("OPAC", Off, 1.0f, NoEnvelope);
        out.sub("ENAB", On);
        out.sub("NEGA", Off);
    }
    {
        const auto mapping = out.open<U2>("TMAP");
        out.sub("CNTR", Vector3(), NoEnvelope);
        out.sub("SIZE", Vector3{1, 1, 1}, NoEnvelope);
        out.sub("ROTA", Vector3(), NoEnvelope);
        out.sub("FALL", Off, Vector3(), NoEnvelope);
        out.sub("OREF", "");
        out.sub("CSYS", Off);
    }
    out.sub("PROJ", ByUVMap);
    out.sub("AXIS", AxisZ);
    out.sub("IMAG", clip);
    out.sub("WRAP", Repeat, Repeat);
    out.sub("WRPW", 1.0f, NoEnvelope);
    out.sub("WRPH", 1.0f, NoEnvelope);
    out.sub("VMAP", UVMapName);
    out.sub("AAST", On, 1.0f);
    out.sub("PIXB", On);
}

void WriteSurface(IffWriter& out, const LWSurface& surface, U2 clip)
{
    constexpr U2 RayTracingAndBackdrop = 1, FrontOnly = 1, BothSides = 3;
    constexpr U4 LightwaveVersion = 950;

    const auto chunk = out.open("SURF");
    out.write(surface.name, "");
    out.sub("COLR", surface.colour, NoEnvelope);
    for (const auto& [id, level] : {std::pair{"LUMI", surface.luminosity},
                                    {"DIFF", surface.diffuse},
                                    {"SPEC", 0},
                                    {"REFL", 0},
                                    {"TRAN", 0},
                                    {"GLOS", 0.2f}})
        out.sub(id, level, NoEnvelope);
    // The map is found by name, so this must be the name that `WritePoints` gives it.
    if (surface.hasVertexColours) {
        const auto colours = out.open<U2>("VCOL");
        out.write(1.0f, NoEnvelope);
        out.tag("RGBA");
        out.write(ColourMapName);
    }
    // A limit of half a turn smooths across every edge, however sharp.
    out.sub("SMAN", Pi);
    out.sub("RFOP", RayTracingAndBackdrop);
    out.sub("TROP", RayTracingAndBackdrop);
    out.sub("SIDE", surface.cullBackFaces ? FrontOnly : BothSides);
    WriteTextureBlock(out, clip);
    out.sub("CMNT", surface.comment);
    out.sub("VERS", LightwaveVersion);
}

void WriteForm(IffWriter& out, const LWObject& object)
{
    // Declared first, this scope ends last, so its length covers all the chunks below.
    const auto form = out.open("FORM");
    out.tag("LWO2");
    if (!object.tags.empty() || !object.surfaces.empty()) {
        const auto tags = out.open("TAGS");
        for (const std::string& tag : object.tags)
            out.write(tag);
        for (const LWSurface& surface : object.surfaces)
            out.write(surface.name);
    }

    for (U2 number = 0; const LWLayer& layer : object.layers) {
        {
            const auto head = out.open("LAYR");
            out.write(number++, U2{0}, Vector3(), layer.name);
        }
        WritePoints(out, layer);
        // A layer of points alone, such as a map tile's, gets no polygon chunks.
        if (!layer.polygons.empty())
            WritePolygons(out, object, layer);
    }

    // Each surface has a clip of its own, numbered like its tag.
    for (auto clip = static_cast<U4>(object.tags.size());
         const LWSurface& surface : object.surfaces) {
        const auto chunk = out.open("CLIP");
        out.write(clip++);
        out.sub("STIL", surface.image.native());
    }
    // Counts again from the same start as the clips, so each surface meets its own: with 3 parts,
    // the first has clip 3 in both loops. Here the number takes two bytes, not four.
    for (auto clip = static_cast<U2>(object.tags.size());
         const LWSurface& surface : object.surfaces)
        WriteSurface(out, surface, clip++);
}

} // namespace

void WriteLWObject(const fs::path& path, const LWObject& object)
{
    constexpr std::size_t MaxTags = 0xFF00;
    // Tags and clip references are cast to two bytes further on without a check, so the total is
    // tested before anything is written.
    if (object.tags.size() + object.surfaces.size() > MaxTags)
        throw FileError(
            path, fmt::format("a Lightwave object holds at most {} parts and surfaces", MaxTags));

    IffWriter out;
    WriteForm(out, object);
    // `WriteForm` has returned, so its scopes have ended and every length is filled in.
    WriteFile(path, out.bytes());
}

} // namespace lumbrix
