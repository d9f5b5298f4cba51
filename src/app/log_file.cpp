#include "app/log_file.h"

#include "view/wx_text.h"

#include <wx/log.h>

namespace lumbrix {

LogFile::LogFile(const fs::path& path)
    : stream(std::fopen(path.c_str(), "we"), std::fclose),
      target(std::make_unique<wxLogStderr>(stream.get(), wxConvUTF8)),
      previousTarget(wxLog::SetActiveTarget(target.get())),
      previousSink(SetLogSink([](std::string_view line) { wxLogMessage("%s", ToWx(line)); }))
{
}

LogFile::~LogFile()
{
    SetLogSink(std::move(previousSink));
    wxLog::SetActiveTarget(previousTarget);
}

} // namespace lumbrix
