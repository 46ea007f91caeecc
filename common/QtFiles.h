#pragma once
// The file layer (Files.h) as the windows use it: paths in the toolkit's form
// and the program's file locations.
#include <QString>
#include <string>

#include "common/Files.h"

namespace tarvelo {

class Services;

// A path of the file layer as a QString, and back.
QString qtPath(const std::string& path);
std::string systemPath(const QString& path);

// Where the windows read and write the program's files.
FileLocations programFiles(Services& services);

// For a message: the file's path (in the system's form), a line break and why
// it failed, "/opt/tarvelo/locator.ini\rPermission denied".
QString failureText(const std::string& path, const Failure& failure);

}  // namespace tarvelo
