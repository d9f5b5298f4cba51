#pragma once

#include "export/m3/m3_records.h"
#include "platform/streamed_file.h"

#include <map>
#include <string>

namespace lumbrix {

template <class T>
inline constexpr M3Tag M3TagOf = T::Tag;

// clang-format off
template <> inline constexpr M3Tag M3TagOf<std::uint16_t>{"U16_"};
template <> inline constexpr M3Tag M3TagOf<std::uint32_t>{"U32_"};
template <> inline constexpr M3Tag M3TagOf<std::int32_t>{"I32_"};
template <> inline constexpr M3Tag M3TagOf<float>{"REAL"};
template <> inline constexpr M3Tag M3TagOf<Vector2>{"VEC2"};
template <> inline constexpr M3Tag M3TagOf<Vector3>{"VEC3"};
template <> inline constexpr M3Tag M3TagOf<Quaternion>{"QUAT"};
// clang-format on

/// The container: a header, the model record, blocks, and an index of all these. A block is written
/// before the record that refers to it. Every failure throws `FileError`.
class M3File {
public:
    explicit M3File(const fs::path& path);

    template <class T>
    M3Reference write(const std::vector<T>& elements, M3Tag tag = M3TagOf<T>)
    {
        return WriteM3Block(
            tag, elements.size(),
            {reinterpret_cast<const std::uint8_t*>(elements.data()), elements.size() * sizeof(T)});
    }

    template <class T>
    M3Reference writeOne(const T& element, M3Tag tag = M3TagOf<T>)
    {
        return write(std::vector{element}, tag);
    }

    M3Reference WriteM3String(std::string text);

    /// Writes nothing for a count of 0.
    M3Reference WriteM3Block(M3Tag tag, std::size_t count, ByteView bytes);

    void commit();

    M3Model model;

private:
    struct M3TagEntry {
        std::array<char, 4> tag;
        std::uint32_t offset, count, version;
    };
    static_assert(sizeof(M3TagEntry) == 16);

    StreamedFile out;
    std::vector<M3TagEntry> index;
};

/// Numbers the names that repeat: "Attack", "Attack 01", "Attack 02".
class M3Names {
public:
    std::string unique(const std::string& name);

private:
    std::map<std::string, int> uses;
};

} // namespace lumbrix
