#pragma once
// Whether text from a dialog, a list or a stored value can go into the
// document.  The document is Shift-JIS: a character it lacks would reach it
// as "?", so text holding one is refused, and the refusal names it.
#include <QString>
#include <QStringList>
#include <vector>

namespace writable {

// The characters of a text that a document cannot take: those Shift-JIS
// lacks, and control characters other than tab and the line breaks.  Each
// is named once, in the order met, joined by "、"; a control character as
// U+XXXX.  Empty when the whole text can go in.
QString unwritableCharacters(const QString& text);
// The same for Shift-JIS alone: the characters it lacks, control
// characters allowed (text that comes back from another program may hold
// the document's own).
QString missingCharacters(const QString& text);

// The refusal to insert text holding such characters, then what the user
// can do about it.
QString refusal(const QString& characters, const QString& remedy);

// The refusal to store such text where it waits to go into the document
// (a list of entries, a definition): the user mends it and presses OK again.
QString storeRefusal(const QString& characters);

// True when the text can go in; otherwise says so in a box with the caption.
bool writableOrWarn(const QString& text, const QString& caption, const QString& remedy);

// A value a dialog writes to the settings or to a file, and where the user
// finds it in the dialog ("定義13 のタイトル", "5 番目の命令 \foo").
struct Field {
    QString where;
    QString text;
};
// A list of command names as fields, each found by its place in the list:
// "5 番目の命令 \foo".
std::vector<Field> commandFields(const QStringList& names);
// The fields holding characters the document cannot take, one line each:
// where, then the characters.  Empty when every field can be written.
QString unwritableFields(const std::vector<Field>& fields);
// The refusal to write such fields (their lines), then the remedy.
QString writeRefusal(const QString& fieldLines, const QString& remedy);
// True when every field can be written; otherwise nothing is, and a box
// with the caption says which characters stand where.
bool fieldsWritableOrWarn(const std::vector<Field>& fields, const QString& caption, const QString& remedy);

}  // namespace writable
