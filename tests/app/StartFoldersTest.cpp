// File dialogs that start from a stored folder open in one that exists, and
// never with the missing folder's name typed as the file name.
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include "assist/CmdAssistForms.h"
#include "assist/UserDefineDialog.h"
#include "core/colour/ColorSettings.h"
#include "tests/app/AppFixture.h"

namespace {

// Fixture for the start-folder cases: each case sets a stored folder on the window, fires a menu
// item, and a scripted file handler records the request the file dialog would have shown.
class StartFolders : public apptest::WindowTest {
protected:
    // Opens the dialog an item shows and acts on it there.
    template <class Dialog>
    void inDialog(const char* item, std::function<void(Dialog&)> act)
    {
        // The answer is queued before the item fires because the dialog opens and runs inside the
        // trigger; it runs the action on the dialog, then cancels it.
        answer<Dialog>(mrCancel, std::move(act));
        trigger(item);
    }
};

TEST_F(StartFolders, ADialogFromAFolderThatIsGoneOpensTheNearestOneThatIsThere)
{
    // Cleaned so that it compares equal to the directory text the request reports.
    const QString here = QDir::cleanPath(folder());
    // Two levels that do not exist, so the nearest existing folder is the test folder itself.
    const QString gone = here + "/gone/deeper";
    struct Case {
        const char* what;
        std::function<void()> open;
        QString folder, name;
    };
    const Case cases[] = {
        {"save as, untitled",
         [&] {
             form->CurrentDir = gone;
             trigger("MenuFileSaveAs");
         },
         here, ""},
        {"save as, a document whose folder is gone",
         [&] {
             // Both the stored folder and the document's own folder are missing; only the bare
             // name "paper.tex" may reach the file-name box.
             form->CurrentDir = here + "/gone";
             form->FileName = here + "/gone/paper.tex";
             form->HasFileName = true;
             trigger("MenuFileSaveAs");
         },
         here, "paper.tex"},
        {"open",
         [&] {
             form->CurrentDir = gone;
             trigger("MenuFileOpen");
         },
         here, ""},
        {"a folder gone from the root up",
         [&] {
             // Nothing below the root exists here, so the fallback is the home folder.
             form->CurrentDir = "/no-such-folder-of-quillmark/x";
             trigger("MenuFileOpen");
         },
         QDir::homePath(), ""},
        {"colour file save",
         [&] {
             // The option dialogs' export and load requests start from the program folder, which
             // is pointed at the test folder.
             form->ProgramDir = here;
             inDialog<TFormColorStruct>("MenuOptionColorStruct", [](TFormColorStruct& d) { d.BtnExportClick(); });
         },
         here, ""},
        {"definition file save",
         [&] {
             form->ProgramDir = here;
             inDialog<TFormUserDefine>("MenuUserDefine", [](TFormUserDefine& d) { d.sbUserDefExportClick(); });
         },
         here, "*.qmd"},
        {"command list save",
         [&] {
             form->ProgramDir = here;
             inDialog<TFormCmdAssistSetting>("MenuOptionCmdAssistSet",
                                             [](TFormCmdAssistSetting& d) { d.BtnSaveClick(); });
         },
         here, ""},
        {"command list load",
         [&] {
             form->ProgramDir = here;
             inDialog<TFormCmdAssistSetting>("MenuOptionCmdAssistSet",
                                             [](TFormCmdAssistSetting& d) { d.BtnLoadClick(); });
         },
         here, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ask::FileRequest seen;
        // Replaced for each case so that seen holds only the request made by that case.
        script().onFile([&](const ask::FileRequest& r) {
            seen = r;
            return ask::FileAnswer{};
        });
        // Clearing the modified flag keeps a save question from coming before the file request.
        form->RichEdit->SetModified(false);
        c.open();
        EXPECT_EQ(seen.directory.toStdString(), c.folder.toStdString());
        EXPECT_EQ(seen.fileName.toStdString(), c.name.toStdString());
        // Every answer a case queued, including a dialog's cancel, must have been used.
        EXPECT_EQ(script().pending(), 0);
    }
    // Opening a dialog on a missing folder must not create it.
    EXPECT_FALSE(QFileInfo::exists(here + "/gone"));
}

}  // namespace
