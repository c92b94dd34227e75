#pragma once
// Why an exchange file (a colour file, a definition file, a command-assist
// list) could not be read, in the window's language, saying which line of
// it is wrong.  Lines count from 1, as an editor shows them.  Why the file
// itself could not be opened or read is the file road's reason.
#include <QString>

namespace exchange {

// The file ends before the line it needs.
QString lineMissing(int line);
// A number stands on the line and the line holds something else.
QString notANumber(int line, const QString& text);
// The line holds a number that cannot be a count.
QString badCount(int line, const QString& text);
// The line holds bytes that are no Shift-JIS characters.
QString notShiftJis(int line);

// The whole message: the file, the reason, and that nothing was read.
QString notRead(const QString& path, const QString& reason);

}  // namespace exchange
