// The leak check that ends every process under the sanitizers.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lumbrix::test {
namespace {

constexpr std::uintptr_t PageSize = 4096;

/// The size of the module's thread-local block.
constexpr std::size_t BlockSize = 24;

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
    for (void* block : taken)
        std::free(block);
    dlclose(module);
}

} // namespace
} // namespace lumbrix::test
