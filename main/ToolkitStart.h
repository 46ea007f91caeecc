#pragma once
// The window toolkit's start, where it can fail: when no window system can be
// reached the toolkit ends the program with an abort. Between these two calls
// its complaints are held back, and the user gets one line saying why instead.

namespace tarvelo {

// From here on, a start that fails writes the line on standard error and ends
// the process with this exit status.
void guardToolkitStart(int failureStatus);
// The toolkit has started: its messages go their usual way again.
void endToolkitGuard();

}  // namespace tarvelo
