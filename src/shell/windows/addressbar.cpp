#include "shell/windows/addressbar.h"

#include "shell/addressentry.h"
#include "app/windows/historylist.h"
#include "shell/windows/navigationcommands.h"

#include <QKeyEvent>
#include <QTimer>

AddressBar::AddressBar(NavigationCommands &commands, const QString &historyPath, QWidget *parent)
    : QComboBox(parent), m_commands(commands), m_historyPath(historyPath)
{
    setObjectName(QStringLiteral("cboUrlHistory"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumContentsLength(16);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon); // long addresses never widen it
    setToolTip(tr("先頭に go と入力しキーワードを入力すると、Googleで検索します。 ya ならYahoo　[例]　goパソコン"));
    // The combo box also reports an entry as activated when the focus leaves with its text,
    // on the wheel and on the arrow keys; only a choice made in the open list counts.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_choosingFromList)
            OpenHistoryEntry(itemText(index));
    });
}

void AddressBar::LoadHistory()
{
    LoadHistoryList(this, m_historyPath);
}

void AddressBar::OpenAddressBarEntry()
{
    const AddressEntry entry = AddressEntry::parse(currentText());
    switch (entry.kind) {
    case AddressEntry::Kind::Empty:
        return;
    case AddressEntry::Kind::GoogleSearch:
    case AddressEntry::Kind::YahooSearch: {
        const SearchForm form = entry.kind == AddressEntry::Kind::GoogleSearch ? SearchForm::google()
                                                                             : SearchForm::yahoo();
        m_commands.SubmitSearch(form.form, form.field, entry.text);
        break;
    }
    case AddressEntry::Kind::Address:
        AddHistoryEntry(this, m_historyPath, entry.text);
        m_commands.OpenInCurrentWindow(entry.text);
        break;
    }
    m_commands.FocusCurrentWindow();
}

void AddressBar::OpenHistoryEntry(const QString &address)
{
    AddHistoryEntry(this, m_historyPath, address);
    m_commands.OpenInCurrentWindow(address);
    m_commands.FocusCurrentWindow();
}

void AddressBar::SizeHistoryDropDown()
{
    ::SizeHistoryDropDown(this);
}

void AddressBar::keyPressEvent(QKeyEvent *event)
{
    // Enter is ours alone: the combo box would also report a matching item as chosen.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OpenAddressBarEntry();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void AddressBar::showPopup()
{
    m_choosingFromList = true;
    QComboBox::showPopup();
}

void AddressBar::hidePopup()
{
    QComboBox::hidePopup();
    // A choice is reported right after the list closes, in the same event.
    QTimer::singleShot(0, this, [this] { m_choosingFromList = false; });
}

void AddressBar::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    SizeHistoryDropDown();
}
