#include "StopSignals.h"

#include <QString>
#include <QTextStream>

#include <atomic>
#include <csignal>

namespace veldrin {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");

std::atomic<int> g_guards{0};    // guards alive
std::atomic<int> g_pending{0};   // the signal noted, or 0
std::atomic<bool> g_installed{false};

const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Ends the program by the signal's default action.
void endBy(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Inside the handler the signal is blocked: it arrives when the handler returns.
    raise(signal);
}

void onStopSignal(int signal)
{
    if (g_guards.load() == 0 || g_pending.load() != 0) {
        endBy(signal);
        return;
    }
    g_pending.store(signal);
    // A guard that ended meanwhile saw no pending signal: end now.
    if (g_guards.load() == 0)
        endBy(signal);
}

} // namespace

void InstallStopSignalHandling()
{
    if (g_installed.exchange(true))
        return;
    for (int signal : kStopSignals) {
        struct sigaction old = {};
        sigaction(signal, nullptr, &old);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (int other : kStopSignals)
            sigaddset(&action.sa_mask, other);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

int PendingStopSignal()
{
    return g_pending.load();
}

const char *StopSignalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a stop signal";
    }
}

void TellStopped(const QString &text)
{
    QTextStream err(stderr);
    err << "veldrin: " << text << '\n';
}

StopSignalGuard::StopSignalGuard()
{
    g_guards.fetch_add(1);
}

StopSignalGuard::~StopSignalGuard()
{
    if (g_guards.fetch_sub(1) == 1) {
        const int signal = g_pending.load();
        if (signal != 0)
            endBy(signal);
    }
}

} // namespace veldrin
