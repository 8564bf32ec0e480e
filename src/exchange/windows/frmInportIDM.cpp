#include "exchange/windows/frmInportIDM.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "exchange/idmimport.h"
#include "exchange/idmreader.h"
#include "exchange/importwriter.h"
#include "exchange/windows/importprogress.h"
#include "store/sitestore.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isXmlName(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".xml"));
}

QString firstDroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    return data->urls().constFirst().toLocalFile();
}

} // namespace

frmInportIDM::frmInportIDM(const QByteArray &siteBookKey, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInportIDM"));
    setWindowTitle(tr("IDマネージャーからインポート"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAcceptDrops(true);

    m_lblTejun = new QLabel;
    m_lblTejun->setObjectName(QStringLiteral("lblTejun"));
    m_lblTejun->setText(QStringList{tr("ID Managerに登録されているデータをインポートします。"), QString(),
                                    tr("まずID Managerを起動し、"),
                                    tr("[ファイル]→[データのエクスポート]→[XMLファイルへの書き出し]"),
                                    tr("で、XMLファイルを用意してください。")}
                            .join(QLatin1Char('\n')));
    auto *lblSelect = new QLabel(tr("作成した、XMLファイルを選択してください。"));
    lblSelect->setObjectName(QStringLiteral("lblInfo(0)"));
    auto *lblDrop = new QLabel(tr("このウィンドウ上にドラッグドロップでもOKです。"));
    lblDrop->setObjectName(QStringLiteral("lblInfo(1)"));

    m_cmdFileSelect = new QPushButton(tr("ファイル選択"));
    m_cmdFileSelect->setObjectName(QStringLiteral("cmdFileSelect"));
    m_cmdFileSelect->setAutoDefault(false);
    connect(m_cmdFileSelect, &QPushButton::clicked, this, &frmInportIDM::SelectFile);
    m_txtXML = new QLineEdit;
    m_txtXML->setObjectName(QStringLiteral("txtXML"));
    m_txtXML->setReadOnly(true);
    m_txtXML->installEventFilter(this);
    m_cmdInport = new QPushButton(tr("インポート開始"));
    m_cmdInport->setObjectName(QStringLiteral("cmdInport"));
    m_cmdInport->setAutoDefault(false);
    connect(m_cmdInport, &QPushButton::clicked, this, &frmInportIDM::ImportFile);
    m_prgState = new QProgressBar;
    m_prgState->setObjectName(QStringLiteral("prgState"));
    m_prgState->setRange(0, 100);
    m_prgState->setValue(0);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_cmdFileSelect);
    fileRow->addWidget(m_txtXML, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTejun);
    layout->addWidget(lblSelect);
    layout->addLayout(fileRow);
    layout->addWidget(lblDrop);
    layout->addWidget(m_cmdInport);
    layout->addWidget(m_prgState);
    resize(480, 300);

    const Session &session = Session::current();
    m_store = SiteStore::Open(UserPaths::siteDatabase(session.userId), siteBookKey);
}

frmInportIDM::~frmInportIDM() = default;

bool frmInportIDM::GetInport()
{
    m_result = false;
    exec();
    return m_result;
}

void frmInportIDM::SelectFile()
{
    const QString path = ui().openFileName(tr("XMLファイルの選択"), QStringLiteral("XML (*.xml)"));
    if (!path.isEmpty())
        m_txtXML->setText(path);
}

void frmInportIDM::AcceptDroppedPath(const QString &path)
{
    if (isXmlName(path))
        m_txtXML->setText(path);
}

void frmInportIDM::ImportFile()
{
    if (ui().messageBox(ImportTexts::confirmStart(), ImportTexts::confirmStartTitle(), UiServices::Icon::Question,
                        UiServices::Buttons::YesNo)
        != UiServices::Answer::Yes)
        return;
    const QString path = m_txtXML->text();
    if (!isXmlName(path))
        return;
    IdmDocument document;
    {
        WaitCursor wait;
        document = ReadIdmFile(path);
    }
    if (!readableDocument(document) || !writeImport(document))
        return;
    m_result = true;
    accept();
}

bool frmInportIDM::readableDocument(const IdmDocument &document)
{
    if (!document.ok()) {
        ui().messageBox(document.error + tr("\n\nサイトは何も追加されていません。"), ImportTexts::refusedTitle(),
                        UiServices::Icon::Warning);
        return false;
    }
    if (document.topLevel.isEmpty()) {
        ui().messageBox(tr("このXMLファイルにはID Managerのフォルダもサイトも見つかりませんでした。"),
                        ImportTexts::refusedTitle(), UiServices::Icon::Warning);
        return false;
    }
    return true;
}

bool frmInportIDM::writeImport(const IdmDocument &document)
{
    if (!m_store) {
        ui().messageBox(ImportTexts::noDatabase(), ImportTexts::refusedTitle(), UiServices::Icon::Critical);
        return false;
    }
    m_importing = true;
    m_cmdInport->setEnabled(false);
    m_cmdFileSelect->setEnabled(false);
    bool written = false;
    {
        WaitCursor wait;
        ImportProgress progress(m_prgState, CountIdmEntries(document.topLevel));
        ImportWriter writer(*m_store);
        written = ImportIdmEntries(writer, document.topLevel, QDate::currentDate(), progress.callback())
            && writer.commit();
    }
    m_importing = false;
    m_cmdInport->setEnabled(true);
    m_cmdFileSelect->setEnabled(true);
    if (!written)
        ui().messageBox(ImportTexts::rolledBack(), ImportTexts::refusedTitle(), UiServices::Icon::Critical);
    return written;
}

void frmInportIDM::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmInportIDM::dropEvent(QDropEvent *event)
{
    AcceptDroppedPath(firstDroppedFile(event->mimeData()));
    event->acceptProposedAction();
}

bool frmInportIDM::eventFilter(QObject *watched, QEvent *event)
{
    // The path box takes drops like the window around it.
    if (watched == m_txtXML && event->type() == QEvent::DragEnter) {
        dragEnterEvent(static_cast<QDragEnterEvent *>(event));
        return true;
    }
    if (watched == m_txtXML && event->type() == QEvent::Drop) {
        dropEvent(static_cast<QDropEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmInportIDM::closeEvent(QCloseEvent *event)
{
    if (m_importing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
