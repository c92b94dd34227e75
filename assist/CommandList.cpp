// The command list of command assist, apart from any widget.
#include "assist/CommandList.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "core/files/FileErrors.h"
#include "core/settings/Keys.h"
#include "platform/Cp932.h"
#include "platform/WholeFile.h"

// Q_INIT_RESOURCE has to be used outside any namespace, so it lives in this free function, which
// builtinCommands calls before opening the resource.
static void initAssistResources() { Q_INIT_RESOURCE(assist); }

namespace cmdassist {
namespace {

// Only 'A' to 'Z' fold: 'Q' becomes 'q', while full-width letters and every other code unit
// compare as they are.
char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

std::runtime_error fileError(const QString& path, const char* what, const QString& detail = {})
{
    // The message is the path, CR LF, the fixed text, and, when a detail is given, CR LF plus the
    // detail; it is carried as UTF-8 in the exception.
    QString text = path + QString::fromUtf8("\r\n") + QString::fromUtf8(what);
    if (!detail.isEmpty()) text += QString::fromUtf8("\r\n") + detail;
    return std::runtime_error(text.toUtf8().toStdString());
}

}  // namespace

const QStringList& builtinCommands()
{
    // Built once on first use. A resource that will not open yields an empty list, which the
    // static then keeps for every later call; the resource bytes are CP932 and are decoded before
    // being split into lines.
    static const QStringList list = [] {
        initAssistResources();
        QFile file(QStringLiteral(":/assist/BuiltinCommands.txt"));
        if (!file.open(QIODevice::ReadOnly)) return QStringList();
        const QByteArray bytes = file.readAll();
        return splitLines(cp932::decode(std::string_view(bytes.constData(), size_t(bytes.size()))));
    }();
    return list;
}

bool startsWithFolded(const QString& s, const QString& prefix)
{
    // A shorter s can never match, and this also keeps the reads of a within bounds. An empty
    // prefix matches any s.
    if (s.size() < prefix.size()) return false;
    const char16_t* a = reinterpret_cast<const char16_t*>(s.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(prefix.constData());
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

int findString(const QStringList& items, int start, const QString& prefix)
{
    const int n = int(items.size());
    if (n == 0) return -1;
    // Start -1, the last index or anything beyond begin at item 0. Example: with 5 items and start
    // 2 the visit order is 3, 4, 0, 1, 2; with start 4 it is 0 to 4.
    const int begin = start < 0 || start >= n - 1 ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (begin + k) % n;
        if (startsWithFolded(items[i], prefix)) return i;
    }
    return -1;
}

int prefixSearch(const QStringList& items, const QString& text, int limit)
{
    int hit = -1;
    // Clipped to the text's length; a limit of 0 or less tries nothing and returns -1. Example:
    // items "\alpha", "\beta" and text "\bx" with limit 3 hit 0, then 1, then miss, so the result
    // is 1.
    limit = std::min<int>(limit, int(text.size()));
    for (int k = 1; k <= limit; ++k) {
        const int found = findString(items, -1, text.left(k));
        // A longer part can only match where a shorter one did, so the
        // first miss ends the search.
        if (found < 0) break;
        hit = found;
    }
    return hit;
}

bool learn(QStringList& items, int picked, int firstMatch, const QString& typed)
{
    // picked must lie strictly below firstMatch; an item already at or above it stays where it is.
    if (firstMatch < 0 || picked <= firstMatch || picked >= items.size()) return false;
    if (!startsWithFolded(items[picked], typed)) return false;
    // Remove and reinsert: with picked 5 and firstMatch 2, item 5 goes to 2 and the old items 2 to
    // 4 shift down to 3 to 5.
    items.move(picked, firstMatch);
    return true;
}

bool isKigouChar(char c)
{
    // Only ASCII bytes qualify; letters, the space and bytes of 0x80 and above are never symbols
    // here.
    if (c >= '0' && c <= '9') return true;
    switch (c) {
        case '(':
        case ')':
        case '{':
        case '}':
        case '[':
        case ']':
        case '|':
        case '\\':
        case '<':
        case '>':
        case '/':
        case ';':
        case ',':
        case '.':
        case '^':
        case '_': return true;
        default: return false;
    }
}

bool caretStepsBack(std::string_view inserted)
{
    // Only the last two bytes count: "a{}" steps back, while "{} " and any text shorter than two
    // bytes do not.
    return inserted.size() >= 2 &&
           (inserted.substr(inserted.size() - 2) == "{}" || inserted.substr(inserted.size() - 2) == "||");
}

QString joinLines(const QStringList& items)
{
    QString text;
    qsizetype total = 0;
    // Two extra code units per item make room for its CR LF, so the appends need no further
    // growth.
    for (const QString& s : items) total += s.size() + 2;
    text.reserve(total);
    for (const QString& s : items) {
        text += s;
        text += QLatin1String("\r\n");
    }
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype from = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(from, i - from);
        // Skipping the LF after a CR makes CR LF a single break, whereas "\n\r" makes two.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
        from = i + 1;
    }
    // Text after the last break becomes a final item. Text ending in a break adds no empty item,
    // and empty text gives an empty list.
    if (from < n) lines << text.mid(from);
    return lines;
}

// The one place that knows how "\CmdAssist" is laid out in the store.
Settings readSettings(unsigned long, const QString& regKey)
{
    const settings::Store store(regKey);
    Settings s;
    // An option outside 0 and 1 reads as 0.
    const auto option = [&store](const settings::Integer& v) {
        const int value = store.read(v);
        return value == 0 || value == 1 ? value : 0;
    };
    {
        // The reads write the missing options' defaults; the batch puts them
        // into the file together with the list.
        settings::Batch batch;
        // Only a missing list is seeded, with the built-in commands joined in the same CR LF form
        // the store keeps.
        if (!store.exists(key::CmdAssistCommand.value))
            store.write(key::CmdAssistCommand, joinLines(builtinCommands()));
        s.space = option(key::CmdAssistSpace);
        s.kigou = option(key::CmdAssistKigou);
        s.kakutei = option(key::CmdAssistKakutei);
        s.list = option(key::CmdAssistList);
        s.gakusyuu = store.read(key::CmdAssistGakusyuu);
        batch.commit();
    }
    const std::optional<QString> commands = store.find(key::CmdAssistCommand);
    // When the store gives no text back, the built-in list stands in.
    s.commands = commands ? splitLines(*commands) : builtinCommands();
    return s;
}

void writeSettings(unsigned long, const QString& regKey, const Settings& s)
{
    const settings::Store store(regKey);
    settings::Batch batch;
    // All six values are written inside one batch and committed together.
    store.write(key::CmdAssistCommand, joinLines(s.commands));
    store.write(key::CmdAssistSpace, s.space);
    store.write(key::CmdAssistKigou, s.kigou);
    store.write(key::CmdAssistKakutei, s.kakutei);
    store.write(key::CmdAssistList, s.list);
    store.write(key::CmdAssistGakusyuu, s.gakusyuu);
    batch.commit();
}

namespace qma {

std::string serialize(const QStringList& items)
{
    std::string bytes;
    for (const QString& s : items) {
        // The last item gets its CR LF too. An empty list gives empty bytes, which load would
        // refuse for holding no command.
        bytes += cp932::encode(s);
        bytes += "\r\n";
    }
    return bytes;
}

bool looksLikeText(std::string_view bytes)
{
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Every byte from 0x20 up passes, CP932 lead and trail bytes included.
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

bool holdsCommand(const QStringList& items)
{
    // The backslash must be the first character; "  \alpha" does not count.
    return std::any_of(items.begin(), items.end(), [](const QString& item) { return item.startsWith(u'\\'); });
}

QStringList load(const QString& path)
{
    const wholefile::Contents file = wholefile::read(path, kMaxBytes);
    // The checks run in this order: size, then reading, then text, then commands. The first
    // failure throws, so no list is returned.
    if (file.status == wholefile::Status::TooLarge)
        throw fileError(path, "このファイルは大きすぎるため、読み込みできませんでした。");
    if (file.status != wholefile::Status::Ok)
        throw fileError(path, "このファイルを開けませんでした。",
                        docfile::fileErrorReason(docfile::FileAction::Read, path, file.error));
    const std::string_view bytes(file.bytes.constData(), size_t(file.bytes.size()));
    if (!looksLikeText(bytes))
        throw fileError(path, "このファイルはコマンド入力支援ファイルではないため、読み込みできませんでした。");
    QStringList items = splitLines(cp932::decode(bytes));
    if (!holdsCommand(items))
        throw fileError(path, "このファイルにはコマンド（\\で始まる行）がないため、読み込みできませんでした。");
    return items;
}

void save(const QString& path, const QStringList& items)
{
    const std::string bytes = serialize(items);
    // QSaveFile writes to a temporary file and replaces path only on commit. A failed open, a
    // short write or a failed commit throws, and the temporary file is discarded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
        !file.commit())
        throw fileError(path, "このファイルに保存できませんでした。",
                        docfile::fileErrorReason(docfile::FileAction::Save, path, errno));
}

}  // namespace qma
}  // namespace cmdassist
