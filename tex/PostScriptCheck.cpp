#include "tex/PostScriptCheck.h"

#include "platform/WholeFile.h"

std::optional<bool> postScriptHasUnboundedClip(const QString& psPath, const std::atomic<bool>* stop, qint64 bound)
{
    // dvips writes a picture as "@beginspecial", its keywords ("0 @llx ...",
    // "@clip") and "@setspecial"; its lines may break between any two words.
    bool inSpecial = false, clip = false, llx = false;
    QByteArray word;
    auto take = [&] {
        if (word == "@beginspecial") {
            inSpecial = true;
            clip = llx = false;
        } else if (inSpecial && word == "@clip") {
            clip = true;
        } else if (inSpecial && word == "@llx") {
            llx = true;
        } else if (inSpecial && word == "@setspecial") {
            inSpecial = false;
            if (clip && !llx) return true;
        }
        word.clear();
        return false;
    };
    bool found = false, stopped = false;
    const wholefile::Contents read = wholefile::readPieces(psPath, bound, [&](std::string_view piece) {
        if (stop && stop->load()) {
            stopped = true;
            return false;
        }
        for (const char c : piece) {
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                if (!word.isEmpty() && take()) {
                    found = true;
                    return false;
                }
            } else if (word.size() < 64) {
                word += c;
            }
        }
        return true;
    });
    if (read.status != wholefile::Status::Ok || stopped) return std::nullopt;
    if (found) return true;
    if (stop && stop->load()) return std::nullopt;
    return !word.isEmpty() && take();
}

PostScriptNotice postScriptNotice(std::string_view logBytes, const QByteArray& dvipsOutput, bool unboundedClip)
{
    // The graphics package says which driver file it loaded, once.
    QString driver;
    static constexpr std::string_view said = "Package graphics Info: Driver file: ";
    if (const size_t at = logBytes.find(said); at != std::string_view::npos) {
        const size_t name = at + said.size();
        const size_t end = logBytes.find(".def", name);
        if (end != std::string_view::npos && end - name <= 32)
            driver = QString::fromLatin1(logBytes.data() + name, qsizetype(end - name));
    }
    const bool otherDriver = !driver.isEmpty() && driver != "dvips";
    const QString setFor = otherDriver ? "図が " + driver + " 用（" + driver + " オプション）に組まれているので、" : QString();
    const QString f12 = driver.startsWith("dvipdfm") ? "\n図は「TeX処理＆PDFファイルを表示」（F12）で表示してください。"
                                                     : QString();
    PostScriptNotice notice;
    if (unboundedClip) {
        notice.cannotShow = true;
        notice.text = setFor +
                      "dvips で作った PostScript は表示できません。\n"
                      "dvips が置けない図（PNG、JPEG、PDF など）のところに大きさのない図が残り、"
                      "PostScript のビューアはそこで止まって、本文も表示できないので、ビューアは起動しませんでした。" +
                      f12;
        return notice;
    }
    // dvips complains of each \special it could not follow, after the name
    // it was started by ("dvips: Unknown keyword (pdf:btrans) in \special
    // will be ignored"); after a few it only says "more errors in special".
    if (!otherDriver || (!dvipsOutput.contains("\\special") && !dvipsOutput.contains("errors in special")))
        return notice;
    notice.text = setFor + "dvips で作った PostScript では、図の拡大・縮小や回転などが正しく表示されません。" + f12;
    return notice;
}
