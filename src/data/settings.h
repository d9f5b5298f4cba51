#pragma once

// The settings' variables, each with the value it has when Config.ini does not name it.

#include "platform/files.h"

#include <string>
#include <vector>

namespace lumbrix {

inline fs::path configPath;

// The game.

/// The game's Data folder.
inline fs::path gamePath;
/// The game's archives, highest priority first.
inline std::vector<fs::path> archivePaths;
/// The content version, such as 30300; 0 until the archives have been read once.
inline int TOCVersion = 0;
inline bool useLocalFiles = false;
inline bool useAlternate = true;

// Languages, as indices into `ArchiveLocaleCodes`; -1 while undecided.

inline int languageID = -1;
inline int interfaceID = -1;
/// Added to the first localised text column of a client table.
inline int localeColumnOffset = -1;

// The session.

inline bool randomLooks = true;
inline bool hideHelmet = false;
inline bool showParticle = true;
inline bool zeroParticle = true;
inline fs::path backgroundImage;
inline int screenshotCounter = 100;
inline int screenshotFormat = 0;

// Export.

/// A row of `ExportFormatTable`, or -1 for none.
inline int preferredExporter = -1;
inline bool modelExportInitOnly = true;
inline bool modelExportPreserveDirs = true;
inline bool modelExportUseLumbrixPosRot = false;
inline bool modelExportLWPreserveDirs = true;
inline bool modelExportLWExportLights = true;
inline bool modelExportLWExportDoodads = true;
inline bool modelExportLWExportCameras = true;
inline bool modelExportLWExportBones = true;
inline int modelExportLWDoodadsAs = 0;
inline bool modelExportX3DExportAnimation = false;
inline bool modelExportX3DCenterModel = true;
inline float modelExportM3BoundScale = 0.5f;
inline float modelExportM3SphereScale = 0.5f;
inline std::string modelExportM3TexturePath;
/// Indices into the selected model's animations, and the name that each is exported under.
inline std::vector<int> modelExportM3Anims;
inline std::vector<std::string> modelExportM3AnimNames;

} // namespace lumbrix
