// One typed character in the main window's editor (the key, the adapter's
// events, undo recording, the status panels and, with colour syntax on, the
// caret line recoloured), paint included, against a bare QPlainTextEdit of
// the same size and font in a QMainWindow typing into the same text.
// Measured on Japanese LaTeX as papers are written (headings, environments,
// comments, maths): a document near the 512000-byte limit, one of 4,000
// lines, and the same LaTeX as one line of 331,777 bytes whose markup goes on
// all along, in its middle (where Delete and Backspace are measured too) and
// at its end: a key must cost the same whatever the length of its line.
#include "app/Form1.h"
#include "bench/Harness.h"
#include "core/undo/MultiUndo.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"

#include <QTextBlock>
#include <algorithm>

namespace {

struct Key {
    const char* name;
    int key;
    const char* text;
};

// Where in the text the keys go.
enum class At { MiddleLine, MiddleOfText, End };

struct Document {
    const char* name;
    std::string text;
    std::vector<Key> keys;
    At at = At::MiddleLine;
};

void typeInto(TForm1& form, bench::BareWindow& bare, const Document& doc, int keys)
{
    for (const Key& key : doc.keys) {
        // Colour off on a plain text, then colour on over a coloured one: the
        // caret line is recoloured on every key.
        for (const bool colour : {false, true}) {
            form.AutoColor = colour;
            form.RichEdit->SetText(doc.text);
            if (colour) form.ColorizeAll();
            // The middle line's start, the middle of the text (at a
            // character's start) or its end; the bare editor's caret goes to
            // the same character.
            const int lines = form.RichEdit->LineCount();
            const int length = form.RichEdit->GetTextLen();
            const int at = doc.at == At::MiddleLine ? form.RichEdit->LineIndex(lines / 2)
                           : doc.at == At::End      ? length
                                                    : length / 2;
            form.RichEdit->SetSelStart(at);
            form.RichEdit->ScrollCaret();
            if (form.UndoManager) form.UndoManager->Reset();
            form.RichEdit->SetModified(false);

            bare.editor->setPlainText(cp932::decode(doc.text));
            QTextCursor c(bare.editor->document());
            c.setPosition(form.RichEdit->toQtPosition(form.RichEdit->SelStart()));
            bare.editor->setTextCursor(c);
            bare.editor->ensureCursorVisible();
            bench::settle();

            const QString text = QString::fromLatin1(key.text);
            bench::Side product{colour ? "product, colour on" : "product, colour off"};
            product.window = [&] { return static_cast<QWidget*>(&form); };
            product.viewport = [&] { return form.RichEdit->viewport(); };
            product.prepare = [&] { bench::activate(&form, form.RichEdit); };
            product.step = [&] { bench::keystroke(form.RichEdit, key.key, text); };
            bench::Side plain{"bare QPlainTextEdit"};
            plain.window = [&] { return static_cast<QWidget*>(&bare.window); };
            plain.viewport = [&] { return bare.editor->viewport(); };
            plain.prepare = [&] { bench::activate(&bare.window, bare.editor); };
            plain.step = [&] { bench::keystroke(bare.editor, key.key, text); };
            bench::alternate(product, plain, keys, 5);

            const std::string heading =
                std::string(key.name) + ", " + doc.name + (colour ? ", colour on" : ", colour off");
            bench::title(heading.c_str());
            const std::string figure = std::string(key.name) + " / bare " + key.name;
            bench::compare(figure.c_str(), product, plain, 2.0, "key");
            const double pixels = bench::median(product.series.viewportPixels);
            const double barePixels = bench::median(plain.series.viewportPixels);
            std::printf("  editor pixels repainted per key: %.0f against bare %.0f (%.2f x)\n", pixels, barePixels,
                        barePixels > 0 ? pixels / barePixels : 0);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    bench::prepareApplication();
    const int keys = 200;

    TForm1 form;
    form.resize(900, 700);
    form.show();
    form.StartingUp = false;
    bench::settle();
    bench::BareWindow bare(form.RichEdit);
    bench::printSetting(form.RichEdit, bare.editor);

    const Key typed{"keystroke", Qt::Key_A, "a"};
    const Key del{"Delete", Qt::Key_Delete, "\x7f"};
    const Key back{"Backspace", Qt::Key_Backspace, "\b"};
    const std::string latex = bench::latexDocument(510000);
    std::string first4000;
    for (size_t pos = 0, line = 0; line < 4000 && pos < latex.size(); ++line) {
        const size_t end = std::min(latex.find("\r\n", pos), latex.size());
        first4000.append(latex, pos, end - pos);
        if (line + 1 < 4000) first4000 += "\r\n";
        pos = end + 2;
    }
    const std::string oneLine = bench::latexLine(331777);
    const Document large{"510 KB of LaTeX", latex, {typed}};
    const Document lines{"4,000 lines of LaTeX", first4000, {typed}};
    const Document middle{"one line of 331,777 bytes of LaTeX, in its middle", oneLine, {typed, del, back},
                          At::MiddleOfText};
    const Document end{"one line of 331,777 bytes of LaTeX, at its end", oneLine, {typed}, At::End};
    std::printf("documents: %zu bytes in %d lines; %zu bytes in 4,000 lines; one line of %zu bytes\n",
                large.text.size(), int(std::count(latex.begin(), latex.end(), '\n')) + 1, lines.text.size(),
                oneLine.size());
    typeInto(form, bare, large, keys);
    typeInto(form, bare, lines, keys);
    typeInto(form, bare, middle, keys / 4);
    typeInto(form, bare, end, keys / 4);
    return 0;
}
