#include "siteinfo/windows/siteinfopanel.h"

#include "app/usersettings.h"
#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/windows/twips.h"
#include "page/browserpage.h"
#include "siteinfo/loginformanalysis.h"
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/frmEncryption.h"
#include "store/sitestore.h"
#include "tree/nodekey.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int AutoInputDelayMs = 1000;
const QString CrLf = QStringLiteral("\r\n");

QString copyTooltip()
{
    return QStringLiteral("クリック後は右クリック→貼り付け");
}

QString noUrlMessage()
{
    return QStringLiteral("URLが登録されていません。");
}

QString noUrlTitle()
{
    return QStringLiteral("URL未登録");
}

QString controlArrayName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace

SiteInfoPanel::SiteInfoPanel(Mode mode, SiteBookHost &host, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_host(host)
{
    setObjectName(QStringLiteral("SiteInfoPanel"));
    createControls();
    layOutControls();
    clearBoxes();
    if (m_mode == Mode::Main) {
        // Every box but the memo waits locked until a site is shown.
        lockBox(m_txtURL, true);
        lockBox(m_txtSiteName, true);
        for (QLineEdit *box : m_txtLoginData)
            lockBox(box, true);
    }
}

SiteInfoPanel::~SiteInfoPanel()
{
    // The boxes go after this object; their last focus events must not reach it.
    for (QWidget *box : findChildren<QWidget *>())
        box->removeEventFilter(this);
}

QPushButton *SiteInfoPanel::makeCopyButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(copyTooltip());
    return button;
}

void SiteInfoPanel::createControls()
{
    m_lblSiteID = new QLabel(this);
    m_lblSiteID->setTextFormat(Qt::PlainText);
    m_lblSiteID->setObjectName(QStringLiteral("lblSiteID"));
    m_lblSiteID->hide();
    m_lblAutoInput = new QLabel(this);
    // The pattern holds input names a page chose.
    m_lblAutoInput->setTextFormat(Qt::PlainText);
    m_lblAutoInput->setObjectName(QStringLiteral("lblAutoInput"));
    m_lblAutoInput->hide();

    m_txtURL = new QLineEdit(this);
    m_txtURL->setObjectName(QStringLiteral("txtURL"));
    m_txtSiteName = new QLineEdit(this);
    m_txtSiteName->setObjectName(QStringLiteral("txtSiteName"));
    m_cmdURL = makeCopyButton(QStringLiteral("cmdURL"), QStringLiteral("URL"));
    m_cmdSiteName = makeCopyButton(QStringLiteral("cmdSiteName"), QStringLiteral("サイト名"));
    connect(m_cmdURL, &QPushButton::clicked, this, [this] { copyBox(m_txtURL); });
    connect(m_cmdSiteName, &QPushButton::clicked, this, [this] { copyBox(m_txtSiteName); });

    const QStringList captions = {
        QStringLiteral("ID"),
        m_mode == Mode::Main ? QStringLiteral("パスワード") : QStringLiteral("Pass"),
        QStringLiteral("E-Mail"), QStringLiteral("予備１"), QStringLiteral("予備２"), QStringLiteral("予備３"),
    };
    for (int i = 0; i < LoginFieldCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(controlArrayName(QStringLiteral("txtLoginData"), i));
        // Masked values show as "*".
        box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        m_txtLoginData.append(box);
        QPushButton *button = makeCopyButton(controlArrayName(QStringLiteral("cmdLoginData"), i), captions[i]);
        connect(button, &QPushButton::clicked, this, [this, i] { copyLoginData(i); });
        m_cmdLoginData.append(button);
    }

    m_txtMemo = new QPlainTextEdit(this);
    m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
    m_txtMemo->setToolTip(QStringLiteral("このサイトに関するメモ欄"));
    m_txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMemo->setTabChangesFocus(true);

    for (QWidget *box : QList<QWidget *>{m_txtURL, m_txtSiteName, m_txtMemo})
        box->installEventFilter(this);
    for (QLineEdit *box : m_txtLoginData)
        box->installEventFilter(this);

    m_cmdGetAutoSet = new QPushButton(QStringLiteral("自動入力登録"), this);
    m_cmdGetAutoSet->setObjectName(QStringLiteral("cmdGetAutoSet"));
    m_cmdGetAutoSet->setToolTip(QStringLiteral("自動入力の設定"));
    connect(m_cmdGetAutoSet, &QPushButton::clicked, this, &SiteInfoPanel::GetAutoSet);
    m_cmdRndStr = new QPushButton(m_mode == Mode::Main ? QStringLiteral("ランダム文字生成")
                                                       : QStringLiteral("ランダム文字"), this);
    m_cmdRndStr->setObjectName(QStringLiteral("cmdRndStr"));
    m_cmdRndStr->setToolTip(QStringLiteral("パスワード候補を生成"));
    connect(m_cmdRndStr, &QPushButton::clicked, this, &SiteInfoPanel::ShowRandomStringDialog);

    if (m_mode == Mode::Simple) {
        m_cmdSerchSiteInfo = new QPushButton(QStringLiteral("現在のサイト情報を探す"), this);
        m_cmdSerchSiteInfo->setObjectName(QStringLiteral("cmdSerchSiteInfo"));
        m_cmdSerchSiteInfo->setToolTip(
            QStringLiteral("IEで表示しているサイトと同じドメインのサイトを登録情報から探します。"));
        connect(m_cmdSerchSiteInfo, &QPushButton::clicked, this, &SiteInfoPanel::lookupRequested);
        return;
    }
    m_lblCaption = new QLabel(QStringLiteral("サイト情報　　背景が白の個所のみ変更可能。変更後は自動保存。"
                                             "ボタンを押すとクリップボードへ。"), this);
    m_lblCaption->setObjectName(QStringLiteral("lblSiteInfoCaption"));
    m_lblCaption->setStyleSheet(QStringLiteral("color: red;"));
    m_chkIDHide = new QPushButton(QStringLiteral("IDなどを隠す"), this);
    m_chkIDHide->setObjectName(QStringLiteral("chkIDHide"));
    m_chkIDHide->setToolTip(QStringLiteral("ID・パスワードを*文字で見えなくします"));
    m_chkIDHide->setCheckable(true);
    m_chkIDHide->setChecked(true);
    connect(m_chkIDHide, &QPushButton::clicked, this, &SiteInfoPanel::ApplyIDHide);
    m_cmdOpenSite = new QPushButton(QStringLiteral("このサイトを開く"), this);
    m_cmdOpenSite->setObjectName(QStringLiteral("cmdOpenSite"));
    connect(m_cmdOpenSite, &QPushButton::clicked, this, &SiteInfoPanel::OpenShownSite);
}

void SiteInfoPanel::layOutControls()
{
    const int rowHeight = TwipsToPixels(300);
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setFixedHeight(rowHeight);
        button->setAutoDefault(false);
    }
    for (QLineEdit *box : findChildren<QLineEdit *>())
        box->setFixedHeight(rowHeight);
    if (m_mode == Mode::Simple) {
        layOutStacked();
        return;
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(TwipsToPixels(30));
    grid->setVerticalSpacing(TwipsToPixels(30));
    grid->addWidget(m_cmdURL, 0, 0);
    grid->addWidget(m_txtURL, 0, 1);
    grid->addWidget(m_cmdSiteName, 1, 0);
    grid->addWidget(m_txtSiteName, 1, 1);
    for (int i = 0; i < LoginFieldCount; ++i) {
        const int row = i % 3;
        const int column = 2 + (i / 3) * 2;
        grid->addWidget(m_cmdLoginData[i], row, column);
        grid->addWidget(m_txtLoginData[i], row, column + 1);
    }
    auto *commands = new QHBoxLayout;
    commands->setSpacing(TwipsToPixels(30));
    if (m_chkIDHide)
        commands->addWidget(m_chkIDHide);
    if (m_cmdOpenSite)
        commands->addWidget(m_cmdOpenSite);
    commands->addWidget(m_cmdGetAutoSet);
    commands->addWidget(m_cmdRndStr);
    commands->addStretch();
    grid->addLayout(commands, 2, 0, 1, 2);
    grid->addWidget(m_txtMemo, 0, 6, 4, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(6, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixels(60), TwipsToPixels(30), TwipsToPixels(60), TwipsToPixels(60));
    layout->setSpacing(TwipsToPixels(30));
    if (m_lblCaption)
        layout->addWidget(m_lblCaption);
    layout->addLayout(grid, 1);
}

// The simple window's narrow panel: one labelled box under the other, the memo last.
void SiteInfoPanel::layOutStacked()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(TwipsToPixels(30));
    grid->setVerticalSpacing(TwipsToPixels(30));
    int row = 0;
    grid->addWidget(m_cmdSerchSiteInfo, row++, 0, 1, 2);
    grid->addWidget(m_cmdURL, row, 0);
    grid->addWidget(m_txtURL, row++, 1);
    grid->addWidget(m_cmdSiteName, row, 0);
    grid->addWidget(m_txtSiteName, row++, 1);
    for (int i = 0; i < LoginFieldCount; ++i) {
        grid->addWidget(m_cmdLoginData[i], row, 0);
        grid->addWidget(m_txtLoginData[i], row++, 1);
    }
    auto *commands = new QHBoxLayout;
    commands->setSpacing(TwipsToPixels(30));
    commands->addWidget(m_cmdGetAutoSet);
    commands->addWidget(m_cmdRndStr);
    commands->addStretch();
    grid->addLayout(commands, row++, 0, 1, 2);
    grid->addWidget(m_txtMemo, row, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(TwipsToPixels(30), TwipsToPixels(30), TwipsToPixels(30), TwipsToPixels(30));
    layout->addLayout(grid, 1);
}

void SiteInfoPanel::focusUrl()
{
    m_txtURL->setFocus(Qt::OtherFocusReason);
}

// ---- record operations ----

bool SiteInfoPanel::ShowSiteInfo(const QString &key)
{
    m_lblSiteID->setText(key);
    clearBoxes();
    SiteStore *store = m_host.siteStore();
    const std::optional<SiteInfoData> data = store ? ReadSiteInfo(*store, key) : std::nullopt;
    if (data) {
        m_txtURL->setText(data->url);
        m_txtSiteName->setText(data->siteName);
        m_lblAutoInput->setText(data->autoInput);
        for (int i = 0; i < LoginFieldCount; ++i)
            m_txtLoginData[i]->setText(data->loginData.value(i));
        m_txtMemo->setPlainText(data->memo);
    }
    setAutoInputReady(!m_lblAutoInput->text().trimmed().isEmpty());
    if (m_mode == Mode::Main)
        ApplyIDHide();
    return data.has_value();
}

void SiteInfoPanel::SaveSiteField(const QString &key, const QString &field, const QString &value, bool scrambled)
{
    if (SiteStore *store = m_host.siteStore())
        ::SaveSiteField(*store, key, field, value, scrambled);
}

void SiteInfoPanel::SaveSiteFlag(const QString &key, const QString &field, bool value)
{
    if (SiteStore *store = m_host.siteStore())
        ::SaveSiteFlag(*store, key, field, value);
}

void SiteInfoPanel::ApplyIDHide()
{
    if (!m_lblSiteID->text().startsWith(QLatin1Char('U')))
        return;
    lockBox(m_txtURL, false);
    lockBox(m_txtSiteName, false);
    const bool masked = m_chkIDHide && m_chkIDHide->isChecked();
    for (QLineEdit *box : m_txtLoginData) {
        lockBox(box, masked);
        box->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    }
}

void SiteInfoPanel::clearBoxes()
{
    m_txtURL->clear();
    m_txtSiteName->clear();
    m_lblAutoInput->clear();
    for (QLineEdit *box : m_txtLoginData)
        box->clear();
    m_txtMemo->clear();
}

// A locked box can be read and left but not changed; it has the button-face background.
void SiteInfoPanel::lockBox(QWidget *box, bool locked)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(locked);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, locked ? palette().color(QPalette::Button) : QColor(Qt::white));
    box->setPalette(colours);
}

// ---- focus ----

bool SiteInfoPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box, [box] {
            if (auto *line = qobject_cast<QLineEdit *>(box))
                line->selectAll();
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
                memo->selectAll();
        });
    } else if (box && event->type() == QEvent::FocusOut) {
        saveBox(box);
    }
    return QWidget::eventFilter(watched, event);
}

void SiteInfoPanel::saveFocusedBox()
{
    QWidget *focused = focusWidget();
    if (focused && focused->hasFocus())
        saveBox(focused);
}

QStringList SiteInfoPanel::loginTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : m_txtLoginData)
        texts.append(box->text());
    return texts;
}

void SiteInfoPanel::saveBox(QWidget *box)
{
    const QString key = m_lblSiteID->text().trimmed();
    const bool userSite = NodeKey::isUserSite(key);
    if (box == m_txtURL && userSite) {
        SaveSiteField(key, QStringLiteral("SiteURL"), m_txtURL->text().trimmed(), false);
    } else if (box == m_txtSiteName && userSite) {
        SaveSiteField(key, QStringLiteral("SiteName"), m_txtSiteName->text().trimmed(), false);
    } else if (box == m_txtMemo && !key.isEmpty()) {
        SaveSiteField(key, QStringLiteral("Comment"), MemoToStore(m_txtMemo->toPlainText()), true);
    } else if (const int i = int(m_txtLoginData.indexOf(box)); i >= 0 && userSite) {
        SaveSiteFlag(key, QStringLiteral("Flg"), LoginDataRegistered(loginTexts()));
        SaveSiteField(key, LoginFieldNames().at(i), m_txtLoginData[i]->text().trimmed(), true);
    }
}

// ---- copy buttons ----

void SiteInfoPanel::beepUnlessSilenced()
{
    if (!UserSettings::current().flag(Settings::NoCopyBeep))
        ui().beep();
}

void SiteInfoPanel::copyBox(QLineEdit *box)
{
    if (box->text().isEmpty())
        return;
    ui().clearClipboard();
    ui().setClipboardText(box->text());
    beepUnlessSilenced();
}

void SiteInfoPanel::copyLoginData(int index)
{
    const QString text = m_txtLoginData[index]->text();
    if (text.isEmpty())
        return;
    if (BrowserPage *page = m_host.pages().currentPage()) {
        QPointer<SiteInfoPanel> self(this);
        page->pasteAndTab(text);
        if (!self) // the window closed during the paste's waits
            return;
    } else {
        ui().clearClipboard();
        ui().setClipboardSecret(text);
    }
    beepUnlessSilenced();
}

// ---- showing and opening sites ----

void SiteInfoPanel::openShownSiteInCurrentWindow(const QString &nodeText)
{
    if (m_txtURL->text().isEmpty())
        ui().messageBox(nodeText + CrLf + noUrlMessage(), noUrlTitle(), UiServices::Icon::Information);
    else
        m_host.pages().openAddress(m_txtURL->text());
}

void SiteInfoPanel::NodeClick(const QString &key, const QString &nodeText)
{
    if (!NodeKey::isUserSite(key))
        return;
    if (m_mode == Mode::Simple) {
        ShowSiteInfo(key);
        return;
    }
    if (UserSettings::current().flag(Settings::SiteClickNewWindow) || !m_host.pages().hasCurrentPage())
        m_host.pages().openNewWindow();
    if (ShowSiteInfo(key))
        openShownSiteInCurrentWindow(nodeText);
}

void SiteInfoPanel::OpenSiteFromTree(const QString &key, const QString &nodeText, bool newWindow)
{
    if (!NodeKey::isUserSite(key))
        return;
    if (newWindow || !m_host.pages().hasCurrentPage())
        m_host.pages().openNewWindow();
    if (ShowSiteInfo(key))
        openShownSiteInCurrentWindow(nodeText);
}

void SiteInfoPanel::OpenInfoOnly(const QString &key)
{
    ApplyIDHide();
    ShowSiteInfo(key);
    m_host.showSiteInfoArea();
}

void SiteInfoPanel::OpenShownSite()
{
    const QString key = m_lblSiteID->text().trimmed();
    if (!NodeKey::isUserSite(key))
        return;
    if (!m_host.pages().hasCurrentPage())
        m_host.pages().showSpareWindow();
    if (!ShowSiteInfo(key)) {
        m_host.pages().openAddress(SiteInfoPageAddress(DataServerAddress(), NodeKey::recordId(key)));
        return;
    }
    if (m_txtURL->text().isEmpty()) {
        ui().messageBox(noUrlMessage(), noUrlTitle(), UiServices::Icon::Information);
        return;
    }
    m_host.pages().openAddress(m_txtURL->text());
    QPointer<SiteInfoPanel> self(this);
    WaitWithEvents(AutoInputDelayMs);
    // The site shown after the wait decides, whether or not the page has loaded.
    if (self && !m_lblAutoInput->text().trimmed().isEmpty() && m_applyAutoInput)
        m_applyAutoInput();
}

void SiteInfoPanel::GetAutoSet()
{
    LoginFormAnalysisHooks hooks;
    hooks.siteKey = m_lblSiteID->text().trimmed();
    hooks.currentPattern = m_lblAutoInput->text();
    hooks.page = [this] { return m_host.pages().currentPage(); };
    hooks.readValues = [this] { return loginValues(); };
    hooks.registerPattern = [this](const QString &pattern) {
        SaveSiteField(m_lblSiteID->text(), QStringLiteral("AutoInput"), pattern, true);
        m_lblAutoInput->setText(pattern);
    };
    QPointer<SiteInfoPanel> self(this);
    const LoginFormAnalysisOutcome outcome = RunLoginFormAnalysis(hooks);
    if (!self) // the window closed while the page was read
        return;
    // The simple window's button follows the pattern when a site is next shown.
    if (m_mode == Mode::Main && outcome != LoginFormAnalysisOutcome::Stopped)
        setAutoInputReady(outcome == LoginFormAnalysisOutcome::Registered);
}

void SiteInfoPanel::setAutoInputReady(bool ready)
{
    m_autoInputReady = ready;
    emit autoInputReadyChanged(ready);
}

// ---- what the shown site holds ----

QString SiteInfoPanel::siteKey() const
{
    return m_lblSiteID->text();
}

QString SiteInfoPanel::autoInputPattern() const
{
    return m_lblAutoInput->text();
}

QString SiteInfoPanel::url() const
{
    return m_txtURL->text();
}

QString SiteInfoPanel::loginData(int index) const
{
    return m_txtLoginData.value(index) ? m_txtLoginData[index]->text() : QString();
}

LoginValues SiteInfoPanel::loginValues() const
{
    LoginValues values;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = loginData(int(i));
    return values;
}

void SiteInfoPanel::ShowRandomStringDialog()
{
    QPointer<SiteInfoPanel> self(this);
    m_host.beforeDialog();
    {
        frmEncryption dialog(window());
        dialog.exec();
    }
    if (self)
        m_host.afterDialog();
}
