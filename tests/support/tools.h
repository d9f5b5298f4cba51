#pragma once

// The independent programs that check what we write.

#include "platform/files.h"
#include "platform/image.h"

#include <string>

namespace lumbrix::test {

/// Runs a program from the PATH and returns its standard output. Throws, with all that it printed,
/// when it is missing or fails.
std::string RunTool(const std::vector<std::string>& command);

/// Every frame of a picture, GIF or video, as ffmpeg decodes it.
std::vector<Image> DecodeWithFfmpeg(const fs::path& path);

/// Values of the first stream, such as "codec_name,r_frame_rate", as ffprobe prints them.
std::string ProbeStream(const fs::path& path, const std::string& entries);

} // namespace lumbrix::test
