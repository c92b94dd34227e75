// Every file the editor reads whole: a named pipe is refused without being
// opened (opening one waits for a writer), and so is a device.
#include <QFile>

#include <stdexcept>

#include "assist/CmdAssistForms.h"
#include "assist/CommandList.h"
#include "assist/UserDefineDialog.h"
#include "core/colour/ColorSettings.h"
#include "core/colour/ColorFile.h"
#include "tests/app/AppFixture.h"
#include "tests/support/WatchedPipe.h"
#include "tex/SpellWords.h"

using namespace apptest;

namespace {
class BoundedReadsTest : public AppTest {};
}  // namespace

TEST_F(BoundedReadsTest, APipeIsNeverOpenedWhateverTheEditorReads)
{
    testsupport::WatchedPipe pipe(tempPath("paper.log"));
    ASSERT_TRUE(pipe.made());
    const QString named = tempPath("paper.log");
    TForm1& f = start();

    script().answerNextMessage(IDOK);
    EXPECT_FALSE(f.LoadFile(named));
    EXPECT_THROW(cmdassist::qma::load(named), std::runtime_error);
    std::string bytes;
    EXPECT_EQ(colorfile::loadFileBytes(named, bytes).status, colorfile::ReadStatus::Unreadable);
    spell::WordList words;
    EXPECT_FALSE(words.load(named));

    f.FileName = tempPath("paper.tex");
    f.HasFileName = true;
    script().answerNextMessage(IDOK);
    f.Item("MenuTexLog")->trigger();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_TRUE(messages()[1].text.contains(QString::fromUtf8("名前付きパイプ（FIFO）です")))
        << messages()[1].text.toStdString();

    EXPECT_FALSE(pipe.wasOpened());
    EXPECT_TRUE(pipe.inPlace());
}

// A pipe or a device chosen where a file is read whole is named for what it
// is, whichever command chose it: the document's open and the loads of the
// colour, command-assist and definition files.
TEST_F(BoundedReadsTest, WhatIsNoFileIsNamedForWhatItIs)
{
    testsupport::WatchedPipe pipe(tempPath("pipe.qmc"));
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(QFile::link("/dev/null", tempPath("device.qmc")));
    const std::pair<QString, QString> cases[] = {
        {tempPath("pipe.qmc"), QString::fromUtf8("普通のファイルではなく、名前付きパイプ（FIFO）です。")},
        {tempPath("device.qmc"), QString::fromUtf8("普通のファイルではなく、デバイスです。")},
    };
    TForm1& f = start();
    script().allowUnscripted();
    const auto lastMessage = [&] { return messages().empty() ? QString() : messages().back().text; };
    // Each settings dialog's load button, answered with the case's file.
    const std::pair<const char*, std::function<void(QDialog&)>> loaders[] = {
        {"MenuOptionColorStruct", [](QDialog& d) { dynamic_cast<TFormColorStruct&>(d).BtnImportClick(); }},
        {"MenuOptionCmdAssistSet", [](QDialog& d) { dynamic_cast<TFormCmdAssistSetting&>(d).BtnLoad->click(); }},
        {"MenuUserDefine", [](QDialog& d) { dynamic_cast<TFormUserDefine&>(d).sbUserDefImportClick(); }},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(f.LoadFile(path));
        EXPECT_TRUE(lastMessage().endsWith(reason)) << lastMessage().toStdString();

        for (const auto& [item, load] : loaders) {
            SCOPED_TRACE(item);
            script().onDialog([&](QDialog& d) {
                script().onFile(ask::FileAnswer{true, path, 2});
                load(d);
                return int(mrCancel);
            });
            f.Item(item)->trigger();
            EXPECT_TRUE(lastMessage().endsWith(reason)) << lastMessage().toStdString();
        }
    }
    EXPECT_FALSE(pipe.wasOpened());
}
