#pragma once

#include "platform/files.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumbrix {

class Model;

/// Config.ini stores the number.
enum class DoodadsAs { Nulls, SceneObjects, LayerPerSet, SingleLayer, LayerPerGroup };

/// What the user has chosen for the exporters, which read no setting themselves.
struct ExportOptions {
    struct Lightwave {
        bool preserveDirs = true;
        bool lights = true;
        bool doodads = true;
        bool cameras = true;
        bool bones = true;
        DoodadsAs doodadsAs = DoodadsAs::Nulls;
    };

    struct X3D {
        bool animation = false;
        bool centerModel = true;
    };

    struct M3 {
        float boundScale = 0.5f;
        float sphereScale = 0.5f;
        std::string texturePath;
        /// Indices into a model's animations, not necessarily valid for the one being exported,
        /// and for each the name that it gets.
        std::vector<int> anims;
        std::vector<std::string> animNames;
        bool particles = true;
        /// Of its models every texture unit is exported, and no particle system.
        bool latestContent = true;
    };

    /// The rest pose, in place of the one that the view shows.
    bool initPoseOnly = true;
    bool preserveDirs = true;
    bool useLumbrixPosRot = false;
    Lightwave lightwave;
    X3D x3d;
    M3 m3;
    /// The model that the panes work on, which may hang below the exported one. The log names its
    /// animation.
    const Model* selectedModel = nullptr;
};

ExportOptions OptionsFromSettings();

/// Not yet translated; empty for a number that stands for nothing.
const char* DoodadsAsLabel(DoodadsAs choice);

/// Begins an export in the log. `model` is null when something else is exported.
void LogExportSettings(std::string_view fileType, std::string_view objectName,
                       std::string_view fileName, const ExportOptions& options, const Model* model);
/// Ends an export in the log when one of its files could not be written.
void LogUnwritable(const fs::path& path);

} // namespace lumbrix
