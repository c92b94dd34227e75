/*
 * Finds characters that cannot be written to the document and builds the messages that refuse such
 * text. A character counts when cp932 encoding reports it lossy, or, for unwritableCharacters,
 * when it is a control character other than tab, CR and LF. namedCharacters is the single scan
 * behind both queries. The refusal builders wrap its list, and the OrWarn functions show the box
 * and return false when anything was found.
 */
#include "core/insertion/Writable.h"

#include <QStringList>

#include "platform/Ask.h"
#include "platform/Cp932.h"

namespace writable {

namespace {

// A list of fields is cut here: the user mends a few and tries again.
constexpr int kMostFieldsNamed = 10;

// Each code point is encoded on its own, so the lossy flag concerns that character alone.
// Duplicates are named once, in the order first seen. Controls are named as code points, since
// they cannot be shown; 0x1B, for example, becomes "U+001B".
QString namedCharacters(const QString& text, bool controls)
{
    QStringList named;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        bool lossy = false;
        cp932::encode(one, &lossy);
        const bool control = controls && ((c < 0x20 && c != U'\t' && c != U'\r' && c != U'\n') || c == 0x7F);
        if (!lossy && !control) continue;
        const QString name = control ? QString("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper() : one;
        if (!named.contains(name)) named << name;
    }
    return named.join(QString::fromUtf8("、"));
}

}  // namespace

QString unwritableCharacters(const QString& text) { return namedCharacters(text, true); }

QString missingCharacters(const QString& text) { return namedCharacters(text, false); }

QString refusal(const QString& characters, const QString& remedy)
{
    return QString::fromUtf8(
               "文書に書けない文字（Shift-JIS にない文字や制御文字）が含まれているため、"
               "挿入しませんでした：%1\r\n%2")
        .arg(characters, remedy);
}

QString storeRefusal(const QString& characters)
{
    return QString::fromUtf8(
               "文書に書けない文字（Shift-JIS にない文字や制御文字）が含まれているため、"
               "保存しませんでした：%1\r\n"
               "その文字を直すか消してから、もう一度 OK を押して下さい。")
        .arg(characters);
}

bool writableOrWarn(const QString& text, const QString& caption, const QString& remedy)
{
    const QString unwritable = unwritableCharacters(text);
    if (unwritable.isEmpty()) return true;
    ask::messageBox(refusal(unwritable, remedy), caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

std::vector<Field> commandFields(const QStringList& names)
{
    std::vector<Field> fields;
    fields.reserve(size_t(names.size()));
    // The count starts at one for the user, so names[0] is described as instruction 1.
    for (int i = 0; i < names.size(); ++i)
        fields.push_back({QStringLiteral("%1 番目の命令 %2").arg(i + 1).arg(names[i]), names[i]});
    return fields;
}

QString unwritableFields(const std::vector<Field>& fields)
{
    QStringList lines;
    int more = 0;
    for (const Field& field : fields) {
        const QString characters = unwritableCharacters(field.text);
        if (characters.isEmpty()) continue;
        // Fields past the tenth that hold unwritable characters are only counted. For example, 13
        // such fields give ten named lines plus one line saying 3 more.
        if (lines.size() < kMostFieldsNamed)
            lines << field.where + QString::fromUtf8("：") + characters;
        else
            ++more;
    }
    if (more > 0) lines << QString::fromUtf8("ほかに %1 か所").arg(more);
    return lines.join("\r\n");
}

QString writeRefusal(const QString& fieldLines, const QString& remedy)
{
    return QString::fromUtf8(
               "文書に書けない文字（Shift-JIS にない文字や制御文字）が含まれているため、"
               "保存しませんでした。\r\n%1\r\n%2")
        .arg(fieldLines, remedy);
}

bool fieldsWritableOrWarn(const std::vector<Field>& fields, const QString& caption, const QString& remedy)
{
    const QString lines = unwritableFields(fields);
    // An empty result means no field held an unwritable character, so nothing is shown.
    if (lines.isEmpty()) return true;
    ask::messageBox(writeRefusal(lines, remedy), caption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace writable
