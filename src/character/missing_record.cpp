/*
 * Turns a failed lookup into one log entry, cutting the caller's path to its file name and
 * indenting a remark.
 */
#include "character/missing_record.h"

#include "platform/log.h"
#include "platform/text.h"

namespace lumbrix {

void MissingRecordLog::operator()(std::string_view label, std::string_view remark, const char* file,
                                  int line) const
{
    Log("{} Error: {} : line #{} : {}{}{}", label, AfterLast(file, '/'), line, operation,
        remark.empty() ? "" : "\n\t", remark);
}

} // namespace lumbrix
