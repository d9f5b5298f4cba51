// A library with a thread-local block of its own, for the tests that load one while they run.

namespace {

thread_local char block[24];

} // namespace

extern "C" char* ThreadLocalBlock()
{
    return block;
}
