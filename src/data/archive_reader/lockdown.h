#pragma once

namespace lumbrix::reader {

/// Forbids this process, for the rest of its life, to open a file, start a program, make a socket
/// or write anywhere but to `channel` and its standard error; what it has open, it may read. Every
/// call that is not on the list fails with EPERM. False when the kernel refused the filter.
bool LockDown(int channel);

} // namespace lumbrix::reader
