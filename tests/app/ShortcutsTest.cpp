// Every key of the main window belongs to one enabled action: Qt fires
// neither of two live actions that share a key in one context, so a clash
// silently kills both commands.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

#include "tests/app/AppFixture.h"
#include "platform/RichEdit.h"

using namespace apptest;

namespace {

// Whether Qt would offer the action's window shortcut in this window: it is
// shown by a widget of the window, or sits in a menu that is itself reachable
// from one (a pop-up that hangs nowhere never fires its keys).
bool reachesWindow(QAction* action, QWidget* window, QSet<QAction*>& seen)
{
    if (seen.contains(action)) return false;
    seen.insert(action);
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) continue;
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            if (reachesWindow(menu->menuAction(), window, seen)) return true;
            continue;
        }
        if (widget->window() == window) return true;
    }
    return false;
}

// Every action the window can reach: menu bar and its sub-menus, tool bars
// and their drop-downs, actions added to any widget of the window, and the
// pop-up menus it owns.
QList<QAction*> allActions(QWidget* window)
{
    QList<QAction*> found;
    QSet<QAction*> known;
    std::function<void(QAction*)> visit = [&](QAction* a) {
        if (!a || known.contains(a)) return;
        known.insert(a);
        found << a;
        if (QMenu* sub = a->menu())
            for (QAction* child : sub->actions()) visit(child);
    };
    for (QAction* a : window->actions()) visit(a);
    for (QWidget* w : window->findChildren<QWidget*>())
        for (QAction* a : w->actions()) visit(a);
    for (QAction* a : window->findChildren<QAction*>()) visit(a);
    return found;
}

QString describe(QAction* a) { return (a->objectName().isEmpty() ? a->text() : a->objectName()); }

class ShortcutsTest : public AppTest {};

}  // namespace

TEST_F(ShortcutsTest, NoTwoEnabledActionsShareAKeyInOneContext)
{
    TForm1& f = start();
    f.show();
    QCoreApplication::processEvents();

    // context -> key -> actions; widget-bound keys are told apart by widget.
    std::map<QString, std::map<QString, QStringList>> keys;
    int withKeys = 0;
    for (QAction* a : allActions(&f)) {
        if (!a->isEnabled() || a->shortcuts().isEmpty()) continue;
        QString context;
        switch (a->shortcutContext()) {
            case Qt::ApplicationShortcut:
            case Qt::WindowShortcut: {
                QSet<QAction*> seen;
                if (!reachesWindow(a, &f, seen)) continue;
                context = "window";
                break;
            }
            default:
                for (QObject* o : a->associatedObjects())
                    context += QString::number(reinterpret_cast<quintptr>(o), 16) + ";";
                break;
        }
        ++withKeys;
        for (const QKeySequence& key : a->shortcuts())
            keys[context][key.toString(QKeySequence::PortableText)] << describe(a);
    }
    EXPECT_GT(withKeys, 10) << "the walk found too few keyed actions to mean anything";

    for (const auto& [context, byKey] : keys)
        for (const auto& [key, names] : byKey)
            EXPECT_EQ(names.size(), 1) << key.toStdString() << " is shared by " << names.join(", ").toStdString();
}

TEST_F(ShortcutsTest, CtrlPReachesTheBreakItemAndPrintHasNoKey)
{
    TForm1& f = start();
    f.show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Item("MenuFilePrint")->shortcut().isEmpty());

    int fired = 0;
    QAction* danraku = f.Item("MenuInsertDanraku");
    ASSERT_NE(danraku, nullptr);
    QObject::connect(danraku, &QAction::triggered, [&] { ++fired; });
    // The handler opens a dialog; the script cancels it.
    script().onDialog([](QDialog&) { return QDialog::Rejected; });
    QTest::keyClick(f.RichEdit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

namespace {

// The letter Alt reaches a caption by: "(&H)" gives H; "&&" is an ampersand.
QString letterOf(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString(QKeySequence::PortableText).section('+', -1).toUpper();
}

// Each caption's letter once among those shown together; the clashes and
// the captions without a letter where one is wanted.
struct LetterCheck {
    QStringList problems;
    void check(const QString& where, const std::vector<QString>& captions, bool everyOneNeedsALetter)
    {
        std::map<QString, QStringList> byLetter;
        // A letter shown in brackets that Alt does not reach: "(S)" without "&".
        static const QRegularExpression shown("[(（][A-Za-z0-9][)）]");
        for (const QString& caption : captions) {
            const QString letter = letterOf(caption);
            if (letter.isEmpty() && shown.match(caption).hasMatch()) {
                problems << where + ": " + caption + " shows a letter Alt does not reach";
                continue;
            }
            if (letter.isEmpty()) {
                if (everyOneNeedsALetter) problems << where + ": " + caption + " has no letter";
                continue;
            }
            byLetter[letter] << caption;
        }
        for (const auto& [letter, shared] : byLetter)
            if (shared.size() > 1) problems << where + ": " + letter + " is shared by " + shared.join(" / ");
    }
};

// Pop-ups that list a table's symbols, and the 48 user commands: more
// entries than there are letters, picked with the mouse.  Their first
// item repeats the last entry and so its caption.
bool listsEntries(const QMenu* menu)
{
    static const QStringList lists = {
        "PopupMenuUser",         "PopupMenuTokusyu",      "PMMenuAccent",          "PopupMenuSmallGreek",
        "PopupMenuLargeGreek",   "PopupMenuMathFunction", "PopupMenuMathKigou",    "PopupMenuMathEnzansi",
        "PopupMenuMathKankeisi", "PopupMenuMathArrow",    "PopupMenuMathOmission", "PopupMenuMathInt",
        "PopupMenuMathSmallAccent", "PopupMenuMathBigAccent",
    };
    return lists.contains(menu->objectName());
}
bool isEntryOrRepeat(const QAction* a)
{
    static const QRegularExpression slot("^P?MenuUser\\d+$");
    return slot.match(a->objectName()).hasMatch() || a->objectName().endsWith("Prev");
}

void checkMenu(LetterCheck& letters, QMenu* menu, const QString& path, QSet<QMenu*>& seen)
{
    if (!menu || seen.contains(menu) || listsEntries(menu)) return;
    seen.insert(menu);
    std::vector<QString> captions;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || isEntryOrRepeat(a)) continue;
        captions.push_back(a->text());
        if (a->menu()) checkMenu(letters, a->menu(), path + " > " + a->text(), seen);
    }
    letters.check(path, captions, true);
}

// The captions Alt reaches in a dialog as it stands: buttons, labels (which
// hand their letter to a field), group titles and tab titles, of the widgets
// shown.
std::vector<QString> dialogCaptions(QDialog& d)
{
    std::vector<QString> captions;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&d) || w->window() != &d) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) captions.push_back(b->text());
        if (auto* l = qobject_cast<QLabel*>(w); l && l->textFormat() != Qt::RichText) captions.push_back(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) captions.push_back(g->title());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) captions.push_back(t->tabText(i));
    }
    return captions;
}

class Letters : public WindowTest {};

}  // namespace

TEST_F(Letters, EveryMenuItemAndDialogControlHasALetterOfItsOwn)
{
    LetterCheck letters;
    QSet<QMenu*> seen;
    std::vector<QString> bar;
    for (QAction* a : form->menuBar()->actions()) {
        bar.push_back(a->text());
        checkMenu(letters, a->menu(), a->text(), seen);
    }
    letters.check("menu bar", bar, true);
    // The pop-ups of the editor and the tool buttons.
    for (QMenu* popup : form->findChildren<QMenu*>())
        if (popup->objectName().startsWith("Popup") || popup->objectName().startsWith("PM"))
            checkMenu(letters, popup, popup->objectName(), seen);
    EXPECT_GT(seen.size(), 25) << "the walk found too few menus";

    // Every dialog a command opens, on each of its pages, and the dialogs
    // these open in turn from the button named here.
    const std::map<QString, QString> opensAnother = {
        {"初期設定", "BitBtn4"},          {"パッケージ使用", "BitBtn4"}, {"カラー構文設定", "BtnAdd"},
        {"上添え字", "BitBtn4"},          {"下添え字", "BitBtn4"},       {"上･下添え一括挿入", "BitBtnUp"},
        {"コマンド入力支援設定", "BtnAdd"},
    };
    std::set<QString> dialogs;
    std::function<void(QDialog&)> look = [&](QDialog& d) {
        QTabWidget* tabs = d.findChild<QTabWidget*>();
        for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
            if (tabs) tabs->setCurrentIndex(page);
            const QString where = d.windowTitle() + (tabs ? " / " + tabs->tabText(page) : QString());
            letters.check(where, dialogCaptions(d), false);
        }
        dialogs.insert(d.windowTitle());
        const auto nested = opensAnother.find(d.windowTitle());
        if (nested != opensAnother.end() && !dialogs.count(d.windowTitle() + " >"))
            if (auto* button = d.findChild<QAbstractButton*>(nested->second)) {
                dialogs.insert(d.windowTitle() + " >");
                button->click();
            }
    };
    runEveryCommand(look);
    for (const char* nested : {"自動初期設定", "カラー構文命令指定", "数式上添え設定変更"})
        EXPECT_TRUE(dialogs.count(QString::fromUtf8(nested))) << nested;
    EXPECT_GT(dialogs.size(), 50u) << "the walk reached too few dialogs";
    std::sort(letters.problems.begin(), letters.problems.end());
    letters.problems.removeDuplicates();
    for (const QString& problem : letters.problems) ADD_FAILURE() << problem.toStdString();
}
