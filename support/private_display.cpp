/*
 * Runs an Xvfb child process and points DISPLAY at it. Starting forks, execs the server and waits
 * on a pipe for its display number; `server` carries the child's id to the other two functions.
 * Stopping ends and reaps the child, and a start that receives no number cleans up the same way.
 */
#include "support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

pid_t server = -1;

}  // namespace

bool startPrivateDisplay()
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("pipe");
        return false;
    }
    const pid_t parent = getpid();
    server = fork();
    if (server < 0) {
        std::perror("fork");
        return false;
    }
    if (server == 0) {
        // The server goes with its test, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent id reveals that.
        if (getppid() != parent) {
            _exit(1);
        }
        close(pipeEnds[0]);
        const int nothing = open("/dev/null", O_RDWR);
        for (int stream = 0; stream < 3; ++stream) {
            dup2(nothing, stream);
        }
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy open, a server that exits early would keep the loop waiting out its 30
    // seconds instead of giving end of file.
    close(pipeEnds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 30000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start (is it installed?)\n");
        stopPrivateDisplay();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

int privateDisplayServer()
{
    return server;
}

void stopPrivateDisplay()
{
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        server = -1;
        unsetenv("DISPLAY");
    }
}
