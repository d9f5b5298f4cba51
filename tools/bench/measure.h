#pragma once

#include "platform/files.h"

#include <functional>
#include <string>

namespace lumbrix::bench {

/// By the wall clock.
double SecondsOf(const std::function<void()>& work);

/// What is allocated and not yet freed, the GL driver's share included.
double HeapBytes();

/// How often `work` calls `new` on this thread.
double AllocationsOf(const std::function<void()>& work);

struct ProgramCost {
    double seconds;
    /// Never less than this process held when it started the program. The peaks of the helper
    /// processes that a program started, and that still run, are added: they are part of it.
    double peakBytes;
};

/// Runs a program to its end with its output dropped; throws unless it succeeds.
ProgramCost RunProgram(std::vector<std::string> command, const fs::path& workingFolder);

/// The same for a program that stays open: it is ended as soon as it has made `result` anew.
ProgramCost RunProgramUntil(std::vector<std::string> command, const fs::path& workingFolder,
                            const fs::path& result);

} // namespace lumbrix::bench
