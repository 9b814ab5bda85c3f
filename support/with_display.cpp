// Runs a command on an X server of its own (the private display) and exits
// with the command's status; the server ends with it. The tests that CTest
// runs as scripts or under Wine go through it, so that any number of them
// run at once, and so do the scripts that need a server of their own
// (on_private_display in scripts/common.sh). The command finds the display
// in DISPLAY, and also in STENCIL_PRIVATE_DISPLAY, which tells it that the
// display is its own, with the server's process id in
// STENCIL_PRIVATE_DISPLAY_SERVER. A signal that ends this process (CTest's
// timeout) is passed on to the command first.
// Usage: with-display COMMAND [ARGUMENT...]
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "support/private_display.h"

namespace {

volatile pid_t command = -1;

void passOn(int signal)
{
    if (command > 0) {
        kill(command, signal);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: with-display COMMAND [ARGUMENT...]\n");
        return 2;
    }
    if (!startPrivateDisplay()) {
        return 1;
    }
    setenv("STENCIL_PRIVATE_DISPLAY", std::getenv("DISPLAY"), 1);
    setenv("STENCIL_PRIVATE_DISPLAY_SERVER", std::to_string(privateDisplayServer()).c_str(), 1);
    command = fork();
    if (command < 0) {
        std::perror("fork");
        stopPrivateDisplay();
        return 1;
    }
    if (command == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, passOn);
    }
    int status = 0;
    while (waitpid(command, &status, 0) < 0 && errno == EINTR) {
    }
    stopPrivateDisplay();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
