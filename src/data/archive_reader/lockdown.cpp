#include "data/archive_reader/lockdown.h"

#include <fcntl.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace lumbrix::reader {
namespace {

/// What a reader does once its archives are open: read them, take and give back memory, answer,
/// and end, by itself or by an abort. The sanitizers' runtimes need no more than that either.
constexpr int Allowed[] = {
    SCMP_SYS(read),
    SCMP_SYS(readv),
    SCMP_SYS(pread64),
    SCMP_SYS(preadv),
    SCMP_SYS(lseek),
    SCMP_SYS(fstat),
    SCMP_SYS(close),
    SCMP_SYS(brk),
    SCMP_SYS(munmap),
    SCMP_SYS(mremap),
    SCMP_SYS(madvise),
    SCMP_SYS(futex),
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(clock_gettime),
    SCMP_SYS(gettimeofday),
    SCMP_SYS(sched_yield),
    SCMP_SYS(nanosleep),
    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(getrandom),
    SCMP_SYS(sigaltstack),
    SCMP_SYS(rt_sigaction),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(restart_syscall),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
};

/// Any other call fails, rather than end the process: a library that tries one goes on without it,
/// as the sanitizers' runtime does when it reports a fault.
constexpr std::uint32_t Refusal = SCMP_ACT_ERRNO(EPERM);

/// A condition on the call's argument of that index. The library's own macros are C.
constexpr scmp_arg_cmp Argument(unsigned index, scmp_compare compare, scmp_datum_t value,
                                scmp_datum_t mask = 0)
{
    // A masked comparison takes the mask first.
    if (compare == SCMP_CMP_MASKED_EQ)
        return {.arg = index, .op = compare, .datum_a = mask, .datum_b = value};
    return {.arg = index, .op = compare, .datum_a = value, .datum_b = 0};
}

} // namespace

bool LockDown(int channel)
{
    // Without this the kernel takes a filter only from a privileged process.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const std::unique_ptr<void, void (*)(scmp_filter_ctx)> filter(seccomp_init(Refusal),
                                                                  seccomp_release);
    if (!filter)
        return false;
    scmp_filter_ctx context = filter.get();
    // For every thread of the process, should a library have started one.
    bool added = seccomp_attr_set(context, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    const auto add = [&](std::uint32_t action, int call, auto... conditions) {
        added = added &&
                seccomp_rule_add(context, action, call, sizeof...(conditions), conditions...) == 0;
    };
    for (const int call : Allowed)
        add(SCMP_ACT_ALLOW, call);
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)}) {
        add(SCMP_ACT_ALLOW, call, Argument(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(channel)));
        add(SCMP_ACT_ALLOW, call, Argument(0, SCMP_CMP_EQ, STDERR_FILENO));
    }
    // Memory that is mapped may never run.
    add(SCMP_ACT_ALLOW, SCMP_SYS(mmap), Argument(2, SCMP_CMP_MASKED_EQ, 0, PROT_EXEC));
    add(SCMP_ACT_ALLOW, SCMP_SYS(mprotect), Argument(2, SCMP_CMP_MASKED_EQ, 0, PROT_EXEC));
    // An abort signals this process alone.
    add(SCMP_ACT_ALLOW, SCMP_SYS(tgkill),
        Argument(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid())));
    return added && seccomp_load(context) == 0;
}

} // namespace lumbrix::reader
