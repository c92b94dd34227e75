#include "tex/ProgramRunner.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace proc {

namespace {

constexpr int kGatherMilliseconds = 4;

// Lets output gather for a moment, but no longer than the program lives:
// a run of several short programs would otherwise wait this long at the end
// of each.  `exited` is a descriptor that becomes readable when the program
// ends; where the system offers none, the moment is waited out.
void gather(int exited)
{
    if (exited < 0) {
        usleep(kGatherMilliseconds * 1000);
        return;
    }
    pollfd p{exited, POLLIN, 0};
    while (poll(&p, 1, kGatherMilliseconds) < 0 && errno == EINTR) {
    }
}

}  // namespace

QStringList splitArguments(const QString& text)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    enum { Plain, Single, Double } state = Plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        switch (state) {
            case Plain:
                if (c == ' ' || c == '\t') {
                    if (inArgument) arguments << current;
                    current.clear();
                    inArgument = false;
                } else if (c == '\'') {
                    state = Single;
                    inArgument = true;
                } else if (c == '"') {
                    state = Double;
                    inArgument = true;
                } else if (c == '\\' && i + 1 < text.size()) {
                    current += text[++i];
                    inArgument = true;
                } else {
                    current += c;
                    inArgument = true;
                }
                break;
            case Single:
                if (c == '\'')
                    state = Plain;
                else
                    current += c;
                break;
            case Double:
                if (c == '"') {
                    state = Plain;
                } else if (c == '\\' && i + 1 < text.size() && QStringLiteral("\\\"$`").contains(text[i + 1])) {
                    current += text[++i];
                } else {
                    current += c;
                }
                break;
        }
    }
    if (inArgument) arguments << current;
    return arguments;
}

QString fileArgument(const QString& name)
{
    if (name.isEmpty()) return name;
    const char16_t first = name.front().unicode();
    const bool plain = first >= 0x80 || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
                       (first >= '0' && first <= '9');
    if (plain || first == '/' || name.startsWith("./")) return name;
    return "./" + name;
}

namespace {

void ignoreBrokenPipes()
{
    // Writing to the input of a program that has just ended must fail with
    // EPIPE rather than end the editor.
    static std::once_flag once;
    std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

std::vector<std::string> mergedEnvironment(const QStringList& extra)
{
    std::vector<std::string> entries;
    for (char** e = environ; e && *e; ++e) entries.emplace_back(*e);
    for (const QString& add : extra) {
        QByteArray bytes = add.toLocal8Bit();
        std::string entry(bytes.constData(), size_t(bytes.size()));
        std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(entries, [&](const std::string& old) { return old.compare(0, name.size(), name) == 0; });
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

Result runAndWait(const Launch& launch, const Io& io, const std::atomic<bool>* cancel)
{
    ignoreBrokenPipes();
    Result result;
    QByteArray program = QFile::encodeName(QFileInfo(launch.program).absoluteFilePath());
    std::vector<QByteArray> argBytes{program};
    for (const QString& a : launch.arguments) argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envEntries = mergedEnvironment(launch.environment);
    std::vector<char*> envp;
    for (std::string& e : envEntries) envp.push_back(e.data());
    envp.push_back(nullptr);

    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        result.error = errno;
        return result;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        result.error = errno;
        close(input[0]);
        close(input[1]);
        return result;
    }
    // Only the editor's end: the program reads its input as usual.
    fcntl(input[1], F_SETFL, fcntl(input[1], F_GETFL) | O_NONBLOCK);
    // A program that floods its output fills the usual 64 KB in a few
    // milliseconds, and then waits whenever the editor's reading is held up
    // for longer (a busy machine); a pipe of the largest size the system
    // gives anyone holds a good while of it.  Where that is refused the
    // usual size serves.
    fcntl(output[0], F_SETPIPE_SZ, 1 << 20);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    QByteArray folder = QFile::encodeName(launch.workingDirectory);
    if (!folder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    int error = posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);
    if (error != 0) {
        close(input[1]);
        close(output[0]);
        result.error = error;
        return result;
    }
    result.started = true;
    if (io.started) io.started(input[1], pid);
    const int exited = int(syscall(SYS_pidfd_open, pid, 0));

    bool killed = false;
    bool reaped = false;
    int status = 0;
    // Read as much as the pipe holds at a time, so a program that prints a
    // flood waits on a full pipe as seldom as it can.
    std::vector<char> chunk(64 * 1024);
    char* const buffer = chunk.data();
    QElapsedTimer asked;  // since the group was asked to end
    for (;;) {
        if (cancel && cancel->load()) {
            if (!asked.isValid()) {
                kill(-pid, SIGTERM);
                asked.start();
            } else if (!killed && asked.elapsed() >= 1000) {
                kill(-pid, SIGKILL);
                killed = true;
            }
        }
        pollfd p{output[0], POLLIN, 0};
        int ready = poll(&p, 1, 100);
        if (ready > 0) {
            ssize_t n = read(output[0], buffer, chunk.size());
            if (n > 0) {
                if (io.output) io.output(QByteArray(buffer, qsizetype(n)));
                // Having emptied the pipe, the reader lets output gather for a
                // moment: a reader waiting at an empty pipe is woken by every
                // write, which costs the writer more than the writing itself.
                // The pipe holds far more than a flood writes meanwhile.
                if (size_t(n) < chunk.size()) gather(exited);
                continue;
            }
            if (n == 0 || errno != EINTR) break;  // every writer has gone
        }
        // A program may leave a child behind that keeps the pipe open, so the
        // end of the program itself also ends the wait.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            reaped = true;
            while (poll(&p, 1, 0) > 0) {
                ssize_t n = read(output[0], buffer, chunk.size());
                if (n <= 0) break;
                if (io.output) io.output(QByteArray(buffer, qsizetype(n)));
            }
            break;
        }
    }
    close(output[0]);
    if (exited >= 0) close(exited);
    if (!reaped) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    if (io.ended) io.ended(result.exitCode);
    close(input[1]);
    return result;
}

QString startFailureReason(const Launch& launch, int error)
{
    if (!launch.workingDirectory.isEmpty() && !QFileInfo(launch.workingDirectory).isDir())
        return "作業フォルダ " + launch.workingDirectory + " がありません。";
    const QFileInfo program(launch.program);
    if (!program.exists()) return "プログラムのファイルがありません。";
    if (program.isDir()) return "プログラムではなく、フォルダです。";
    if (!program.isExecutable() || error == EACCES) return "プログラムを実行する権限がありません。";
    if (error == ENOEXEC) return "実行できる形式のファイルではありません。";
    if (error != 0) return "システムのエラー：" + QString::fromLocal8Bit(strerror(error));
    return "理由はわかりません。";
}

bool startDetached(const Launch& launch)
{
    QProcess process;
    process.setProgram(QFileInfo(launch.program).absoluteFilePath());
    process.setArguments(launch.arguments);
    if (!launch.workingDirectory.isEmpty()) process.setWorkingDirectory(launch.workingDirectory);
    if (!launch.environment.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : launch.environment) {
            qsizetype eq = entry.indexOf('=');
            env.insert(entry.left(eq), entry.mid(eq + 1));
        }
        process.setProcessEnvironment(env);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace proc
