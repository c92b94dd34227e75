#pragma once
// Temporary folders, file bytes and scripted answers for the file tests.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Ask.h"

namespace filestest {

inline std::string readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

inline void writeBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), qint64(bytes.size()));
}

inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Answers message boxes and file dialogs from queues and records what was
// asked.  An unexpected message is answered with IDCANCEL, an unexpected file
// dialog is cancelled.
struct Answers {
    std::vector<ask::MessageRequest> messages;
    std::vector<ask::FileRequest> fileRequests;
    std::deque<int> messageReplies;
    std::deque<ask::FileAnswer> fileReplies;

    Answers()
    {
        ask::setMessageAnswerer([this](const ask::MessageRequest& r) {
            messages.push_back(r);
            if (messageReplies.empty()) return int(IDCANCEL);
            const int reply = messageReplies.front();
            messageReplies.pop_front();
            return reply;
        });
        ask::setFileAnswerer([this](const ask::FileRequest& r) {
            fileRequests.push_back(r);
            if (fileReplies.empty()) return ask::FileAnswer{};
            ask::FileAnswer a = fileReplies.front();
            fileReplies.pop_front();
            return a;
        });
    }
    ~Answers()
    {
        ask::setMessageAnswerer({});
        ask::setFileAnswerer({});
    }
    void choose(const QString& name, int filterIndex) { fileReplies.push_back({true, name, filterIndex}); }
};

// Acts on the real modal windows (message boxes, file dialogs) that the
// code under test opens while it lives: each action in turn is given the
// window that is modal when the action's turn comes.  A modal window that
// is still up when no action is left fails the test and is closed, so
// nothing waits for ever.  The seam's answerers are cleared meanwhile.
class RealModals {
public:
    RealModals()
    {
        ask::setMessageAnswerer({});
        ask::setFileAnswerer({});
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    RealModals& then(std::function<void(QWidget&)> action)
    {
        actions_.push_back(std::move(action));
        return *this;
    }
    size_t left() const { return actions_.size(); }

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!actions_.empty()) {
            idle_ = 0;
            std::function<void(QWidget&)> action = std::move(actions_.front());
            actions_.pop_front();
            action(*modal);
        } else if (++idle_ == 50) {
            ADD_FAILURE() << "a window is still waiting: " << modal->metaObject()->className();
            modal->close();
            idle_ = 0;
        }
    }
    std::deque<std::function<void(QWidget&)>> actions_;
    QTimer timer_;
    int idle_ = 0;
};

}  // namespace filestest

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
