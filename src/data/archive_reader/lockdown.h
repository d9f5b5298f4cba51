#pragma once

namespace lumbrix::reader {

/// Forbids this process, for the rest of its life, to open a file, start a program, make a socket
/// or write anywhere but to `channel` and its standard error; what it has open, it may read. An
/// attempt to open, start or connect fails with EPERM, and any other call that is not on the list
/// ends the process. False when the kernel refused the filter.
bool LockDown(int channel);

} // namespace lumbrix::reader
