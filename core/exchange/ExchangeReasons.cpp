/*
 * Builds the Japanese messages shown when an exchange file cannot be read: each reason names the
 * line at fault, and notRead wraps one reason with the file's path and a last line saying nothing
 * was read.
 */
#include "core/exchange/ExchangeReasons.h"

namespace exchange {

QString lineMissing(int line)
{
    return QStringLiteral("ファイルが途中で切れています（%1 行目がありません）。").arg(line);
}

QString notANumber(int line, const QString& text)
{
    return QStringLiteral("%1 行目の「%2」が数値ではありません。").arg(line).arg(text);
}

QString badCount(int line, const QString& text)
{
    return QStringLiteral("%1 行目の数「%2」が個数として正しくありません。").arg(line).arg(text);
}

QString notShiftJis(int line)
{
    return QStringLiteral("%1 行目に Shift-JIS の文字として読めないバイトがあります。").arg(line);
}

QString notRead(const QString& path, const QString& reason)
{
    // The three parts are joined with CR LF, so the path, the reason and the closing sentence each
    // stand on a line of their own.
    return path + QStringLiteral("\r\n") + reason + QStringLiteral("\r\n読み込みできませんでした。");
}

}  // namespace exchange
