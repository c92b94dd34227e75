// Start-up as a user meets it, in a process of its own each time: from the
// moment the program is started (just before its exec) to the last paint of
// its window, with nothing left queued.  The product starts as its program
// entry does (the application's name and Japanese catalogue, the main
// window, its resident forms, the conversation server) on an empty settings
// store: with no document, with a 512000-byte LaTeX document on its command
// line and with the same LaTeX as one line of 331,777 bytes, coloured; the
// baseline is a QMainWindow holding a QPlainTextEdit of the product editor's
// size and font, which reads, decodes and shows the same file.  The two
// kinds of process alternate.
#include "app/Form1.h"
#include "app/ResidentForms.h"
#include "bench/Harness.h"
#include "core/settings/Keys.h"
#include "platform/RichEdit.h"
#include "platform/Translations.h"

namespace {

// After the event queue is empty, a window may still be exposed and painted
// (a real display answers the window's mapping late): paint is waited for
// until this long passes without any.
constexpr int kQuietMs = 250;

// The child: prints the moments (monotonic milliseconds) of its last paint,
// of the application made, of the main window made and of the resident
// forms made; then the editor's size and viewport; then, on a line of its
// own, the editor's font.
int startOnce(int argc, char** argv, bool product, const QString& document, QSize editorSize,
              const QString& fontName)
{
    QApplication app(argc, argv);
    bench::prepareApplication();
    const double made = bench::monotonicMs();
    double window = 0, forms = 0;
    QPlainTextEdit* editor = nullptr;
    std::unique_ptr<TForm1> main;
    std::unique_ptr<QMainWindow> bare;
    if (product) {
        app.setApplicationName("Quillmark");
        translations::installQtJapanese(app);
        main = std::make_unique<TForm1>();
        ask::setMainWindow(main.get());
        if (!document.isEmpty()) {
            // No size limit for colour syntax, so that the document is coloured.
            const settings::Store store = main->Settings();
            store.write(key::ColMaxSize, -1);
            main->CommandLine = QStringList{document};
        }
        window = bench::monotonicMs();
        createResidentForms(*main);
        main->StartDdeServer();
        forms = bench::monotonicMs();
        main->show();
        editor = main->RichEdit;
    } else {
        bare = std::make_unique<QMainWindow>();
        auto* plain = new QPlainTextEdit;
        QFont font;
        font.fromString(fontName);
        plain->setFont(font);
        bare->setCentralWidget(plain);
        bare->resize(editorSize);
        if (!document.isEmpty()) bench::loadInto(plain, document);
        window = forms = bench::monotonicMs();
        bare->show();
        editor = plain;
    }
    bench::settle();
    QElapsedTimer quiet;
    quiet.start();
    double seen = bench::activity().lastPaintMs;
    while (quiet.elapsed() < kQuietMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (bench::activity().lastPaintMs != seen) {
            seen = bench::activity().lastPaintMs;
            quiet.restart();
        }
    }
    const bool loaded = document.isEmpty() || (main ? main->RichEdit->GetTextLen() > 0 && main->AutoColor
                                                    : !editor->document()->isEmpty());
    std::printf("%.3f %.3f %.3f %.3f %d %d %d %d %d\n%s\n", bench::activity().lastPaintMs, made, window, forms,
                editor->width(), editor->height(), editor->viewport()->width(), editor->viewport()->height(),
                int(loaded), qPrintable(editor->font().toString()));
    std::fflush(stdout);
    if (main) ask::setMainWindow(nullptr);
    return 0;
}

struct Figures {
    bench::Series series;
    std::vector<double> phases[3];  // application, window, resident forms made
    QString viewport;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 7 && std::string(argv[1]) == "--child") {
        // An empty store: a settings file that does not exist yet.
        const bool product = std::string(argv[2]) == "product";
        if (product) qputenv("QUILLMARK_SETTINGS", argv[3]);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        int childArgc = 1;
        return startOnce(childArgc, argv, product, QString::fromLocal8Bit(argv[4]),
                         QSize(std::atoi(argv[5]), std::atoi(argv[6])), argc >= 8 ? QString::fromUtf8(argv[7]) : "");
    }

    bench::prepareEnvironment();
    QCoreApplication app(argc, argv);
    const QString thesis = bench::scratch().filePath("thesis.tex");
    bench::writeFile(thesis, bench::latexDocument(512000));
    const QString oneLine = bench::scratch().filePath("oneline.tex");
    bench::writeFile(oneLine, bench::latexLine(331777));
    int run = 0;
    bool failed = false;
    // The product editor's size and font, learnt from its first start, are
    // the bare one's (its window holds nothing else).
    QSize editorSize(900, 700);
    QString fontName = "IPAexGothic,12";

    auto child = [&](bool product, const QString& document, Figures& f) {
        const QStringList arguments{"--child",
                                    product ? "product" : "bare",
                                    bench::scratch().filePath(QString("store%1.ini").arg(run++)),
                                    document,
                                    QString::number(editorSize.width()),
                                    QString::number(editorSize.height()),
                                    fontName};
        const double started = bench::monotonicMs();
        const QList<QByteArray> printed = bench::runChild(arguments).trimmed().split('\n');
        const QList<QByteArray> figures = printed.first().split(' ');
        bool ok = false;
        const double last = figures.first().toDouble(&ok);
        if (!ok || figures.size() != 9 || figures[8] != "1") {
            failed = true;
            return 0.0;
        }
        for (int i = 0; i < 3; ++i) f.phases[i].push_back(figures[i + 1].toDouble() - started);
        f.viewport = figures[6] + "x" + figures[7];
        if (product) {
            editorSize = QSize(figures[4].toInt(), figures[5].toInt());
            if (printed.size() > 1) fontName = QString::fromUtf8(printed[1]);
        }
        return last - started;
    };

    struct Start {
        QString document;
        const char* heading;
        const char* figure;
    };
    const Start starts[] = {
        {QString(), "start-up, exec to the last paint, empty settings store, one process each",
         "start-up / bare start-up"},
        {thesis, "start-up with 512000 bytes of LaTeX on the command line, coloured, exec to the last paint",
         "start-up with the document / bare"},
        {oneLine,
         "start-up with one line of 331,777 bytes of LaTeX on the command line, coloured, exec to the last paint",
         "start-up with the line / bare"},
    };
    for (const Start& start : starts) {
        const QString& document = start.document;
        Figures product, bare;
        child(true, document, product);  // the editor's size and font for the bare side
        bench::alternateValues(
            product.series, [&] { return child(true, document, product); }, bare.series,
            [&] { return child(false, document, bare); }, 15, 2);

        bench::title(start.heading);
        std::printf("  platform %s; editor viewport: product %s, bare %s\n", qPrintable(qgetenv("QT_QPA_PLATFORM")),
                    qPrintable(product.viewport), qPrintable(bare.viewport));
        if (failed) std::printf("  a start-up process failed or did not show its document\n");
        bench::printSeries("product", product.series.ms, "ms", product.series.coldMs);
        bench::printSeries("bare QMainWindow+editor", bare.series.ms, "ms", bare.series.coldMs);
        for (const Figures* f : {&product, &bare})
            std::printf("  %-30s medians from exec: application %.1f ms, window %.1f ms, resident forms %.1f ms\n",
                        f == &product ? "product" : "bare QMainWindow+editor", bench::median(f->phases[0]),
                        bench::median(f->phases[1]), bench::median(f->phases[2]));
        bench::verdict(start.figure, bench::median(product.series.ms) / bench::median(bare.series.ms), "x", 1.5);
    }
    return 0;
}
