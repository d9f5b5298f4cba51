#pragma once

namespace lumbrix {

/// Raises the soft limit on open files to the hard one, where it can. Each update archive stays
/// open once for every archive that it patches and for each of its two prefixes, which is soon
/// more than the usual soft limit of 1,024. Called first in `main`, so that every thread and
/// process started later has it too.
void RaiseDescriptorLimit();

} // namespace lumbrix
