#pragma once
// Writing to a file descriptor for the parts that run without the window toolkit.
#include <string_view>

namespace tarvelo {

// Writes all of data, going on after interrupted or partial writes. False on
// failure, with errno set (ENOSPC when the system took no more bytes).
bool writeAll(int fd, std::string_view data);

}  // namespace tarvelo
