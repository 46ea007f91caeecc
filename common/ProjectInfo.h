#pragma once
// The project's own addresses and notices, kept in one place.
namespace tarvelo::project {
inline constexpr const char* kMakerName = "Vemtu";
inline constexpr const char* kAuthor = "The Tarvelo developers";
inline constexpr const char* kCallSign = "";
inline constexpr const char* kEmail = "tarvelo@example.org";
inline constexpr const char* kHomePage = "https://example.org/vemtu/";
inline constexpr const char* kProductPage = "https://example.org/vemtu/tarvelo/";
}  // namespace tarvelo::project
