#pragma once

#include <array>
#include <functional>
#include <map>

class wxMenuBar;
class wxWindow;

namespace lumbrix {

class ModelViewer;

/// What each menu entry and key does. An action runs inside `RunCommand`, and the menus are
/// brought up to date after it, so no command enables or checks an entry itself.
class Commands {
public:
    void On(int id, std::function<void()> action);

    /// A check entry: its mark shows `isChecked`, and the command calls `set` with the opposite.
    void OnCheck(int id, std::function<bool()> isChecked, std::function<void(bool)> set);

    /// A check entry that shows and flips `flag`.
    void OnCheck(int id, bool& flag);

    /// A radio entry that stands for one value of `variable`.
    template <class T>
    void OnRadio(int id, T& variable, T value)
    {
        OnCheck(
            id, [&variable, value] { return variable == value; },
            [&variable, value](bool) { variable = value; });
    }

    /// Does nothing for an id without an action. Its boxes open above `raiser`.
    void Run(int id, wxWindow& raiser) const;

    void UpdateCheckMarks(wxMenuBar& menuBar) const;

private:
    std::map<int, std::function<void()>> actions;
    std::map<int, std::function<bool()>> checkMarks;
};

// The groups of commands, one file each.

void AddFrameCommands(ModelViewer& frame, Commands& commands);
void AddViewCommands(ModelViewer& frame, Commands& commands);
void AddLightCommands(ModelViewer& frame, Commands& commands);
void AddExportCommands(ModelViewer& frame, Commands& commands);
void AddRecordingCommands(ModelViewer& frame, Commands& commands);
void AddCharacterCommands(ModelViewer& frame, Commands& commands);
void AddAboutCommands(ModelViewer& frame, Commands& commands);

// clang-format off
inline constexpr std::array CommandGroups{
    AddFrameCommands,
    AddViewCommands,
    AddLightCommands,
    AddExportCommands,
    AddRecordingCommands,
    AddCharacterCommands,
    AddAboutCommands,
};
// clang-format on

} // namespace lumbrix
