#include "accessories/OpenWebPage.h"

#include "common/ProjectInfo.h"

namespace tarvelo {

// Page numbers 1 and 2 map to the project's two addresses; any other number gives null, and then
// nothing is opened.
void OpenWebPage(Services& services, std::int16_t page) {
    const char* address = page == 1 ? project::kHomePage : page == 2 ? project::kProductPage : nullptr;
    if (address) services.openUrl(QString::fromUtf8(address));
}

}  // namespace tarvelo
