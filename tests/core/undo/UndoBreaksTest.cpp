// Line breaks of a document edited, undone, redone and saved in the main
// window: Undo and Redo give the lines they put back the breaks they had,
// whatever came between (a save included), and the bytes a save writes read
// back as the lines the screen shows.
#include <QTemporaryDir>

#include <QLineEdit>

#include "core/files/DocumentFile.h"
#include "core/search/SearchForms.h"
#include "forms/SearchToolForms.h"
#include "platform/Registry.h"
#include "tests/core/FormFixture.h"
#include "tests/core/files/FilesTestSupport.h"

namespace {

class UndoBreaks : public FormFixture {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        FormFixture::SetUp();
        TRegistry reg;
        reg.OpenKey(form->RegKey, true);
        reg.WriteBool("AutoIndent", false);
        reg.CloseKey();
    }
    void open(const std::string& bytes)
    {
        const QString path = dir.filePath("doc.tex");
        filestest::writeBytes(path, bytes);
        ASSERT_TRUE(form->LoadFile(path));
        ed->setFocus();
    }
    // Saves, and checks that the file reads back as the editor's lines.
    std::string save()
    {
        form->RichEdit->SetModified(true);
        form->MenuFileSaveClick();
        const std::string saved = filestest::readBytes(form->FileName);
        EXPECT_EQ(docfile::fromFileBytes(saved).text, text()) << "the file reads back as other lines";
        return saved;
    }
    void undoAll()
    {
        for (int guard = 0; form->UndoManager->CanUndo() && guard < 100; ++guard) form->MenuEditUndoClick();
    }
    void redoAll()
    {
        for (int guard = 0; form->UndoManager->CanRedo() && guard < 100; ++guard) form->MenuEditRedoClick();
    }
};

}  // namespace

TEST_F(UndoBreaks, ASaveReadsBackAsTheLinesOnTheScreen)
{
    // A new blank line after a line that ends in a lone CR, in a file of LF.
    open("a\rb\nc\n");
    key(Qt::Key_End);
    key(Qt::Key_Return);
    ASSERT_EQ(text(), "a\r\n\r\nb\r\nc\r\n");
    EXPECT_EQ(save(), "a\r\r\nb\nc\n");

    // A line emptied after one that ends in a lone CR.
    open("a\rb\n");
    key(Qt::Key_End);
    key(Qt::Key_Right);
    key(Qt::Key_End, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    ASSERT_EQ(text(), "a\r\n\r\n");
    save();
}

TEST_F(UndoBreaks, UndoAndRedoPutTheBreaksBack)
{
    // Two lines joined and one Undo: the first line's own lone CR.
    open("a\rbc\n");
    key(Qt::Key_End);
    key(Qt::Key_Delete);
    key(Qt::Key_Delete);
    ASSERT_EQ(text(), "ac\r\n");
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(text(), "a\r\nbc\r\n");
    EXPECT_EQ(save(), "a\rbc\n");

    // Undo to the start and Redo to the end give what the edit alone gave.
    open("zb\n\r\r");
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    type("\x87\x40\x8e\x9a");  // ①字
    const std::string edited = save();
    EXPECT_EQ(edited, "z\r\x87\x40\x8e\x9a" "b\n\r\r");
    undoAll();
    EXPECT_EQ(save(), "zb\n\r\r");
    redoAll();
    EXPECT_EQ(save(), edited);
}

TEST_F(UndoBreaks, ASaveBetweenLeavesUndoExact)
{
    open("\n");
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    ASSERT_EQ(text(), "");
    EXPECT_EQ(save(), "");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(save(), "\n");
    form->MenuEditRedoClick();
    EXPECT_EQ(save(), "");
    form->MenuEditUndoClick();
    EXPECT_EQ(save(), "\n");

    // A Replace All that parts lines, undone after a save.
    open("a x\rb x\nc\n");
    form->MenuSearchReplaceClick();
    FormReplace->ui.EditFind->setText("x");
    FormReplace->ui.EditReplace->setText("\n");
    script().expectMessage(QString::fromUtf8("2 個置換しました。"), QString::fromUtf8("置換"),
                           MB_OK | MB_ICONINFORMATION, IDOK);
    FormReplace->BtnReplaceAllClick();
    FormReplace->hide();
    const std::string replaced = save();
    form->MenuEditUndoClick();
    EXPECT_EQ(save(), "a x\rb x\nc\n");
    form->MenuEditRedoClick();
    EXPECT_EQ(save(), replaced);
}
