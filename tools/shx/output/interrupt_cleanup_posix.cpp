// The signals are blocked in every thread and taken by one thread of their
// own with sigwait, where removing files and taking a lock are safe; it then
// lets the signal end the process as it would have.
#include <pthread.h>
#include <signal.h>

#include <thread>

#include "output/temp_registry.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

void Watch(sigset_t set) {
    int sig = 0;
    if (sigwait(&set, &sig) != 0) return;
    RemoveRegisteredTemps();
    signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(sig);
}

}  // namespace

void RemoveTempsOnInterrupt() {
    // An interruption the tool was started with ignored stays ignored.
    sigset_t watched;
    sigemptyset(&watched);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction was;
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) sigaddset(&watched, sig);
    }
    if (pthread_sigmask(SIG_BLOCK, &watched, nullptr) != 0) return;
    try {
        std::thread(Watch, watched).detach();
    } catch (...) {
        pthread_sigmask(SIG_UNBLOCK, &watched, nullptr);
    }
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
