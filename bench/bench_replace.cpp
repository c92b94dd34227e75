// Replace All of 10,000 hits through the replace dialog's command, paint
// included, against a bare QPlainTextEdit replacing the same hits through
// QTextDocument::find in one edit block; then one Undo of it, against the
// bare editor's undo of its edit block.  Three documents: hits in a
// 510000-byte text, the same hits replaced by a text holding a line break
// (typed into the dialog as a lone LF, put in as CR LF), and hits right
// behind a stray lead byte that the replacement would complete (each
// becomes "?").  Each case also checks the text after the replacement, that
// one Undo takes the whole Replace All back and one Redo puts it back.
#include "app/Form1.h"
#include "bench/Harness.h"
#include "core/search/SearchForms.h"
#include "core/undo/MultiUndo.h"
#include "forms/SearchToolForms.h"
#include "platform/Cp932.h"
#include "platform/RichEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTextDocument>

namespace {

struct Case {
    const char* title;
    std::string text;      // the document, CP932
    QString find, replacement;  // as typed into the dialog
    std::string expected;  // the document after Replace All
};

// Bytes with every occurrence of `from` made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// How many timed pairs a case runs; QUILL_BENCH_PAIRS lowers it for a road
// that is slow.
int pairs()
{
    const int asked = qEnvironmentVariableIntValue("QUILL_BENCH_PAIRS");
    return asked > 0 ? asked : 15;
}

bool run(TForm1& form, bench::BareWindow& bare, const Case& c)
{
    const QString decoded = cp932::decode(c.text);
    const QString bareFind = cp932::decode(cp932::encodeIncoming(c.find));
    QString bareReplacement = c.replacement;
    bareReplacement.replace(QLatin1String("\n"), QString(QChar::ParagraphSeparator));
    auto prepareProduct = [&] {
        form.RichEdit->SetText(c.text);
        form.RichEdit->SetSelStart(0);
        if (form.UndoManager) form.UndoManager->Reset();
        FormReplace->ui.EditFind->setText(c.find);
        FormReplace->ui.EditReplace->setText(c.replacement);
        bench::activate(&form, form.RichEdit);
    };
    auto bareReplaceAll = [&] {
        QTextDocument* doc = bare.editor->document();
        QTextCursor edit(doc);
        edit.beginEditBlock();
        for (QTextCursor hit = doc->find(bareFind); !hit.isNull(); hit = doc->find(bareFind, hit))
            hit.insertText(bareReplacement);
        edit.endEditBlock();
    };
    auto prepareBare = [&] {
        bare.editor->setPlainText(decoded);
        bare.editor->document()->setUndoRedoEnabled(true);
        bench::activate(&bare.window, bare.editor);
    };

    bool right = true;
    bench::Side product{"ReplaceText(all)"};
    product.window = [&] { return static_cast<QWidget*>(&form); };
    product.viewport = [&] { return form.RichEdit->viewport(); };
    product.prepare = prepareProduct;
    product.step = [&] { form.ReplaceText(true); };
    product.after = [&] { right = right && form.RichEdit->Text() == c.expected; };

    bench::Side plain{"bare find and insertText"};
    plain.window = [&] { return static_cast<QWidget*>(&bare.window); };
    plain.viewport = [&] { return bare.editor->viewport(); };
    plain.prepare = prepareBare;
    plain.step = bareReplaceAll;
    bench::alternate(product, plain, pairs(), 2);

    bench::title(c.title);
    std::printf("  text after the replacement: %s\n", right ? "right" : "WRONG");
    bench::compare("Replace All / bare find-and-insert", product, plain, 0, "run");
    bench::verdict("Replace All (ms)", bench::median(product.series.ms), "ms", 100);

    // One Undo of the whole Replace All, against the bare editor's undo of
    // its one edit block.
    bool undone = true;
    bench::Side undo{"Undo of the Replace All"};
    undo.window = product.window;
    undo.viewport = product.viewport;
    undo.prepare = [&] {
        prepareProduct();
        form.ReplaceText(true);
    };
    undo.step = [&] { form.MenuEditUndoClick(); };
    undo.after = [&] { undone = undone && form.RichEdit->Text() == c.text; };
    bench::Side bareUndo{"bare undo of the edit block"};
    bareUndo.window = plain.window;
    bareUndo.viewport = plain.viewport;
    bareUndo.prepare = [&] {
        prepareBare();
        bareReplaceAll();
    };
    bareUndo.step = [&] { bare.editor->document()->undo(); };
    bench::alternate(undo, bareUndo, pairs(), 2);
    std::printf("  text after the Undo: %s\n", undone ? "right" : "WRONG");
    bench::compare("Undo / bare undo", undo, bareUndo, 0, "run");
    bench::verdict("Undo of the Replace All (ms)", bench::median(undo.series.ms), "ms", 100);

    // The whole Replace All is one step of the history.
    prepareProduct();
    form.ReplaceText(true);
    form.MenuEditUndoClick();
    const bool once = form.RichEdit->Text() == c.text;
    form.MenuEditRedoClick();
    const bool redone = once && form.RichEdit->Text() == c.expected;
    std::printf("  one Undo takes back all the replacements, one Redo puts them back: %s\n", redone ? "yes" : "NO");
    return right && undone && redone;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    bench::prepareApplication();

    // 10,000 lines of 51 bytes, each with one hit.
    std::string line = "\x95\x5c\x8e\xa6 find hit here and then some words";
    line.append(49 - line.size(), '.');
    line += "\r\n";
    std::string text;
    for (int i = 0; i < 10000; ++i) text += line;
    // 10,000 lines each holding a stray lead byte before a blank.
    std::string strays;
    for (int i = 0; i < 10000; ++i) strays += "\x81 x,\r\n";

    const Case cases[] = {
        {"Replace All of 10,000 hits in 510000 bytes", text, "hit", "HT", replaced(text, "hit", "HT")},
        {"Replace All of 10,000 hits by a text holding a line break", text, "hit", "\nT",
         replaced(text, "hit", "\r\nT")},
        {"Replace All of 10,000 hits behind a stray lead byte (each becomes \"?\")", strays, " ",
         QString::fromUtf8("表"), replaced(strays, "\x81 ", "?\x95\x5c")},
    };

    TForm1 form;
    form.resize(900, 700);
    form.show();
    form.StartingUp = false;
    form.MenuSearchReplaceClick();
    FormReplace->ui.cbMatchCase->setChecked(true);
    FormReplace->hide();
    bench::settle();
    bench::BareWindow bare(form.RichEdit);
    bench::printSetting(form.RichEdit, bare.editor);

    bool all = true;
    for (const Case& c : cases) all = run(form, bare, c) && all;
    return all ? 0 : 1;
}
