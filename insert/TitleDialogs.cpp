/*
 * Builds the title, date and page-style dialogs from their generated forms, each with its own help
 * context. The date dialog fills its format list from title::dateText for today's date. It
 * refreshes the list whenever the calendar selection changes. MakeDateText turns the chosen format
 * and date back into CP932 text.
 */
#include "insert/TitleDialogs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "core/insertion/FieldText.h"
#include "insert/TitleBuilder.h"
#include "platform/Cp932.h"

TFormTitle::TFormTitle(QWidget* owner) : TDialogForm(owner)
{
    ui.setupUi(this);
    HelpContext = 8010;
    WireButtons();
}

std::string TFormTitle::MemoText() const { return fieldtext::bytesOf(ui.Memo1); }

void TFormTitle::SetMemoText(const std::string& bytes)
{
    fieldtext::fill(ui.Memo1, bytes);
    // With the whole old title selected, typing replaces it at once.
    ui.Memo1->selectAll();
}

TFormDateInsert::TFormDateInsert(QWidget* owner) : TDialogForm(owner)
{
    ui.setupUi(this);
    HelpContext = 8030;
    WireButtons();
    // This runs before the signal is connected, so setting today's date does not trigger a second
    // fill.
    FormCreate(QDate::currentDate());
    connect(ui.MonthCalendar1, &QCalendarWidget::selectionChanged, this,
            [this] { FillFormats(ui.MonthCalendar1->selectedDate()); });
}

void TFormDateInsert::FormCreate(const QDate& today)
{
    ui.MonthCalendar1->setSelectedDate(today);
    FillFormats(today);
    ui.ComboBox1->setCurrentIndex(0);
}

void TFormDateInsert::FillFormats(const QDate& date)
{
    const int chosen = ui.ComboBox1->currentIndex();
    // Clearing resets the current index, so the choice is saved above and restored below. On the
    // first fill it is -1, which std::max turns into 0.
    ui.ComboBox1->clear();
    for (int format = 0; format < title::kDateFormatCount; ++format)
        ui.ComboBox1->addItem(cp932::decode(title::dateText(format, date.year(), date.month(), date.day())));
    ui.ComboBox1->setCurrentIndex(std::max(0, chosen));
}

void TFormDateInsert::FormShow() { ui.BitBtnOk->setFocus(); }

void TFormDateInsert::showEvent(QShowEvent* event)
{
    TDialogForm::showEvent(event);
    // Focus moves to OK only after the base class has handled the show.
    FormShow();
}

std::string TFormDateInsert::MakeDateText() const
{
    const QDate date = ui.MonthCalendar1->selectedDate();
    return title::dateText(ui.ComboBox1->currentIndex(), date.year(), date.month(), date.day());
}

TFormPageStyle::TFormPageStyle(QWidget* owner) : TDialogForm(owner)
{
    ui.setupUi(this);
    HelpContext = 8040;
    WireButtons();
}
