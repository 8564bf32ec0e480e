#include "personal/windows/personalinfogrid.h"

#include "app/uiservices.h"
#include "app/usersettings.h"
#include "personal/personalvalues.h"
#include "personal/userinforecord.h"
#include "personal/windows/frmUserInfo.h"
#include "page/browserpage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QString PersonalInfoGrid::HeaderText = QStringLiteral("クリック　→　クリップボード");

namespace {
const QString GridTip = QStringLiteral("Web上の入力個所をクリックしておくと、その場所に入力されます。");

void pasteAndTab(BrowserPage *page, const QString &text)
{
    page->pasteAndTab(text);
}

void runExec(QDialog &editor)
{
    editor.exec();
}
}

PersonalInfoGrid::PersonalInfoGrid(const QString &userInfoPath, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_path(userInfoPath), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("PersonalInfoGrid"));
    if (!m_hooks.paste)
        m_hooks.paste = pasteAndTab;
    if (!m_hooks.runModal)
        m_hooks.runModal = runExec;
    if (!m_hooks.beepSilenced)
        m_hooks.beepSilenced = [] { return UserSettings::current().flag(Settings::NoCopyBeep); };

    m_records = new QComboBox;
    m_records->setObjectName(QStringLiteral("cboSelUserInfo"));
    m_records->addItems({QStringLiteral("ユーザー１"), QStringLiteral("ユーザー２"), QStringLiteral("ユーザー３")});
    m_edit = new QPushButton(QStringLiteral("編集"));
    m_edit->setObjectName(QStringLiteral("cmdEditUserInfo"));

    m_grid = new QTableWidget(RowCount, 1);
    m_grid->setObjectName(QStringLiteral("msgUserInfo"));
    m_grid->setToolTip(GridTip);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Clicking a value must leave the keyboard focus in the page.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->viewport()->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(m_records, 1);
    top->addWidget(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connect(m_records, &QComboBox::currentIndexChanged, this, &PersonalInfoGrid::ShowPersonalGrid);
    connect(m_edit, &QPushButton::clicked, this, &PersonalInfoGrid::editRecords);
    ShowPersonalGrid();
}

QString PersonalInfoGrid::shownSection() const
{
    return UserInfoRecord::sectionName(qMax(0, m_records->currentIndex()));
}

void PersonalInfoGrid::ShowPersonalGrid()
{
    m_grid->clearContents();
    m_grid->setRowCount(RowCount);
    const QHash<QString, QString> values = ComposePersonalValues(shownSection(), m_path);
    QStringList texts{HeaderText};
    for (const QString &name : PersonalValueNames())
        texts.append(values.value(name));
    for (int row = 0; row < texts.size(); ++row) {
        auto *cell = new QTableWidgetItem(texts.at(row));
        cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (row == 0) {
            QFont bold = cell->font();
            bold.setBold(true);
            cell->setFont(bold);
            cell->setBackground(palette().button());
        }
        m_grid->setItem(row, 0, cell);
    }
}

bool PersonalInfoGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const int row = m_grid->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
        if (row >= 0)
            pasteCell(row);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PersonalInfoGrid::pasteCell(int row)
{
    const QTableWidgetItem *cell = m_grid->item(row, 0);
    const QString text = cell ? cell->text() : QString();
    // An empty cell has nothing to paste; the clipboard keeps what it holds.
    if (text.isEmpty())
        return;
    QPointer<PersonalInfoGrid> alive(this);
    BrowserPage *page = m_hooks.page ? m_hooks.page() : nullptr;
    if (page) {
        m_hooks.paste(page, text);
    } else {
        ui().clearClipboard();
        ui().setClipboardText(text);
    }
    // The waits of the paste run events; the grid may have gone meanwhile.
    if (!alive)
        return;
    if (!m_hooks.beepSilenced())
        ui().beep();
}

void PersonalInfoGrid::editRecords()
{
    {
        frmUserInfo editor(m_path, window());
        m_hooks.runModal(editor);
    }
    ShowPersonalGrid();
}
