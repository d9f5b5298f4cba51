#pragma once

#include "platform/files.h"
#include "platform/image.h"

#include <memory>

namespace lumbrix {

/// Decodes the first video stream of an AVI file, round and round.
class AviReader {
public:
    explicit AviReader(const fs::path& path);
    ~AviReader();

    /// Whether the file is an AVI with a video stream.
    bool hasStream() const;

    /// Whether this machine also has that stream's codec.
    bool canDecode() const;

    /// The next frame, and after the last the first again. Nothing when none can be decoded.
    std::optional<Image> next();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace lumbrix
