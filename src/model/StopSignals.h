#pragma once

// Being told to stop (SIGTERM, SIGINT, SIGHUP) while an outside tool runs.
//
// Without care the program would die at once and leave the tool running and
// its temporary files behind. Once InstallStopSignalHandling() has run, a stop
// signal ends the program at once as before, unless a StopSignalGuard is
// alive: then the signal is only noted. The work inside the guard polls
// PendingStopSignal() (the process runner does, every few milliseconds), ends
// its tool, says so and cleans up; when the last guard ends, the program ends
// by the noted signal, as the default action would have ended it (so its
// parent sees "killed by SIGTERM", status 143 in a shell). A second signal
// while one is pending ends the program at once.
//
// The handler only touches lock-free atomics and calls sigaction and raise,
// which may be called from a signal handler.

class QString;

namespace veldrin {

// Installs the handlers. Called once at start-up by the program; without it
// the signals keep their default action and PendingStopSignal() stays 0.
void InstallStopSignalHandling();

// The stop signal noted while a guard was alive; 0 when there is none.
int PendingStopSignal();

// The name of a stop signal for messages ("SIGTERM").
const char *StopSignalName(int signal);

// Says on standard error what a stop signal ended ("veldrin: " and the text).
// Not a message box: nobody may be at the window any more (a logout, a
// service stop), and a box would hold the program from ending.
void TellStopped(const QString &text);

// Work that must end properly (a running tool, a temporary folder) while it
// is alive. Guards nest.
class StopSignalGuard
{
public:
    StopSignalGuard();
    // The last guard to end ends the program by a pending signal.
    ~StopSignalGuard();
    StopSignalGuard(const StopSignalGuard &) = delete;
    StopSignalGuard &operator=(const StopSignalGuard &) = delete;
};

} // namespace veldrin
