// The settings of the sanitizers' runtime, taken in by every program built with them.

// The runtime watches each thread's first use of the thread-local block of a library loaded late
// (the GL driver's compiler, the toolkit's image loaders), to have the leak check scan that block.
// This C library takes such blocks from malloc without telling their size, so the runtime records
// them as empty, and the leak check finds them as the heap blocks that they are. But a block that
// begins 16 bytes into a page is taken for one of an older C library, whose bounds lay in a header
// in front of it. There lies the allocator's own header instead, which reads as a range from a
// small number to far beyond the address space, and the leak check crashes on it ("Tracer caught
// signal 11" with a small addr). A small block lands there once in 256 places, and its place
// changes with the timing of the threads. Without the watch, the check scans all it scanned before.
//
// No block of ours is larger than a gigabyte: no file read is over 256 MiB. The archive reader,
// whose memory the optimised build bounds as a whole, cannot be bounded so under the runtime, which
// maps far more for itself; there a damaged archive that asks StormLib for more ends the reader.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime asks for it by this name.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0:max_allocation_size_mb=1024";
}
