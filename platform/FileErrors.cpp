#include "platform/FileErrors.h"

#include <QFile>
#include <QFileInfo>

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileerrors {

namespace {

QString folderOf(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

bool mayWrite(const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; }

// A write refused by permission: the file itself (read-only for everyone,
// or not the user's to write) or the folder it is to be made in.
QString refusedWrite(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists()) {
        if (!(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
            return QStringLiteral("読み取り専用のファイルです。");
        if (!mayWrite(path)) return QStringLiteral("このファイルに書き込む権限がありません。");
    }
    return QStringLiteral("フォルダ \"%1\" に書き込む権限がありません。").arg(folderOf(path));
}

// What stands at the path when it is not a regular file (through links).
QString notRegular(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode)) return QStringLiteral("普通のファイルではなく、名前付きパイプ（FIFO）です。");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("普通のファイルではなく、デバイスです。");
        if (S_ISSOCK(st.st_mode)) return QStringLiteral("普通のファイルではなく、ソケットです。");
    }
    return QStringLiteral("普通のファイルではありません。");
}

bool validUtf8(const char* bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(QByteArrayView(bytes));
    return !decoder.hasError();
}

// Whether the path names, at the first part of it that is not there, a
// file or folder whose name is not text in the system's encoding (a name
// written in Shift-JIS, say): its bytes became U+FFFD on the way to the
// window, and no name of that spelling leads back to it.
bool nameNotReadableAsText(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter)) return false;
    const QStringList parts = QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts);
    QString folder = QStringLiteral("/");
    for (const QString& part : parts) {
        const QString next = folder.endsWith(u'/') ? folder + part : folder + u'/' + part;
        struct stat st {};
        if (::lstat(QFile::encodeName(next).constData(), &st) == 0) {
            folder = next;
            continue;
        }
        if (!part.contains(QChar::ReplacementCharacter)) return false;
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) return false;
        bool found = false;
        while (const dirent* entry = ::readdir(dir)) {
            if (!validUtf8(entry->d_name) && QFile::decodeName(entry->d_name) == part) {
                found = true;
                break;
            }
        }
        ::closedir(dir);
        return found;
    }
    return false;
}

}  // namespace

QString reason(bool writing, const QString& path, int error)
{
    const bool reading = !writing;
    // Qt refuses a folder opened as a file without the system saying why.
    if (QFileInfo(path).isDir()) error = EISDIR;
    if (error == ENOENT && nameNotReadableAsText(path))
        return QStringLiteral("名前がこの環境の文字コード（UTF-8）で書かれていない（Shift-JIS など）ため、"
                              "名前を文字として読めません。") +
               (reading ? QStringLiteral("名前を付け直してから開いてください。") : QString());
    switch (error) {
        case ENOSPC: return QStringLiteral("ディスクの空きがありません。");
        case EDQUOT: return QStringLiteral("ディスクの使用量の上限を超えています。");
        case EACCES:
        case EPERM: return reading ? QStringLiteral("このファイルを読む権限がありません。") : refusedWrite(path);
        case EROFS: return QStringLiteral("読み取り専用のディスクにあるため、書き込めません。");
        case ENOENT:
            if (reading && QFileInfo(folderOf(path)).isDir()) return QStringLiteral("このファイルはありません。");
            return QStringLiteral("フォルダ \"%1\" がありません。").arg(folderOf(path));
        case ENOTDIR: return QStringLiteral("途中のフォルダの名前が、フォルダでないものを指しています。");
        case EISDIR: return QStringLiteral("ファイルではなく、フォルダです。");
        case EINVAL: return notRegular(path);
        case EFBIG: return QStringLiteral("ファイルが大きすぎます。");
        case ENAMETOOLONG: return QStringLiteral("ファイルの名前が長すぎます。");
        case ELOOP: return QStringLiteral("シンボリックリンクが循環しています。");
        case EIO: return QStringLiteral("ディスクの読み書きでエラーが起きました。");
        case EMFILE:
        case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
        case ETXTBSY:
        case EBUSY: return QStringLiteral("このファイルはほかのプログラムが使っています。");
        case EAGAIN:
            if (!reading) return QStringLiteral("保存の途中で、ほかのプログラムがファイルを置き換えました。");
            break;
        default: break;
    }
    if (error == 0) return QStringLiteral("エラーが起きました。");
    return QStringLiteral("エラーが起きました（%1）。").arg(QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace fileerrors
