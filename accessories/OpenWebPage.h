#pragma once
#include <cstdint>

#include "common/Services.h"

namespace tarvelo {

// Opens one of the project's web pages with the desktop's default handler:
// page 1 the home page, page 2 the product page (updates and maps). Any other
// number opens nothing. The outcome is not examined.
void OpenWebPage(Services& services, std::int16_t page);

}  // namespace tarvelo
