#pragma once

#include "data/animated.h"
#include "data/vector.h"
#include "export/text_file.h"
#include "platform/scope_exit.h"

namespace lumbrix {

/// The start of a line of the dump, whose layout mixes blanks and tabs.
using Indent = std::string_view;

namespace indent {
inline constexpr Indent None = "", Two = "  ", Four = "    ", Six = "      ", Eight = "        ";
inline constexpr Indent Tab = "\t", TabTwo = "\t  ", TwoTabs = "\t\t";
} // namespace indent

/// The elements that the dump is made of.
class InfoWriter : public TextFile {
public:
    static std::string Text(float value) { return fmt::format("{:g}", value); }
    static std::string Text(Vector3 v) { return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z); }
    static std::string Text(Vector4 v)
    {
        return fmt::format("({:g}, {:g}, {:g}, {:g})", v.x, v.y, v.z, v.w);
    }
    static std::string Text(Quaternion q) { return Text(Vector4{q.x, q.y, q.z, q.w}); }
    static std::string Text(std::string_view text) { return std::string(text); }

    /// Flags and enumerators as numbers too.
    template <class Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number>
    static std::string Text(Number number)
    {
        return std::to_string(static_cast<std::int64_t>(number));
    }

    /// Writes value elements, each on a line: `out.values(Six)("x", 1)("y", 2)`.
    struct Values {
        template <class T>
        const Values& operator()(std::string_view name, const T& value) const
        {
            out.line("{0}<{1}>{2}</{1}>", at, name, Text(value));
            return *this;
        }

        InfoWriter& out;
        Indent at;
    };

    Values values(Indent at) { return {*this, at}; }

    /// An element that holds all that is written while the result lives.
    [[nodiscard]] auto open(Indent at, std::string_view name, const std::string& attribute = {})
    {
        line("{}<{}{}>", at, name, attribute);
        return ScopeExit([this, at, name] { line("{}</{}>", at, name); });
    }

    [[nodiscard]] auto openList(Indent at, std::string_view name, std::size_t size)
    {
        return open(at, name, fmt::format(R"( size="{}")", size));
    }

    struct List {
        Indent at;
        std::string_view name;
        /// As the file states it, which may be more than there are items.
        std::size_t size;
        Indent itemAt;
        std::string_view itemName;
    };

    template <class Items, class WriteItem>
    void list(const List& shape, const Items& items, WriteItem writeItem)
    {
        const auto element = openList(shape.at, shape.name, shape.size);
        for (std::size_t id = 0; const auto& item : items) {
            const auto itemElement =
                open(shape.itemAt, shape.itemName, fmt::format(R"( id="{}")", id++));
            writeItem(item);
        }
    }

    /// A list of numbers, named after its items.
    template <class Numbers>
    void lookup(std::string_view itemName, std::size_t size, const Numbers& numbers)
    {
        const std::string name = fmt::format("{}s", itemName);
        const auto element = openList(indent::Two, name, size);
        for (std::size_t id = 0; id < std::min(size, numbers.size()); ++id)
            line(R"({0}<{1} id="{2}">{3}</{1}>)", indent::Four, itemName, id, numbers[id]);
    }

    /// Shows the keys of the first animation only.
    template <class T, class Stored>
    void track(Indent at, std::string_view name, const Animated<T, Stored>& animated)
    {
        const auto element = open(at, name);
        if (animated.sizes == 0)
            return;
        values(indent::Six)("type", animated.type)("seq", animated.seq);
        const auto anims = open(indent::Six, "anims");
        const auto keys = animated.keys(0);
        if (keys.empty())
            return;
        const auto anim =
            open(indent::Four, "anim", fmt::format(R"( id="0" size="{}")", keys.size()));
        for (std::size_t key = 0; key < keys.size(); ++key)
            line(R"({}<data time="{}">{}</data>)", indent::Six, keys.time(key),
                 Text(keys.value(key)));
    }
};

} // namespace lumbrix
