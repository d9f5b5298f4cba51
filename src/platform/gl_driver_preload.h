#pragma once

// The OpenGL driver's start on a thread of its own, as the platform's GL sources see it.

namespace lumbrix {

/// Returns once the preload that `PreloadGlDriver` began has ended, at once when there is none.
/// The wait has a limit, after which it logs a warning and returns all the same.
void AwaitGlDriverPreload();

} // namespace lumbrix
