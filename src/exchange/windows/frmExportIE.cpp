#include "exchange/windows/frmExportIE.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "exchange/favoritesexport.h"
#include "exchange/importtree.h"
#include "exchange/windows/importprogress.h"
#include "store/sitestore.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmExportIE::frmExportIE(const QByteArray &siteBookKey, const QList<TreeNode> &shownTree, QWidget *parent)
    : QDialog(parent), m_shownTree(shownTree)
{
    setObjectName(QStringLiteral("frmExportIE"));
    setWindowTitle(tr("IEのお気に入りにエクスポート"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_lblMes = new QLabel;
    m_lblMes->setObjectName(QStringLiteral("lblMes"));
    m_lblMes->setWordWrap(true);
    m_lblMes->setText(QStringList{
        tr("Vendraselのお気に入りをインターネットエクスプローラのお気に入りに作成します。"),
        tr("サイト名とURLだけが出力され、パスワードなどの情報は出力されません。"),
        tr("Vendraselのお気に入りにURLが登録されていないサイトは、出力されません。"),
        tr("インターネットエクスプローラに作成するフォルダ名を入力してください。"),
    }.join(QStringLiteral("\n\n")));
    m_txtFolderName = new QLineEdit(DefaultExportFolderName(QDate::currentDate()));
    m_txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    m_cmdExport = new QPushButton(tr("エクスポート開始"));
    m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
    m_cmdExport->setAutoDefault(false);
    connect(m_cmdExport, &QPushButton::clicked, this, &frmExportIE::ExportFavorites);
    m_command1 = new QPushButton(tr("閉じる"));
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    m_prgState = new QProgressBar;
    m_prgState->setObjectName(QStringLiteral("prgState"));
    m_prgState->setValue(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdExport);
    buttons->addWidget(m_command1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblMes);
    layout->addWidget(m_txtFolderName);
    layout->addWidget(m_prgState);
    layout->addLayout(buttons);
    resize(480, 320);

    const Session &session = Session::current();
    m_store = SiteStore::Open(UserPaths::siteDatabase(session.userId), siteBookKey);
}

frmExportIE::~frmExportIE() = default;

bool frmExportIE::checkBeforeExport(const QString &name, const QString &favorites)
{
    if (name.trimmed().isEmpty()) {
        ui().messageBox(tr("お気に入りに作成する名前が入力されていません。"), tr("名前を入力してください。"),
                        UiServices::Icon::Warning);
        m_txtFolderName->setFocus();
        return false;
    }
    // Linux desktops have no favourites folder until something makes one.
    if (favorites.trimmed().isEmpty() || !QDir().mkpath(favorites)) {
        ui().messageBox(tr("IEのお気に入りフォルダが見つかりません。"), tr("出力先が見つかりません。"),
                        UiServices::Icon::Critical);
        return false;
    }
    if (m_shownTree.isEmpty()) {
        ui().messageBox(tr("Vendraselのお気に入りに何も登録されていません。"), tr("エクスポートするものがありませぬ。"),
                        UiServices::Icon::Warning);
        return false;
    }
    if (!m_store) {
        ui().messageBox(tr("サイトデータベースを開けませんでした。"), tr("出力先が見つかりません。"),
                        UiServices::Icon::Critical);
        return false;
    }
    return true;
}

void frmExportIE::ExportFavorites()
{
    const QString name = m_txtFolderName->text();
    const QString favorites = FavoritesFolder();
    if (!checkBeforeExport(name, favorites))
        return;
    const QString folder = favorites + SafeFileName(name);
    if (QFileInfo::exists(folder)
        && ui().messageBox(tr("同名のフォルダが既に存在します。\n上書きしてもよろしいですか？"), tr("上書き確認"),
                           UiServices::Icon::None, UiServices::Buttons::OkCancel)
            != UiServices::Answer::Ok)
        return;

    FavoritesExportResult result;
    m_exporting = true;
    m_cmdExport->setEnabled(false);
    {
        WaitCursor wait;
        ImportProgress progress(m_prgState, CountTreeNodes(m_shownTree));
        result = ::ExportFavorites(*m_store, m_shownTree, folder, progress.callback());
    }
    m_exporting = false;
    m_cmdExport->setEnabled(true);

    const QString done = tr("IEのお気に入りにエクスポートが完了しました。");
    if (result.skipped == 0)
        ui().messageBox(done, tr("エクスポート完了"), UiServices::Icon::Information);
    else
        ui().messageBox(done + QStringLiteral("\n\n") + QString::number(result.skipped)
                            + tr("　個のサイトは、URLが登録されていない為出力していません。"),
                        tr("出力できなかったサイトがあります。"), UiServices::Icon::Information);
}

void frmExportIE::closeEvent(QCloseEvent *event)
{
    if (m_exporting)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
