#pragma once
// The project's own addresses and notices, kept in one place.
namespace tarvelo::project {
inline constexpr const char* kMakerName = "Vemtu";
inline constexpr const char* kAuthor = "The Tarvelo developers";
inline constexpr const char* kCallSign = "";
inline constexpr const char* kEmail = "tarvelo@example.org";
inline constexpr const char* kHomePage = "https://example.org/vemtu/";
inline constexpr const char* kProductPage = "https://example.org/vemtu/tarvelo/";
// The notice on using and passing on the program (About window); signed there
// with kAuthor and kCallSign.
inline constexpr const char* kDisclaimer =
    "Tarvelo is free of charge. You may use it and pass it on to others, as long "
    "as you pass it on whole, unchanged and free of charge, together with this "
    "notice. It comes without any warranty: you use it at your own risk. If you "
    "find it useful, a donation through the project's web site helps to keep "
    "Tarvelo and the other Vemtu projects going.";
// The years of the maker's line (About window).
inline constexpr const char* kNoticeYears = "2000-2006";
}  // namespace tarvelo::project
