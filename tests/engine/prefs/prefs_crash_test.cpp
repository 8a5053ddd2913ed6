// A writer process is killed with SIGKILL at random moments, over and over, on
// the same folder, with its background checkpointer copying and restarting the
// log all the while. After every kill the file must open cleanly and hold one
// whole frame: never a mix of two frames, never older than the last frame the
// writer saw committed.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "prefs_test_support.h"
#include "support/child.h"

extern char** environ;

namespace {

constexpr int kKeysPerFrame = 10;
// A tiny log threshold: with frames committed back to back, the writer's checkpointer is then
// always in some pass (copying, holding commits back, starting the log over) when it dies.
constexpr int kWriterWalPagesPerCheckpoint = 8;

std::string FrameKey(int i) {
    return fmt::format("frame_{}", i);
}
std::string FrameText(int frame) {
    return fmt::format("frame {} 第{}帧", frame, frame);
}

void WriteLine(const std::string& text) {
    std::string line = text + "\n";
    // Straight to the pipe: a buffered stream could hold reports that the kill then discards.
    ssize_t ignored = ::write(STDOUT_FILENO, line.data(), line.size());
    (void)ignored;
}

}  // namespace

// Opens the store in args[0] and commits frames until killed: every frame sets all frame
// keys and a text key to the frame number, then, once Commit() returned, reports
// "<frame> <1 if written, 0 if held for the next frame> <checkpoint passes so far>".
TEST_CHILD(prefs_frame_writer) {
    eng::Log::SetQuiet(true);
    if (args.size() != 1) return 2;
    eng::PrefsStore& store = eng::Prefs::Store();
    store.SetWalPagesPerCheckpoint(kWriterWalPagesPerCheckpoint);
    if (!eng::Prefs::OpenFile(args[0])) return 3;
    if (!eng::Prefs::LastRecoveryReport().empty()) return 4;
    const eng::WalCheckpointer* checkpointer = store.BackgroundCheckpointer();
    if (!checkpointer) return 6;
    int frame = eng::Prefs::GetInt(FrameKey(0));
    // Only a safety net for a parent that died without killing us.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        ++frame;
        for (int i = 0; i < kKeysPerFrame; ++i) eng::Prefs::SetInt(FrameKey(i), frame);
        eng::Prefs::SetString("frame_text", FrameText(frame));
        eng::Prefs::Commit();
        WriteLine(fmt::format("{} {} {}", frame, store.HasPendingChanges() ? 0 : 1,
                              checkpointer->GetStats().passes));
    }
    return 5;
}

namespace {

class Writer {
public:
    explicit Writer(const std::string& dir) {
        if (pipe(m_fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, m_fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, m_fds[0]);
        posix_spawn_file_actions_addclose(&actions, m_fds[1]);
        std::vector<std::string> args = {testsupport::SelfPath(), "--child", "prefs_frame_writer",
                                         dir};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "cannot start " << args[0];
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(m_fds[1]);
        m_fds[1] = -1;
    }
    ~Writer() {
        if (m_pid > 0) KillAndWait();
        if (m_fds[0] >= 0) close(m_fds[0]);
    }

    /// Reads output until the child has written a frame newer than `previous` and finished a
    /// checkpoint pass; false if it ends first or goes silent (a guard so a broken child
    /// fails the test instead of stalling it).
    bool WaitForFrameAndPassAfter(int previous) {
        for (Reported r = Last(); r.written <= previous || r.passes == 0; r = Last()) {
            pollfd p{m_fds[0], POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0 || !ReadSome()) return false;
        }
        return true;
    }

    /// SIGKILL, reap, and return the wait status.
    int KillAndWait() {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        while (ReadSome()) {
        }
        return status;
    }

    struct Reported {
        int seen = 0;     // the last frame Commit() was called for, written or held back
        int written = 0;  // the last frame Commit() wrote
        int passes = 0;   // checkpoint passes the writer had finished by then
    };
    /// What the child's output says so far; frames default to 0 when it reported none.
    Reported Last() const {
        Reported r;
        size_t start = 0;
        for (size_t end; (end = m_output.find('\n', start)) != std::string::npos; start = end + 1) {
            int frame = 0, written = 0, passes = 0;
            if (std::sscanf(m_output.c_str() + start, "%d %d %d", &frame, &written, &passes) != 3)
                continue;
            r.seen = frame;
            if (written) r.written = frame;
            r.passes = passes;
        }
        return r;
    }

private:
    bool ReadSome() {
        char buf[4096];
        ssize_t n = read(m_fds[0], buf, sizeof(buf));
        if (n <= 0) return false;
        m_output.append(buf, static_cast<size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_fds[2] = {-1, -1};
    std::string m_output;
};

TEST(PrefsCrash, KilledWriterAlwaysLeavesOneWholeFrameThatNeverGoesBack) {
    prefstest::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 rng(seed);
    int previous = 0;

    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        Writer::Reported last;
        {
            Writer writer(dir.Path());
            // Most kills land among the frames, once the writer is committing and its
            // checkpointer has got going; every fourth lands wherever startup is (opening,
            // checking, checkpointing, the backup).
            const bool duringStartup = round % 4 == 3;
            if (!duringStartup) {
                ASSERT_TRUE(writer.WaitForFrameAndPassAfter(previous))
                    << "writer never committed, or its checkpointer never ran";
            }
            std::uniform_int_distribution<int> delayUs(0, duringStartup ? 8000 : 10000);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
            const int status = writer.KillAndWait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "writer ended by itself with status " << status;
            last = writer.Last();
        }
        const int lastWritten = std::max(previous, last.written);
        const int lastSeen = std::max(previous, last.seen);

        eng::Log::Capture log;
        eng::PrefsStore store;
        ASSERT_TRUE(store.OpenFile(dir.Path()));
        EXPECT_EQ(store.LastRecoveryReport(), "");
        EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);

        const int frame = store.GetInt(FrameKey(0), 0);
        if (store.HasKey(FrameKey(0))) {
            for (int i = 1; i < kKeysPerFrame; ++i)
                EXPECT_EQ(store.GetInt(FrameKey(i), -1), frame) << i;
            EXPECT_EQ(store.GetString("frame_text"), FrameText(frame));
        } else {
            for (int i = 1; i < kKeysPerFrame; ++i) EXPECT_FALSE(store.HasKey(FrameKey(i))) << i;
            EXPECT_FALSE(store.HasKey("frame_text"));
        }
        // A frame reported written must be on disk. Frames held back are not, until a later
        // commit writes its own frame, and the one being committed at the kill may or may not
        // have made it.
        EXPECT_GE(frame, previous);
        EXPECT_GE(frame, lastWritten);
        EXPECT_LE(frame, lastSeen + 1);
        previous = frame;
        if (HasFailure()) break;
    }

    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << entry.path();
}

}  // namespace
