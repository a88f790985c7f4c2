// What an alert does outside the program: runs the user's alert command with its arguments,
// and puts up a desktop notification. Neither waits on the other program.
#pragma once

// Starts `program` (found on the PATH when it holds no slash) with `arguments`, a list ended
// by a null pointer, as its own process: no shell reads the name or the arguments, so a
// satellite's name is passed as it is. The command's standard input is /dev/null and its
// output is not read; its end is waited for on a thread of its own, never by the caller.
// Returns whether it was started.
bool LaunchAlertCommand(const char* program, const char* const* arguments);

// Sends a notification with `summary` and `body` to the desktop's notification service on the
// session bus. Without a session bus or a service, nothing is shown and nothing is reported:
// the alert command and the program's own window go on as they do. Returns whether the
// notification was handed to the bus.
bool SendDesktopNotice(const char* summary, const char* body);
