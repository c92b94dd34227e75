// A whole "TeXで処理する" run (platex three times, pbibtex, mendex) on a small
// Shift-JIS document, against the same programs run one after another by a
// plain shell script in the same folder.  Runs alternate, so that a busy
// machine slows both alike; 21 pairs, so that a few per cent can be told
// from the spread.
//
// Then one platex run each on documents whose output is a flood of what
// looks like files being opened, 80 to a line, against plain platex with its
// output thrown away: 1.6 million "(./a" of a file "a" beside it, 16 million
// of them, 16 million "(./d/a" where "d" is a folder, and 1.6 million
// distinct names "(./<number><letters>".  TeX must never wait for the
// editor, whatever it prints: each run must take about as long as platex
// alone.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "app/Form1.h"
#include "bench/Harness.h"
#include "core/settings/Keys.h"
#include "platform/Ask.h"
#include "platform/Cp932.h"

namespace {

const char* kScript =
    "set -e\n"
    "export PTEX_KANJI_ENC=sjis\n"
    "platex -interaction=nonstopmode doc.tex >/dev/null\n"
    "pbibtex doc >/dev/null\n"
    "platex -interaction=nonstopmode doc.tex >/dev/null\n"
    "mendex doc.idx >/dev/null 2>&1\n"
    "platex -interaction=nonstopmode doc.tex >/dev/null\n";

const char* kFloodScript =
    "set -e\n"
    "export PTEX_KANJI_ENC=sjis\n"
    "platex -interaction=nonstopmode flood.tex >/dev/null\n";

// A document that writes `writes` lines of 80 openings each: `opening` is
// TeX text that expands to one of them, given a letter (#1) and a second
// letter (#2) that tell the 80 of a line apart.
std::string floodDocument(int writes, const std::string& opening)
{
    return "\\documentclass{jarticle}\r\n"
           "\\newcount\\fn\r\n"
           "\\def\\fa#1#2{" + opening + "}\r\n"
           "\\def\\fb#1{\\fa#1a\\fa#1b\\fa#1c\\fa#1d\\fa#1e\\fa#1f\\fa#1g\\fa#1h\\fa#1i\\fa#1j}\r\n"
           "\\def\\fc{\\fb a\\fb b\\fb c\\fb d\\fb e\\fb f\\fb g\\fb h}\r\n"
           "\\loop\\immediate\\write16{\\fc}\\advance\\fn1 \\ifnum\\fn<" +
           std::to_string(writes) + " \\repeat\r\n\\begin{document}\r\nx\r\n\\end{document}\r\n";
}

struct Flood {
    const char* title;
    const char* folder;
    int writes;
    std::string opening;
    const char* made;  // what the folder holds beside the document: "file a" or "folder d"
    int pairs;
};

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QTemporaryDir& dir = bench::scratch();
    QApplication app(argc, argv);
    bench::prepareApplication();
    if (QStandardPaths::findExecutable("platex").isEmpty()) {
        std::printf("texrun: platex is not installed; skipped\n");
        return 0;
    }
    ask::setMessageAnswerer([](const ask::MessageRequest& r) {
        std::printf("texrun: message: %s\n", qPrintable(r.text));
        return IDOK;
    });
    const QString folder = dir.path() + "/run";
    QDir().mkpath(folder);
    bench::writeFile(folder + "/doc.tex",
          cp932::encode(QString::fromUtf8(
              "\\documentclass{jarticle}\r\n\\usepackage{makeidx}\r\n\\makeindex\r\n\\begin{document}\r\n"
              "日本語の文書です\\index{にほんご@日本語}。文献\\cite{knuth}を見よ。\r\n"
              "\\bibliographystyle{jplain}\r\n\\bibliography{refs}\r\n\\printindex\r\n\\end{document}\r\n")));
    bench::writeFile(folder + "/refs.bib",
          "@book{knuth, author={Donald Knuth}, title={The TeXbook}, publisher={AW}, year=1984}\n");
    bench::writeFile(folder + "/run.sh", kScript);

    TForm1 form;
    form.StartingUp = false;
    {
        const settings::Store store = form.Settings();
        store.write(key::TeXFile, QStandardPaths::findExecutable("platex"));
        store.write(key::TeXOption, QStringLiteral("-interaction=nonstopmode"));
        store.write(key::BibTeXFile, QStandardPaths::findExecutable("pbibtex"));
        store.write(key::MendexFile, QStandardPaths::findExecutable("mendex"));
    }
    if (!form.LoadFile(folder + "/doc.tex")) {
        std::printf("texrun: the document did not load\n");
        return 1;
    }

    bench::Side editor{"editor's TeX run"};
    editor.step = [&] {
        form.TeXProcessed = false;  // an unchanged processed document would be skipped
        form.MenuTexExeClick();
        while (form.TeXBusy) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    bench::Side script{"plain shell script"};
    script.step = [&] {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start("/bin/sh", {folder + "/run.sh"});
        p.waitForFinished(-1);
    };
    // The first runs warm the file cache and TeX's own caches.
    bench::alternate(editor, script, 21, 2);

    auto report = [](const char* ratio, const char* addedFigure, const bench::Side& product, const bench::Side& bare) {
        bench::compare(ratio, product, bare, 0);
        std::vector<double> added;
        for (size_t i = 0; i < product.series.ms.size(); ++i)
            added.push_back((product.series.ms[i] - bare.series.ms[i]) / bare.series.ms[i] * 100);
        bench::printSeries("time added, per pair", added, "%");
        const double a = bench::median(product.series.ms), b = bench::median(bare.series.ms);
        bench::verdict(addedFigure, (a - b) / b * 100, "%", 5);
    };
    bench::title("whole TeX run (platex x3, pbibtex, mendex) on a small document");
    report("editor run / script run", "time the editor adds to the programs' own (%)", editor, script);

    const Flood floods[] = {
        {"one platex run printing 1.6 million \"(./a\" of a file that exists", "flood", 20000, "(./a", "file a", 11},
        {"one platex run printing 16 million \"(./a\" of a file that exists", "flood16", 200000, "(./a", "file a", 5},
        {"one platex run printing 16 million \"(./d/a\" where d is a folder", "folder", 200000, "(./d/a", "folder d",
         5},
        {"one platex run printing 1.6 million distinct names \"(./<number><letters>\"", "distinct", 20000,
         "(./\\the\\fn#1#2", "", 11},
    };
    for (const Flood& flood : floods) {
        const QString floodFolder = dir.path() + "/" + flood.folder;
        QDir().mkpath(floodFolder);
        bench::writeFile(floodFolder + "/flood.tex", floodDocument(flood.writes, flood.opening));
        if (QString(flood.made) == "file a") bench::writeFile(floodFolder + "/a", "");
        if (QString(flood.made) == "folder d") QDir().mkpath(floodFolder + "/d");
        bench::writeFile(floodFolder + "/run.sh", kFloodScript);
        if (!form.LoadFile(floodFolder + "/flood.tex")) {
            std::printf("texrun: the flood document did not load\n");
            return 1;
        }
        bench::Side floodEditor{"editor's TeX run"};
        floodEditor.step = editor.step;
        bench::Side floodScript{"plain platex"};
        floodScript.step = [&] {
            QProcess p;
            p.setWorkingDirectory(floodFolder);
            p.start("/bin/sh", {floodFolder + "/run.sh"});
            p.waitForFinished(-1);
        };
        bench::alternate(floodEditor, floodScript, flood.pairs, 1);
        bench::title(flood.title);
        report("editor run / plain platex", "time the editor adds to platex's own (%)", floodEditor, floodScript);
    }
    return 0;
}
