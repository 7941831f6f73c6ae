// An interrupted run: SIGINT, SIGTERM or SIGHUP while render or chart
// writes its outputs removes their hidden temporaries, and the tool still
// dies by the signal, as a shell and a build system expect.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

// Whether the folder holds a hidden temporary of an output.
bool HoldsTemporary(const std::string& dir) {
    for (const std::string& name : ListDir(dir)) {
        if (name.find(".tmp") != std::string::npos) return true;
    }
    return false;
}

TEST(InterruptTest, ASignalRemovesTheTemporariesAndEndsTheTool) {
    if (ToolIsWindows()) GTEST_SKIP() << "the tool under test is a Windows program: no POSIX signals";
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const std::string text = dir.Path("text.txt");
    {
        // The inner scope closes the stream, so the whole text is on disk before a run reads it.
        // Its 4000 lines give the tool enough work to be caught while writing.
        std::ofstream f(text);
        for (int i = 0; i < 4000; ++i) f << "The quick brown fox jumps over the lazy dog 0123456789 and more\n";
    }
    const struct {
        const char* what;
        std::vector<std::string> args;
        int signal;
    } cases[] = {
        {"an SVG, SIGINT", {"render", "-i", text, "--scale", "0.25", "-o", "out.svg"}, SIGINT},
        {"a PNG, SIGTERM", {"render", "-i", text, "--scale", "0.25", "-o", "out.png"}, SIGTERM},
        {"a PDF, SIGHUP", {"render", "-i", text, "--scale", "0.25", "-o", "out.pdf"}, SIGHUP},
        {"a chart's pages, SIGINT", {"chart", "nippa1", "--format", "png", "-o", "chart.png"}, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The signal alone would not tell the two SIGINT cases apart; the command name does. Each
        // run needs an empty folder, since leftovers of another would count against it.
        const std::string work = dir.Folder(std::string("run-") + std::to_string(c.signal) + c.args[0]);
        std::vector<std::string> args = {ToolPath()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must stay unchanged until execv; the
        // closing null is how execv finds the end.
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The outputs are relative names, so this puts them in the watched folder. _exit keeps
            // the child from running the test program's exit handlers or flushing its copied
            // buffers.
            if (chdir(work.c_str()) != 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // Once a temporary is there the tool is writing.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool writing = false;
        int status = 0;
        bool ended = false;
        while (!writing && std::chrono::steady_clock::now() < deadline) {
            writing = HoldsTemporary(work);
            // WNOHANG returns 0 while the child runs. Getting its pid means it has been reaped, so
            // the test must stop before kill could hit a reused pid.
            if (!writing && waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(ended) << "the tool ended before it was interrupted";
        ASSERT_TRUE(writing) << "no temporary appeared";
        kill(pid, c.signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A tool that caught the signal and then exited with a code such as 130 would fail here.
        EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), c.signal);
        }
        EXPECT_FALSE(HoldsTemporary(work));
        // Finished outputs count as well as temporaries: the folder must end up empty.
        for (const std::string& name : ListDir(work)) ADD_FAILURE() << "left behind: " << name;
    }
}

}  // namespace
}  // namespace shxtool
