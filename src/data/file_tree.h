#pragma once

// What the file tree lists, and what a name chosen in it stands for.

#include "platform/text.h"

#include <array>
#include <functional>

namespace lumbrix {

enum class FileKind { Model, WorldObject, MapTile, Texture, Other };

struct FileTypeFilter {
    /// Without a dot; matched as the end of a name.
    std::string_view extension;
    const char* label;
    FileKind kind = FileKind::Other;
};

inline constexpr std::array<FileTypeFilter, 13> FileTypeFilters{{
    {"m2", Translatable("Models (*.m2)"), FileKind::Model},
    {"wmo", Translatable("WMOs (*.wmo)"), FileKind::WorldObject},
    {"adt", Translatable("ADTs (*.adt)"), FileKind::MapTile},
    {"wav", Translatable("WAVs (*.wav)")},
    {"ogg", Translatable("OGGs (*.ogg)")},
    {"mp3", Translatable("MP3s (*.mp3)")},
    {"blp", Translatable("Images (*.blp)"), FileKind::Texture},
    {"bls", Translatable("Shaders (*.bls)")},
    {"dbc", Translatable("DBCs (*.dbc)")},
    {"db2", Translatable("DB2s (*.db2)")},
    {"lua", Translatable("LUAs (*.lua)")},
    {"xml", Translatable("XMLs (*.xml)")},
    {"skin", Translatable("SKINs (*.skin)")},
}};

/// A field that is empty lets every name pass.
struct FileTreeFilter {
    /// Found anywhere in the name, in any case; blanks at its end do not count.
    std::string_view text;
    std::string_view extension;
    /// The file name of the archive that the file must be read from.
    std::string_view archive;
};

bool FilterFile(const FileTreeFilter& filter, std::string_view name);

/// A folder or a file. It lies in the nearest earlier row whose depth is one less.
struct FileTreeRow {
    std::size_t depth = 0;
    std::string_view label;
    /// The whole archive name of a file; empty for a folder.
    std::string_view path;
    /// `FileTreeItem::col` of the file, or of the first file in the folder.
    int col = 0;
};

/// Calls `add` for the rows of the fully expanded tree from top to bottom. A row's texts last
/// only for that call.
void WalkFileTree(const FileTreeFilter& filter, const std::function<void(const FileTreeRow&)>& add);

/// The name without a leading "Alternate\" when `useAlternate` is on, since the archives then pick
/// the variant themselves.
std::string WithoutAlternatePrefix(std::string_view name);

struct WorldObjectChoice {
    static constexpr int AllGroups = -1;

    std::string rootName;
    int group = AllGroups;
};

/// "Inn_012.wmo" is group 12 of "Inn.wmo"; any other name is a root file's.
WorldObjectChoice ParseWorldObjectName(std::string_view name);

} // namespace lumbrix
