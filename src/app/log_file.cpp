#include "app/log_file.h"

#include "view/wx_text.h"

#include <wx/log.h>
#include <wx/thread.h>
#include <wx/time.h>

namespace lumbrix {
namespace {

/// wxWidgets holds the lines of other threads until the GUI thread is idle, and loses them when it
/// never is again. Such a line goes to the target at once, formatted as the target would.
void LogFromAnyThread(wxLog& target, std::string_view line)
{
    if (wxThread::IsMain()) {
        wxLogMessage("%s", ToWx(line));
        return;
    }
    wxLogRecordInfo info(__FILE__, __LINE__, __func__, wxLOG_COMPONENT);
    info.timestampMS = wxGetUTCTimeMillis().GetValue();
#if WXWIN_COMPATIBILITY_3_0
    info.timestamp = static_cast<time_t>(info.timestampMS / 1000);
#endif
    // It writes each line with one call of the C library, which locks the stream against the
    // other threads.
    target.LogRecord(wxLOG_Message, ToWx(line), info);
}

} // namespace

LogFile::LogFile(const fs::path& path)
    : stream(std::fopen(path.c_str(), "we"), std::fclose),
      target(std::make_unique<wxLogStderr>(stream.get(), wxConvUTF8)),
      previousTarget(wxLog::SetActiveTarget(target.get())),
      previousSink(SetLogSink(
          [target = target.get()](std::string_view line) { LogFromAnyThread(*target, line); }))
{
}

LogFile::~LogFile()
{
    SetLogSink(std::move(previousSink));
    wxLog::SetActiveTarget(previousTarget);
}

} // namespace lumbrix
