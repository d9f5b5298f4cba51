#pragma once

// A skinned model whose every value differs from its neighbours, and the comparison of what a
// reader gives back of its export with what the model holds. A writer that puts one field where
// another belongs fails it.

#include "platform/files.h"
#include "sample/m2_builder.h"

#include <variant>

namespace lumbrix::test {

/// What a reader gave back, in the order of its file, against what the model holds. Numbers
/// may differ in their last digits.
struct Comparison {
    using Value = std::variant<float, std::string>;

    std::string what;
    std::vector<Value> read, expected;
};

using Values = std::vector<Comparison::Value>;

void ExpectSameValues(const std::vector<Comparison>& comparisons);

void Append(Values& values, Vector2 v);
void Append(Values& values, Vector3 v);

template <class Range>
void AppendAll(Values& values, const Range& range)
{
    values.insert(values.end(), std::ranges::begin(range), std::ranges::end(range));
}

/// What xmllint prints of the nodes, or of the value, that an XPath expression selects in an XML
/// file. Throws when it selects nothing.
std::string XmlSelection(const fs::path& file, const std::string& expression);

/// The values of the attributes, or the words of the texts, that an XPath expression selects in
/// an XML file, without the quotes around a word. Throws when it selects nothing.
Values XmlWords(const fs::path& file, const std::string& expression);
Values XmlNumbers(const fs::path& file, const std::string& expression);

/// All that assimp understands of a file, as XML of its own.
fs::path AssimpDump(const fs::path& file);

/// Three bones whose parents come after them (2 hangs from the root 1, 0 from 2), two squares
/// of their own textures, and one animation whose bones have keys at different times.
sample::M2 DistinctModel();

} // namespace lumbrix::test
