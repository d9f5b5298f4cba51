#include "app/version.h"

namespace lumbrix {

std::string webHost{LUMBRIX_WEB_HOST};

} // namespace lumbrix
