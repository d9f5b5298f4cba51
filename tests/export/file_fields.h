#pragma once

// Holds what a writer put into a little-endian file against the offsets of its format, field by
// field, so that two fields that change places fail.

#include "support/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace lumbrix::test {

struct FileField {
    using Value = std::variant<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                               std::uint32_t, float>;

    /// For the message of a failure.
    std::string what;
    std::size_t offset;
    Value value;
};

/// The values that a little-endian file must hold, gathered record by record.
class FileFields {
public:
    using Values = std::initializer_list<std::pair<std::size_t, FileField::Value>>;

    /// By their offsets in the record that begins at `start`.
    void add(const std::string& record, std::size_t start, Values values)
    {
        for (const auto& [offset, value] : values)
            fields.push_back({record + " at " + std::to_string(offset), start + offset, value});
    }

    /// Its floats one after the other.
    template <class Vector>
    void add(const std::string& record, std::size_t start, const Vector& vector)
    {
        const auto* floats = &vector.x;
        for (std::size_t i = 0; i < sizeof vector / sizeof(float); ++i)
            add(record, start, {{4 * i, floats[i]}});
    }

    /// Floats may differ from their expected values in the last bits.
    void expect(ByteView file) const
    {
        for (const auto& [what, offset, value] : fields) {
            std::visit(
                [&, &what = what, offset = offset](auto expected) {
                    const auto stored = ValueAt<decltype(expected)>(file, offset);
                    if constexpr (std::is_floating_point_v<decltype(expected)>)
                        EXPECT_FLOAT_EQ(stored, expected) << what;
                    else
                        EXPECT_EQ(+stored, +expected) << what;
                },
                value);
        }
    }

private:
    std::vector<FileField> fields;
};

/// The text of a field of `size` bytes, which the zeros after it fill.
inline void ExpectFixedText(ByteView file, std::size_t offset, std::size_t size,
                            std::string expected, const std::string& what)
{
    ASSERT_LE(offset + size, file.size()) << what;
    expected.resize(size, '\0');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + offset), size), expected)
        << what;
}

} // namespace lumbrix::test
