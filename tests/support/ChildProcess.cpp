/*
 * Starts a program with its standard streams on two pipes and gathers what it prints as journal
 * lines. The constructor spawns it and starts a reader thread, Send writes to its input, and
 * Finish closes that input, reaps the process and joins the reader.
 */
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace telk::test {
namespace {

struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe");
        }
        // A later child that inherited an end would keep this one's input open.
        for (const int end : ends) {
            fcntl(end, F_SETFD, FD_CLOEXEC);
        }
    }

    int ends[2] = {};
};

void ReadLines(int file, Journal& journal) {
    std::string line;
    for (char byte = 0; read(file, &byte, 1) == 1;) {
        if (byte == '\n') {
            journal.Add(std::exchange(line, {}));
        } else {
            line += byte;
        }
    }
    close(file);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command) {
    // Writing to a child that has died fails the test instead of ending it.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<char*> arguments;
    for (const auto& word : command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    // posix_spawn finds the end of the arguments by this null.
    arguments.push_back(nullptr);

    const Pipe in;
    const Pipe out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe ends close on exec, but the copies that dup2 makes do not, so the child keeps these
    // three.
    posix_spawn_file_actions_adddup2(&actions, in.ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], STDERR_FILENO);
    const int error = posix_spawn(&m_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in.ends[0]);
    // While this process held a write end, the reader would never see the end of the output.
    close(out.ends[1]);
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), command[0]);
    }
    m_input = in.ends[1];
    m_reader = std::thread(ReadLines, out.ends[0], std::ref(output));
}

ChildProcess::~ChildProcess() {
    // After Finish the thread is no longer joinable, so a process already reaped is not killed or
    // waited for again.
    if (m_reader.joinable()) {
        Kill();
    }
}

void ChildProcess::Send(const std::string& line) const {
    const auto text = line + "\n";
    EXPECT_EQ(write(m_input, text.data(), text.size()), static_cast<ssize_t>(text.size())) << line;
}

int ChildProcess::Finish() {
    close(m_input);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Joined before returning, so the reader has added its last line by then. A child ended by
    // SIGKILL gives -9.
    m_reader.join();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void ChildProcess::Kill() {
    kill(m_pid, SIGKILL);
    Finish();
}

}  // namespace telk::test
