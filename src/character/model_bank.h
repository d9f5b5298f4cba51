#pragma once

#include "character/char_details.h"
#include "data/vector.h"

namespace lumbrix {

enum class ModelType;

/// A named preset of what the view shows.
struct ModelBankEntry {
    /// Gives `target` what a preset keeps of a character.
    void restore(CharDetails& target) const;

    bool operator==(const ModelBankEntry&) const = default;

    std::string name;
    std::string fileName;
    ModelType modelType{};
    Vector3 pos, rot;
    /// Of a plain model: the names of its skin.
    std::vector<std::string> textures;
    /// Of a character.
    CharDetails details;
    /// The model that the figure rides; empty when it stands.
    std::string mount;
};

struct ModelBankContent {
    /// The whole entries up to the first damaged one.
    std::vector<ModelBankEntry> entries;
    bool complete = false;
};

ModelBankContent ParseModelBank(ByteView bytes);

/// Leaves out entries without a name.
Bytes EncodeModelBank(const std::vector<ModelBankEntry>& entries);

/// The presets and their file.
class ModelBank {
public:
    /// Starts with what can be read of the file.
    explicit ModelBank(fs::path path);

    /// A file that could not be read in full is kept under another name. Throws `FileError`.
    void save();

    std::vector<ModelBankEntry> entries;

private:
    fs::path file;
    bool damaged = false;
    bool hadEntries = false;
};

} // namespace lumbrix
