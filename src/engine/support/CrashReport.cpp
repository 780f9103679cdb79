/*
 * Writes a log to the state folder and prepares a report file that a crash can fill. Arm opens
 * both files and installs the handlers; from then on each log line of at least Info level goes to
 * the log file and to a ring in memory. A fatal signal writes the prepared head, the backtrace and
 * the ring to the report, then lets the signal end the process. An uncaught exception adds its
 * message first and reaches the same handler through abort. The next run finds the report and
 * renames it.
 */
#include "engine/support/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>

#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"

namespace corvane::engine {

namespace {

// Everything the handler touches is made before any crash: it may not allocate or lock.
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr off_t kLogFileLimit = 1 << 20;
constexpr int kOldLogFiles = 3;
constexpr std::size_t kRingSize = 16 << 10;
constexpr int kMostFrames = 64;

// Stays -1 until Arm opens the file; the handlers write no report without it.
int reportFile = -1;
int logFile = -1;
std::string logPath;
std::string unseen;
char ring[kRingSize];
// Counts all bytes ever added, not a position: the remainder by kRingSize is where the next byte
// goes, and a count above kRingSize means that old bytes were overwritten.
std::size_t ringWritten = 0;
char reportHead[1024];
char reportNotice[512];
// A separate stack for the handler, since after a stack overflow the normal one has no room left
// to run it.
alignas(16) char handlerStack[64 << 10];

std::string PendingPath() { return Paths::State() + "/crash.pending"; }

// Goes on after a partial write and gives up on an error. It uses nothing but write, so the signal
// handler may call it.
void WriteAll(int file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(file, bytes, size);
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void WriteText(int file, const char* text) { WriteAll(file, text, std::strlen(text)); }

/// The ring from its oldest whole line on.
void WriteRing(int file) {
    // With 20000 bytes written to a ring of 16384, the oldest byte is at 3616. From there to the
    // end of the ring is the older part, whose first line is probably cut, so output starts after
    // its first newline; the bytes before 3616 follow. Without a newline in the older part, only
    // the newer part is written.
    const std::size_t end = ringWritten % kRingSize;
    if (ringWritten <= kRingSize) return WriteAll(file, ring, ringWritten);
    const char* start = ring + end;
    const void* newline = std::memchr(start, '\n', kRingSize - end);
    if (newline) {
        start = static_cast<const char*>(newline) + 1;
        WriteAll(file, start, static_cast<std::size_t>(ring + kRingSize - start));
    }
    WriteAll(file, ring, end);
}

void AddToRing(std::string_view line) {
    for (const char c : line) ring[ringWritten++ % kRingSize] = c;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV, a bad memory access";
        case SIGABRT: return "SIGABRT, an abort";
        case SIGFPE: return "SIGFPE, an arithmetic fault";
        case SIGBUS: return "SIGBUS, a bad memory access";
        case SIGILL: return "SIGILL, an illegal instruction";
        default: return "a fatal signal";
    }
}

void OnFatalSignal(int signal) {
    if (reportFile >= 0) {
        WriteText(reportFile, reportHead);
        WriteText(reportFile, "Stopped by ");
        WriteText(reportFile, SignalName(signal));
        WriteText(reportFile, "\n\nBacktrace:\n");
        void* frames[kMostFrames];
        // Writes straight to the descriptor; backtrace_symbols would allocate its result.
        backtrace_symbols_fd(frames, backtrace(frames, kMostFrames), reportFile);
        WriteText(reportFile, "\nThe last lines of the log:\n");
        WriteRing(reportFile);
        fsync(reportFile);
        WriteText(STDERR_FILENO, reportNotice);
    }
    // The handler was for one time only: the signal now does what it would have done.
    raise(signal);
}

// The report then begins with this line, and the abort below raises SIGABRT, whose handler appends
// the rest.
void OnTerminate() {
    if (reportFile >= 0) {
        std::string what = "Ended by an exception that nothing caught";
        try {
            if (const auto current = std::current_exception()) std::rethrow_exception(current);
        } catch (const std::exception& error) {
            what += std::string(": ") + error.what();
        } catch (...) {
        }
        WriteText(reportFile, (what + "\n").c_str());
    }
    std::abort();
}

void RotateLog() {
    if (logFile >= 0) close(logFile);
    // Oldest first, or a file would be overwritten before it had moved on: .2 becomes .3, .1
    // becomes .2, and the log becomes .1. The former .3 is lost. A rename fails harmlessly while
    // there are still fewer files.
    for (int i = kOldLogFiles; i > 0; --i) {
        const std::string older = fmt::format("{}.{}", logPath, i);
        const std::string newer = i == 1 ? logPath : fmt::format("{}.{}", logPath, i - 1);
        std::rename(newer.c_str(), older.c_str());
    }
    logFile = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void OpenLog() {
    logPath = Paths::State() + "/zivoduv.log";
    logFile = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat status {};
    // The log is appended to across runs, so it may already be full at launch.
    if (logFile >= 0 && fstat(logFile, &status) == 0 && status.st_size >= kLogFileLimit) {
        RotateLog();
    }
}

void KeepLine(Log::Level level, std::string_view tag, std::string_view message) {
    if (level < Log::Level::Info) return;
    // A line may come from another thread, such as a tune's decoder.
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);
    const std::string line =
        fmt::format("{} {}: [{}] {}\n", Clock::UtcNow().ToIso(), Log::NameOf(level), tag, message);
    // Before the check of the file, so a report has its last lines even when the log could not be
    // opened.
    AddToRing(line);
    if (logFile < 0) return;
    WriteAll(logFile, line.data(), line.size());
    struct stat status {};
    // Checked after writing, so a line is never split between two files and a file may exceed the
    // limit by its last line.
    if (fstat(logFile, &status) == 0 && status.st_size >= kLogFileLimit) RotateLog();
}

/// Gives the last run's report a name of its own.
void KeepLastReport() {
    struct stat status {};
    // Arm leaves this file empty and only a crash writes to it, so an empty one means that the
    // last run did not crash.
    if (stat(PendingPath().c_str(), &status) != 0 || status.st_size == 0) return;
    tm when{};
    char stamp[32] = "";
    // The file's last change is the time of the crash, given here in UTC.
    gmtime_r(&status.st_mtime, &when);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &when);
    const std::string kept = Paths::State() + "/crash-" + stamp + ".txt";
    std::error_code error;
    std::filesystem::rename(PendingPath(), kept, error);
    if (error) return Log::Error("Crash", "The last crash's report is in " + PendingPath());
    unseen = kept;
    Log::Warning("Crash", "The game crashed the last time; its report is in " + kept);
}

}  // namespace

void CrashReport::Arm() {
    if (reportFile >= 0 || !MakeFolder(Paths::State())) return;
    std::error_code error;
    OpenLog();
    Log::AddListener(KeepLine);
    // Must come before the open below, which truncates the same file, and after the listener is
    // added, so that its warning gets into the log.
    KeepLastReport();
    reportFile = open(PendingPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (reportFile < 0)
        return Log::Error("Crash", "A crash would leave no report: " + PendingPath());
    // Offsets become source lines with `addr2line -Cfe PROGRAM OFFSET`, given the debug file.
    fmt::format_to_n(reportHead, sizeof reportHead - 1, "Zivoduv {}, {}\n", kVersion,
                     std::filesystem::read_symlink("/proc/self/exe", error).string());
    fmt::format_to_n(reportNotice, sizeof reportNotice - 1,
                     "zivoduv: crashed; the report is in {}\n", PendingPath());

    // The first backtrace loads what it needs; the handler's must not.
    void* frames[1];
    backtrace(frames, 1);
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // ONSTACK selects the stack above. RESETHAND restores the default action on entry, and NODEFER
    // leaves the signal unblocked, so the raise at the handler's end takes effect at once and a
    // second fault inside the handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

std::string CrashReport::TakeUnseen() { return std::exchange(unseen, {}); }

}  // namespace corvane::engine
