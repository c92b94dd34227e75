// Colouring cost, paint included, against a bare QPlainTextEdit in the same
// run, on Japanese LaTeX as papers are written:
//   1. the first ColorizeAll over a fresh 512000-byte LaTeX text (no formats
//      in place yet) against loading that text into the bare editor;
//   2. ColorizeAll again over formats already in place, the same baseline;
//   3. ColorizeCurrentLine after a character typed in the middle of a
//      10000-line document against the bare keystroke itself.
#include "app/Form1.h"
#include "bench/Harness.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"

#include <QTextBlock>

namespace {

// Builds a text of `lines` lines by walking the CRLF-ended lines of a 200000-byte LaTeX document
// in order, joining them with CRLF.
std::string linesOf(int lines)
{
    const std::string block = bench::latexDocument(200000);
    std::string text;
    size_t pos = 0;
    for (int i = 0; i < lines; ++i) {
        size_t end = block.find("\r\n", pos);
        // Once no CRLF is left after `pos`, the walk starts again at the block's first line, so
        // any line count can be reached.
        if (end == std::string::npos) end = block.find("\r\n", pos = 0);
        text.append(block, pos, end - pos);
        // No break follows the last line, so 10000 lines carry 9999 CRLF pairs.
        if (i + 1 < lines) text += "\r\n";
        pos = end + 2;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    bench::prepareApplication();
    // Measured pairs for both ColorizeAll comparisons.
    const int pairs = 15;

    TForm1 form;
    form.resize(900, 700);
    form.show();
    form.StartingUp = false;
    // Colour settings are loaded and colour syntax turned on before any text goes in, so
    // ColorizeAll has formats to apply.
    form.LoadColorSettings();
    form.AutoColor = true;
    bench::settle();
    bench::BareWindow bare(form.RichEdit);
    bench::printSetting(form.RichEdit, bare.editor);

    const std::string doc = bench::latexDocument(512000);
    const QString docText = cp932::decode(doc);
    auto productWindow = [&] { return static_cast<QWidget*>(&form); };
    auto productViewport = [&] { return form.RichEdit->viewport(); };

    // The baseline is shared by the first two comparisons; its series is cleared before the second
    // so each keeps only its own runs.
    bench::Side load{"bare QPlainTextEdit load"};
    load.window = [&] { return static_cast<QWidget*>(&bare.window); };
    load.viewport = [&] { return bare.editor->viewport(); };
    load.prepare = [&] {
        bare.editor->clear();
        bench::activate(&bare.window, bare.editor);
    };
    load.step = [&] { bare.editor->setPlainText(docText); };

    {
        bench::Side first{"first ColorizeAll"};
        first.window = productWindow;
        first.viewport = productViewport;
        first.prepare = [&] {
            // Resetting the text in every prepare makes each measured step a first colouring,
            // never a recolouring.
            form.RichEdit->SetText(doc);  // a fresh text: nothing coloured yet
            bench::activate(&form, form.RichEdit);
        };
        first.step = [&] { form.ColorizeAll(); };
        bench::alternate(first, load, pairs, 2);
        bench::title("first ColorizeAll over a fresh 512000-byte text");
        bench::compare("first ColorizeAll / bare load", first, load, 1.0, "run");
    }
    {
        bench::Side again{"ColorizeAll, formats in place"};
        again.window = productWindow;
        again.viewport = productViewport;
        again.prepare = [&] { bench::activate(&form, form.RichEdit); };
        again.step = [&] { form.ColorizeAll(); };
        // Formats are put in place once, outside the alternation; each step then recolours text
        // that already carries them.
        form.RichEdit->SetText(doc);
        form.ColorizeAll();
        load.series = {};
        bench::alternate(again, load, pairs, 2);
        bench::title("ColorizeAll again over formats already in place (for comparison)");
        bench::compare("ColorizeAll again / bare load", again, load, 0, "run");
    }
    {
        const std::string lines = linesOf(10000);
        form.RichEdit->SetText(lines);
        form.ColorizeAll();
        bare.editor->setPlainText(cp932::decode(lines));
        const int middleLine = 5000;
        bench::Side current{"ColorizeCurrentLine"};
        current.window = productWindow;
        current.viewport = productViewport;
        current.prepare = [&] {
            bench::activate(&form, form.RichEdit);
            const int pos = form.RichEdit->LineIndex(middleLine) + form.RichEdit->LineLength(middleLine);
            form.RichEdit->SetSelStart(pos);
            // Each prepare adds one more "a" to that line. Restoring the saved mask afterwards
            // keeps the editor's change events on for what follows.
            const int mask = form.RichEdit->EventMask();
            form.RichEdit->SetEventMask(ENM_NONE);  // the character goes in without the change handler
            form.RichEdit->SetSelText("a");
            form.RichEdit->SetEventMask(mask);
        };
        // Only the recolouring of the caret line is timed here; the insertion itself happened in
        // prepare.
        current.step = [&] { form.ColorizeCurrentLine(); };
        bench::Side key{"bare keystroke"};
        key.window = load.window;
        key.viewport = load.viewport;
        key.prepare = [&] {
            bench::activate(&bare.window, bare.editor);
            QTextCursor c(bare.editor->document()->findBlockByNumber(middleLine));
            c.movePosition(QTextCursor::EndOfBlock);
            bare.editor->setTextCursor(c);
        };
        key.step = [&] { bench::keystroke(bare.editor); };
        bench::alternate(current, key, 100, 5);
        bench::title("ColorizeCurrentLine after a keystroke, line 5001 of 10000");
        bench::compare("ColorizeCurrentLine / bare keystroke", current, key, 0, "line");
        // The median of the product's timings is judged against a 1.0 ms bound.
        bench::verdict("ColorizeCurrentLine, paint included (ms)", bench::median(current.series.ms), "ms", 1.0);
    }
    return 0;
}
