// Opening a 512000-byte Shift-JIS LaTeX document through the loader, paint
// included, with colour syntax on (the whole text coloured) and off, against
// a bare QPlainTextEdit of the same size and font in a QMainWindow reading,
// decoding and showing the same file; then the same LaTeX as one line of
// 331,777 bytes whose markup goes on all along, which must cost about what
// the lines cost.  The loads alternate after a warm-up; the cold first load
// of each is printed apart.
#include "app/Form1.h"
#include "bench/Harness.h"
#include "core/settings/Keys.h"
#include "platform/RichEdit.h"

namespace {

struct Document {
    const char* name;
    const char* file;
    std::string bytes;
    int pairs;
};

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    bench::prepareApplication();
    const Document documents[] = {
        {"512000 bytes of LaTeX", "thesis.tex", bench::latexDocument(512000), 15},
        {"one line of 331,777 bytes of LaTeX", "oneline.tex", bench::latexLine(331777), 9},
    };

    TForm1 form;
    form.resize(900, 700);
    form.show();
    form.StartingUp = false;
    {
        // No size limit for colour syntax, so that the document is coloured.
        const settings::Store store = form.Settings();
        store.write(key::ColMaxSize, -1);
    }
    bench::settle();
    bench::BareWindow bare(form.RichEdit);
    bench::printSetting(form.RichEdit, bare.editor);

    QString path;
    bench::Side plain{"bare QPlainTextEdit"};
    plain.window = [&] { return static_cast<QWidget*>(&bare.window); };
    plain.viewport = [&] { return bare.editor->viewport(); };
    plain.prepare = [&] {
        bare.editor->clear();
        bench::activate(&bare.window, bare.editor);
    };
    plain.step = [&] { bench::loadInto(bare.editor, path); };

    for (const Document& doc : documents) {
        path = bench::scratch().filePath(doc.file);
        bench::writeFile(path, doc.bytes);
        const int length = int(doc.bytes.size());
        const int pairs = doc.pairs;
        for (const bool colour : {true, false}) {
            {
                const settings::Store store = form.Settings();
                store.write(key::ColAutoOn, colour);
            }
            bench::Side product{colour ? "LoadFile, colour on" : "LoadFile, colour off"};
            product.window = [&] { return static_cast<QWidget*>(&form); };
            product.viewport = [&] { return form.RichEdit->viewport(); };
            product.prepare = [&] {
                form.AutoColor = colour;
                form.RichEdit->SetText(std::string());
                form.RichEdit->SetModified(false);
                bench::activate(&form, form.RichEdit);
            };
            bool right = true;
            product.step = [&] { right = form.LoadFile(path) && right; };
            product.after = [&] { right = right && form.RichEdit->GetTextLen() == length && form.AutoColor == colour; };
            plain.series = {};
            bench::alternate(product, plain, pairs, 2);

            const std::string heading =
                std::string("open and show ") + doc.name + (colour ? ", colour on" : ", colour off");
            bench::title(heading.c_str());
            if (!right) std::printf("  the document did not load as asked (length or colour state differs)\n");
            bench::compare("load / bare load", product, plain, 1.5, "load");
        }
    }
    return 0;
}
