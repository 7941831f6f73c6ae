// What the tool does with inputs and outputs that are not plain files, or too
// large, or numbers out of range: one error line and a non-zero exit, nothing
// written, and never a block, an endless read or a replaced device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace fs = std::filesystem;

// Confronts the tool with FIFOs, devices, memory limits, full outputs and extreme numbers, and
// also checks what must still work, such as writing into a FIFO or through a link. Refusals go
// through ExpectOneErrorLine, which fixes the status and the form of the message, and some tests
// then look for particular words in it. RunShell is used where a case needs a pipe, a redirection
// or ulimit, with the tool named by $SHX in the script. Tests that depend on POSIX behaviour in
// the tool skip themselves with the text below, though the test program itself calls mkfifo and
// lstat either way.
constexpr const char* kNoPosixFiles =
    "the tool under test is a Windows program: no FIFOs, devices, links, modes or POSIX limits there";

// ASSERT returns from this helper only, so after a failure here the calling test goes on to its
// next check. It also requires the helper to return void.
void ExpectOneErrorLine(const RunResult& r, int status, const std::string& what) {
    EXPECT_EQ(r.status, status) << what << ": " << r.err;
    const std::vector<std::string> lines = r.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << what << ": " << r.err;
    EXPECT_EQ(lines[0].rfind("shx: error: ", 0), 0u) << what << ": " << lines[0];
}

// Opening a FIFO waits for a writer and /dev/zero has no end, so a refusal that came only after
// reading the input through would never come.
TEST(HostileInputTest, OnlyRegularFilesAreRead) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    shxtest::TempDir dir;
    const std::string fifo = dir.Path("pipe");
    // Without the FIFO its cases would name a missing file, which is also refused with status 1,
    // and they would pass without testing anything.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.Path("folder");
    fs::create_directory(folder);
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"text from a folder", {"render", "-i", folder}},
        {"text from a FIFO", {"render", "-i", fifo}},
        {"text from an endless device", {"measure", "-i", "/dev/zero"}},
        {"text from a random device", {"measure", "-i", "/dev/urandom"}},
        {"a FIFO as the font", {"measure", "--font", fifo, "A"}},
        {"a folder as the font", {"measure", "--font", folder, "A"}},
        {"a FIFO as the Unicode font", {"measure", "-u", fifo, "A"}},
        {"info on a FIFO", {"info", fifo}},
        {"a chart of a device", {"chart", "/dev/zero", "-o", dir.Path("c.svg")}},
        {"a Hershey font from a device", {"convert-hershey", "/dev/zero", "-o", dir.Path("f.shx")}},
        {"an outline font from a FIFO", {"convert-outline", fifo, "-o", dir.Path("o.shx")}},
        {"an outline font from a device", {"convert-outline", "/dev/zero", "-o", dir.Path("o.shx")}},
    };
    for (const auto& c : cases) {
        // A FIFO without a writer would block an open for ever: run with a
        // deadline so that a fault fails the test instead of hanging it.
        std::future<RunResult> run = std::async(std::launch::async, [&] { return RunTool(c.args); });
        // The future of std::async waits for its thread when it is destroyed, so a stuck tool
        // would hang the test even on the way out of the loop body.
        if (run.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Unblock the tool by opening the FIFO's other end, then fail.
            std::ofstream unblock(fifo);
            ADD_FAILURE() << c.what << ": the tool blocked";
            run.wait();
            continue;
        }
        ExpectOneErrorLine(run.get(), 1, c.what);
    }
    EXPECT_FALSE(FileExists(dir.Path("c.svg")));
    EXPECT_FALSE(FileExists(dir.Path("f.shx")));
}

TEST(HostileInputTest, TextsPastTheSizeCapAreRefused) {
    shxtest::TempDir dir;
    const std::string big = dir.Path("big.txt");
    {
        std::ofstream f(big);
        f << "A\n";
    }
    // 16 * 1024 * 1024 + 1 = 16,777,217 bytes, a single byte past 16 MiB, so a cap set even
    // slightly too high shows.
    fs::resize_file(big, 16u * 1024u * 1024u + 1);  // sparse: cheap to make
    const RunResult fromFile = RunTool({"measure", "-i", big});
    ExpectOneErrorLine(fromFile, 1, "a text file past the cap");
    EXPECT_NE(fromFile.err.find("16 MiB"), std::string::npos) << fromFile.err;
    // A pipe has no size to ask for beforehand, so the cap has to be kept while reading.
    // 17,000,000 bytes are 222,784 more than 16 MiB.
    const RunResult fromPipe = RunShell("head -c 17000000 /dev/zero | \"$SHX\" measure -i -");
    ExpectOneErrorLine(fromPipe, 1, "standard input past the cap");
    EXPECT_EQ(fromPipe.out, "");
}

TEST(HostileInputTest, RunningOutOfMemoryIsOneErrorLine) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    // Under an address-space limit the text (just under the cap) cannot be
    // held as lines and units; the tool reports that instead of aborting. The
    // limit leaves the tool room to start and to measure a short text.
    shxtest::TempDir dir;
    const std::string text = dir.Path("text.txt");
    {
        std::ofstream f(text);
        std::string line(1000, 'A');
        // 16,000 lines of 1,001 bytes make 16,016,000, which is 761,216 short of 16 MiB: the size
        // cap must not answer before memory runs out.
        for (int i = 0; i < 16000; ++i) f << line << '\n';
    }
    // ulimit -v counts in KiB, so this is about 39 MiB. Status 77 means the shell could not set
    // the limit, and exec puts the tool in the shell's place, so any other status is the tool's
    // own.
    const RunResult r = RunShell("ulimit -v 40000 2>/dev/null || exit 77; exec \"$SHX\" measure -i '" + text + "'");
    if (r.status == 77) GTEST_SKIP() << "no address-space limit here";
    // The sanitizer's shadow memory does not fit such a limit: the run then fails
    // in the sanitizer or already in the dynamic loader, before the tool starts.
    if (r.err.find("AddressSanitizer") != std::string::npos ||
        r.err.find("error while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the sanitizer needs more address space";
    ExpectOneErrorLine(r, 1, "out of memory");
    EXPECT_NE(r.err.find("out of memory"), std::string::npos) << r.err;
}

TEST(HostileInputTest, AHostileFontIsStoppedWithinALimitOfMemory) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    // 40 characters of this font make some 8 million arcs, held at once by
    // the measuring pass until it kept no geometry.
    shxtest::TempDir dir;
    const std::string font = dir.Write("bulges.shx", shxtest::HostileBulgeFont());
    const std::string text(40, 'B');
    // 400000 KiB are 409,600,000 bytes, about 51 for each of some 8 million arcs. The paths stand
    // in single quotes, so they must not contain one.
    auto limited = [&](const std::string& command) {
        return RunShell("ulimit -v 400000 2>/dev/null || exit 77; exec \"$SHX\" " + command + " -f '" + font +
                        "' " + text + " -o '" + dir.Path("out.svg") + "'");
    };
    const RunResult render = limited("render");
    if (render.status == 77) GTEST_SKIP() << "no address-space limit here";
    if (render.err.find("AddressSanitizer") != std::string::npos ||
        render.err.find("error while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the sanitizer needs more address space";
    ExpectOneErrorLine(render, 1, "render");
    // An "out of memory" line would pass the check above as well. Naming the option shows that the
    // geometry limit stopped the run before memory did.
    EXPECT_NE(render.err.find("--geometry-limit"), std::string::npos) << render.err;
    EXPECT_FALSE(FileExists(dir.Path("out.svg")));
    // Measuring holds no geometry: it finishes within the same memory.
    const RunResult measure = RunShell("ulimit -v 400000; exec \"$SHX\" measure -f '" + font + "' " + text);
    // This run needs no exit 77, since the render run has already shown that the shell can set the
    // limit.
    EXPECT_EQ(measure.status, 0) << measure.err;
    // The limits are the user's to raise or lower.
    const RunResult lower = RunTool({"render", "-f", font, "B", "--geometry-limit", "1000", "-o", dir.Path("b.svg")});
    ExpectOneErrorLine(lower, 1, "a lower geometry limit");
    EXPECT_NE(lower.err.find("more than 1000 segments, arcs and circles"), std::string::npos) << lower.err;
    const RunResult work = RunTool({"render", "-f", font, "B", "--work-limit", "1000", "-o", dir.Path("b.svg")});
    ExpectOneErrorLine(work, 1, "a lower work limit");
    EXPECT_NE(work.err.find("--work-limit 1000"), std::string::npos) << work.err;
    // The message has to name the option as typed on the command line, not a C++ name the user
    // cannot act on.
    EXPECT_EQ(work.err.find("Options::"), std::string::npos) << work.err;
    // By the figure above one B makes about 8,000,000 / 40 = 200,000 arcs, so it passes at this
    // limit where 1000 stopped it.
    const RunResult enough = RunTool({"render", "-f", font, "B", "--geometry-limit", "200000", "-o", dir.Path("b.svg")});
    EXPECT_EQ(enough.status, 0) << enough.err;
    // Status 2, as the value is wrong in itself, while a limit that is reached during the work
    // gives status 1.
    const RunResult refused = RunTool({"render", "A", "--geometry-limit", "-1"});
    ExpectOneErrorLine(refused, 2, "a negative limit");
}

TEST(HostileOutputTest, DevicesAndFifosAreWrittenInPlace) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    shxtest::TempDir dir;
    const std::string fifo = dir.Path("out.svg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The reader needs a thread of its own: opening either end of a FIFO waits for the other, so
    // reading here before RunTool would block for ever. ReadFile ends when the tool closes its
    // end.
    std::future<std::string> reader = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    const RunResult r = RunTool({"render", "A", "-o", fifo});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string written = reader.get();
    EXPECT_NE(written.find("<svg"), std::string::npos);
    struct stat st;
    // lstat looks at the entry itself and would not follow a link put in its place.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
    EXPECT_EQ(ListDir(dir.dir()), std::vector<std::string>{"out.svg"});

    // With the right to write in /dev, a tool that renames a finished temporary file over its
    // output would turn the device into a plain file.
    const RunResult null = RunTool({"render", "A", "-o", "/dev/null"});
    EXPECT_EQ(null.status, 0) << null.err;
    ASSERT_EQ(lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null was replaced";
}

TEST(HostileOutputTest, ASymlinkIsFollowedToItsTarget) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    shxtest::TempDir dir;
    fs::create_directory(dir.Path("real"));
    const std::string target = dir.Write("real/target.svg", shxtest::Bytes{'o', 'l', 'd'});
    // chmod ignores the umask, so the mode is exactly 0640. A newly created file would commonly
    // get 0644, which makes a lost mode visible.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string link = dir.Path("link.svg");
    // A relative link target is resolved from the link's own folder, not from the working
    // directory of the tool.
    fs::create_symlink("real/target.svg", link);
    const RunResult r = RunTool({"render", "A", "-o", link});
    EXPECT_EQ(r.status, 0) << r.err;
    // symlink_status does not follow the link. Plain status would describe the target and never
    // report a link.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced by a file";
    EXPECT_NE(ReadFile(target).find("<svg"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask drops the bits for the file type, which st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the file's mode was not kept";
    EXPECT_EQ(ListDir(dir.Path("real")), std::vector<std::string>{"target.svg"});
}

// /dev/full fails each write for lack of space, and >&- starts the tool with standard output
// closed. Short output can sit in a buffer until the end, so the tool notices the failure only if
// it checks the final flush too.
TEST(HostileOutputTest, FailedWritesAreReported) {
    if (ToolIsWindows()) GTEST_SKIP() << kNoPosixFiles;
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"render to a full device", "exec \"$SHX\" render A -o /dev/full"},
        {"render to a full standard output", "exec \"$SHX\" render A > /dev/full"},
        {"render to a closed standard output", "exec \"$SHX\" render A >&-"},
        {"measure to a closed standard output", "exec \"$SHX\" measure A >&-"},
        {"info to a full standard output", "exec \"$SHX\" info linea > /dev/full"},
    };
    for (const auto& c : cases) ExpectOneErrorLine(RunShell(c.script), 1, c.what);
}

// 1e308 is still a finite double, so a check for infinity alone lets it through. nan compares
// false with every bound, so a test like "less than the minimum" does not catch it.
TEST(HostileNumbersTest, OutOfRangeValuesAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"-H", "1e308"},          {"-H", "inf"},          {"-H", "nan"},           {"-H", "-5"},
        {"-w", "1e308"},          {"-r", "1e308"},        {"-r", "nan"},           {"--at=1e308,1e308"},
        {"--at=nan,0"},           {"--line-spacing", "1e308"}, {"--line-spacing", "-1"},
        {"--stroke-width", "inf"}, {"--stroke-width", "-1"}, {"--stroke-width", "nan"}, {"--margin", "inf"},
        {"--margin", "-1"},       {"--scale", "inf"},
    };
    shxtest::TempDir dir;
    for (const auto& extra : cases) {
        std::vector<std::string> args = {"render", "A", "-o", dir.Path("out.svg")};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = RunTool(args);
        ExpectOneErrorLine(r, 2, extra[0] + (extra.size() > 1 ? " " + extra[1] : ""));
    }
    // The folder is shared by all the cases, so this finds a leftover but not the case that made
    // it.
    EXPECT_TRUE(ListDir(dir.dir()).empty());
}

TEST(HostileNumbersTest, ComputedExtentsOutOfRangeAreRefused) {
    // Each value is allowed alone; together the drawing would reach past
    // what any output can hold.
    std::string lines;
    // The lines multiply the distance between them. A single A of the same height is accepted
    // further down, so it is the computed extent that is refused, with status 1 and not 2.
    for (int i = 0; i < 2000; ++i) lines += "A\n";
    shxtest::TempDir dir;
    const std::string text = dir.Write("t.txt", shxtest::Bytes(lines.begin(), lines.end()));
    const RunResult r =
        RunTool({"render", "-i", text, "-H", "1e6", "--line-spacing", "1000", "-o", dir.Path("out.svg")});
    ExpectOneErrorLine(r, 1, "a drawing past the range");
    EXPECT_TRUE(ListDir(dir.dir()) == std::vector<std::string>{"t.txt"});
    const RunResult ok = RunTool({"render", "A", "-H", "1e6", "-o", dir.Path("out.svg")});
    EXPECT_EQ(ok.status, 0) << ok.err;
    const std::string svg = ReadFile(dir.Path("out.svg"));
    // A number that overflowed on the way would be printed as nan or inf. The whole file is
    // searched, so no other text in the SVG may contain these letters.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

// What follows the colon names a map. The error has to quote the unknown name and offer a known
// one such as ascii, and must not take the whole argument for a path that cannot be read.
TEST(ConvertHersheyTest, AnUnknownMapIsNamedAsSuch) {
    const RunResult r = RunTool({"convert-hershey", std::string(SHX_HERSHEY_DIR) + "/rowmans.jhf:foo", "-o", "-"});
    ExpectOneErrorLine(r, 2, "unknown map");
    EXPECT_NE(r.err.find("\"foo\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ascii"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace shxtool
