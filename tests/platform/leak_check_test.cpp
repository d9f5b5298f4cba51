// The leak check that ends every process under the sanitizers.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace lumbrix::test {
namespace {

constexpr std::uintptr_t PageSize = 4096;

/// The size of the module's thread-local block.
constexpr std::size_t BlockSize = 24;

/// Unlike any other block of the test, so that its report in the output is told apart.
constexpr std::size_t DroppedSize = 1000;

/// A block that nothing points at, as the check sees memory: its address is kept inverted.
/// Another thread allocates it, so that no copy of the address is left in a register or a stack
/// slot of this thread, where the check would find it.
std::uintptr_t DropBlock()
{
    std::uintptr_t hidden = 0;
    std::thread([&hidden] {
        hidden = ~reinterpret_cast<std::uintptr_t>(std::malloc(DroppedSize));
    }).join();
    return hidden;
}

TEST(LeakCheck, SurvivesTheThreadLocalBlockOfALibraryLoadedLate)
{
    void* module = dlopen(THREAD_LOCAL_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    auto* const threadLocalBlock = reinterpret_cast<char* (*)()>(dlsym(module, "ThreadLocalBlock"));
    ASSERT_NE(threadLocalBlock, nullptr);

    // The allocator hands out blocks of one size one after another, so the place of the next one
    // is foreseen. The C library allocates the thread-local block at its first use; it is to begin
    // 16 bytes into a page, where a block of an older C library would have its bounds in front.
    std::vector<void*> taken;
    while (taken.size() < 100'000) {
        const auto previous = taken.empty() ? 0 : reinterpret_cast<std::uintptr_t>(taken.back());
        const auto latest =
            reinterpret_cast<std::uintptr_t>(taken.emplace_back(std::malloc(BlockSize)));
        const std::uintptr_t step = latest - previous;
        if (previous != 0 && step < PageSize && (latest + step) % PageSize == 16)
            break;
    }
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(threadLocalBlock()) % PageSize, 16U);

    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);

    // It is still watching: a block dropped on purpose is reported, and no longer once freed.
    const std::uintptr_t dropped = DropBlock();
    EXPECT_NE(__lsan_do_recoverable_leak_check(), 0) << "the leak check is off";
    std::free(reinterpret_cast<void*>(~dropped));
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);

    for (void* block : taken)
        std::free(block);
    dlclose(module);
}

} // namespace
} // namespace lumbrix::test
