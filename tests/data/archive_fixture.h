#pragma once

// Archives written for a test, and damaged in the ways that StormLib would trust.

#include "data/archive_flags.h"
#include "data/game_start.h"
#include "data/mpq.h"
#include "data/settings.h"
#include "platform/output_file.h"
#include "sample/archive_writer.h"
#include "support/disk.h"
#include "support/log_capture.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace lumbrix::test {

inline std::string Content(std::string_view name)
{
    return std::string(AsText(MPQFile(name).bytes()));
}

class MpqTest : public testing::Test {
protected:
    /// Each archive ranks below those added before it.
    fs::path add(const fs::path& name, const std::map<std::string, std::string>& texts,
                 sample::ArchiveHeader header = sample::ArchiveHeader::Version2)
    {
        sample::Files files;
        for (const auto& [file, text] : texts)
            files[file] = ToBytes(text);
        sample::WriteArchive(archivePaths.emplace_back(folder / name), files, header);
        return archivePaths.back();
    }

    void open() { archives = OpenArchives(); }

    ScratchFolder folder;
    LogCapture log;
    ArchiveSet archives;
};

/// How often `part` stands in the text, such as a line in the log.
inline std::size_t Count(std::string_view text, std::string_view part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++count;
    return count;
}

/// Enough names for a list file of several sectors, even of version 4's.
inline std::map<std::string, std::string> ManyFiles()
{
    std::map<std::string, std::string> files;
    for (int number = 0; number < 2000; ++number)
        files[fmt::format("Folder\\File{:04}.txt", number)] = "xx";
    return files;
}

/// Makes the first sector offset of the archive's list file odd, one more than the sound, which
/// is at least 8: StormLib would then read that many bytes into room for whole offsets.
inline void WithOddListFileSectors(const fs::path& path)
{
    const std::size_t position = sample::StoredExtentOf(path, LISTFILE_NAME).position;
    std::string content = ReadText(path);
    ASSERT_GE(content.at(position), 8);
    ++content.at(position);
    WriteFile(path, std::string_view(content));
}

} // namespace lumbrix::test
