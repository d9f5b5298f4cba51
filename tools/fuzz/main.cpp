// lumbrix-fuzz TARGET [libFuzzer's arguments], in an empty working folder. The target's seeds are
// written to "seeds" there.

#include "fuzz/workbench.h"
#include "platform/output_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <random>

// Defined by libFuzzer: applies one of its own mutations in place and returns the new size, at
// most `room`.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t room);

namespace lumbrix::fuzz {
namespace {

// Both are set by Start before libFuzzer passes its first input, and the callbacks below use them
// without a check.
const Target* target = nullptr;
const Workbench* workbench = nullptr;

using Float = std::numeric_limits<float>;
constexpr std::array OddFloats{Float::quiet_NaN(),
                               Float::infinity(),
                               -Float::infinity(),
                               Float::max(),
                               -Float::max(),
                               Float::denorm_min(),
                               1e10f,
                               -1.0f};
constexpr auto OddIntegers = std::to_array<std::uint32_t>(
    {0, 1, 2, 3, 5, 255, 0x7FFF, 0xFFFF, 0x10000, 0xFFFF0000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF});
constexpr auto OddWords = std::to_array<std::string_view>(
    {"-1", "2147483647", "-2147483648", "99999999999999999999", "nan", "inf", "3e38", "-3e38"});

using Dice = std::minstd_rand;

template <class Values>
auto Pick(const Values& values, Dice& random)
{
    // An empty collection would make this a remainder by zero; the callers pass only the constant
    // lists above.
    return values[random() % values.size()];
}

void SpoilFields(std::span<std::uint8_t> input, Dice& random)
{
    using Field = std::array<std::uint8_t, 4>;
    constexpr unsigned MostAtOnce = 6;
    // Changes one to six fields. An input of fewer than four bytes is left alone, which also keeps
    // the divisor below from being zero.
    for (auto left = 1 + random() % MostAtOnce; left > 0 && input.size() >= sizeof(Field); --left) {
        const Field value = random() % 2 == 0 ? std::bit_cast<Field>(Pick(OddFloats, random))
                                              : std::bit_cast<Field>(Pick(OddIntegers, random));
        // Fields are overwritten at multiples of four. In 10 bytes there are two whole fields, so
        // the offset is 0 or 4 and the last two bytes stay.
        std::ranges::copy(value, &input[random() % (input.size() / sizeof(Field)) * sizeof(Field)]);
    }
}

/// Returns the new size.
std::size_t SpoilNumber(std::span<std::uint8_t> room, std::size_t size, Dice& random)
{
    constexpr std::string_view Digits = "-.0123456789";
    std::string text(AsText(room.first(size)));
    // Searches from a random position, the end included. In "a 12 b", starting at 1 finds the
    // number at 2 and replaces both digits, while starting at 3 replaces only the "2". With no
    // number ahead, `min` turns `npos` into the size, and the word is appended.
    const std::size_t start = std::min(text.find_first_of(Digits, random() % (size + 1)), size);
    text.replace(start, text.find_first_not_of(Digits, start) - start, Pick(OddWords, random));
    // The new word can be longer than the old number, so the text is cut to what libFuzzer's
    // buffer holds.
    text.resize(std::min(text.size(), room.size()));
    std::ranges::copy(text, room.begin());
    return text.size();
}

/// libFuzzer's own mutations mostly move bytes, which spoils every offset of a file of records, and
/// they seldom hit on the numbers that break arithmetic.
std::size_t Mutate(std::span<std::uint8_t> room, std::size_t size, Dice random)
{
    if (random() % 2 == 0)
        return LLVMFuzzerMutate(room.data(), size, room.size());
    if (target->format == Format::Text)
        return SpoilNumber(room, size, random);
    // Overwrites in place, so the size and all offsets stay as they were.
    SpoilFields(room.first(size), random);
    return size;
}

void Start(std::string_view name)
{
    const auto* found = std::ranges::find(Targets, name, &Target::name);
    if (found == Targets.end()) {
        for (const Target* known : Targets)
            fmt::print("{}\n", known->name);
        // Without a name, listing the targets is what was asked for and counts as success; an
        // unknown name is an error.
        std::exit(name.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    target = *found;
    // Never destroyed: libFuzzer ends the process from within.
    workbench = new Workbench;

    // The seeds are made after the workbench, which they need, and are stored as "1", "2" and so
    // on.
    int number = 0;
    for (const Bytes& seed : target->seeds())
        WriteFile(MakeDirectories("seeds", {}) / std::to_string(++number), seed);
}

} // namespace
} // namespace lumbrix::fuzz

using namespace lumbrix::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Takes the target's name out of the arguments, so that libFuzzer does not see it. From
    // {program, "dbc", "-runs=9"}, the program's name moves to index 1, the array then starts
    // there, and the count falls from 3 to 2. Start has ended the process if there was no name, so
    // index 1 exists.
    Start(*argc > 1 ? (*argv)[1] : "");
    (*argv)[1] = (*argv)[0];
    ++*argv;
    --*argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The result is dropped because a refusal is no fault. An exception is not caught here and so
    // ends the process.
    workbench->run(*target, {data, size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t room, unsigned seed)
{
    // The span covers the whole room, not only the current size, so that SpoilNumber can lengthen
    // the text.
    return Mutate({data, room}, size, Dice(seed));
}
