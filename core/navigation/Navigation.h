#pragma once
// The heading list, the label list (resident, modeless, above the main
// window) and the go-to-line dialog.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "core/navigation/NavigationScan.h"

// The widgets of each dialog, laid out in forms/.
struct FormSearchListUi;
struct FormLineJumpUi;

class Session;

// The frame both lists share: scanning when shown, a double-click jumps.
class TSearchListForm : public QDialog {
    Q_OBJECT
public:
    TSearchListForm(Session* owner, const QString& caption, const QString& hint, int helpContext);
    ~TSearchListForm() override;

private:
    std::unique_ptr<FormSearchListUi> layout_;

public:
    FormSearchListUi& ui;
    int HelpContext;
    // The entries of the last scan, in list order.
    const std::vector<navigation::NavEntry>& Entries() const { return entries_; }
    // Shows the form, scanning afresh; one already shown is only raised.
    void ShowForm();
    void FormShow();
    void FormClose();
    void ListBoxDblClick();

protected:
    // The entries of the text; complete says whether the list holds them all.
    virtual std::vector<navigation::NavEntry> Scan(const std::string& text, bool& complete) const = 0;
    void closeEvent(QCloseEvent* event) override;

    Session* owner_;
    std::vector<navigation::NavEntry> entries_;
};

class TFormMidasiSearch : public TSearchListForm {
    Q_OBJECT
public:
    explicit TFormMidasiSearch(Session* owner);
    ~TFormMidasiSearch() override;

protected:
    std::vector<navigation::NavEntry> Scan(const std::string& text, bool& complete) const override;
};

class TFormLabelSearch : public TSearchListForm {
    Q_OBJECT
public:
    explicit TFormLabelSearch(Session* owner);
    ~TFormLabelSearch() override;

protected:
    std::vector<navigation::NavEntry> Scan(const std::string& text, bool& complete) const override;
};

namespace navigation {
// The line the text of the go-to-line box names, read as the user typed it:
// half- or full-width digits, blanks around them ignored.  None when it is
// no number or lies outside 1..lineCount, however many digits it has.
std::optional<int> typedLine(const QString& text, int lineCount);
}  // namespace navigation

class TFormLineJump : public QDialog {
    Q_OBJECT
public:
    explicit TFormLineJump(QWidget* owner);
    ~TFormLineJump() override;

private:
    std::unique_ptr<FormLineJumpUi> layout_;
    int lineCount_ = 1;

public:
    FormLineJumpUi& ui;
    int HelpContext = 3050;
    // The document's lines, which bound the number, and the line shown first.
    void SetLines(int lineCount, int line);
    // The line to go to: the typed one when it is in range, else the last
    // one the arrows or the document set.
    int Line() const;
    // OK: a number outside the document is refused with a message, and the
    // dialog stays open with the number selected.
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TFormMidasiSearch* FormMidasiSearch;
extern TFormLabelSearch* FormLabelSearch;
