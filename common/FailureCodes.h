#pragma once
// Failure codes the program shows in its messages ("Error nr: 53"), one list
// for every part of it.
namespace tarvelo {

inline constexpr int kOutOfMemory = 7;
inline constexpr int kTypeMismatch = 13;  // a file not in the layout its reader expects
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kFileNotFound = 53;  // also a program that cannot be found
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccessError = 75;  // a folder where a file should be, no access
inline constexpr int kPathNotFound = 76;
// A file larger than its reader takes: it is refused, as a read that does not
// fit into memory would be.
inline constexpr int kFileTooLarge = kOutOfMemory;

// The failure code of a write or create that failed with this system error.
int failureCodeForErrno(int error);

}  // namespace tarvelo
