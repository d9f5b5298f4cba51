/*
 * Compares lists of floats and strings read back from an export with expected ones, and builds the
 * model to export. XmlWords and XmlNumbers both go through SelectedWords, which has XmlSelection
 * run xmllint and cuts its output into words. AssimpDump turns another format into XML that the
 * same functions can query. Values keep the order of the tool's output, so the expected ones have
 * to be appended in that order.
 */
#include "read_back.h"

#include "platform/text.h"
#include "support/tools.h"

#include <gtest/gtest.h>

namespace lumbrix::test {

// An empty expectation or a difference in size ends this function at once, leaving later
// comparisons unchecked; a wrong value lets the rest go on. Neither stops the caller.
void ExpectSameValues(const std::vector<Comparison>& comparisons)
{
    for (const auto& [what, read, expected] : comparisons) {
        // Otherwise two empty lists would match and prove nothing.
        ASSERT_FALSE(expected.empty()) << what;
        ASSERT_EQ(read.size(), expected.size()) << what;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const auto* number = std::get_if<float>(&read[i]);
            const auto* expectedNumber = std::get_if<float>(&expected[i]);
            // Only two floats get the tolerance. A float against a string reaches EXPECT_EQ and
            // fails, as variants that hold different types are unequal.
            if (number && expectedNumber)
                EXPECT_NEAR(*number, *expectedNumber, 1e-4f) << what << ", value " << i;
            else
                EXPECT_EQ(read[i], expected[i]) << what << ", value " << i;
        }
    }
}

void Append(Values& values, Vector2 v)
{
    values.insert(values.end(), {v.x, v.y});
}

void Append(Values& values, Vector3 v)
{
    values.insert(values.end(), {v.x, v.y, v.z});
}

std::string XmlSelection(const fs::path& file, const std::string& expression)
{
    return RunTool({"xmllint", "--nonet", "--xpath", expression, file});
}

namespace {

std::vector<std::string> SelectedWords(const fs::path& file, const std::string& expression)
{
    const std::string listed = XmlSelection(file, expression);
    std::vector<std::string> words;
    // One such pair makes the whole output count as attributes, so an expression has to select
    // either attributes or texts.
    if (listed.find("=\"") != std::string::npos) {
        // Attributes come as name="value", one to a line.
        for (const std::string_view line : SplitLines(listed)) {
            const std::size_t open = line.find("=\"");
            // Searching for the last quote keeps spaces within the value: in ` name="Bone 0"`,
            // open is 5 and the last quote is at 13, so 6 characters from 7 give `Bone 0`.
            words.emplace_back(line.substr(open + 2, line.rfind('"') - open - 2));
        }
        return words;
    }
    for (std::string_view line : SplitLines(listed)) {
        for (const std::string_view word : Split(Trim(line), ' ')) {
            if (!word.empty())
                words.emplace_back(word.starts_with('"') ? word.substr(1, word.size() - 2) : word);
        }
    }
    return words;
}

} // namespace

Values XmlWords(const fs::path& file, const std::string& expression)
{
    const std::vector<std::string> words = SelectedWords(file, expression);
    return {words.begin(), words.end()};
}

Values XmlNumbers(const fs::path& file, const std::string& expression)
{
    Values numbers;
    for (const std::string& word : SelectedWords(file, expression))
        numbers.emplace_back(LeadingFloat(word));
    return numbers;
}

fs::path AssimpDump(const fs::path& file)
{
    fs::path dump = file;
    // Appended rather than replaced, so exports that differ only in extension get dumps of their
    // own.
    dump += ".assimp.xml";
    RunTool({"assimp", "export", file, dump, "-fassxml"});
    return dump;
}

sample::M2 DistinctModel()
{
    using sample::Turn;
    sample::M2 model{
        .textures = {{"Red.blp"}, {"Green.blp"}},
        .sequences = {{.id = 5, .length = 1200}},
        .bones = {{.parent = 2, .pivot = {0.3f, -0.7f, 1.9f}},
                  {.pivot = {0.2f, 0.5f, 0.9f}, .role = KeyBone::Head},
                  {.parent = 1, .pivot = {-0.4f, 0.6f, 1.3f}}},
    };

    // Each corner gets a place, a normal and texture coordinates unlike any other's.
    int corner = 0;
    // The counter is shared by both squares, so the second goes on from where the first stopped
    // instead of repeating its offsets. The first corner has n = 1 and moves by (0.11, 0.07,
    // -0.05).
    const auto spread = [&corner](sample::MeshVertex& vertex) {
        const float n = static_cast<float>(++corner);
        vertex.position += Vector3{0.11f * n, 0.07f * n, -0.05f * n};
        vertex.normal = Normalized(vertex.normal + Vector3{0.1f, 0.2f * n, -0.3f});
    };
    const auto skinned = [](sample::Skin skin) {
        return [skin](sample::MeshVertex& vertex) { vertex.skin = skin; };
    };
    // The two weights of each square add up to 255 but are unequal, so swapped weights or bones
    // show.
    model.add(sample::Quad(1, 2)
                  .mapped({0.1f, 0.2f, 0.5f, 0.6f})
                  .changed(spread)
                  .changed(skinned({.bones = {0, 2}, .weights = {200, 55}})));
    model.add(sample::Quad(2, 1)
                  .moved({0.5f, 1.5f, 0.8f})
                  .mapped({0.3f, 0.05f, 0.4f, 0.7f})
                  .changed(spread)
                  .changed(skinned({.bones = {1, 2}, .weights = {90, 165}})),
              {.texture = 1});

    model.bones[0].translation.keys(
        0, {{0, {0.1f, 0.2f, 0.3f}}, {500, {0.4f, -0.5f, 0.6f}}, {1200, {-0.2f, 0.1f, 0.3f}}});
    model.bones[0].rotation.keys(
        0, {{0, Turn({0.3f, 0.5f, 0.8f}, 20)}, {800, Turn({-0.6f, 0.2f, 0.4f}, 70)}});
    model.bones[0].scale.keys(0, {{0, {1.1f, 0.9f, 1.2f}}, {700, {0.8f, 1.3f, 1.05f}}});
    // These keys start at 300, so this bone has none at the start of the animation.
    model.bones[1].translation.keys(0, {{300, {0.7f, 0.3f, -0.2f}}, {900, {-0.3f, 0.8f, 0.5f}}});
    model.bones[2].rotation.keys(
        0, {{0, Turn({0.9f, -0.2f, 0.1f}, 35)}, {600, Turn({0.1f, 0.7f, -0.5f}, 50)}});
    return model;
}

} // namespace lumbrix::test
