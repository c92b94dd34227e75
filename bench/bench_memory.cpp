// Resident memory after opening a 510 KB LaTeX document and typing 1,000
// keys into it, each with its paint, in a process of its own each time: the
// program as it starts (the main window, its resident forms and the
// conversation server), the document opened through the loader with colour
// syntax on and undo recording, against a QMainWindow holding a bare
// QPlainTextEdit of the same size and font that reads, decodes and shows the
// same file.  The two kinds of process alternate.
#include "app/Form1.h"
#include "app/ResidentForms.h"
#include "bench/Harness.h"
#include "core/settings/Keys.h"
#include "platform/RichEdit.h"
#include "platform/Translations.h"

#include <QTextBlock>

namespace {

const int kKeys = 1000;
const size_t kBytes = 510000;

// The child: prints its resident kilobytes after the typing, the length of
// the text, whether it is coloured, the editor's size and its viewport's,
// and on a line of its own the editor's font.
int typeOnce(int argc, char** argv, bool product, const QString& path, QSize editorSize, const QString& fontName)
{
    QApplication app(argc, argv);
    bench::prepareApplication();
    QPlainTextEdit* editor = nullptr;
    int length = 0;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<bench::BareWindow> bare;
    if (product) {
        app.setApplicationName("Quillmark");
        translations::installQtJapanese(app);
        form = std::make_unique<TForm1>();
        ask::setMainWindow(form.get());
        createResidentForms(*form);
        form->StartDdeServer();
        {
            // No size limit for colour syntax, so that the document is coloured.
            const settings::Store store = form->Settings();
            store.write(key::ColMaxSize, -1);
        }
        form->resize(900, 700);
        form->show();
        bench::settle();
        form->LoadFile(path);
        form->RichEdit->SetSelStart(form->RichEdit->LineIndex(form->RichEdit->LineCount() / 2));
        editor = form->RichEdit;
        bench::activate(form.get(), editor);
    } else {
        // The product editor's size and font.
        QFont font;
        font.fromString(fontName);
        bare = std::make_unique<bench::BareWindow>(editorSize, &font);
        bare->fitEditorTo(editorSize);
        bench::loadInto(bare->editor, path);
        editor = bare->editor;
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(editor->document()->blockCount() / 2)));
        bench::activate(&bare->window, editor);
    }
    for (int i = 0; i < kKeys; ++i) {
        bench::keystroke(editor);
        bench::settle();
    }
    length = product ? form->RichEdit->GetTextLen() : int(editor->document()->characterCount());
    std::printf("%ld %d %d %d %d %d %d\n%s\n", bench::residentKB(), length, int(product && form->AutoColor),
                editor->width(), editor->height(), editor->viewport()->width(), editor->viewport()->height(),
                qPrintable(editor->font().toString()));
    std::fflush(stdout);
    if (form) ask::setMainWindow(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    if (argc >= 7 && std::string(argv[1]) == "--child") {
        int childArgc = 1;
        return typeOnce(childArgc, argv, std::string(argv[2]) == "product", QString::fromLocal8Bit(argv[3]),
                        QSize(std::atoi(argv[4]), std::atoi(argv[5])), QString::fromUtf8(argv[6]));
    }
    QCoreApplication app(argc, argv);
    const std::string text = bench::latexDocument(kBytes);
    const QString path = bench::scratch().filePath("thesis.tex");
    bench::writeFile(path, text);
    bool failed = false;
    // The product editor's size and font, learnt from its first run, are
    // the bare one's.
    QSize editorSize(900, 700);
    QString fontName = "IPAexGothic,12";
    QString productViewport, bareViewport;
    auto child = [&](bool product) {
        const QStringList arguments{"--child",
                                    product ? "product" : "bare",
                                    path,
                                    QString::number(editorSize.width()),
                                    QString::number(editorSize.height()),
                                    fontName};
        const QList<QByteArray> printed = bench::runChild(arguments).trimmed().split('\n');
        const QList<QByteArray> out = printed.first().split(' ');
        bool ok = false;
        const double kb = out.first().toDouble(&ok);
        // Every key must have gone in (the product's length is in bytes, the
        // bare one's in characters and one more), and the product coloured.
        if (!ok || out.size() < 7 || (product && (out[1].toInt() != int(text.size()) + kKeys || out[2] != "1")))
            failed = true;
        if (out.size() >= 7) {
            (product ? productViewport : bareViewport) = out[5] + "x" + out[6];
            if (product) {
                editorSize = QSize(out[3].toInt(), out[4].toInt());
                if (printed.size() > 1) fontName = QString::fromUtf8(printed[1]);
            }
        }
        return kb / 1024.0;
    };
    // The product's viewport is measured before the bare window is sized to it.
    child(true);
    bench::Series product, bare;
    bench::alternateValues(
        product, [&] { return child(true); }, bare, [&] { return child(false); }, 15, 1);

    bench::title("resident memory after opening 510 KB of LaTeX and typing 1,000 keys, one process each");
    std::printf("  platform %s; editor viewport: product %s, bare %s; font %s\n",
                qPrintable(qgetenv("QT_QPA_PLATFORM")), qPrintable(productViewport), qPrintable(bareViewport),
                qPrintable(fontName));
    if (failed) std::printf("  a typing process failed or did not colour\n");
    bench::printSeries("product, colour on", product.ms, "MB", product.coldMs);
    bench::printSeries("bare QMainWindow+editor", bare.ms, "MB", bare.coldMs);
    bench::verdict("resident / bare resident", bench::median(product.ms) / bench::median(bare.ms), "x", 1.3);
    return 0;
}
