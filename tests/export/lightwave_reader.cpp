/*
 * Reads Lightwave objects and scenes back into plain structures that tests can compare. For an
 * object, ReadChunks first flattens the nested chunks into a list of paths such as SURF/BLOK/IMAG
 * with their data, and ReadLightwaveObject then goes through the list with one Lwo2Cursor per
 * chunk. The order in the file matters: layer data goes to the latest LAYR, surface settings go to
 * the latest SURF, and a clip must come before the surface that uses it. Scenes are text, read
 * line by line, where each line belongs to the item begun last.
 */
#include "lightwave_reader.h"

#include "platform/text.h"
#include "support/disk.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace lumbrix::test {
namespace {

/// Inside a surface, with the bytes of data in front of the first sub-chunk.
const std::map<std::string, std::size_t> SubChunkHolders = {
    {"SURF", 0}, {"BLOK", 0}, {"IMAP", 2}, {"TMAP", 0}};

/// LWO2's big-endian types, in sequence through the data of one chunk.
class Lwo2Cursor {
public:
    explicit Lwo2Cursor(const Bytes& data) : bytes(data) {}

    bool atEnd() const { return at >= bytes.size(); }

    std::uint16_t u2() { return static_cast<std::uint16_t>(number(2)); }
    std::uint32_t u4() { return number(4); }
    float f4() { return std::bit_cast<float>(u4()); }
    // Braces evaluate from left to right, so x, y and z are read in the order of the file. The
    // arguments of an ordinary call would have no such order.
    Vector3 vector() { return {f4(), f4(), f4()}; }

    /// A point or polygon index, in four bytes from 0xFF00 on.
    std::size_t vx() { return !atEnd() && bytes[at] == 0xFF ? u4() - 0xFF000000 : u2(); }

    std::string id()
    {
        std::string text;
        for (int letter = 0; letter < 4; ++letter)
            text.push_back(static_cast<char>(number(1)));
        return text;
    }

    /// Up to its zero, and past the zero that pads it to an even length.
    std::string s0()
    {
        std::string text;
        while (const auto letter = static_cast<char>(number(1)))
            text.push_back(letter);
        // Evenness counts from the start of the chunk's data: "ab" and its zero take three bytes
        // and one of padding, while "abc" fills four exactly.
        if (at % 2 != 0)
            number(1);
        return text;
    }

private:
    std::uint32_t number(std::size_t size)
    {
        if (at + size > bytes.size())
            throw std::out_of_range("a Lightwave chunk ends early");
        std::uint32_t value = 0;
        // The highest byte comes first, so the bytes 01 02 give 1 * 256 + 2 = 258.
        for (std::size_t byte = 0; byte < size; ++byte)
            value = value << 8 | bytes[at++];
        return value;
    }

    // Refers to the caller's bytes, which must outlive the cursor.
    const Bytes& bytes;
    std::size_t at = 0;
};

void ReadPointMap(Lwo2Cursor& in, ReadLayer& layer)
{
    const std::string type = in.id();
    const std::uint16_t dimension = in.u2();
    auto& values = layer.pointMaps[type + " " + in.s0()];
    while (!in.atEnd()) {
        std::vector<float>& point = values[in.vx()];
        // Values are appended, so a point listed twice in a map shows up with twice the dimension.
        for (std::uint16_t i = 0; i < dimension; ++i)
            point.push_back(in.f4());
    }
}

void ReadNormals(Lwo2Cursor& in, ReadLayer& layer)
{
    if (in.id() != "NORM")
        return;
    // The dimension and the map's name are read just to reach the entries behind them.
    in.u2();
    in.s0();
    while (!in.atEnd()) {
        const std::size_t point = in.vx();
        const std::size_t polygon = in.vx();
        // The file names the point first, but the key puts the polygon first.
        layer.normals[{polygon, point}] = in.vector();
    }
}

void ReadPolygons(Lwo2Cursor& in, ReadLayer& layer)
{
    // The low ten bits hold the number of points, and the bits above them are dropped: 0x0403
    // gives 3.
    constexpr std::uint16_t CountBits = 0x3FF;
    in.id();
    while (!in.atEnd()) {
        std::vector<std::size_t>& polygon = layer.polygons.emplace_back(in.u2() & CountBits);
        for (std::size_t& point : polygon)
            point = in.vx();
    }
}

void ReadPolygonTags(Lwo2Cursor& in, ReadLayer& layer)
{
    auto& tags = layer.polygonTags[in.id()];
    while (!in.atEnd()) {
        // Read in a statement of its own, because an assignment evaluates its right side first and
        // would take the tag before the index.
        const std::size_t polygon = in.vx();
        tags[polygon] = in.u2();
    }
}

/// Those of a list that blanks part.
std::vector<float> Numbers(std::string_view list)
{
    std::vector<float> values;
    for (const std::string_view number : Split(list, ' '))
        values.push_back(LeadingFloat(number));
    return values;
}

} // namespace

// Calls itself for chunks that hold sub-chunks. A failed assertion returns from the current level
// only, so the lines gathered so far stay and the caller goes on.
void ReadChunks(ByteView file, std::size_t begin, std::size_t end, std::size_t lengthSize,
                const std::string& path, ChunkLines& lines)
{
    while (begin < end) {
        ASSERT_LE(begin + 4 + lengthSize, end) << path;
        const std::string id(reinterpret_cast<const char*>(file.data() + begin), 4);
        std::size_t length = 0;
        for (std::size_t byte = 0; byte < lengthSize; ++byte)
            length = length << 8 | file[begin + 4 + byte];
        const std::size_t data = begin + 4 + lengthSize;
        ASSERT_LE(data + length, end) << path << id;
        const auto holder = SubChunkHolders.find(id);
        // A plain chunk owns all its data, while a holder owns just the bytes in front of its
        // first sub-chunk.
        const std::size_t own = holder == SubChunkHolders.end() ? length : holder->second;
        lines.emplace_back(path + id, Bytes(file.begin() + data, file.begin() + data + own));
        if (holder != SubChunkHolders.end()) {
            // A surface begins with two names, and its sub-chunks have shorter lengths.
            std::size_t inside = data + own;
            if (id == "SURF") {
                for (int name = 0; name < 2; ++name) {
                    while (file[inside] != 0)
                        ++inside;
                    // Steps over the zero and its padding: a name from 20 with its zero at 22 ends
                    // at 24, and so does one with its zero at 23.
                    inside += inside % 2 == 0 ? 2 : 1;
                }
                // Must happen before the call below, which appends lines of its own, so that
                // `back` would no longer be the surface.
                lines.back().second.assign(file.begin() + data, file.begin() + inside);
            }
            ReadChunks(file, inside, data + length, 2, path + id + "/", lines);
        }
        begin = data + length;
    }
}

ReadObject ReadLightwaveObject(const fs::path& path)
{
    const Bytes file = ReadFile(path).value();
    // FORM, the length of the file's content and the type, four bytes each.
    constexpr std::size_t FormHeader = 12;
    ChunkLines chunks;
    ReadChunks(file, FormHeader, file.size(), 4, "", chunks);

    ReadObject object;
    std::map<std::uint32_t, std::string> clips;
    // Without a layer the index wraps around and `at` throws, so layer data ahead of the first
    // LAYR is refused.
    const auto layer = [&]() -> ReadLayer& { return object.layers.at(object.layers.size() - 1); };
    const auto surface = [&]() -> ReadSurface& {
        return object.surfaces.at(object.surfaces.size() - 1);
    };
    for (const auto& [id, data] : chunks) {
        Lwo2Cursor in(data);
        if (id == "TAGS") {
            while (!in.atEnd())
                object.tags.push_back(in.s0());
        } else if (id == "LAYR") {
            ReadLayer& added = object.layers.emplace_back();
            added.number = in.u2();
            added.flags = in.u2();
            in.vector();
            added.name = in.s0();
        } else if (id == "PNTS") {
            while (!in.atEnd())
                layer().points.push_back(in.vector());
        } else if (id == "VMAP") {
            ReadPointMap(in, layer());
        } else if (id == "VMAD") {
            ReadNormals(in, layer());
        } else if (id == "POLS") {
            ReadPolygons(in, layer());
        } else if (id == "PTAG") {
            ReadPolygonTags(in, layer());
        } else if (id == "CLIP") {
            const std::uint32_t clip = in.u4();
            // Passes over the sub-chunk's name and length to get to the image's file name.
            in.id();
            in.u2();
            clips[clip] = in.s0();
        } else if (id == "SURF") {
            object.surfaces.push_back({.name = in.s0()});
        } else if (id == "SURF/COLR") {
            surface().colour = in.vector();
        } else if (id == "SURF/DIFF") {
            surface().diffuse = in.f4();
        } else if (id == "SURF/LUMI") {
            surface().luminosity = in.f4();
        } else if (id == "SURF/SIDE") {
            surface().sides = in.u2();
        } else if (id == "SURF/BLOK/IMAG") {
            // Throws when no clip of this number has been read yet.
            surface().image = clips.at(in.u2());
        } else if (id == "SURF/CMNT") {
            surface().comment = in.s0();
        }
    }
    return object;
}

std::vector<float> SceneItem::numbers(const std::string& keyword) const
{
    return Numbers(settings.at(keyword));
}

std::vector<SceneItem> ReadLightwaveScene(const fs::path& path)
{
    const std::set<std::string, std::less<>> itemKinds = {"LoadObjectLayer", "AddNullObject",
                                                          "AddBone", "AddLight"};
    std::vector<SceneItem> items;
    const std::string text = ReadText(path);
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view statement = Trim(line);
        // A statement without a blank is all keyword, and its rest is empty.
        const std::size_t blank = std::min(statement.find(' '), statement.size());
        const std::string keyword(statement.substr(0, blank));
        const std::string rest(Trim(statement.substr(blank)));
        // Lines ahead of the first item are skipped. A repeated setting keeps its last value,
        // whereas each Key adds the first number of its line to the channels.
        if (itemKinds.contains(keyword))
            items.push_back({keyword, rest});
        else if (items.empty())
            continue;
        else if (keyword == "Key")
            items.back().channels.push_back(LeadingFloat(rest));
        else
            items.back().settings[keyword] = rest;
    }
    return items;
}

} // namespace lumbrix::test
