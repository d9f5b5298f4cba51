#pragma once

#include "platform/files.h"

#include <algorithm>
#include <string>

namespace lumbrix {

/// A file of the game, read whole into memory: from a local override when `useLocalFiles` is on,
/// else its "Alternate\" variant when `useAlternate` is on, else from the first archive that holds
/// it. A file that is missing, damaged or at most one byte long has no bytes and is at its end.
class MPQFile {
public:
    MPQFile() = default;
    explicit MPQFile(std::string_view name) { openFile(name); }

    void openFile(std::string_view name);
    void close();

    /// What parsers hand to a `ByteReader`; valid until the file is closed.
    ByteView bytes() const { return buffer; }

    /// Throws `FileError`, also when there is nothing to save.
    void save(const fs::path& path) const;

    /// Returns the number of bytes copied. The position moves by `count` even past the end.
    std::size_t read(void* destination, std::size_t count);
    void seek(std::size_t offset);
    void seekRelative(std::ptrdiff_t offset) { seek(pointer + offset); }

    const std::uint8_t* getBuffer() const { return buffer.data(); }
    const std::uint8_t* getPointer() const
    {
        return getBuffer() + std::min(pointer, buffer.size());
    }
    std::size_t getPos() const { return pointer; }
    std::size_t getSize() const { return size; }
    bool isEof() const { return eof; }

    // These three read no content and ignore the alternate variant.

    static bool exists(std::string_view name);
    /// 0 for a file that is held nowhere.
    static std::size_t getFileSize(std::string_view name);
    /// The path of the local file or the archive that the name is read from, or "unknown".
    static std::string getArchive(std::string_view name);

private:
    bool loadLocal(std::string_view name);
    bool loadArchived(std::string_view name);

    Bytes buffer;
    std::size_t size = 0;
    std::size_t pointer = 0;
    bool eof = true;
};

/// The variant of a name that is read first while `useAlternate` is on.
std::string AlternateName(std::string_view name);

} // namespace lumbrix
