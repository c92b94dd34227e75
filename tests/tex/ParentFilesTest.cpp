/*
 * Checks the table that maps each child document to its parent file, and the commands that fill
 * it. The first tests call the table functions directly on a fixed-size table built by tableOf.
 * The fixture tests go through the main form: they answer the registration dialog through the
 * scripted dialog hook, then read the form's HasParent, ParentFile, ParentExecute and ParentTable.
 * openDocument keeps the running form and resets only its parent fields, so the table filled for
 * one document carries over to the next document opened in the same test.
 */
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QRegularExpression>

#include "tests/app/AppFixture.h"
#include "tex/ParentFiles.h"
#include "tex/ParentFilesForm.h"

namespace {

// Fills records from the front in the given order; every later record stays default with an empty
// Parent, which the lookups treat as a free record ending the list.
parents::Table tableOf(std::initializer_list<ParentFileEntry> records)
{
    parents::Table t{};
    size_t i = 0;
    for (const ParentFileEntry& r : records) t[i++] = r;
    return t;
}

}  // namespace

TEST(ParentTable, RegistrationMovesGroupsAndShiftsNewChildrenIn)
{
    parents::Table t =
        tableOf({{"/d/a.tex", "/d/m.tex", true}, {"/d/x.tex", "/d/o.tex", false}, {"/d/b.tex", "/d/m.tex", false}});
    // Changing A's parent re-points B, which shared it; nothing moves.
    parents::registerParent(t, "/d/a.tex", "/d/n.tex", false);
    // A keeps its slot, and its Execute stays true although false was passed, so re-registering an
    // existing child does not overwrite its flag.
    EXPECT_EQ(t[0].Parent, "/d/n.tex");
    EXPECT_TRUE(t[0].Execute);
    EXPECT_EQ(t[1].Parent, "/d/o.tex");
    EXPECT_EQ(t[2].Child, "/d/b.tex");
    EXPECT_EQ(t[2].Parent, "/d/n.tex");
    // Slot 3 was free and stays free: a child already in the table adds no record.
    EXPECT_TRUE(t[3].Parent.isEmpty());

    // A path differing only in case is another document: it goes in front.
    parents::registerParent(t, "/d/A.tex", "/d/o.tex", true);
    EXPECT_EQ(t[0].Child, "/d/A.tex");
    EXPECT_TRUE(t[0].Execute);
    EXPECT_EQ(t[1].Child, "/d/a.tex");
    // Parents are listed once each, in table order: after the shift /d/o.tex is in slot 0, and
    // /d/n.tex, held by slots 1 and 3, appears only once.
    EXPECT_EQ(parents::knownParents(t), (QStringList{"/d/o.tex", "/d/n.tex"}));
}

TEST(ParentTable, FullTableDropsTheOldest)
{
    parents::Table t{};
    // All 128 slots are filled, so the next new child has no free record to go into.
    for (int i = 0; i < 128; ++i) t[size_t(i)] = {QString("/c/%1.tex").arg(i), "/m.tex", false};
    parents::registerParent(t, "/new.tex", "/p.tex", false);
    EXPECT_EQ(t[0].Child, "/new.tex");
    EXPECT_EQ(t[1].Child, "/c/0.tex");
    EXPECT_EQ(t[127].Child, "/c/126.tex");
    // The shift pushes the record from the last slot, /c/127.tex, out of the table, so it can no
    // longer be found.
    EXPECT_EQ(parents::findChild(t, "/c/127.tex"), -1);
}

TEST(ParentTable, LookupAndDamagedRecords)
{
    // The list ends at the first free record; later records are not offered.
    parents::Table t = tableOf({{"/a.tex", "/m.tex", true},
                                {"/b.tex", "/m.tex", false},
                                {"/lost.tex", "", true},
                                {"/c.tex", "/z.tex", false}});
    // Slot 2 has an empty parent, so the listing stops there and /z.tex in slot 3 is not offered,
    // even though that record is filled.
    EXPECT_EQ(parents::knownParents(t), QStringList{"/m.tex"});
    parents::DocumentParent a = parents::parentOf(t, "/a.tex");
    EXPECT_TRUE(a.HasParent);
    EXPECT_EQ(a.ParentFile, "/m.tex");
    EXPECT_TRUE(a.ParentExecute);
    EXPECT_FALSE(parents::parentOf(t, "/lost.tex").HasParent);
    EXPECT_FALSE(parents::parentOf(t, "/nothing.tex").HasParent);
    // An empty name is not found, even though the free records also have empty Child fields.
    EXPECT_EQ(parents::findChild(t, ""), -1);

    // A record without a parent gets one without touching the free records.
    parents::registerParent(t, "/lost.tex", "/q.tex", false);
    EXPECT_EQ(t[2].Parent, "/q.tex");
    EXPECT_TRUE(t[4].Parent.isEmpty());
    EXPECT_TRUE(t[127].Parent.isEmpty());

    // setExecute returns whether the child was found; an unknown child gives false.
    EXPECT_TRUE(parents::setExecute(t, "/b.tex", true));
    EXPECT_TRUE(t[1].Execute);
    EXPECT_FALSE(parents::setExecute(t, "/nothing.tex", true));
}

class ParentCommandTest : public apptest::AppTest {
protected:
    // The modified flag is cleared so that EditParentFile sees a saved document and does not ask
    // for a save first.
    TForm1& openDocument(const QString& name)
    {
        TForm1& f = form ? *form : start();
        f.FileName = document(name);
        f.HasFileName = true;
        f.HasParent = false;
        f.ParentExecute = false;
        f.RichEdit->SetModified(false);
        return f;
    }
    // Answers the registration dialog with a parent text, recording its list.
    void answerParent(const QString& text, QStringList* list = nullptr, int result = mrOk)
    {
        // Runs when the form opens its dialog. The combo box items are copied before
        // SetParentText, so a test sees which known parents were offered, and result becomes the
        // dialog's answer.
        script().onDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<TFormParent&>(d);
            if (list) {
                list->clear();
                for (int i = 0; i < dialog.ui.ComboParent->count(); ++i)
                    list->append(dialog.ui.ComboParent->itemText(i));
            }
            dialog.SetParentText(text);
            return result;
        });
    }
};

TEST_F(ParentCommandTest, RegistrationFillsTheTableAndTheNextList)
{
    TForm1& f = openDocument("a.tex");
    const QString master = document("main.tex");
    answerParent(master);
    EXPECT_TRUE(f.EditParentFile());
    EXPECT_TRUE(f.HasParent);
    EXPECT_EQ(f.ParentFile, master);
    EXPECT_EQ(f.ParentTable[0].Child, f.FileName);
    EXPECT_EQ(f.ParentTable[0].Parent, master);

    openDocument("b.tex");
    QStringList list;
    answerParent(master, &list);
    EXPECT_TRUE(f.EditParentFile());
    // The dialog for b.tex offers exactly one known parent, the one registered for a.tex.
    EXPECT_EQ(list, QStringList{master});
    // New children go in front, so slot 1 now holds a.tex's record, whose parent is also master.
    EXPECT_EQ(f.ParentTable[1].Parent, master);
}

TEST_F(ParentCommandTest, DialogRefusesMissingFilesAndStoresFullPaths)
{
    TForm1& f = openDocument("a.tex");
    const QString master = document("main.tex");
    const QString folder = QDir::currentPath();
    // Two errors are expected, one for the missing file and one for the folder; only the third
    // accept ends the dialog.
    script().expectMessage("指定されているファイルは存在しません。", "親ファイル指定", MB_OK | MB_ICONERROR, IDOK);
    script().expectMessage("指定されているファイルは存在しません。", "親ファイル指定", MB_OK | MB_ICONERROR, IDOK);
    script().onDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<TFormParent&>(d);
        dialog.SetParentText(master + ".missing");
        dialog.accept();
        // A refused accept leaves the dialog open, so its result is still 0.
        EXPECT_EQ(dialog.result(), 0);
        dialog.SetParentText(QFileInfo(master).absolutePath());  // a folder
        dialog.accept();
        // A name relative to the current folder.
        QDir::setCurrent(QFileInfo(master).absolutePath());
        dialog.SetParentText("main.tex");
        dialog.accept();
        return dialog.result();
    });
    EXPECT_TRUE(f.EditParentFile());
    QDir::setCurrent(folder);
    EXPECT_EQ(f.ParentFile, QFileInfo(master).absoluteFilePath());
}

TEST_F(ParentCommandTest, ToggleRegistersFirstAndCancelLeavesItOff)
{
    TForm1& f = openDocument("a.tex");
    // With no parent yet, the toggle opens the registration dialog first; cancelling it leaves
    // ParentExecute off and slot 0 empty.
    answerParent("", nullptr, mrCancel);
    f.MenuTexParentExeClick();
    EXPECT_FALSE(f.ParentExecute);
    EXPECT_FALSE(f.HasParent);
    EXPECT_TRUE(f.ParentTable[0].Child.isEmpty());

    const QString master = document("main.tex");
    answerParent(master);
    f.MenuTexParentExeClick();
    EXPECT_TRUE(f.ParentExecute);
    EXPECT_TRUE(f.ParentTable[0].Execute);
    // After the TeX process command runs, the menu check must still match ParentExecute.
    f.MenuTexProcessClick();
    EXPECT_TRUE(f.Item("MenuTexParentExe")->isChecked());

    f.MenuTexParentExeClick();  // has a parent now: no dialog
    EXPECT_FALSE(f.ParentExecute);
    EXPECT_FALSE(f.ParentTable[0].Execute);
}

TEST_F(ParentCommandTest, UnsavedDocumentRegistersNothing)
{
    TForm1& f = openDocument("a.tex");
    f.HasFileName = false;
    f.RichEdit->SetModified(true);
    // An empty file answer cancels the Save As request, so registration stops before any dialog
    // opens.
    script().onFile(ask::FileAnswer{});  // the save asks for a name and is cancelled
    EXPECT_FALSE(f.EditParentFile());
    EXPECT_TRUE(script().dialogs().empty());
    EXPECT_TRUE(f.ParentTable[0].Child.isEmpty());
}

TEST_F(ParentCommandTest, MenuItems)
{
    TForm1& f = start();
    ASSERT_NE(f.Item("MenuTexParent"), nullptr);
    EXPECT_TRUE(f.Item("MenuTexParentExe")->isCheckable());
    EXPECT_EQ(f.Item("MenuTeXSpell")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_TRUE(f.MenuTex->actions().contains(f.Item("MenuTeXSpell")));
    EXPECT_TRUE(f.MenuOption->actions().contains(f.Item("MenuOptionPreference")));
    EXPECT_NE(f.Item("ToolButtonSpell"), nullptr);
    EXPECT_FALSE(f.Item("MenuFileSpell")->isVisible());
    EXPECT_FALSE(f.Item("MenuFileSpell")->isEnabled());
    // The quit item stays last whatever was added to the File menu.
    EXPECT_EQ(f.MenuFile->actions().back(), f.MenuFileQuit);
}

// The dialog tells the user which commands process the parent: each name it
// gives in brackets is the caption of an item of the TeX menu (or the menu
// itself), and none is called a button.
TEST_F(ParentCommandTest, DialogNamesTheMenuItemsItTalksAbout)
{
    TForm1& f = openDocument("a.tex");
    QString text;
    script().onDialog([&](QDialog& d) {
        text = dynamic_cast<TFormParent&>(d).ui.Label1->text();
        return int(mrCancel);
    });
    EXPECT_FALSE(f.EditParentFile());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("ボタン"));
    // Accelerator suffixes such as (&T) are stripped so the captions match the plain names that
    // the dialog text puts in full-width brackets.
    QStringList captions{f.MenuTex->title().remove(QRegularExpression("\\(&.\\)"))};
    for (QAction* item : f.MenuTex->actions()) captions << item->text().remove(QRegularExpression("\\(&.\\)"));
    const QRegularExpression named("［([^］]+)］");
    int names = 0;
    // names counts every bracketed name, so the dialog text must name at least four menu captions.
    for (auto it = named.globalMatch(text); it.hasNext(); ++names) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(captions.contains(name)) << name.toStdString();
    }
    EXPECT_GE(names, 4);
}
